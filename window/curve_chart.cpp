#include "window/curve_chart.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "analysis/chart_model.h"
#include "analysis/palette.h"
#include "analysis/whatif_report.h"
#include "analysis/wording.h"
#include "exact/whatif.h"
#include "window/palette.h"
#include "window/text.h"

namespace {

namespace palette = analysis::palette;
namespace words = analysis::words;
using analysis::SweepPoint;

// The program's answer valued at the chosen prices; none after an error, or
// where the value passes 64 bits.
std::optional<double> LegacyValue(const SweepPoint& p) {
    if (p.legacy != SweepPoint::Legacy::kMessage || !p.legacyValueCents) return std::nullopt;
    return static_cast<double>(*p.legacyValueCents) / 100;
}

std::optional<double> BestValue(const SweepPoint& p) {
    if (p.bestStatus != exact::Status::kOptimal) return std::nullopt;
    return static_cast<double>(p.bestValueCents) / 100;
}

struct CurveLayout {
    QRectF legend;
    QRectF plot;
    analysis::WorldRect view;
    std::vector<analysis::Tick> xTicks;
    std::vector<analysis::Tick> yTicks;
};

CurveLayout ComputeLayout(const QRectF& bounds, const analysis::Curve& curve, const QFont& font,
                          const std::string& separator) {
    const QFontMetricsF metrics(font);
    CurveLayout layout;
    const QRectF inner = bounds.adjusted(8, 6, -12, -6);
    layout.legend = QRectF(inner.left(), inner.top(), inner.width(), metrics.height() + 4);
    double high = 0;
    for (const SweepPoint& p : curve.points) {
        high = std::max(high, LegacyValue(p).value_or(0));
        high = std::max(high, BestValue(p).value_or(0));
    }
    if (!(high > 0)) high = 1;
    const analysis::SweepRequest& request = curve.request;
    layout.view.left = request.from;
    layout.view.right = request.to > request.from ? request.to : request.from + 1.0;
    layout.view.bottom = 0;
    layout.view.top = high * 1.08;
    const analysis::TickStep yStep = analysis::ChooseTickStep(layout.view.top, 5);
    layout.yTicks = analysis::TicksBetween(0, layout.view.top, yStep, separator);
    double labelWidth = 0;
    for (const analysis::Tick& tick : layout.yTicks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Text(tick.label)));
    const double top = layout.legend.bottom() + 6;
    const double bottom = inner.bottom() - 2 * metrics.height() - 6;
    layout.plot =
        QRectF(QPointF(inner.left() + labelWidth + 8, top), QPointF(inner.right(), bottom));
    const int xCount = std::max(1, static_cast<int>(layout.plot.width() / 80));
    const analysis::TickStep xStep =
        analysis::ChooseTickStep(layout.view.right - layout.view.left, xCount);
    layout.xTicks = analysis::TicksBetween(layout.view.left, layout.view.right, xStep, separator);
    return layout;
}

// Runs of neighbouring points that all have a value, as step lines: each
// value holds until the next point's entry.
void StepLines(QPainter& painter, const ChartTransform& transform,
               const std::vector<SweepPoint>& points,
               std::optional<double> (*value)(const SweepPoint&)) {
    QPolygonF run;
    const auto flush = [&] {
        if (run.size() >= 2) painter.drawPolyline(run);
        if (run.size() == 1) painter.drawPoint(run.front());
        run.clear();
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::optional<double> v = value(points[i]);
        if (!v) {
            flush();
            continue;
        }
        const QPointF at = transform.ToPixel({static_cast<double>(points[i].entry), *v});
        if (!run.isEmpty()) run << QPointF(at.x(), run.back().y());
        run << at;
        // The last value holds to the next point's entry unless it is missing.
        const bool nextMissing = i + 1 < points.size() && !value(points[i + 1]);
        if (nextMissing) {
            run << QPointF(transform.ToPixel({static_cast<double>(points[i + 1].entry), *v}).x(),
                           at.y());
        }
    }
    flush();
}

