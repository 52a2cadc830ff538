#include "window/chart_labels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/palette.h"
#include "window/palette.h"

namespace chart {

namespace {

// Where a leader line leaves a label: the point of its box nearest `to`.
QPointF NearestOnRect(const QRectF& rect, QPointF to) {
    return {std::clamp(to.x(), rect.left(), rect.right()),
            std::clamp(to.y(), rect.top(), rect.bottom())};
}

double Distance(const QRectF& rect, QPointF to) {
    const QPointF from = NearestOnRect(rect, to);
    return std::hypot(from.x() - to.x(), from.y() - to.y());
}

// `rect` moved the least way that puts it inside `area` (as far as it fits).
QRectF Inside(QRectF rect, const QRectF& area) {
    rect.moveLeft(
        std::clamp(rect.left(), area.left(), std::max(area.left(), area.right() - rect.width())));
    rect.moveTop(
        std::clamp(rect.top(), area.top(), std::max(area.top(), area.bottom() - rect.height())));
    return rect;
}

// The area `place` shares with the rectangles.
double Overlap(const QRectF& place, const std::vector<QRectF>& rects) {
    double overlap = 0;
    for (const QRectF& rect : rects) {
        const QRectF common = place.intersected(rect);
        overlap += common.width() * common.height();
    }
    return overlap;
}

bool Covers(const QRectF& place, const std::vector<QRectF>& rects) {
    return std::any_of(rects.begin(), rects.end(),
                       [&place](const QRectF& rect) { return place.intersects(rect); });
}

// Whether the segment from `a` to `b` passes through `rect` (Liang and
// Barsky).
bool Crosses(const QRectF& rect, QPointF a, QPointF b) {
    double low = 0;
    double high = 1;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const std::pair<double, double> sides[] = {{-dx, a.x() - rect.left()},
                                               {dx, rect.right() - a.x()},
                                               {-dy, a.y() - rect.top()},
                                               {dy, rect.bottom() - a.y()}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q < 0) return false;
        } else if (p < 0) {
            low = std::max(low, q / p);
        } else {
            high = std::min(high, q / p);
        }
        if (low > high) return false;
    }
    return true;
}

bool StandsBy(LabelKind kind) {
    return kind == LabelKind::kMarkName || kind == LabelKind::kPoint;
}

// Whether `place` lies nearer to `own` than to any other labelled point: a
// label beside its point must, or it would seem to name the other one.
bool NearestItsOwn(const QRectF& place, QPointF own, const std::vector<QPointF>& points) {
    const double mine = Distance(place, own);
    return std::none_of(points.begin(), points.end(), [&](QPointF other) {
        return other != own && Distance(place, other) < mine;
    });
}

}  // namespace

LabelPlacer::LabelPlacer(const QRectF& plot, const QFont& font, const QFont& smallFont)
    : area_(plot.adjusted(2, 2, -2, -2)), font_(font), smallFont_(smallFont) {}

QSizeF LabelPlacer::Size(const QString& text, bool small) const {
    const QFontMetricsF metrics(small ? smallFont_ : font_);
    return {metrics.horizontalAdvance(text) + 6, metrics.height() + 2};
}

LabelPlacer::Pending LabelPlacer::AroundMark(const QString& text, const QColor& colour,
                                             LabelKind kind, QPointF at, double radius,
                                             bool small) const {
    const QSizeF size = Size(text, small);
    const double w = size.width();
    const double h = size.height();
    Pending label{text, colour, kind, small, at, radius, {}, 0, -1};
    for (const double extra : kRings) {
        if (extra > 0 && label.firstAway == 0) label.firstAway = label.places.size();
        const double gap = radius + 2 + extra;
        // The corners first, then the sides.
        for (const QPointF& topLeft :
             {QPointF(at.x() + gap, at.y() - gap - h), QPointF(at.x() + gap, at.y() + gap),
              QPointF(at.x() - gap - w, at.y() - gap - h), QPointF(at.x() - gap - w, at.y() + gap),
              QPointF(at.x() + gap, at.y() - h / 2), QPointF(at.x() - gap - w, at.y() - h / 2),
              QPointF(at.x() - w / 2, at.y() - gap - h), QPointF(at.x() - w / 2, at.y() + gap)})
            label.places.emplace_back(topLeft, size);
    }
    return label;
}

LabelPlacer::Pending LabelPlacer::OnLine(const QString& text, const QColor& colour, LabelKind kind,
                                         QPointF from, QPointF to) const {
    const QSizeF size = Size(text, false);
    Pending label{text, colour, kind, false, (from + to) / 2, 0, {}, 0, -1};
    for (const double t : kLineFractions) {
        const QPointF at = from + (to - from) * t;
        label.places.emplace_back(at - QPointF(size.width() / 2, size.height() / 2), size);
    }
    label.firstAway = label.places.size();
    return label;
}

void LabelPlacer::ForMark(const QString& text, const QColor& colour, QPointF at, double radius) {
    labels_.push_back(AroundMark(text, colour, LabelKind::kMarkName, at, radius, false));
}

void LabelPlacer::ForPoint(const QString& text, const QColor& colour, QPointF at, double radius) {
    labels_.push_back(AroundMark(text, colour, LabelKind::kPoint, at, radius, true));
}

