#include "window/plan_chart.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/chart_layout.h"
#include "window/chart_legend.h"
#include "window/chart_marks.h"
#include "window/palette.h"
#include "window/plot_painter.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace {

namespace words = analysis::words;

// The smallest chart: this size, or wider and taller where its legend
// needs it, with a plot this wide beside the legend.
constexpr QSize kSmallest{300, 300};
// How far from a mark the pointer may be for its tooltip.
constexpr double kPointingRadius = 8;
// One step of the wheel (120 units) zooms in or out by this much.
constexpr double kWheelStep = 1.25;

}  // namespace

PlanChart::PlanChart(QWidget* parent)
    : QWidget(parent), home_(new QPushButton(Text(words::kChartHome), this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    // Home takes the keyboard's focus on a click, so that the key Home works.
    setFocusPolicy(Qt::ClickFocus);
    home_->setAccessibleName(Text(words::kChartHomeName));
    home_->setToolTip(Text(words::kChartHomeTip));
    home_->hide();
    connect(home_, &QPushButton::clicked, this, &PlanChart::ShowWhole);
}

void PlanChart::SetModel(std::optional<analysis::ChartModel> model, analysis::Format format) {
    // The zoom holds while the whole view stays (a price typed moves only
    // the value line); a new view shows whole.
    if (!model || !model_ ||
        !(model->view.left == model_->view.left && model->view.right == model_->view.right &&
          model->view.bottom == model_->view.bottom && model->view.top == model_->view.top))
        zoom_.reset();
    model_ = std::move(model);
    format_ = std::move(format);
    UpdateShown();
    updateGeometry();
}

void PlanChart::UpdateShown() {
    if (!model_) {
        shown_.reset();
    } else if (zoom_) {
        shown_ = analysis::ZoomedChart(*model_, *zoom_);
    } else {
        shown_ = model_;
    }
    home_->setVisible(zoom_.has_value());
    if (shown_) {
        // Above the plot's top right corner, off the plot: it hides no mark
        // or label there.
        const QRectF room = chart::ComputeLayout(QRectF(rect()), *shown_, font(), format_).homeRoom;
        const int width = std::min(home_->sizeHint().width(), static_cast<int>(room.width()));
        const int top = static_cast<int>(std::ceil(room.top()));
        const int bottom = static_cast<int>(std::floor(room.bottom()));
        home_->setGeometry(QRect(QPoint(static_cast<int>(room.right()) - width, top),
                                 QSize(width, std::max(bottom - top, 1))));
    }
    update();
}

ChartTransform PlanChart::Transform(const QRectF& bounds) const {
    if (!shown_) return {};
    return {PlotArea(bounds), shown_->view};
}

QRectF PlanChart::PlotArea(const QRectF& bounds) const {
    if (!shown_) return {};
    return chart::ComputeLayout(bounds, *shown_, font(), format_).plot;
}

std::vector<chart::PlacedLabel> PlanChart::RenderModel(QPainter& painter, const QRectF& bounds,
                                                       const analysis::ChartModel& model) const {
    const chart::Layout layout = chart::ComputeLayout(bounds, model, font(), format_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    chart::PaintTitle(painter, layout.titleBox, layout.title);
    chart::PaintNotes(painter, layout.notesBox, layout.notes);
    std::vector<chart::PlacedLabel> labels = chart::PlotPainter(painter, layout, model).Paint();
    chart::PaintLegend(painter, layout.legend, model.legend, layout.legendColumns);
    return labels;
}

std::vector<chart::PlacedLabel> PlanChart::Render(QPainter& painter, const QRectF& bounds) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(bounds, ToQColor(analysis::palette::kBackground));
    std::vector<chart::PlacedLabel> labels;
    if (shown_) labels = RenderModel(painter, bounds, *shown_);
    painter.restore();
    return labels;
}

std::vector<chart::PlacedLabel> PlanChart::RenderForPaper(QPainter& painter,
                                                          const QRectF& bounds) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(bounds, ToQColor(analysis::palette::kBackground));
    std::vector<chart::PlacedLabel> labels;
    if (model_) {
        analysis::ChartModel paper = *model_;
        paper.legend = analysis::PaperLegend(*model_);
        labels = RenderModel(painter, bounds, paper);
    }
    painter.restore();
    return labels;
}

std::vector<chart::PlacedLabel> PlanChart::Labels(const QRectF& bounds) const {
    // Recorded, not painted: the labels are placed as painting goes.
    QPicture picture;
    QPainter painter(&picture);
    return Render(painter, bounds);
}