// The grid, the ticks, the frame and the entry's name under the plot.
void PaintFrame(QPainter& painter, const QRectF& bounds, const CurveLayout& layout,
                const ChartTransform& transform, const analysis::SweepRequest& request) {
    const QFontMetricsF metrics(painter.font());
    const QRectF& plot = layout.plot;
    painter.fillRect(plot, ToQColor(palette::kPaper));
    painter.setPen(QPen(ToQColor(palette::kGrid), 1));
    for (const analysis::Tick& tick : layout.yTicks) {
        const double y = transform.ToPixel({layout.view.left, tick.value}).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(ToQColor(palette::kMuted));
    for (const analysis::Tick& tick : layout.yTicks) {
        const double y = transform.ToPixel({layout.view.left, tick.value}).y();
        painter.drawText(QRectF(bounds.left(), y - metrics.height() / 2,
                                plot.left() - bounds.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Text(tick.label));
    }
    for (const analysis::Tick& tick : layout.xTicks) {
        const double x = transform.ToPixel({tick.value, 0}).x();
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        const QString label = Text(tick.label);
        const double width = metrics.horizontalAdvance(label);
        painter.drawText(QRectF(x - width / 2 - 2, plot.bottom() + 4, width + 4, metrics.height()),
                         Qt::AlignCenter, label);
    }
    painter.setPen(ToQColor(palette::kAxis));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    const QString axisTitle =
        Text(words::EntryName(request.product, request.department)) + QStringLiteral(" →");
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + metrics.height() + 4, plot.width(), metrics.height()),
        Qt::AlignRight, axisTitle);
}

// Where the program's run ends at an error, shaded and named.
void PaintGaps(QPainter& painter, const CurveLayout& layout, const ChartTransform& transform,
               const std::vector<SweepPoint>& points) {
    const QFontMetricsF metrics(painter.font());
    const QRectF& plot = layout.plot;
    for (std::size_t i = 0; i < points.size();) {
        if (points[i].legacy == SweepPoint::Legacy::kMessage) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < points.size() && points[j + 1].legacy == points[i].legacy) ++j;
        const double left = transform.ToPixel({static_cast<double>(points[i].entry), 0}).x();
        const double right =
            j + 1 < points.size()
                ? transform.ToPixel({static_cast<double>(points[j + 1].entry), 0}).x()
                : plot.right();
        const QRectF gap(QPointF(left, plot.top()),
                         QPointF(std::max(right, left + 2), plot.bottom()));
        painter.fillRect(gap, ToQColor(palette::kErrorStretch));
        const QString name = Text(analysis::LegacyGapText(points[i].legacy));
        const QColor text = ToQColor(palette::kErrorText);
        if (metrics.horizontalAdvance(name) + 4 <= gap.width()) {
            painter.setPen(text);
            painter.drawText(gap.adjusted(2, 4, -2, 0), Qt::AlignHCenter | Qt::AlignTop, name);
        } else {
            painter.setPen(QPen(text, 1, Qt::DotLine));
            painter.drawLine(gap.topLeft(), gap.bottomLeft());
        }
        i = j + 1;
    }
}

// A dashed line at the entry's value now, and its label.
void PaintCurrent(QPainter& painter, const CurveLayout& layout, const ChartTransform& transform,
                  std::int32_t current) {
    const QFontMetricsF metrics(painter.font());
    const QRectF& plot = layout.plot;
    const QColor colour = ToQColor(palette::kText);
    const double x = transform.ToPixel({static_cast<double>(current), 0}).x();
    painter.setPen(QPen(colour, 1.2, Qt::DashLine));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    const QString label = Text(words::CurveNow(current));
    const double width = metrics.horizontalAdvance(label) + 6;
    QRectF box(x + 3, plot.top() + 2, width, metrics.height());
    if (box.right() > plot.right()) box.moveRight(x - 3);
    painter.fillRect(box, ToQColor(palette::kLabelBackground));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, label);
}

