#pragma once

// The curve over one entry: as that entry runs through a range, the value at
// the chosen prices of the program's answer (chosen at its own prices 15 and
// 12,5; an error leaves a gap named after it) and of the best whole plan,
// both as step lines, with the entry's current value marked. Pointing at the
// curve shows both values there. It only draws what SetCurve gave it, on
// screen and into the report alike.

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
    void SetCurve(analysis::Curve curve, std::string separator);
    const std::vector<analysis::SweepPoint>& Points() const { return curve_.points; }
    const analysis::SweepRequest& Request() const { return curve_.request; }

    void Render(QPainter& painter, const QRectF& bounds) const;
    // World (entry, value) to pixels when painted into `bounds`; empty
    // without data.
    std::optional<ChartTransform> Transform(const QRectF& bounds) const;
    // The point whose entry lies nearest to `pixel` across, when painted
    // into `bounds`; empty without data.
    const analysis::SweepPoint* PointAt(const QRectF& bounds, QPointF pixel) const;
    // The tooltip's text at a pixel of the widget.
    QString ToolTipAt(QPointF pixel) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    analysis::Curve curve_;
    std::string separator_ = ".";
};
