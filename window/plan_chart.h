#pragma once

// The analysis chart: the departments' lines, the region of allowed plans,
// the six candidates, the program's answer and the best whole plan with its
// value line, the title and the notes above and the legend beside. It only
// draws: the chart model (analysis/chart_model.h) is set from outside, and
// everything is painted from it, on screen, into the PNG and SVG files and
// onto the printed page alike, with one layout (chart_layout.h) and one
// world-to-pixel transform.
//
// Pointing at a mark shows its words as a tooltip; the wheel zooms around
// the pointer, dragging pans, and the button that then shows (or Home)
// brings the whole chart back. The zoomed view is the model cut to it
// (analysis::ZoomedChart); the page always shows the whole.

#include <QRectF>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "analysis/chart_model.h"
#include "window/chart_labels.h"
#include "window/chart_transform.h"

class TabChain;
class QPainter;
class QPushButton;

class PlanChart : public QWidget {
    Q_OBJECT

  public:
    explicit PlanChart(QWidget* parent = nullptr);

    // The chart to show; nothing to show clears it. A chart of the same
    // view keeps the zoom, any other shows whole.
    void SetModel(std::optional<analysis::ChartModel> model, analysis::Format format);
    // The whole chart, as set.
    const std::optional<analysis::ChartModel>& Model() const { return model_; }
    // What the widget shows now: the whole chart or a part of it.
    const analysis::WorldRect& View() const { return shown_ ? shown_->view : kNoView; }
    bool Zoomed() const { return zoom_.has_value(); }

    // Paints the chart as shown into `bounds` of `painter`, as the widget
    // paints itself; and where its labels went.
    std::vector<chart::PlacedLabel> Render(QPainter& painter, const QRectF& bounds) const;
    // The whole chart with the short legend, for paper; and where its
    // labels went.
    std::vector<chart::PlacedLabel> RenderForPaper(QPainter& painter, const QRectF& bounds) const;
    // Where the labels go when the chart as shown is painted into `bounds`.
    std::vector<chart::PlacedLabel> Labels(const QRectF& bounds) const;

    // Where the plot (the area inside the axes, which the view fills) lies
    // when the chart is painted into `bounds`.
    QRectF PlotArea(const QRectF& bounds) const;
    // World to pixels and back when painted into `bounds`, for the view as
    // shown.
    ChartTransform Transform(const QRectF& bounds) const;

    // What pointing at `pixel` of the widget tells: the words of the mark
    // nearest to it, within a few pixels; empty elsewhere.
    QString ToolTipAt(QPointF pixel) const;

    // `factor` times as wide (below 1: closer) around `pixel`; moved by
    // `pixels`; the whole chart again.
    void ZoomAt(QPointF pixel, double factor);
    void PanByPixels(QPointF pixels);
    void ShowWhole();
    QPushButton* HomeButton() const { return home_; }

    // Puts the chart's own controls into the tab order after `previous`;
    // returns the last of them.
    void ChainFocus(TabChain& chain) const;

    QSize sizeHint() const override;
    // Room for a plot of a useful size beside the whole legend.
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    static constexpr analysis::WorldRect kNoView{};

    // Makes shown_ for the zoom now and puts the button in its place.
    void UpdateShown();
    std::vector<chart::PlacedLabel> RenderModel(QPainter& painter, const QRectF& bounds,
                                                const analysis::ChartModel& model) const;

    std::optional<analysis::ChartModel> model_;
    std::optional<analysis::WorldRect> zoom_;
    std::optional<analysis::ChartModel> shown_;
    analysis::Format format_;
    QPushButton* home_;
    std::optional<QPointF> dragFrom_;
};
