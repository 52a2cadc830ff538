#include "window/curve_chart.h"

#include "analysis/whatif_report.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "analysis/chart_model.h"
#include "analysis/palette.h"
#include "analysis/placement.h"
#include "analysis/wording.h"
#include "window/chart_labels.h"
#include "window/chart_legend.h"
#include "window/chart_marks.h"
#include "window/palette.h"
#include "window/text.h"

namespace {

namespace palette = analysis::palette;
using analysis::CurveModel;
using analysis::CurveSample;

struct CurveLayout {
    QRectF legend;
    int legendColumns = 1;
    QRectF plot;
    std::vector<analysis::Tick> xTicks;
    std::vector<analysis::Tick> yTicks;
    analysis::CurveLabels labels;  // placed by the core
};

CurveLayout ComputeLayout(const QRectF& bounds, const CurveModel& model, const QFont& font,
                          const analysis::Format& format) {
    const QFontMetricsF metrics(font);
    CurveLayout layout;
    const QRectF inner = bounds.adjusted(8, 6, -12, -6);
    // The legend's two lines side by side where they fit, else one above
    // the other; measured as the chart's legend is.
    layout.legendColumns =
        chart::LegendSize(model.legend, font, 2).width() <= inner.width() ? 2 : 1;
    const QSizeF legend = chart::LegendSize(model.legend, font, layout.legendColumns);
    layout.legend = QRectF(inner.topLeft(), legend);
    const analysis::WorldRect& view = model.view;
    // Room above the plot for the value axis's title, below it for the tick
    // labels and the entry's title.
    const double top = layout.legend.bottom() + metrics.height() + 8;
    const double bottom = inner.bottom() - 2 * metrics.height() - 8;
    // As many ticks as the core gives the room, never a single one.
    const double pixelSize = chart::PixelSize(font);
    layout.yTicks = analysis::AxisTicks(
        view.bottom, view.top,
        analysis::TickCount(bottom - top, analysis::CurveValueTickSpacing(pixelSize)), format);
    double labelWidth = 0;
    for (const analysis::Tick& tick : layout.yTicks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Text(tick.label)));
    layout.plot = QRectF(QPointF(inner.left() + labelWidth + 8, top),
                         QPointF(inner.right(), std::max(bottom, top + 1)));
    layout.xTicks = analysis::AxisTicks(
        view.left, view.right,
        analysis::TickCount(layout.plot.width(), analysis::kCurveEntryTickSpacing), format);
    layout.labels = analysis::PlaceCurveLabels(model, chart::ToPixelRect(layout.plot), pixelSize);
    return layout;
}

// One step line: each sample's value holds until the next sample's entry;
// the runs where `dashed(sample)` differs from the run before are drawn
// with their own pen, so that a dash pattern runs on along a whole run.
void StepLine(QPainter& painter, const ChartTransform& transform,
              const std::vector<CurveSample>& samples, double right,
              std::optional<double> CurveSample::*value, const QPen& solid, const QPen& dashed,
              bool (*isDashed)(const CurveSample&)) {
    QPolygonF run;
    bool runDashed = false;
    const auto flush = [&] {
        if (run.size() >= 2) {
            painter.setPen(runDashed ? dashed : solid);
            painter.drawPolyline(run);
        }
        run.clear();
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::optional<double>& v = samples[i].*value;
        if (!v) {
            flush();
            continue;
        }
        const bool d = isDashed(samples[i]);
        const double x0 = samples[i].at;
        const double x1 = i + 1 < samples.size() ? samples[i + 1].at : right;
        const QPointF from = transform.ToPixel({x0, *v});
        const QPointF to = transform.ToPixel({x1, *v});
        if (!run.isEmpty() && d != runDashed) {
            // The step up or down belongs to the run before; the new run
            // starts where it ends.
            run << from;
            flush();
        }
        runDashed = d;
        run << from << to;
    }
    flush();
}

// One straight line through the samples (a curve over a price); a stretch
// between two samples where `isDashed` holds at both ends gets the dashed pen.
void JoinedLine(QPainter& painter, const ChartTransform& transform,
                const std::vector<CurveSample>& samples, std::optional<double> CurveSample::*value,
                const QPen& solid, const QPen& dashed, bool (*isDashed)(const CurveSample&)) {
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const std::optional<double>& v = samples[i].*value;
        const std::optional<double>& w = samples[i + 1].*value;
        if (!v || !w) continue;
        painter.setPen(isDashed(samples[i]) && isDashed(samples[i + 1]) ? dashed : solid);
        painter.drawLine(transform.ToPixel({samples[i].at, *v}),
                         transform.ToPixel({samples[i + 1].at, *w}));
    }
    // A range of one price: a dot.
    if (samples.size() == 1 && samples[0].*value) {
        painter.setPen(solid);
        painter.drawPoint(transform.ToPixel({samples[0].at, *(samples[0].*value)}));
    }
}

