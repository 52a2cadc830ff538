/*
 * Works out the what-if view in one pass: the grid's entries and the chosen prices become one
 * problem, and its solution feeds the chart, the summary and the expansion table. The curve is
 * then swept over one entry of that same problem, in a range the user typed or one derived from
 * the entry.
 */
#include "analysis/whatif_view.h"

#include <algorithm>
#include <limits>

namespace analysis {

// An entry of 70 gives 35 to 140. Division drops the fraction towards zero, so -7 gives -14 to -3,
// and 1 gives 0 to 2.
std::pair<std::int32_t, std::int32_t> DefaultCurveRange(std::int32_t value) {
    if (value == 0) return {0, 100};
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const std::int64_t half = value / 2;
    // Doubled in 64 bits, then clamped: 2147483647 would overflow 32 bits and instead keeps
    // 2147483647 as its upper end.
    const std::int64_t twice = std::clamp<std::int64_t>(2 * std::int64_t{value}, kLow, kHigh);
    // A negative entry runs from twice to half, so that the range increases.
    return value > 0 ? std::pair<std::int32_t, std::int32_t>(static_cast<std::int32_t>(half),
                                                             static_cast<std::int32_t>(twice))
                     : std::pair<std::int32_t, std::int32_t>(static_cast<std::int32_t>(twice),
                                                             static_cast<std::int32_t>(half));
}

WhatIfView MakeWhatIfView(const Analysis& analysis, exact::Prices prices,
                          std::int32_t expandPercent, const CurveChoice& curve,
                          std::string_view separator) {
    WhatIfView view;
    view.problem.entries = ExactEntriesOf(analysis.run.entries);
    view.problem.prices = prices;
    view.solution = exact::Solve(view.problem);
    view.chart = MakeChartModel(analysis, separator, view.problem, view.solution);
    view.summary = MakeWhatIfSummary(analysis.run, view.problem, view.solution, separator);
    view.expansion = MakeExpansionTable(view.solution, exact::Expand(view.problem, expandPercent),
                                        expandPercent, separator);

    view.curveCurrent = view.problem.entries[static_cast<std::size_t>(curve.product)]
                                            [static_cast<std::size_t>(curve.department)];
    const auto [from, to] = DefaultCurveRange(view.curveCurrent);
    SweepRequest& request = view.curveRequest;
    request.entries = view.problem.entries;
    request.prices = prices;
    request.product = curve.product;
    request.department = curve.department;
    // Either end may be typed alone, the other then takes its default.
    request.from = curve.from.value_or(from);
    request.to = curve.to.value_or(to);
    // A typed end can pass the default one: for an entry of 70, from 200 meets the default 140,
    // and the sweep runs from 140 to 200.
    if (request.from > request.to) std::swap(request.from, request.to);
    request.maxPoints = curve.points;
    view.curve = Sweep(request);
    return view;
}

}  // namespace analysis
