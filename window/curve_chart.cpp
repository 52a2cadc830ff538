#include "window/curve_chart.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "analysis/chart_model.h"
#include "analysis/whatif_report.h"
#include "exact/whatif.h"

namespace {

using analysis::SweepPoint;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

const QColor kGridColour(0xe6, 0xe9, 0xed);
const QColor kAxisColour(0x45, 0x4f, 0x5a);
const QColor kMutedColour(0x60, 0x6b, 0x75);
const QColor kGapColour(0xd3, 0x2f, 0x2f, 40);
const QColor kGapText(0xb7, 0x1c, 0x1c);
const QColor kCurrentColour(0x26, 0x32, 0x38);

std::optional<double> LegacyValue(const SweepPoint& p) {
    if (p.legacy != SweepPoint::Legacy::kMessage) return std::nullopt;
    return p.legacyValue;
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

CurveLayout ComputeLayout(const QRectF& bounds, const analysis::SweepRequest& request,
                          const std::vector<SweepPoint>& points, const QFont& font,
                          const std::string& separator) {
    const QFontMetricsF metrics(font);
    CurveLayout layout;
    const QRectF inner = bounds.adjusted(8, 6, -12, -6);
    layout.legend = QRectF(inner.left(), inner.top(), inner.width(), metrics.height() + 4);
    double high = 0;
    for (const SweepPoint& p : points) {
        high = std::max(high, LegacyValue(p).value_or(0));
        high = std::max(high, BestValue(p).value_or(0));
    }
    if (!(high > 0)) high = 1;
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

}  // namespace

const QColor CurveChart::kAnswerColour(0xd8, 0x1b, 0x60);
const QColor CurveChart::kBestColour(0x1b, 0x7a, 0x3a);

CurveChart::CurveChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Кривая по одному числу таблицы"));
}

void CurveChart::SetData(const analysis::SweepRequest& request,
                         std::vector<analysis::SweepPoint> points, std::int32_t current,
                         std::string separator) {
    request_ = request;
    points_ = std::move(points);
    current_ = current;
    separator_ = std::move(separator);
    update();
}

void CurveChart::Clear() {
    points_.clear();
    update();
}

std::optional<ChartTransform> CurveChart::Transform(const QRectF& bounds) const {
    if (points_.empty()) return std::nullopt;
    const CurveLayout layout = ComputeLayout(bounds, request_, points_, font(), separator_);
    return ChartTransform(layout.plot, layout.view);
}

const SweepPoint* CurveChart::PointAt(const QRectF& bounds, QPointF pixel) const {
    const std::optional<ChartTransform> transform = Transform(bounds);
    if (!transform || !transform->Plot().adjusted(-4, -4, 4, 4).contains(pixel)) return nullptr;
    const double entry = transform->ToWorld(pixel).x;
    const auto after = std::lower_bound(
        points_.begin(), points_.end(), entry,
        [](const SweepPoint& p, double e) { return static_cast<double>(p.entry) < e; });
    if (after == points_.begin()) return &*after;
    if (after == points_.end()) return &points_.back();
    const auto before = after - 1;
    return entry - before->entry <= after->entry - entry ? &*before : &*after;
}

QString CurveChart::ToolTipAt(QPointF pixel) const {
    const SweepPoint* point = PointAt(QRectF(rect()), pixel);
    if (point == nullptr) return {};
    return Text(analysis::SweepPointText(request_, *point, separator_));
}

void CurveChart::Render(QPainter& painter, const QRectF& bounds) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(bounds, QColor(0xfa, 0xfb, 0xfc));
    if (points_.empty()) {
        painter.restore();
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetricsF metrics(font());
    const CurveLayout layout = ComputeLayout(bounds, request_, points_, font(), separator_);
    const ChartTransform transform(layout.plot, layout.view);
    const QRectF& plot = layout.plot;

    painter.fillRect(plot, Qt::white);
    painter.setPen(QPen(kGridColour, 1));
    for (const analysis::Tick& tick : layout.yTicks) {
        const double y = transform.ToPixel({layout.view.left, tick.value}).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(kMutedColour);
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
    painter.setPen(kAxisColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    const QString axisTitle =
        Text(analysis::EntryName(request_.product, request_.department)) + QStringLiteral(" →");
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + metrics.height() + 4, plot.width(), metrics.height()),
        Qt::AlignRight, axisTitle);

    // Gaps where the program's run ends at an error, shaded and named.
    painter.save();
    painter.setClipRect(plot);
    for (std::size_t i = 0; i < points_.size();) {
        if (LegacyValue(points_[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < points_.size() && !LegacyValue(points_[j + 1]) &&
               points_[j + 1].legacy == points_[i].legacy)
            ++j;
        const double left = transform.ToPixel({static_cast<double>(points_[i].entry), 0}).x();
        const double right =
            j + 1 < points_.size()
                ? transform.ToPixel({static_cast<double>(points_[j + 1].entry), 0}).x()
                : plot.right();
        const QRectF gap(QPointF(left, plot.top()),
                         QPointF(std::max(right, left + 2), plot.bottom()));
        painter.fillRect(gap, kGapColour);
        const QString name = Text(analysis::LegacyGapText(points_[i].legacy));
        if (metrics.horizontalAdvance(name) + 4 <= gap.width()) {
            painter.setPen(kGapText);
            painter.drawText(gap.adjusted(2, 4, -2, 0), Qt::AlignHCenter | Qt::AlignTop, name);
        } else {
            painter.setPen(QPen(kGapText, 1, Qt::DotLine));
            painter.drawLine(gap.topLeft(), gap.bottomLeft());
        }
        i = j + 1;
    }

    painter.setBrush(Qt::NoBrush);
    // The best value's line is wider and below, so that where the two
    // values agree both colours show.
    painter.setPen(QPen(kBestColour, 3.4));
    StepLines(painter, transform, points_, &BestValue);
    painter.setPen(QPen(kAnswerColour, 1.4));
    StepLines(painter, transform, points_, &LegacyValue);

    if (current_ >= request_.from && current_ <= request_.to) {
        const double x = transform.ToPixel({static_cast<double>(current_), 0}).x();
        painter.setPen(QPen(kCurrentColour, 1.2, Qt::DashLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString label = QStringLiteral("сейчас %1").arg(current_);
        const double width = metrics.horizontalAdvance(label) + 6;
        QRectF box(x + 3, plot.top() + 2, width, metrics.height());
        if (box.right() > plot.right()) box.moveRight(x - 3);
        painter.fillRect(box, QColor(255, 255, 255, 215));
        painter.setPen(kCurrentColour);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    painter.restore();

    // The legend above the plot.
    const std::string prices = exact::FormatCents(request_.prices.centsA, separator_) + " и " +
                               exact::FormatCents(request_.prices.centsB, separator_);
    const std::string legacy = exact::FormatCents(exact::kLegacyPrices.centsA, separator_) + " и " +
                               exact::FormatCents(exact::kLegacyPrices.centsB, separator_);
    double left = plot.left();
    const double middle = layout.legend.center().y();
    for (const auto& [text, colour] :
         {std::pair{Text("ответ программы (цены " + legacy + ")"), kAnswerColour},
          std::pair{Text("лучший целый план (цены " + prices + ")"), kBestColour}}) {
        painter.setPen(QPen(colour, 2.2));
        painter.drawLine(QPointF(left, middle), QPointF(left + 22, middle));
        painter.setPen(kAxisColour);
        const double width = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(left + 28, layout.legend.top(), width + 4, layout.legend.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        left += 28 + width + 24;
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
