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
//
// The what-if members (prices, the exact value, price ranges, hull,
// fractional optimum, expansion) come from exact/whatif.h. Money is written
// as exact decimal strings in currency units with a point ("537.5"),
// fractions as "n" or "n/d" in lowest terms.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "analysis/best_plan.h"
#include "analysis/explain.h"
#include "exact/whatif.h"

namespace batch {

// The what-if answers for one case, beside the run and its best plan.
struct WhatIf {
    exact::Prices prices = exact::kLegacyPrices;
    std::int32_t expandPercent = 10;
    // Set when the best whole plan is optimal: the exact answers at `prices`.
    // The best plan's x, y and value are then this solution's; without it
    // (nothing but tests) they are the best plan's at 15 and 12.5.
    std::optional<exact::Solution> solution;
    std::array<std::optional<exact::Expansion>, exact::kDepartments> expansion{};
};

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
                     const std::optional<analysis::BestPlan>& best, const WhatIf& whatIf);

    // The same line appended to `out`.
    void Append(const analysis::ExplainedRun& run, const std::optional<analysis::BestPlan>& best,
                const WhatIf& whatIf, std::string& out);

    // The same object as a document, for tests.
    const nlohmann::ordered_json& Document(const analysis::ExplainedRun& run,
                                           const std::optional<analysis::BestPlan>& best,
                                           const WhatIf& whatIf);

  private:
    nlohmann::ordered_json document_;
    // Where Append writes a line before copying it out: it keeps its size
    // from line to line, so that its room is not filled anew for each.
    std::string scratch_;
};

}  // namespace batch
