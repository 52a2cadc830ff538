#include "window/plan_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "window/chart_transform.h"

namespace {

using analysis::ChartModel;
using analysis::Tick;
using analysis::WorldPoint;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Department lines in four hues that stay apart from each other and from
// the markers: blue, green, purple, brown.
constexpr std::array<QRgb, 4> kDepartmentColours = {0x1f77b4, 0x2ca02c, 0x9467bd, 0x8c564b};

const QColor kRegionColour(66, 133, 244, 46);
const QColor kGridColour(0xe6, 0xe9, 0xed);
const QColor kAxisColour(0x45, 0x4f, 0x5a);
const QColor kTextColour(0x26, 0x32, 0x38);
const QColor kMutedColour(0x60, 0x6b, 0x75);
const QColor kCornerColour(0x55, 0x5f, 0x68);
const QColor kKeptColour(0x26, 0x32, 0x38);
const QColor kDroppedColour(0xd3, 0x2f, 0x2f);
const QColor kValueLineColour(0xb0, 0x80, 0x00);
const QColor kDotColour(0x9a, 0xa5, 0xb1);
const QColor kNoteColour(0x8e, 0x24, 0x1b);
// The integer hull: a light fill under the region's shading and a darker outline.
const QColor kHullFill(0x66, 0x99, 0xcc, 38);
const QColor kHullOutline(0x2f, 0x5f, 0x8f);

constexpr double kMargin = 10;
constexpr double kMarkRadius = 4;
constexpr double kAnswerRadius = 10;
constexpr double kBestRadius = 9;

// Where everything goes when the chart is painted into a rectangle: the
// notes above, the legend at the right, the plot between with its ticks.
struct Layout {
    QRectF notes;
    QRectF legend;
    QRectF plot;
    std::vector<Tick> xTicks;
    std::vector<Tick> yTicks;
};

// A department's line in the legend: its name and its two entries, or that
// it works on nothing.
QString DepartmentLegendText(const analysis::LimitLine& line) {
    const QString name = Text(analysis::DepartmentName(line.department));
    return line.idle ? name + QStringLiteral("   не работает")
                     : name + QStringLiteral("   %1 / %2").arg(line.entryA).arg(line.entryB);
}

QStringList LegendLines(const ChartModel& model) {
    QStringList lines;
    for (const analysis::LimitLine& line : model.lines) lines << DepartmentLegendText(line);
    lines << QStringLiteral("целый план: отброшен") << QStringLiteral("лучший целый план")
          << QStringLiteral("допустимые планы") << QStringLiteral("угол, как вычислен");
    if (!model.hull.empty()) lines << QStringLiteral("все целые планы внутри");
    return lines;
}

QString NotesText(const ChartModel& model) {
    QStringList notes;
    for (const std::string& note : model.notes) notes << Text(note);
    return notes.join(QLatin1Char('\n'));
}

// The ticks for one axis: the finest round step whose labels still have
// room, along `pixels` of plot for the view from `low` to `high`.
std::vector<Tick> AxisTicks(double low, double high, double pixels, double room,
                            const std::function<double(const QString&)>& labelSize,
                            const std::string& separator) {
    for (int count = std::max(1, static_cast<int>(pixels / room)); count >= 1; --count) {
        const analysis::TickStep step = analysis::ChooseTickStep(high - low, count);
        std::vector<Tick> ticks = analysis::TicksBetween(low, high, step, separator);
        double largest = 0;
        for (const Tick& tick : ticks) largest = std::max(largest, labelSize(Text(tick.label)));
        const double spacing = step.Value() / (high - low) * pixels;
        if (largest + 12 <= spacing || count == 1) return ticks;
    }
    return {};
}

Layout ComputeLayout(const QRectF& bounds, const ChartModel& model, const QFont& font,
                     const std::string& separator) {
    const QFontMetricsF metrics(font);
    Layout layout;
    const QRectF inner = bounds.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    const QString notes = NotesText(model);
    double notesHeight = 0;
    if (!notes.isEmpty()) {
        notesHeight =
            metrics.boundingRect(QRectF(0, 0, inner.width(), 1e6), Qt::TextWordWrap, notes)
                .height();
    }
    layout.notes = QRectF(inner.left(), inner.top(), inner.width(), notesHeight);

    double legendWidth = 0;
    for (const QString& line : LegendLines(model))
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(line));
    legendWidth += 44;
    const double top = layout.notes.bottom() + (notesHeight > 0 ? 10 : 0);
    layout.legend = QRectF(inner.right() - legendWidth, top, legendWidth, inner.bottom() - top);

