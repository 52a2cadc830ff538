#pragma once

// Everything the analysis window shows about the what-if questions, worked
// out in one go from an analysis of the grid and the user's choices: the
// exact solution at the chosen prices, the chart at those prices, the
// summary's sentences, the bottleneck table and the curve over one entry.
// Qt-free, so that one key typed can be timed and tested without a window.

#include <cstdint>
#include <vector>

#include "analysis/chart_model.h"
#include "analysis/sweep.h"
#include "analysis/whatif_report.h"

namespace analysis {

struct CurveChoice {
    exact::Product product = exact::Product::kA;
    exact::Department department = exact::Department::kStamping;
    // The range of the entry; empty: half to twice its current value (0 to
    // 100 for an entry of 0).
    std::optional<std::int32_t> from;
    std::optional<std::int32_t> to;
    int points = 1000;
};

// The default range of a curve over an entry now at `value`.
std::pair<std::int32_t, std::int32_t> DefaultCurveRange(std::int32_t value);

struct WhatIfView {
    exact::Problem problem;
    exact::Solution solution;
    ChartModel chart;
    WhatIfSummary summary;
    ExpansionTable expansion;
    SweepRequest curveRequest;
    std::int32_t curveCurrent = 0;  // the entry's value now, marked on the curve
    std::vector<SweepPoint> curve;
};

// `analysis` must have read all eight cells (no bad entry).
WhatIfView MakeWhatIfView(const Analysis& analysis, exact::Prices prices,
                          std::int32_t expandPercent, const CurveChoice& curve,
                          std::string_view separator);

}  // namespace analysis
