#pragma once

// The curve over one entry or one price. Over an entry: as it runs through
// a range, the value at the chosen prices of the program's answer (chosen at
// its own prices 15 and 12,5; an error leaves a stretch shaded and named
// after it) and of the best whole plan, both as step lines, with the entry's
// current value marked. Over a price both values are straight lines between
// the best plan's break points. Where the two agree the answer's line is
// dashed over the best one, so that both show. A title on each axis, the
// value axis fitted to the data, and pointing at the curve shows both plans
// and values there. It only draws the curve's model
// (analysis/curve_model.h), on screen and into the report alike.

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "analysis/view.h"
#include "window/chart_transform.h"

class CurveChart : public QWidget {
    Q_OBJECT

  public:
    explicit CurveChart(QWidget* parent = nullptr);

    // The curve to show; one without points clears it.
    void SetCurve(analysis::Curve curve, analysis::CurveModel model, analysis::Format format);
    const std::vector<analysis::SweepPoint>& Points() const { return curve_.points; }
    const analysis::SweepRequest& Request() const { return curve_.request; }
    const analysis::CurveModel& Model() const { return model_; }

    void Render(QPainter& painter, const QRectF& bounds) const;
    // World (entry, value) to pixels when painted into `bounds`; empty
    // without data.
    std::optional<ChartTransform> Transform(const QRectF& bounds) const;
    // The sample whose entry lies nearest to `pixel` across, when painted
    // into `bounds`; empty without data or off the plot.
    const analysis::CurveSample* SampleAt(const QRectF& bounds, QPointF pixel) const;
    // The tooltip's text at a pixel of the widget.
    QString ToolTipAt(QPointF pixel) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    analysis::Curve curve_;
    analysis::CurveModel model_;
    analysis::Format format_;
};
