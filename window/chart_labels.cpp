/*
 * Turns the core's placed labels into Qt's types and paints them. FromCore converts text, boxes,
 * points and colours one for one, keeping the order; PaintLabels then draws the labels in that
 * order, so a later one covers an earlier one where they overlap.
 */
#include "window/chart_labels.h"

#include <QFontInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "analysis/palette.h"
#include "window/palette.h"
#include "window/text.h"

namespace chart {

double PixelSize(const QFont& font) {
    // A font set in points reports a pixel size of -1, so its real size comes from QFontInfo.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

QFont LabelFont(double pixelSize) {
    // The face the core measures the labels in, whatever the window's own.
    QFont font(QStringLiteral("Liberation Sans"));
    // Qt takes whole pixels above zero: 11.6 becomes 12, and 0.3 becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    return font;
}

std::vector<PlacedLabel> FromCore(const std::vector<analysis::PlacedLabel>& placed) {
    std::vector<PlacedLabel> out;
    out.reserve(placed.size());
    for (const analysis::PlacedLabel& label : placed) {
        PlacedLabel& q = out.emplace_back();
        q.text = Text(label.text);
        q.rect = ToQRectF(label.box);
        q.point = {label.point.x, label.point.y};
        q.kind = label.kind;
        if (label.leaderTo) q.leader = QPointF(label.leaderTo->x, label.leaderTo->y);
        if (label.leaderFrom) q.leaderFrom = QPointF(label.leaderFrom->x, label.leaderFrom->y);
        q.colour = ToQColor(label.colour);
        q.small = label.small;
    }
    return out;
}

void PaintLabels(QPainter& painter, const std::vector<PlacedLabel>& placed, double pixelSize) {
    const QFont font = LabelFont(pixelSize);
    const QFont small = LabelFont(analysis::SmallPixelSize(pixelSize));
    painter.save();
    for (const PlacedLabel& label : placed) {
        // A leader needs both ends. It goes under its own label's box, which is filled next and
        // hides any part that runs beneath the text.
        if (label.leader && label.leaderFrom) {
            painter.setPen(QPen(label.colour, 0.8));
            painter.drawLine(*label.leaderFrom, *label.leader);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(analysis::palette::kLabelBackground));
        painter.drawRoundedRect(label.rect, 3, 3);
        painter.setFont(label.small ? small : font);
        painter.setPen(label.colour);
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
    }
    painter.restore();
}

}  // namespace chart
