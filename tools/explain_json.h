#pragma once

// The explained answer to one case, as the JSON object `kitchenplan-batch
// --explain` writes on one line: the answer the plain mode gives, the
// entries and percentages, each of the six candidates step by step, the
// candidate the run chose and the exact best whole plan.
//
// Doubles (percentages, corners) are JSON numbers, written as the shortest
// text that reads back to the same double; whole-unit plans are integers.
// Points are [units of A, units of B]. Values the run holds in extended
// precision (a department's load, a candidate's value) are strings with the
// shortest text that reads back to the same extended value: as JSON numbers
// most readers would round them to doubles, and a load of
// 100.00000000000000222 percent would read as a plan that fits.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "analysis/best_plan.h"
#include "analysis/explain.h"

namespace batch {

// Writes explained cases, one JSON object a line. The document of the last
// line is kept and overwritten in place by the next, whose shape is nearly
// always the same: building and freeing a hundred-odd nodes per line cost
// more than the rest of --explain together.
class ExplainWriter {
  public:
    // As throwing as the JSON library declares its own constructors.
    ExplainWriter() noexcept(false) = default;
    // One per output: a copy would be a second document nobody writes to.
    ExplainWriter(const ExplainWriter&) = delete;
    ExplainWriter& operator=(const ExplainWriter&) = delete;

    // The object for one case, keys in a fixed order (the answer first), on
    // one line without the LF.
    std::string Line(const analysis::ExplainedRun& run,
                     const std::optional<analysis::BestPlan>& best);

    // The same line appended to `out`.
    void Append(const analysis::ExplainedRun& run, const std::optional<analysis::BestPlan>& best,
                std::string& out);

    // The same object as a document, for tests.
    const nlohmann::ordered_json& Document(const analysis::ExplainedRun& run,
                                           const std::optional<analysis::BestPlan>& best);

  private:
    nlohmann::ordered_json document_;
};

}  // namespace batch
