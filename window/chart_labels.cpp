#include "window/chart_labels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <utility>

#include "analysis/palette.h"
#include "window/palette.h"

namespace chart {

LabelPlacer::LabelPlacer(const QRectF& plot, const QFont& font, const QFont& smallFont)
    : area_(plot.adjusted(2, 2, -2, -2)), font_(font), smallFont_(smallFont) {}

QSizeF LabelPlacer::Size(const QString& text, bool small) const {
    const QFontMetricsF metrics(small ? smallFont_ : font_);
    return {metrics.horizontalAdvance(text) + 6, metrics.height() + 2};
}

LabelPlacer::Pending LabelPlacer::AroundMark(const QString& text, const QColor& colour, QPointF at,
                                             double radius, bool required, bool small) const {
    const QSizeF size = Size(text, small);
    const double gap = radius + 2;
    const double w = size.width();
    const double h = size.height();
    // The corners first, then the sides.
    return {
        text,
        colour,
        {QRectF(at.x() + gap, at.y() - gap - h, w, h), QRectF(at.x() + gap, at.y() + gap, w, h),
         QRectF(at.x() - gap - w, at.y() - gap - h, w, h),
         QRectF(at.x() - gap - w, at.y() + gap, w, h), QRectF(at.x() + gap, at.y() - h / 2, w, h),
         QRectF(at.x() - gap - w, at.y() - h / 2, w, h),
         QRectF(at.x() - w / 2, at.y() - gap - h, w, h),
         QRectF(at.x() - w / 2, at.y() + gap, w, h)},
        required,
        small};
}

void LabelPlacer::BesideMark(const QString& text, const QColor& colour, QPointF at, double radius,
                             bool required, bool small) {
    labels_.push_back(AroundMark(text, colour, at, radius, required, small));
}

void LabelPlacer::BesideMarkFirst(const QString& text, const QColor& colour, QPointF at,
                                  double radius) {
    labels_.insert(labels_.begin(), AroundMark(text, colour, at, radius, true, false));
}

void LabelPlacer::AlongLine(const QString& text, const QColor& colour, QPointF from, QPointF to,
                            std::initializer_list<double> fractions, bool required) {
    const QSizeF size = Size(text, false);
    Pending label{text, colour, {}, required, false};
    for (const double t : fractions) {
        const QPointF at = from + (to - from) * t;
        label.places.emplace_back(at - QPointF(size.width() / 2, size.height() / 2), size);
    }
    labels_.push_back(std::move(label));
}

void LabelPlacer::Paint(QPainter& painter) {
    for (const Pending& label : labels_) {
        const QRectF* chosen = nullptr;
        double leastOverlap = 0;
        for (const QRectF& place : label.places) {
            if (!area_.contains(place)) continue;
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
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(analysis::palette::kLabelBackground));
        painter.drawRoundedRect(*chosen, 3, 3);
        painter.setFont(label.small ? smallFont_ : font_);
        painter.setPen(label.colour);
        painter.drawText(*chosen, Qt::AlignCenter, label.text);
    }
    painter.setFont(font_);
}

}  // namespace chart
