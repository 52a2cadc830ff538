#pragma once

// The explained answer to one case, as the JSON object `kitchenplan-batch
// --explain` writes on one line: the answer the plain mode gives, the best
// whole plan, the entries and percentages, each of the six candidates step
// by step, the candidate the run chose and the what-if settings used.
//
// Doubles (percentages, corners) are JSON numbers, written as the shortest
// text that reads back to the same double; whole-unit plans are integers.
// Points are [units of A, units of B]. Values the run holds in extended
// precision (a department's load, a candidate's value) are strings with the
// shortest text that reads back to the same extended value: as JSON numbers
// most readers would round them to doubles, and a load of
// 100.00000000000000222 percent would read as a plan that fits.
//
// The best whole plan and its what-if members (the exact value, price
// ranges, hull, fractional optimum, expansion, the departments' loads and
// capacity ranges) are the analysis's exact solution at the prices asked
// about. Money is written as exact decimal
// strings in currency units with a point ("537.5"), fractions as "n" or
// "n/d" in lowest terms.
//
// The line is written directly into the output, with numbers formatted by
// the JSON library's own routine and texts escaped as it escapes them; the
// tests hold each line against the library's dump of the same object.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/explain.h"
#include "analysis/price_curve.h"
#include "exact/whatif.h"
#include "tools/json_writer.h"

namespace batch {

// The what-if settings of a line and what more capacity would bring there.
struct WhatIf {
    std::int32_t expandPercent = exact::kDefaultExpandPercent;
    // Each product's least and greatest quantity asked about; empty: none.
    std::array<std::optional<std::int32_t>, exact::kProducts> least{};
    std::array<std::optional<std::int32_t>, exact::kProducts> greatest{};
    // Set when the best whole plan is optimal.
    exact::Expansions expansion{};
    exact::CapacityRanges ranges{};
    // --price-curve: asked (the member is written), and made where the
    // entries were all read.
    bool priceCurveAsked = false;
    std::optional<analysis::PriceCurveRequest> priceRequest;
    analysis::PriceCurveData priceCurve;
};

// Writes explained cases, one JSON object a line, keys in a fixed order
// (the answer first). One per output: it keeps a scratch buffer from line
// to line.
class ExplainWriter {
  public:
    ExplainWriter() = default;
    ExplainWriter(const ExplainWriter&) = delete;
    ExplainWriter& operator=(const ExplainWriter&) = delete;

    // The line, without the LF, appended to `out`.
    void Append(const analysis::Analysis& analysis, const WhatIf& whatIf, std::string& out);

  private:
    // Where a line is written before it is copied out: it keeps its size from
    // line to line, so that its room is not filled anew for each.
    std::string scratch_;
    // A percentage is 100 divided by an entry: few texts, met again and again.
    DoubleTexts percentTexts_;
};

}  // namespace batch