    // Room above the plot for the title of the B axis, below it for the
    // tick labels and the title of the A axis.
    const double plotTop = top + metrics.height() + 8;
    const double plotBottom = inner.bottom() - 2 * metrics.height() - 10;
    const analysis::WorldRect& view = model.view;
    layout.yTicks = AxisTicks(
        view.bottom, view.top, std::max(plotBottom - plotTop, 1.0), metrics.height() * 2.2,
        [&metrics](const QString&) { return metrics.height(); }, separator);
    double yLabelWidth = 0;
    for (const Tick& tick : layout.yTicks)
        yLabelWidth = std::max(yLabelWidth, metrics.horizontalAdvance(Text(tick.label)));
    const double plotLeft = inner.left() + yLabelWidth + 8;
    const double plotRight = layout.legend.left() - 18;
    layout.plot = QRectF(QPointF(plotLeft, plotTop), QPointF(plotRight, plotBottom));
    layout.xTicks = AxisTicks(
        view.left, view.right, std::max(layout.plot.width(), 1.0), 56,
        [&metrics](const QString& label) { return metrics.horizontalAdvance(label); }, separator);
    return layout;
}

// A five-pointed star around `centre`.
QPolygonF Star(QPointF centre, double radius) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return star;
}

// Paints one chart; lives for one paint.
class ChartPainter {
  public:
    ChartPainter(QPainter& painter, const Layout& layout, const ChartModel& model)
        : painter_(painter),
          layout_(layout),
          model_(model),
          plot_(layout.plot),
          transform_(layout.plot, model.view) {
        scaleX_ = transform_.ScaleX();
        scaleY_ = transform_.ScaleY();
        smallFont_ = painter.font();
        smallFont_.setPointSizeF(std::max(6.0, smallFont_.pointSizeF() * 0.85));
    }

