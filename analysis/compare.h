#pragma once

// Two scenarios side by side: "А" (a grid pinned, or opened from a file) and
// "Б" (the grid as edited on). Per scenario the program's answer, the best
// whole plan and its value, the departments' loads and capacity ranges and
// the bottleneck; what differs, in sentences; both regions on one chart,
// each in its own colour. Qt-free, so that the window and the page show the
// very same words and the same picture, and the sentences can be tested.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/chart_model.h"
#include "analysis/palette.h"
#include "analysis/placement.h"
#include "analysis/view.h"

namespace analysis {

inline constexpr std::size_t kScenarios = 2;  // А, then Б

struct CompareRow {
    std::string label;
    std::array<std::string, kScenarios> cells;
    bool differs = false;  // the two cells say different things
};

struct CompareRegion {
    std::string name;  // "А"
    palette::Colour fill;
    palette::Colour outline;  // also the colour of its labels
    // The allowed plans, counter-clockwise, cut to its own chart's view;
    // empty when the scenario has none to show.
    std::vector<WorldPoint> polygon;
    bool unbounded = false;
    std::optional<Mark> best;
    std::string bestLabel;  // "Б: 32  25"
};

struct CompareChart {
    std::string title;
    // Wide enough for both scenarios' charts.
    WorldRect view;
    std::array<CompareRegion, kScenarios> regions;
    // Why a region is missing, or shown only in part.
    std::vector<std::string> notes;
    std::vector<LegendEntry> legend;  // symbol kRegion or kBest, in region order
    // What the chart shows, for a screen reader.
    std::string description;
};

struct Comparison {
    std::string title;
    // The first column names the rows; then А and Б (with their names when
    // given).
    std::array<std::string, 1 + kScenarios> headers;
    std::vector<CompareRow> rows;
    // How the best plans compare: "В сценарии Б лучший план 32  25, на 45
    // меньше: «Штамповка» ограничивает раньше."
    std::string sentence;
    // Further differences, one sentence each: the numbers and prices that
    // changed, the program's answers, the bottlenecks.
    std::vector<std::string> differences;
    // Empty when neither scenario has a chart (both bad entries).
    std::optional<CompareChart> chart;
};

// `a` and `b` from MakeView; the numbers are written in a's format. A name
// (a scenario file's) is shown after the letter.
Comparison Compare(const View& a, const View& b, std::string_view nameA = {},
                   std::string_view nameB = {});

// The comparison for the clipboard: the title, the sentences, then the
// table with a TAB between cells.
std::string ComparisonAsText(const Comparison& comparison);

// The comparison chart drawn into `width` by `height` pixels at
// `pixelSize`: the plot, its ticks and the best plans' labels, placed as
// the chart of plans places its own.
ChartPicture LayOutCompareChart(const CompareChart& chart, double width, double height,
                                double pixelSize, const Format& format);

}  // namespace analysis