std::string PricesText(const exact::Prices& prices, const std::string& separator) {
    return words::PricePair(exact::FormatCents(prices.centsA, separator),
                            exact::FormatCents(prices.centsB, separator));
}

// The legend above the plot: the answer at the program's prices, the best
// plan at the chosen ones.
void PaintLegend(QPainter& painter, const CurveLayout& layout, const exact::Prices& prices,
                 const std::string& separator) {
    const QFontMetricsF metrics(painter.font());
    double left = layout.plot.left();
    const double middle = layout.legend.center().y();
    for (const auto& [text, colour] :
         {std::pair{Text(words::CurveAnswerLegend(PricesText(exact::kLegacyPrices, separator),
                                                  PricesText(prices, separator))),
                    ToQColor(palette::kAnswer)},
          std::pair{Text(words::CurveBestLegend(PricesText(prices, separator))),
                    ToQColor(palette::kBestCurve)}}) {
        painter.setPen(QPen(colour, 2.2));
        painter.drawLine(QPointF(left, middle), QPointF(left + 22, middle));
        painter.setPen(ToQColor(palette::kAxis));
        const double width = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(left + 28, layout.legend.top(), width + 4, layout.legend.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        left += 28 + width + 24;
    }
}

}  // namespace

CurveChart::CurveChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(Text(words::kCurveChartName));
}

void CurveChart::SetCurve(analysis::Curve curve, std::string separator) {
    curve_ = std::move(curve);
    separator_ = std::move(separator);
    update();
}

std::optional<ChartTransform> CurveChart::Transform(const QRectF& bounds) const {
    if (curve_.points.empty()) return std::nullopt;
    const CurveLayout layout = ComputeLayout(bounds, curve_, font(), separator_);
    return ChartTransform(layout.plot, layout.view);
}

const SweepPoint* CurveChart::PointAt(const QRectF& bounds, QPointF pixel) const {
    const std::optional<ChartTransform> transform = Transform(bounds);
    if (!transform || !transform->Plot().adjusted(-4, -4, 4, 4).contains(pixel)) return nullptr;
    const std::vector<SweepPoint>& points = curve_.points;
    const double entry = transform->ToWorld(pixel).x;
    const auto after = std::lower_bound(
        points.begin(), points.end(), entry,
        [](const SweepPoint& p, double e) { return static_cast<double>(p.entry) < e; });
    if (after == points.begin()) return &*after;
    if (after == points.end()) return &points.back();
    const auto before = after - 1;
    return entry - before->entry <= after->entry - entry ? &*before : &*after;
}

QString CurveChart::ToolTipAt(QPointF pixel) const {
    const SweepPoint* point = PointAt(QRectF(rect()), pixel);
    if (point == nullptr) return {};
    return Text(analysis::SweepPointText(curve_.request, *point, separator_));
}

void CurveChart::Render(QPainter& painter, const QRectF& bounds) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(bounds, ToQColor(palette::kBackground));
    if (!curve_.points.empty()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const CurveLayout layout = ComputeLayout(bounds, curve_, font(), separator_);
        const ChartTransform transform(layout.plot, layout.view);
        PaintFrame(painter, bounds, layout, transform, curve_.request);
        painter.save();
        painter.setClipRect(layout.plot);
        PaintGaps(painter, layout, transform, curve_.points);
        painter.setBrush(Qt::NoBrush);
        // The best value's line is wider and below, so that where the two
        // values agree both colours show.
        painter.setPen(QPen(ToQColor(palette::kBestCurve), 3.4));
        StepLines(painter, transform, curve_.points, &BestValue);
        painter.setPen(QPen(ToQColor(palette::kAnswer), 1.4));
        StepLines(painter, transform, curve_.points, &LegacyValue);
        if (curve_.current >= curve_.request.from && curve_.current <= curve_.request.to)
            PaintCurrent(painter, layout, transform, curve_.current);
        painter.restore();
        PaintLegend(painter, layout, curve_.request.prices, separator_);
    }
    painter.restore();
}

QSize CurveChart::sizeHint() const {
    return {760, 320};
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
