#pragma once

// Everything a front end shows of the grid's entries, worked out in one go
// from the eight cell texts and the user's what-if choices: the run
// explained, the exact solution at the chosen prices, the summary and the
// table of candidates, the chart and its description, the stability of the
// best plan, what more capacity would bring and the curve over one entry.
// Qt-free, so that one key typed can be timed and tested without a window,
// and a page in a browser shows the very same.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/chart_model.h"
#include "analysis/departments.h"
#include "analysis/explain.h"
#include "analysis/report.h"
#include "analysis/sweep.h"
#include "analysis/whatif_report.h"

namespace analysis {

struct CurveChoice {
    exact::Product product = exact::Product::kA;
    exact::Department department = exact::Department::kStamping;
    // The range of the entry; empty: DefaultCurveRange of its value.
    std::optional<std::int32_t> from;
    std::optional<std::int32_t> to;
    int points = 1000;
};

// The default range of a curve over an entry now at `value`: half to twice
// it, 0 to 100 for an entry of 0.
std::pair<std::int32_t, std::int32_t> DefaultCurveRange(std::int32_t value);

struct Settings {
    exact::Prices prices = exact::kLegacyPrices;
    std::int32_t expandPercent = exact::kDefaultExpandPercent;
    CurveChoice curve;
};

struct Curve {
    SweepRequest request;
    std::int32_t current = 0;  // the entry's value now, marked on the curve
    std::vector<SweepPoint> points;
};

struct View {
    Analysis analysis;
    Report report;
    // The rest is empty, or not made, after a bad entry.
    std::optional<ChartModel> chart;
    // What a screen reader hears of the chart (after a bad entry, why there
    // is none).
    std::string chartDescription;
    Stability stability;
    exact::Expansions expansions{};
    ExpansionTable expansion;
    exact::CapacityRanges ranges{};
    DepartmentsTable departments;
    Curve curve;
};

View MakeView(const plan::CellReader& cellText, const Settings& settings,
              std::string_view separator);

// Everything the view says in words, for the clipboard: the summary, the
// stability of the best plan, the departments' table and the candidates'
// table, a TAB between cells.
std::string ViewAsText(const View& view);

}  // namespace analysis
