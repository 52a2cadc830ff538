#pragma once

// Paints the plot of the analysis chart, inside the axes: the grid and
// ticks, the integer hull and the region of allowed plans, the whole plans,
// the value line, the departments' lines (the hull's outline again over
// them), the six candidates, the program's answer, the best whole plan, the
// fractional optimum over them, and the labels on them, each plan's by its
// own point, where the core placed them (analysis/placement.h).
// Lives for one paint.

#include <QFont>
#include <vector>

#include "analysis/chart_model.h"
#include "window/chart_labels.h"
#include "window/chart_layout.h"
#include "window/chart_transform.h"

class QPainter;

namespace chart {

class PlotPainter {
  public:
    PlotPainter(QPainter& painter, const Layout& layout, const analysis::ChartModel& model);

    // Paints the plot; returns where its labels went.
    std::vector<PlacedLabel> Paint();

  private:
    QPointF Map(analysis::WorldPoint p) const { return transform_.ToPixel(p); }

    void PaintGridAndAxes();
    void PaintAxisTitles();
    void PaintHull();
    void PaintRegion();
    void PaintWholePlanDots();
    void PaintValueLine();
    void PaintLimitLines();
    void PaintHullOutline();
    void PaintCandidates();
    // An arrow at the view's edge pointing to a point beyond it.
    void EdgeArrow(analysis::WorldPoint beyond, const QColor& colour);
    void PaintAnswer();
    void PaintBest();
    void PaintFractional();

    QPainter& painter_;
    const Layout& layout_;
    const analysis::ChartModel& model_;
    QRectF plot_;
    ChartTransform transform_;
    QFont baseFont_;
};

}  // namespace chart
