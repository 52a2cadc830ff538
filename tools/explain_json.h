#pragma once

// The explained answer to one case, as the JSON object `kitchenplan-batch
// --explain` writes on one line: the answer the plain mode gives, each of the
// six candidates step by step, the candidate the run chose and the exact best
// whole plan.
//
// Doubles (percentages, corners, whole plans) are JSON numbers, written as
// the shortest text that reads back to the same double. Values the run holds
// in extended precision (a department's load, a candidate's value) are
// strings with the shortest text that reads back to the same extended value:
// as JSON numbers most readers would round them to doubles, and a load of
// 100.00000000000000222 percent would read as a plan that fits.

#include <nlohmann/json.hpp>

#include "analysis/explain.h"

namespace batch {

// Keys in a fixed order, the answer first, for readers who look at the lines.
nlohmann::ordered_json ExplainJson(const analysis::ExplainedRun& run,
                                   const std::optional<analysis::BestPlan>& best);

}  // namespace batch