    void Paint() {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, true);
        PaintNotes();
        PaintGridAndAxes();
        painter_.save();
        painter_.setClipRect(plot_.adjusted(-1, -1, 1, 1));
        PaintHull();
        PaintRegion();
        PaintWholePlanDots();
        PaintValueLine();
        PaintLimitLines();
        PaintCandidates();
        PaintAnswer();
        PaintBest();
        painter_.restore();
        PaintLabels();
        PaintLegend();
        painter_.restore();
    }

  private:
    // A label waiting for its place: the anchor it belongs to and the boxes
    // it may take, in order of preference.
    struct PendingLabel {
        QString text;
        QColor colour;
        std::vector<QRectF> places;
        bool required = false;
        bool small = false;
    };

    QPointF Map(WorldPoint p) const { return transform_.ToPixel(p); }

    void Take(const QRectF& rect) { taken_.push_back(rect); }

    void PaintNotes() {
        const QString notes = NotesText(model_);
        if (notes.isEmpty()) return;
        painter_.setPen(kNoteColour);
        painter_.drawText(layout_.notes, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, notes);
    }

    void PaintGridAndAxes() {
        const QFontMetricsF metrics(painter_.font());
        painter_.fillRect(plot_, Qt::white);
        painter_.setPen(QPen(kGridColour, 1));
        for (const Tick& tick : layout_.xTicks) {
            const double x = Map({tick.value, model_.view.bottom}).x();
            painter_.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
        }
        for (const Tick& tick : layout_.yTicks) {
            const double y = Map({model_.view.left, tick.value}).y();
            painter_.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
        }
        painter_.setPen(kMutedColour);
        for (const Tick& tick : layout_.xTicks) {
            const double x = Map({tick.value, model_.view.bottom}).x();
            const QString label = Text(tick.label);
            const double width = metrics.horizontalAdvance(label);
            painter_.drawText(
                QRectF(x - width / 2 - 2, plot_.bottom() + 4, width + 4, metrics.height()),
                Qt::AlignCenter, label);
        }
        for (const Tick& tick : layout_.yTicks) {
            const double y = Map({model_.view.left, tick.value}).y();
            painter_.drawText(QRectF(layout_.notes.left(), y - metrics.height() / 2,
                                     plot_.left() - layout_.notes.left() - 6, metrics.height()),
                              Qt::AlignRight | Qt::AlignVCenter, Text(tick.label));
        }
        // The axes where they fall inside the view, the frame around the rest.
        painter_.setPen(QPen(kGridColour.darker(115), 1));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(plot_);
        painter_.setPen(QPen(kAxisColour, 1.4));
        if (model_.view.Contains({0, model_.view.bottom}))
            painter_.drawLine(Map({0, model_.view.bottom}), Map({0, model_.view.top}));
        if (model_.view.Contains({model_.view.left, 0}))
            painter_.drawLine(Map({model_.view.left, 0}), Map({model_.view.right, 0}));

        // Axis titles: A under the right end of the x axis, B over the top of
        // the y axis.
        painter_.save();
        QFont bold = baseFont_;
        bold.setBold(true);
        painter_.setFont(bold);
        painter_.setPen(kTextColour);
        const QFontMetricsF boldMetrics(bold);
        const QString titleA = QStringLiteral("Кухни А →");
        const QString titleB = QStringLiteral("↑ Кухни В");
        const QRectF rectA(plot_.right() - boldMetrics.horizontalAdvance(titleA),
                           plot_.bottom() + metrics.height() + 6,
                           boldMetrics.horizontalAdvance(titleA), boldMetrics.height());
        const QRectF rectB(plot_.left() - 4, plot_.top() - boldMetrics.height() - 6,
                           boldMetrics.horizontalAdvance(titleB), boldMetrics.height());
        painter_.drawText(rectA, Qt::AlignRight, titleA);
        painter_.drawText(rectB, Qt::AlignLeft, titleB);
        painter_.restore();
    }

    void PaintRegion() {
        if (model_.region.empty()) return;
        QPolygonF polygon;
        for (const WorldPoint& p : model_.region) polygon << Map(p);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(kRegionColour);
        painter_.drawPolygon(polygon);
    }

    // Under the region: where the region's shading lies over it, both show.
    void PaintHull() {
        if (model_.hull.empty()) return;
        QPolygonF polygon;
        for (const WorldPoint& p : model_.hull) polygon << Map(p);
        painter_.setPen(QPen(kHullOutline, 1.6));
        painter_.setBrush(kHullFill);
        painter_.drawPolygon(polygon);
    }

    void PaintWholePlanDots() {
        if (model_.wholePlans.empty()) return;
        // Dots shrink as they crowd, and vanish when closer than 4 pixels.
        const double spacing = std::min(scaleX_, scaleY_);
        if (spacing < 4) return;
        const double radius = std::clamp(spacing / 8, 0.9, 1.8);
        // Squares of two or three pixels read as dots at this size and cost
        // a fraction of as many smoothed ellipses.
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        for (const WorldPoint& p : model_.wholePlans) {
            const QPointF at = Map(p);
            painter_.fillRect(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius),
                              kDotColour);
        }
        painter_.restore();
    }

    void PaintValueLine() {
        if (!model_.valueLine) return;
        QPen pen(kValueLineColour, 1.6, Qt::DashLine);
        painter_.setPen(pen);
        const QPointF from = Map(model_.valueLine->from);
        const QPointF to = Map(model_.valueLine->to);
        painter_.drawLine(from, to);
        AlongLine(Text(model_.valueLineLabel), kValueLineColour, from, to, {0.82, 0.7, 0.9, 0.6},
                  false);
    }

    void PaintLimitLines() {
        for (const analysis::LimitLine& line : model_.lines) {
            if (!line.visible) continue;
            const QColor colour = PlanChart::DepartmentColour(line.department);
            QPen pen(colour, line.endedRun ? 3.2 : 2.0);
            pen.setCapStyle(Qt::FlatCap);
            painter_.setPen(pen);
            const QPointF from = Map(line.visible->from);
            const QPointF to = Map(line.visible->to);
            painter_.drawLine(from, to);
            AlongLine(Text(analysis::DepartmentName(line.department)), colour, from, to,
                      {0.5, 0.3, 0.7, 0.15, 0.85, 0.4, 0.6}, true);
        }
    }

    // Queues a label over a line, at the first of `fractions` along it that
    // has room.
    void AlongLine(const QString& text, const QColor& colour, QPointF from, QPointF to,
                   std::initializer_list<double> fractions, bool required) {
        const QSizeF size = LabelSize(text, false);
        PendingLabel label{text, colour, {}, required, false};
        for (const double t : fractions) {
            const QPointF at = from + (to - from) * t;
            label.places.emplace_back(at - QPointF(size.width() / 2, size.height() / 2), size);
        }
        labels_.push_back(std::move(label));
    }

    QSizeF LabelSize(const QString& text, bool small) const {
        const QFontMetricsF metrics(small ? smallFont_ : painter_.font());
        return {metrics.horizontalAdvance(text) + 6, metrics.height() + 2};
    }

    // Label boxes around a mark of radius `r`: upper right first, then the
    // other corners and sides.
    std::vector<QRectF> AroundMark(QPointF at, double r, QSizeF size) const {
        const double gap = r + 2;
        const double w = size.width();
        const double h = size.height();
        return {QRectF(at.x() + gap, at.y() - gap - h, w, h),
                QRectF(at.x() + gap, at.y() + gap, w, h),
                QRectF(at.x() - gap - w, at.y() - gap - h, w, h),
                QRectF(at.x() - gap - w, at.y() + gap, w, h),
                QRectF(at.x() + gap, at.y() - h / 2, w, h),
                QRectF(at.x() - gap - w, at.y() - h / 2, w, h),
                QRectF(at.x() - w / 2, at.y() - gap - h, w, h),
                QRectF(at.x() - w / 2, at.y() + gap, w, h)};
    }

    void PaintCandidates() {
        // Numbers of the candidates at each spot, so that plans that
        // coincide get one label ("3, 5").
        std::map<std::pair<int, int>, std::pair<QPointF, QStringList>> numbers;
        const auto note = [&numbers](QPointF at, int k) {
            auto& entry = numbers[{static_cast<int>(std::lround(at.x())),
                                   static_cast<int>(std::lround(at.y()))}];
            entry.first = at;
            if (!entry.second.contains(QString::number(k))) entry.second << QString::number(k);
        };

        for (const analysis::CandidateMarks& marks : model_.candidates) {
            if (marks.corner && marks.whole && marks.corner->inside && marks.whole->inside) {
                painter_.setPen(QPen(kCornerColour, 1, Qt::DotLine));
                painter_.drawLine(Map(marks.corner->at), Map(marks.whole->at));
            }
        }
        for (const analysis::CandidateMarks& marks : model_.candidates) {
            if (marks.corner) {
                const QPointF at = Map(marks.corner->at);
                if (marks.corner->inside) {
                    painter_.setPen(QPen(kCornerColour, 1.3));
                    painter_.setBrush(Qt::white);
                    painter_.drawEllipse(at, kMarkRadius, kMarkRadius);
                } else {
                    EdgeArrow(marks.corner->at, kCornerColour);
                }
                Take(QRectF(at - QPointF(5, 5), QSizeF(10, 10)));
                if (!marks.whole) note(at, marks.k);
            }
            if (marks.whole) {
                const QPointF at = Map(marks.whole->at);
                const QColor colour = marks.kept ? kKeptColour : kDroppedColour;
                if (!marks.whole->inside) {
                    EdgeArrow(marks.whole->at, colour);
                } else if (marks.kept) {
                    painter_.setPen(Qt::NoPen);
                    painter_.setBrush(colour);
                    painter_.drawEllipse(at, kMarkRadius, kMarkRadius);
                } else {
                    Cross(at, colour);
                }
                Take(QRectF(at - QPointF(5, 5), QSizeF(10, 10)));
                note(at, marks.k);
            }
        }
        for (const auto& [key, entry] : numbers) {
            const QString text = entry.second.join(QStringLiteral(", "));
            PendingLabel label{text, kMutedColour,
                               AroundMark(entry.first, 5, LabelSize(text, true)), false, true};
            labels_.push_back(std::move(label));
        }
    }

    void Cross(QPointF at, const QColor& colour) {
        painter_.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
        const double r = kMarkRadius;
        painter_.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
        painter_.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
    }

    // A small triangle at the view's edge pointing to a point beyond it.
    void EdgeArrow(WorldPoint beyond, const QColor& colour) {
        const QPointF at = Map(beyond);
        const analysis::WorldRect& view = model_.view;
        const auto side = [](double v, double low, double high) {
            if (std::isnan(v)) return -1.0;
            return v < low ? -1.0 : v > high ? 1.0 : 0.0;
        };
        QPointF direction(side(beyond.x, view.left, view.right),
                          -side(beyond.y, view.bottom, view.top));
        const double length = std::hypot(direction.x(), direction.y());
        if (length == 0) return;
        direction /= length;
        const QPointF normal(-direction.y(), direction.x());
        const QPointF tip = at;
        const QPointF base = at - direction * 9;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        painter_.drawPolygon(QPolygonF{tip, base + normal * 5, base - normal * 5});
    }

    void PaintAnswer() {
        if (!model_.answer) return;
        const QPointF at = Map(model_.answer->at);
        painter_.setPen(QPen(PlanChart::kAnswerColour, 2.4));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(at, kAnswerRadius, kAnswerRadius);
        Take(QRectF(at - QPointF(kAnswerRadius + 2, kAnswerRadius + 2),
                    QSizeF(2 * kAnswerRadius + 4, 2 * kAnswerRadius + 4)));
        const bool same = model_.best && model_.best->at == model_.answer->at;
        const QString text = same ? QStringLiteral("ответ программы = лучший план")
                                  : QStringLiteral("ответ программы");
        labels_.insert(
            labels_.begin(),
            PendingLabel{text, PlanChart::kAnswerColour,
                         AroundMark(at, kAnswerRadius, LabelSize(text, false)), true, false});
    }

    void PaintBest() {
        if (!model_.best) return;
        const QPointF at = Map(model_.best->at);
        painter_.setPen(QPen(PlanChart::kBestColour.darker(170), 1.2));
        painter_.setBrush(PlanChart::kBestColour);
        painter_.drawPolygon(Star(at, kBestRadius));
        Take(QRectF(at - QPointF(kBestRadius, kBestRadius),
                    QSizeF(2 * kBestRadius, 2 * kBestRadius)));
        if (model_.answer && model_.answer->at == model_.best->at) return;
        const QString text = QStringLiteral("лучший целый план");
        labels_.insert(
            labels_.begin(),
            PendingLabel{text, PlanChart::kBestColour.darker(160),
                         AroundMark(at, kBestRadius, LabelSize(text, false)), true, false});
    }

    // Places every queued label at its first clear place inside the plot;
    // a required one that finds none takes the place with least overlap,
    // any other is left out (the table has its numbers).
    void PaintLabels() {
        const QRectF area = plot_.adjusted(2, 2, -2, -2);
        for (const PendingLabel& label : labels_) {
            const QRectF* chosen = nullptr;
            double leastOverlap = 0;
            for (const QRectF& place : label.places) {
                if (!area.contains(place)) continue;
                double overlap = 0;
                for (const QRectF& taken : taken_) {
                    const QRectF common = place.intersected(taken);
                    overlap += common.width() * common.height();
                }
                if (chosen == nullptr || overlap < leastOverlap) {
                    chosen = &place;
                    leastOverlap = overlap;
                }
                if (overlap == 0) break;
            }
            if (chosen == nullptr || (leastOverlap > 0 && !label.required)) continue;
            Take(*chosen);
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(QColor(255, 255, 255, 215));
            painter_.drawRoundedRect(*chosen, 3, 3);
            painter_.setFont(label.small ? smallFont_ : baseFont_);
            painter_.setPen(label.colour);
            painter_.drawText(*chosen, Qt::AlignCenter, label.text);
            painter_.setFont(baseFont_);
        }
    }

    void PaintLegend() {
        const QRectF& box = layout_.legend;
        const QFontMetricsF metrics(painter_.font());
        const double line = metrics.height() + 5;
        double y = box.top() + 2;
        const double textLeft = box.left() + 32;
        QFont bold = baseFont_;
        bold.setBold(true);
        const auto heading = [&](const QString& text) {
            painter_.setFont(bold);
            painter_.setPen(kTextColour);
            painter_.drawText(QRectF(box.left(), y, box.width(), line), Qt::AlignVCenter, text);
            painter_.setFont(baseFont_);
            y += line;
        };
        const auto entry = [&](const QString& text, const QColor& colour,
                               const std::function<void(QPointF)>& symbol) {
            symbol(QPointF(box.left() + 13, y + line / 2));
            painter_.setPen(colour);
            painter_.drawText(QRectF(textLeft, y, box.right() - textLeft, line), Qt::AlignVCenter,
                              text);
            y += line;
        };

        heading(QStringLiteral("Отделы (А / В)"));
        for (const analysis::LimitLine& line_ : model_.lines) {
            const QColor colour = PlanChart::DepartmentColour(line_.department);
            entry(DepartmentLegendText(line_), line_.idle ? kMutedColour : colour, [&](QPointF at) {
                if (line_.idle) return;
                painter_.setPen(QPen(colour, line_.endedRun ? 3.2 : 2.0));
                painter_.drawLine(at - QPointF(11, 0), at + QPointF(11, 0));
            });
        }
        y += line / 2;
        heading(QStringLiteral("Обозначения"));
        entry(QStringLiteral("допустимые планы"), kTextColour, [&](QPointF at) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(kRegionColour);
            painter_.drawRect(QRectF(at - QPointF(11, 6), QSizeF(22, 12)));
        });
        if (!model_.hull.empty()) {
            entry(QStringLiteral("все целые планы внутри"), kTextColour, [&](QPointF at) {
                painter_.setPen(QPen(kHullOutline, 1.6));
                painter_.setBrush(kHullFill);
                painter_.drawRect(QRectF(at - QPointF(11, 6), QSizeF(22, 12)));
            });
        }
        if (!model_.wholePlans.empty()) {
            entry(QStringLiteral("целые планы"), kTextColour, [&](QPointF at) {
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(kDotColour);
                for (const double dx : {-7.0, 0.0, 7.0})
                    painter_.drawEllipse(at + QPointF(dx, 0), 1.5, 1.5);
            });
        }
        entry(QStringLiteral("угол, как вычислен"), kTextColour, [&](QPointF at) {
            painter_.setPen(QPen(kCornerColour, 1.3));
            painter_.setBrush(Qt::white);
            painter_.drawEllipse(at, kMarkRadius, kMarkRadius);
        });
        entry(QStringLiteral("целый план: допустим"), kTextColour, [&](QPointF at) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(kKeptColour);
            painter_.drawEllipse(at, kMarkRadius, kMarkRadius);
        });
        entry(QStringLiteral("целый план: отброшен"), kTextColour,
              [&](QPointF at) { Cross(at, kDroppedColour); });
        entry(QStringLiteral("ответ программы"), kTextColour, [&](QPointF at) {
            painter_.setPen(QPen(PlanChart::kAnswerColour, 2.4));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawEllipse(at, kAnswerRadius - 2, kAnswerRadius - 2);
        });
        entry(QStringLiteral("лучший целый план"), kTextColour, [&](QPointF at) {
            painter_.setPen(QPen(PlanChart::kBestColour.darker(170), 1.2));
            painter_.setBrush(PlanChart::kBestColour);
            painter_.drawPolygon(Star(at, kBestRadius - 1));
        });
        entry(QStringLiteral("линия стоимости"), kTextColour, [&](QPointF at) {
            painter_.setPen(QPen(kValueLineColour, 1.6, Qt::DashLine));
            painter_.drawLine(at - QPointF(11, 0), at + QPointF(11, 0));
        });
        entry(QStringLiteral("за краем графика"), kTextColour, [&](QPointF at) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(kCornerColour);
            painter_.drawPolygon(
                QPolygonF{at + QPointF(6, 0), at + QPointF(-3, -5), at + QPointF(-3, 5)});
        });
    }

    QPainter& painter_;
    const Layout& layout_;
    const ChartModel& model_;
    QRectF plot_;
    ChartTransform transform_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    QFont baseFont_ = painter_.font();
    QFont smallFont_;
    std::vector<QRectF> taken_;
    std::vector<PendingLabel> labels_;
};

}  // namespace