void PaintFrame(QPainter& painter, const QRectF& bounds, const CurveLayout& layout,
                const ChartTransform& transform, const CurveModel& model) {
    const QFontMetricsF metrics(painter.font());
    const QRectF& plot = layout.plot;
    const analysis::WorldRect& view = model.view;
    painter.fillRect(plot, ToQColor(palette::kPaper));
    painter.setPen(QPen(ToQColor(palette::kGrid), 1));
    for (const analysis::Tick& tick : layout.yTicks) {
        const double y = transform.ToPixel({view.left, tick.value}).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(ToQColor(palette::kMuted));
    for (const analysis::Tick& tick : layout.yTicks) {
        const double y = transform.ToPixel({view.left, tick.value}).y();
        painter.drawText(QRectF(bounds.left(), y - metrics.height() / 2,
                                plot.left() - bounds.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Text(tick.label));
    }
    for (const analysis::Tick& tick : layout.xTicks) {
        const double x = transform.ToPixel({tick.value, view.bottom}).x();
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        const QString label = Text(tick.label);
        const double width = metrics.horizontalAdvance(label);
        painter.drawText(QRectF(x - width / 2 - 2, plot.bottom() + 4, width + 4, metrics.height()),
                         Qt::AlignCenter, label);
    }
    painter.setPen(ToQColor(palette::kAxis));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    // The axes' titles: the value's over the top left of the plot, the
    // entry's under its right end, as on the chart of plans.
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.setPen(ToQColor(palette::kText));
    const QFontMetricsF boldMetrics(bold);
    const QString yTitle = QStringLiteral("↑ ") + Text(model.yTitle);
    painter.drawText(QRectF(plot.left() - 4, plot.top() - boldMetrics.height() - 4,
                            bounds.right() - plot.left(), boldMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, yTitle);
    const QString xTitle = Text(model.xTitle) + QStringLiteral(" →");
    painter.drawText(QRectF(bounds.left(), plot.bottom() + metrics.height() + 6,
                            plot.right() - bounds.left(), boldMetrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, xTitle);
    painter.restore();
}

// Where the program's run ends at an error, shaded and named where the
// core put the name.
void PaintGaps(QPainter& painter, const CurveLayout& layout) {
    const QColor text = ToQColor(palette::kErrorText);
    for (const analysis::GapLabel& gap : layout.labels.gaps) {
        const QRectF band = chart::ToQRectF(gap.band);
        painter.fillRect(band, ToQColor(palette::kErrorStretch));
        const QRectF box = chart::ToQRectF(gap.box);
        if (!gap.named) {
            // Too narrow for its name: a dotted edge, the name beside it.
            painter.setPen(QPen(text, 1, Qt::DotLine));
            painter.drawLine(band.topLeft(), band.bottomLeft());
            painter.fillRect(box, ToQColor(palette::kLabelBackground));
        }
        painter.setPen(text);
        painter.drawText(box, Qt::AlignCenter, Text(gap.text));
    }
}

// A dashed line at the entry's value now, and its label where the core put
// it: off both lines; where no place is, without its box, the lines showing
// through.
void PaintCurrent(QPainter& painter, const CurveLayout& layout, const CurveModel& model) {
    if (!layout.labels.currentX) return;
    const QRectF& plot = layout.plot;
    const QColor colour = ToQColor(palette::kText);
    const double x = *layout.labels.currentX;
    painter.setPen(QPen(colour, 1.2, Qt::DashLine));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    const QRectF box = chart::ToQRectF(layout.labels.current);
    if (layout.labels.clear) painter.fillRect(box, ToQColor(palette::kLabelBackground));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, Text(model.currentLabel));
}

QPen AnswerDashed() {
    QPen pen = chart::CurveAnswerPen();
    pen.setDashPattern({3, 3});
    return pen;
}

// Why there is no curve, in the middle of its room.
void PaintUnavailable(QPainter& painter, const QRectF& bounds, const CurveModel& model) {
    painter.setPen(ToQColor(palette::kWarning));
    painter.drawText(bounds.adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                     Text(model.unavailable));
}

bool Same(const CurveSample& sample) {
    return sample.same;
}
bool Never(const CurveSample& /*sample*/) {
    return false;
}

}  // namespace

CurveChart::CurveChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(Text(analysis::words::kCurveChartName));
}

void CurveChart::SetCurve(analysis::Curve curve, analysis::CurveModel model,
                          analysis::Format format) {
    curve_ = std::move(curve);
    model_ = std::move(model);
    format_ = std::move(format);
    setAccessibleDescription(
        Text(model_.unavailable.empty() ? model_.description : model_.unavailable));
    update();
}

std::optional<ChartTransform> CurveChart::Transform(const QRectF& bounds) const {
    if (model_.samples.empty()) return std::nullopt;
    const CurveLayout layout = ComputeLayout(bounds, model_, font(), format_);
    return ChartTransform(layout.plot, model_.view);
}

const CurveSample* CurveChart::SampleAt(const QRectF& bounds, QPointF pixel) const {
    const std::optional<ChartTransform> transform = Transform(bounds);
    if (!transform || !transform->Plot().adjusted(-4, -4, 4, 4).contains(pixel)) return nullptr;
    const std::vector<CurveSample>& samples = model_.samples;
    // Each value holds from its entry to the next one's: the sample at or
    // before the pointer.
    const double entry = transform->ToWorld(pixel).x;
    const auto after = std::upper_bound(samples.begin(), samples.end(), entry,
                                        [](double e, const CurveSample& s) { return e < s.at; });
    return after == samples.begin() ? &samples.front() : &*(after - 1);
}

QString CurveChart::ToolTipAt(QPointF pixel) const {
    const CurveSample* sample = SampleAt(QRectF(rect()), pixel);
    if (sample == nullptr) return {};
    // Over a price both lines are straight: the text at the price pointed at.
    if (curve_.over == analysis::CurveOver::kPrice)
        return Text(analysis::PriceCurvePointText(
            curve_, Transform(QRectF(rect()))->ToWorld(pixel).x, format_));
    // The text of the one sample under the pointer, made now: the samples
    // and the curve's points go in step.
    const auto index = static_cast<std::size_t>(sample - model_.samples.data());
    return Text(analysis::SweepPointText(curve_.request, curve_.points.at(index), format_));
}

void CurveChart::Render(QPainter& painter, const QRectF& bounds) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(bounds, ToQColor(palette::kBackground));
    if (!model_.samples.empty()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const CurveLayout layout = ComputeLayout(bounds, model_, font(), format_);
        const ChartTransform transform(layout.plot, model_.view);
        PaintFrame(painter, bounds, layout, transform, model_);
        painter.save();
        painter.setClipRect(layout.plot);
        // The labels in the face the core measured them in.
        painter.setFont(chart::LabelFont(chart::PixelSize(font())));
        PaintGaps(painter, layout);
        painter.setBrush(Qt::NoBrush);
        // The best value's line is wider and below; the answer's over it,
        // dashed where the two agree, so that both colours show there.
        if (model_.joined) {
            JoinedLine(painter, transform, model_.samples, &CurveSample::bestValue,
                       chart::CurveBestPen(), chart::CurveBestPen(), &Never);
            JoinedLine(painter, transform, model_.samples, &CurveSample::answerValue,
                       chart::CurveAnswerPen(), AnswerDashed(), &Same);
        } else {
            StepLine(painter, transform, model_.samples, model_.view.right, &CurveSample::bestValue,
                     chart::CurveBestPen(), chart::CurveBestPen(), &Never);
            StepLine(painter, transform, model_.samples, model_.view.right,
                     &CurveSample::answerValue, chart::CurveAnswerPen(), AnswerDashed(), &Same);
        }
        PaintCurrent(painter, layout, model_);
        painter.restore();
        chart::PaintLegend(painter, layout.legend, model_.legend, layout.legendColumns);
    } else if (!model_.unavailable.empty()) {
        PaintUnavailable(painter, bounds, model_);
    }
    painter.restore();
}

QSize CurveChart::sizeHint() const {
    // No taller than it must be: its tab scrolls where the curve's controls
    // and this do not fit, and the curve takes whatever room the tab has.
    return {760, minimumSizeHint().height()};
}

QSize CurveChart::minimumSizeHint() const {
    return {360, 200};
}

void CurveChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Render(painter, rect());
}

bool CurveChart::event(QEvent* event) {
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
