#pragma once

// Where each part of the analysis chart goes when it is painted into a
// rectangle: the title and the notes above, the legend at the right (as
// wide as its widest entry), the plot between with its ticks. The widget,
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
    QRectF plot;
    std::vector<analysis::Tick> xTicks;
    std::vector<analysis::Tick> yTicks;
};

// Between the chart's edge and everything in it, between the notes and
// what is under them, and between the plot and the legend.
inline constexpr double kMargin = 10;
inline constexpr double kNotesGap = 10;
inline constexpr double kLegendGap = 18;

Layout ComputeLayout(const QRectF& bounds, const analysis::ChartModel& model, const QFont& font,
                     const std::string& separator);

}  // namespace chart
