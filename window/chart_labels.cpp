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

// How much farther out each ring of places around a point lies.
constexpr double kRings[] = {0, 10, 22, 36, 54, 76};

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

}  // namespace

LabelPlacer::LabelPlacer(const QRectF& plot, const QFont& font, const QFont& smallFont)
    : area_(plot.adjusted(2, 2, -2, -2)), font_(font), smallFont_(smallFont) {}

QSizeF LabelPlacer::Size(const QString& text, bool small) const {
    const QFontMetricsF metrics(small ? smallFont_ : font_);
    return {metrics.horizontalAdvance(text) + 6, metrics.height() + 2};
}

LabelPlacer::Pending LabelPlacer::AroundMark(const QString& text, const QColor& colour, QPointF at,
                                             double radius, bool required, bool small,
                                             double extra) const {
    const QSizeF size = Size(text, small);
    const double gap = radius + 2 + extra;
    const double w = size.width();
    const double h = size.height();
    // The corners first, then the sides.
    Pending label{text, colour, {}, required, small, at, false, 0};
    label.places = {QRectF(at.x() + gap, at.y() - gap - h, w, h),
                    QRectF(at.x() + gap, at.y() + gap, w, h),
                    QRectF(at.x() - gap - w, at.y() - gap - h, w, h),
                    QRectF(at.x() - gap - w, at.y() + gap, w, h),
                    QRectF(at.x() + gap, at.y() - h / 2, w, h),
                    QRectF(at.x() - gap - w, at.y() - h / 2, w, h),
                    QRectF(at.x() - w / 2, at.y() - gap - h, w, h),
                    QRectF(at.x() - w / 2, at.y() + gap, w, h)};
    return label;
}

void LabelPlacer::BesideMark(const QString& text, const QColor& colour, QPointF at, double radius,
                             bool required, bool small) {
    labels_.push_back(AroundMark(text, colour, at, radius, required, small));
}

void LabelPlacer::BesideMarkFirst(const QString& text, const QColor& colour, QPointF at,
                                  double radius) {
    Pending label = AroundMark(text, colour, at, radius, true, false);
    label.rank = 0;
    labels_.insert(labels_.begin(), std::move(label));
}

void LabelPlacer::ForPoint(const QString& text, const QColor& colour, QPointF at, double radius) {
    Pending label = AroundMark(text, colour, at, radius, true, true);
    label.ofPoint = true;
    label.rank = 1;
    label.radius = radius;
    label.firstAway = label.places.size();
    for (std::size_t ring = 1; ring < std::size(kRings); ++ring) {
        const Pending farther = AroundMark(text, colour, at, radius, true, true, kRings[ring]);
        label.places.insert(label.places.end(), farther.places.begin(), farther.places.end());
    }
    labels_.push_back(std::move(label));
}

void LabelPlacer::AlongLine(const QString& text, const QColor& colour, QPointF from, QPointF to,
                            std::initializer_list<double> fractions, bool required) {
    const QSizeF size = Size(text, false);
    Pending label{text, colour, {}, required, false, (from + to) / 2, false, 0};
    for (const double t : fractions) {
        const QPointF at = from + (to - from) * t;
        label.places.emplace_back(at - QPointF(size.width() / 2, size.height() / 2), size);
    }
    label.firstAway = label.places.size();
    labels_.push_back(std::move(label));
}

std::vector<PlacedLabel> LabelPlacer::Place() {
    std::stable_sort(labels_.begin(), labels_.end(),
                     [](const Pending& a, const Pending& b) { return a.rank < b.rank; });
    std::vector<PlacedLabel> placed;
    colours_.clear();
    small_.clear();
    // The points that have labels: a label beside its point must stand
    // nearer to it than to any other, or it would seem to name that one.
    std::vector<QPointF> points;
    for (const Pending& label : labels_)
        if (label.ofPoint) points.push_back(label.point);
    const auto nearestItsOwn = [&points](const QRectF& place, QPointF own) {
        const double mine = Distance(place, own);
        return std::none_of(points.begin(), points.end(), [&](QPointF other) {
            return other != own && Distance(place, other) < mine;
        });
    };
    for (Pending& label : labels_) {
        // A point's label is always placed: where every place lies outside
        // the plot (a point at its edge), the places are moved inside it.
        if (label.ofPoint && std::none_of(label.places.begin(), label.places.end(),
                                          [this](const QRectF& p) { return area_.contains(p); })) {
            for (QRectF& place : label.places) place = Inside(place, area_);
        }
        std::size_t chosen = label.places.size();
        double leastOverlap = 0;
        for (std::size_t i = 0; i < label.places.size(); ++i) {
            const QRectF& place = label.places[i];
            if (!area_.contains(place)) continue;
            if (label.ofPoint && i < label.firstAway && !nearestItsOwn(place, label.point))
                continue;
            if (std::any_of(blocked_.begin(), blocked_.end(),
                            [&place](const QRectF& b) { return place.intersects(b); }))
                continue;
            double overlap = 0;
            for (const QRectF& taken : taken_) {
                const QRectF common = place.intersected(taken);
                overlap += common.width() * common.height();
            }
            if (chosen == label.places.size() || overlap < leastOverlap) {
                chosen = i;
                leastOverlap = overlap;
            }
            if (overlap == 0) break;
        }
        if (chosen == label.places.size() || (leastOverlap > 0 && !label.required)) continue;
        const QRectF& rect = label.places[chosen];
        Take(rect);
        PlacedLabel out{label.text, rect, label.point, label.ofPoint, std::nullopt};
        if (label.ofPoint && (chosen >= label.firstAway || !nearestItsOwn(rect, label.point))) {
            // The leader stops at the mark's edge: it never crosses the mark.
            const QPointF from = NearestOnRect(rect, label.point);
            const QPointF along = label.point - from;
            const double length = std::hypot(along.x(), along.y());
            if (length > label.radius)
                out.leader = label.point - along * (label.radius / length);
            else
                out.leader = from;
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
