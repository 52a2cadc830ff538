#pragma once

// The object `kitchenplan-batch --explain` writes for one case, built with
// the JSON library's own API: the reference that the shipped writer, which
// writes the line directly, is held against byte for byte.

#include <nlohmann/json.hpp>

#include "analysis/explain.h"
#include "tools/explain_json.h"

namespace reference {

nlohmann::ordered_json ExplainDocument(const analysis::Analysis& analysis,
                                       const batch::WhatIf& whatIf);

// The library's dump of it on one line, as the batch front end writes it.
std::string ExplainLine(const analysis::Analysis& analysis, const batch::WhatIf& whatIf);

}  // namespace reference
