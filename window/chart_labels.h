#pragma once

// The labels on the plot and the curve as the core placed them
// (analysis/placement.h, where the rules are): the window only paints the
// boxes it is given, in the chart's font.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "analysis/placement.h"

class QPainter;

namespace chart {

using analysis::LabelKind;

// A label as placed: its text, its box, and where its leader line ends (at
// the edge of the point's mark) when it stands away from its point.
struct PlacedLabel {
    QString text;
    QRectF rect;
    QPointF point;  // the point it names (a line's label: its line's middle)
    LabelKind kind = LabelKind::kPoint;
    std::optional<QPointF> leader;
    std::optional<QPointF> leaderFrom;
    QColor colour;
    bool small = false;
};

inline QRectF ToQRectF(const analysis::PixelRect& r) {
    return {r.left, r.top, r.width, r.height};
}
inline analysis::PixelRect ToPixelRect(const QRectF& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

// The font's size in pixels, as the core measures the labels.
double PixelSize(const QFont& font);
// The labels' font: Liberation Sans, which the core measures, at a size.
QFont LabelFont(double pixelSize);

std::vector<PlacedLabel> FromCore(const std::vector<analysis::PlacedLabel>& placed);
void PaintLabels(QPainter& painter, const std::vector<PlacedLabel>& placed, double pixelSize);

}  // namespace chart