const QColor PlanChart::kBestColour(0xff, 0xb3, 0x00);
const QColor PlanChart::kAnswerColour(0xd8, 0x1b, 0x60);

QColor PlanChart::DepartmentColour(int department) {
    return QColor(kDepartmentColours.at(static_cast<std::size_t>(department)));
}

PlanChart::PlanChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlanChart::SetModel(std::optional<analysis::ChartModel> model, std::string decimalSeparator) {
    model_ = std::move(model);
    decimalSeparator_ = std::move(decimalSeparator);
    update();
}

ChartTransform PlanChart::Transform(const QRectF& bounds) const {
    if (!model_) return {};
    return {PlotArea(bounds), model_->view};
}

QRectF PlanChart::PlotArea(const QRectF& bounds) const {
    if (!model_) return {};
    return ComputeLayout(bounds, *model_, font(), decimalSeparator_).plot;
}

void PlanChart::Render(QPainter& painter, const QRectF& bounds) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(bounds, QColor(0xfa, 0xfb, 0xfc));
    if (model_) {
        const Layout layout = ComputeLayout(bounds, *model_, font(), decimalSeparator_);
        ChartPainter(painter, layout, *model_).Paint();
    }
    painter.restore();
}

QSize PlanChart::sizeHint() const {
    return {760, 460};
}

QSize PlanChart::minimumSizeHint() const {
    return {480, 300};
}

void PlanChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Render(painter, rect());
}