void LabelPlacer::AlongLine(const QString& text, const QColor& colour, QPointF from, QPointF to) {
    Pending label = OnLine(text, colour, LabelKind::kLine, from, to);
    label.line = static_cast<int>(lines_.size());
    lines_.emplace_back(from, to);
    labels_.push_back(std::move(label));
}

void LabelPlacer::ForValueLine(const QString& text, const QColor& colour, QPointF from,
                               QPointF to) {
    labels_.push_back(OnLine(text, colour, LabelKind::kValueLine, from, to));
}

std::optional<std::size_t> LabelPlacer::Choose(const Pending& label,
                                               const std::vector<QRectF>& labels,
                                               const std::vector<QPointF>& points) const {
    // Free: a pixel apart from every label placed, and off the ring and the
    // star.
    const auto free = [&](const QRectF& place) {
        return !Covers(place.adjusted(-1, -1, 1, 1), labels) && !Covers(place, blocked_);
    };
    const auto allowed = [&](std::size_t i) {
        const QRectF& place = label.places[i];
        return area_.contains(place) && free(place) &&
               (!StandsBy(label.kind) || i >= label.firstAway ||
                NearestItsOwn(place, label.point, points));
    };
    const auto covered = [&](std::size_t i) { return Overlap(label.places[i], taken_); };
    if (!StandsBy(label.kind)) {
        // A line's label: clear of the marks and off the other
        // departments' lines where it can be; a department's name rather
        // over the least of the marks than left out, the value line's
        // equation only where it touches nothing.
        std::optional<std::size_t> first;
        std::optional<std::size_t> leastCovering;
        double least = 0;
        for (std::size_t i = 0; i < label.places.size(); ++i) {
            if (!allowed(i)) continue;
            if (const double overlap = covered(i); overlap != 0) {
                if (!leastCovering || overlap < least) {
                    leastCovering = i;
                    least = overlap;
                }
                continue;
            }
            bool crosses = false;
            for (std::size_t j = 0; j < lines_.size(); ++j)
                crosses = crosses || (static_cast<int>(j) != label.line &&
                                      Crosses(label.places[i], lines_[j].first, lines_[j].second));
            if (!crosses) return i;
            if (!first) first = i;
        }
        if (first || label.kind != LabelKind::kLine) return first;
        return leastCovering;
    }
    // A name or a point's label: the first place clear of everything, else
    // the one over the least of the marks.
    std::optional<std::size_t> chosen;
    double least = 0;
    for (std::size_t i = 0; i < label.places.size(); ++i) {
        if (!allowed(i)) continue;
        const double overlap = covered(i);
        if (overlap == 0) return i;
        if (!chosen || overlap < least) {
            chosen = i;
            least = overlap;
        }
    }
    if (chosen) return chosen;
    // Where every place is over a label, the ring or the star: the one over
    // the least of everything, labels counting a hundred times the marks.
    double cheapest = 0;
    for (std::size_t i = 0; i < label.places.size(); ++i) {
        const QRectF& place = label.places[i];
        const double cost = covered(i) + 100 * (Overlap(place, labels) + Overlap(place, blocked_));
        if (!chosen || cost < cheapest) {
            chosen = i;
            cheapest = cost;
        }
    }
    return chosen;
}

std::vector<PlacedLabel> LabelPlacer::Place() {
    std::stable_sort(labels_.begin(), labels_.end(),
                     [](const Pending& a, const Pending& b) { return a.kind < b.kind; });
    std::vector<PlacedLabel> placed;
    colours_.clear();
    small_.clear();
    std::vector<QPointF> points;
    for (const Pending& label : labels_)
        if (StandsBy(label.kind)) points.push_back(label.point);
    std::vector<QRectF> labels;
    for (Pending& label : labels_) {
        // A point's label and a name are always placed: where every place
        // lies outside the plot (a point at its edge), the places are moved
        // inside it.
        if (StandsBy(label.kind) &&
            std::none_of(label.places.begin(), label.places.end(),
                         [this](const QRectF& p) { return area_.contains(p); })) {
            for (QRectF& place : label.places) place = Inside(place, area_);
        }
        const std::optional<std::size_t> chosen = Choose(label, labels, points);
        if (!chosen) continue;
        const QRectF& rect = label.places[*chosen];
        labels.push_back(rect);
        PlacedLabel out{label.text, rect, label.point, label.kind, std::nullopt};
        if (StandsBy(label.kind) &&
            (*chosen >= label.firstAway || !NearestItsOwn(rect, label.point, points))) {
            // The leader stops at the mark's edge: it never crosses the mark.
            const QPointF from = NearestOnRect(rect, label.point);
            const QPointF along = label.point - from;
            const double length = std::hypot(along.x(), along.y());
            if (length > label.radius + 1)
                out.leader = label.point - along * (label.radius / length);
        }
        placed.push_back(out);
        colours_.push_back(label.colour);
        small_.push_back(label.small);
    }
    return placed;
}

void LabelPlacer::Paint(QPainter& painter, const std::vector<PlacedLabel>& placed) const {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedLabel& label = placed[i];
        if (label.leader) {
            painter.setPen(QPen(colours_[i], 0.8));
            painter.drawLine(NearestOnRect(label.rect, label.point), *label.leader);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(analysis::palette::kLabelBackground));
        painter.drawRoundedRect(label.rect, 3, 3);
        painter.setFont(small_[i] ? smallFont_ : font_);
        painter.setPen(colours_[i]);
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
    }
    painter.setFont(font_);
}

}  // namespace chart