QString PlanChart::ToolTipAt(QPointF pixel) const {
    if (!shown_) return {};
    const ChartTransform transform = Transform(QRectF(rect()));
    const analysis::ChartModel& model = *shown_;
    double nearest = kPointingRadius;
    const std::string* found = nullptr;
    const auto distanceTo = [&](const analysis::Mark& mark) {
        const QPointF at = transform.ToPixel(mark.at);
        return std::hypot(at.x() - pixel.x(), at.y() - pixel.y());
    };
    // The star hides the candidates' small marks under it (a corner as
    // computed lies a hair off its whole plan): on the star, only the marks
    // painted over or around it, the answer's ring and the fractional
    // optimum's outline, may be nearer.
    const bool onStar = model.best && model.best->inside && !model.bestInfo.empty() &&
                        distanceTo(*model.best) <= chart::kBestRadius;
    const auto consider = [&](const std::optional<analysis::Mark>& mark, const std::string& info) {
        if (!mark || !mark->inside || info.empty()) return;
        const double distance = distanceTo(*mark);
        // The first of marks at the same spot wins: the best plan and the
        // answer before the plans they are.
        if (distance < nearest || (found == nullptr && distance <= nearest)) {
            nearest = distance;
            found = &info;
        }
    };
    consider(model.best, model.bestInfo);
    consider(model.answer, model.answerInfo);
    consider(model.fractional, model.fractionalInfo);
    if (onStar) return Text(*found);
    for (const analysis::PlanPoint& plan : model.plans) consider(plan.at, plan.info);
    for (const analysis::CandidateMarks& marks : model.candidates)
        consider(marks.corner, marks.cornerInfo);
    return found == nullptr ? QString() : Text(*found);
}

void PlanChart::ZoomAt(QPointF pixel, double factor) {
    if (!model_) return;
    const analysis::WorldRect current = zoom_.value_or(model_->view);
    const analysis::WorldPoint at = Transform(QRectF(rect())).ToWorld(pixel);
    const analysis::WorldRect next = analysis::ZoomAround(current, at, factor, model_->view);
    const analysis::WorldRect& whole = model_->view;
    if (next.Width() >= whole.Width() && next.Height() >= whole.Height())
        zoom_.reset();
    else
        zoom_ = next;
    UpdateShown();
}

void PlanChart::PanByPixels(QPointF pixels) {
    if (!model_ || !zoom_) return;
    const ChartTransform transform = Transform(QRectF(rect()));
    // Dragging right shows what lies left: the view moves against the drag.
    zoom_ = analysis::PanBy(*zoom_, -pixels.x() / transform.ScaleX(),
                            pixels.y() / transform.ScaleY(), model_->view);
    UpdateShown();
}

void PlanChart::ShowWhole() {
    zoom_.reset();
    UpdateShown();
}

void PlanChart::ChainFocus(TabChain& chain) const {
    chain.Add({home_});
}

QSize PlanChart::sizeHint() const {
    // No taller than it must be: the window's scrolling part lays its
    // content out at the preferred heights, and the chart takes whatever
    // room is left anyway.
    return {760, minimumSizeHint().height()};
}

QSize PlanChart::minimumSizeHint() const {
    if (!model_) return kSmallest;
    // At the width it has, or the narrowest it shows everything at; the
    // height that then takes.
    const QSizeF narrowest = chart::SmallestSize(0, *model_, font());
    const QSizeF here = chart::SmallestSize(width(), *model_, font());
    return QSize(static_cast<int>(std::ceil(narrowest.width())) + 1,
                 static_cast<int>(std::ceil(here.height())) + 1);
}

void PlanChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Render(painter, rect());
}

void PlanChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateShown();
    // The height it needs follows its width (the legend beside the plot or
    // under it).
    if (model_ && event->oldSize().width() != width()) updateGeometry();
}

bool PlanChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void PlanChart::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || !model_) {
        event->ignore();
        return;
    }
    ZoomAt(event->position(), std::pow(kWheelStep, -steps));
    event->accept();
}

void PlanChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && zoom_) dragFrom_ = event->position();
    QWidget::mousePressEvent(event);
}

void PlanChart::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        PanByPixels(event->position() - *dragFrom_);
        dragFrom_ = event->position();
    }
    QWidget::mouseMoveEvent(event);
}

void PlanChart::mouseReleaseEvent(QMouseEvent* event) {
    dragFrom_.reset();
    QWidget::mouseReleaseEvent(event);
}

void PlanChart::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home && zoom_) {
        ShowWhole();
        return;
    }
    QWidget::keyPressEvent(event);
}
