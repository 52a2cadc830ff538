#pragma once

// World coordinates (units along each axis) to pixels and back, for a plot
// that fills `plot` with the world rectangle `view`: x grows to the right, y
// upwards. The chart, the curve and the tests that look at their pixels all
// use this one mapping.

#include <QPointF>
#include <QRectF>

#include "analysis/chart_model.h"

class ChartTransform {
  public:
    ChartTransform() = default;
    ChartTransform(const QRectF& plot, const analysis::WorldRect& view)
        : plot_(plot),
          view_(view),
          scaleX_(plot.width() / view.Width()),
          scaleY_(plot.height() / view.Height()) {}

    // A point outside the view is first moved onto its border, so that
    // nothing drawn leaves the plot.
    QPointF ToPixel(analysis::WorldPoint p) const {
        const analysis::WorldPoint q = view_.Clamp(p);
        return {plot_.left() + (q.x - view_.left) * scaleX_,
                plot_.bottom() - (q.y - view_.bottom) * scaleY_};
    }

    analysis::WorldPoint ToWorld(QPointF pixel) const {
        return {view_.left + (pixel.x() - plot_.left()) / scaleX_,
                view_.bottom + (plot_.bottom() - pixel.y()) / scaleY_};
    }

    const QRectF& Plot() const { return plot_; }
    const analysis::WorldRect& View() const { return view_; }
    // Pixels per world unit along each axis.
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }

  private:
    QRectF plot_;
    analysis::WorldRect view_;
    double scaleX_ = 1;
    double scaleY_ = 1;
};
