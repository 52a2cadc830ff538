#pragma once

// The analysis chart: the departments' limit lines, the region of allowed
// plans, the six candidates, the program's answer and the best whole plan
// with its value line, the notes above and the legend beside. It only draws:
// the chart model (analysis/chart_model.h) is set from outside, and
// everything is painted from it, on screen, into the PNG and SVG files and
// onto the printed page alike, with one layout (chart_layout.h) and one
// world-to-pixel transform.

#include <QRectF>
#include <QWidget>
#include <optional>
#include <string>

#include "analysis/chart_model.h"
#include "window/chart_transform.h"

class QPainter;

class PlanChart : public QWidget {
    Q_OBJECT

  public:
    explicit PlanChart(QWidget* parent = nullptr);

    // The chart to show; nothing to show clears it.
    void SetModel(std::optional<analysis::ChartModel> model, std::string decimalSeparator);
    const std::optional<analysis::ChartModel>& Model() const { return model_; }

    // Paints the chart into `bounds` of `painter` as the widget paints itself.
    void Render(QPainter& painter, const QRectF& bounds) const;

    // Where the plot (the area inside the axes, which the model's view
    // fills) lies when the chart is painted into `bounds`.
    QRectF PlotArea(const QRectF& bounds) const;
    // World to pixels and back when painted into `bounds`.
    ChartTransform Transform(const QRectF& bounds) const;

    QSize sizeHint() const override;
    // Room for a plot of a useful size beside the whole legend.
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<analysis::ChartModel> model_;
    std::string decimalSeparator_ = ".";
};
