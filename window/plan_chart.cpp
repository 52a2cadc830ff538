#include "window/plan_chart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "analysis/palette.h"
#include "window/chart_layout.h"
#include "window/chart_legend.h"
#include "window/palette.h"
#include "window/plot_painter.h"

namespace {

// The smallest chart: this size, or wider and taller where its legend
// needs it, with a plot this wide beside the legend.
constexpr QSize kSmallest{480, 300};
constexpr double kSmallestPlotWidth = 220;

}  // namespace

PlanChart::PlanChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlanChart::SetModel(std::optional<analysis::ChartModel> model, std::string decimalSeparator) {
    model_ = std::move(model);
    decimalSeparator_ = std::move(decimalSeparator);
    updateGeometry();
    update();
}

ChartTransform PlanChart::Transform(const QRectF& bounds) const {
    if (!model_) return {};
    return {PlotArea(bounds), model_->view};
}

QRectF PlanChart::PlotArea(const QRectF& bounds) const {
    if (!model_) return {};
    return chart::ComputeLayout(bounds, *model_, font(), decimalSeparator_).plot;
}

void PlanChart::Render(QPainter& painter, const QRectF& bounds) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(bounds, ToQColor(analysis::palette::kBackground));
    if (model_) {
        const chart::Layout layout =
            chart::ComputeLayout(bounds, *model_, font(), decimalSeparator_);
        painter.setRenderHint(QPainter::Antialiasing, true);
        chart::PaintNotes(painter, layout.notesBox, layout.notes);
        chart::PlotPainter(painter, layout, *model_).Paint();
        chart::PaintLegend(painter, layout.legend, model_->legend);
    }
    painter.restore();
}

QSize PlanChart::sizeHint() const {
    return {760, 460};
}

QSize PlanChart::minimumSizeHint() const {
    if (!model_) return kSmallest;
    const QSizeF legend = chart::LegendSize(model_->legend, font());
    const double width =
        std::max<double>(kSmallest.width(), 2 * chart::kMargin + kSmallestPlotWidth +
                                                chart::kLegendGap + legend.width());
    // The notes above take their wrapped height at that width.
    const double notes =
        chart::NotesHeight(chart::NotesText(model_->notes), width - 2 * chart::kMargin, font());
    const double height =
        2 * chart::kMargin + (notes > 0 ? notes + chart::kNotesGap : 0) + legend.height();
    return kSmallest.expandedTo(QSizeF(width, height).toSize() + QSize(1, 1));
}

void PlanChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Render(painter, rect());
}
