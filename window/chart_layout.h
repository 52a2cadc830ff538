#pragma once

// Where each part of the analysis chart goes when it is painted into a
// rectangle: the title and the notes above, the legend at the right (as
// wide as its widest entry) or under the plot, the plot with its ticks. The widget,
// its painters and the tests that look for a pixel all take their places
// from here.

#include <QFont>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "analysis/chart_model.h"

namespace chart {

struct Layout {
    QString title;
    QRectF titleBox;
    QString notes;
    QRectF notesBox;
    QRectF legend;
    int legendColumns = 1;
    bool legendBelow = false;
    QRectF plot;
    // The strip above the plot right of the B axis's title, where the
    // zoomed chart's button goes: off the plot, it covers no mark or label.
    QRectF homeRoom;
    std::vector<analysis::Tick> xTicks;
    std::vector<analysis::Tick> yTicks;
};

// Between the chart's edge and everything in it, between the notes and
// what is under them, and between the plot and the legend.
inline constexpr double kMargin = 10;
inline constexpr double kNotesGap = 10;
inline constexpr double kLegendGap = 18;
// The narrowest and the lowest a plot may be.
inline constexpr double kSmallestPlotWidth = 220;
inline constexpr double kSmallestPlotHeight = 180;

// Where the legend goes in a chart of `size`: at the right in one column
// where there is room, else in two; below the plot, in as many columns as
// fit, where the chart is too narrow for it beside the plot.
struct LegendPlace {
    int columns = 1;
    bool below = false;
};
LegendPlace PlaceLegend(QSizeF size, const analysis::ChartModel& model, const QFont& font);

// The smallest size that shows everything at `width` (at least the
// narrowest that does at all).
QSizeF SmallestSize(double width, const analysis::ChartModel& model, const QFont& font);

Layout ComputeLayout(const QRectF& bounds, const analysis::ChartModel& model, const QFont& font,
                     const analysis::Format& format);

}  // namespace chart
