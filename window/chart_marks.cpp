/*
 * Holds the pens and shapes of the chart's marks, so that every place that draws one gets the same
 * colour, width and form. Each drawing function sets the pen it needs, and a brush where the shape
 * can be filled, and leaves them on the painter; a caller that draws something else afterwards
 * must set its own. Sizes are in the painter's units, around the point given.
 */
#include "window/chart_marks.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "analysis/palette.h"
#include "window/palette.h"

namespace chart {

namespace palette = analysis::palette;

QPen DepartmentPen(exact::Department department, bool endedRun) {
    QPen pen(ToQColor(palette::Department(department)), endedRun ? 3.2 : 2.0);
    // A flat cap ends the line exactly at its end point; Qt's default square cap would add half
    // the width, 1.6 for the thick pen.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPen ValueLinePen() {
    return {ToQColor(palette::kValueLine), 1.6, Qt::DashLine};
}

QPen BoundLinePen() {
    return {ToQColor(palette::kBoundLine), 1.5, Qt::DashDotLine};
}

QPen CurveAnswerPen() {
    return {ToQColor(palette::kAnswer), 1.6};
}

QPen CurveBestPen() {
    return {ToQColor(palette::kBestCurve), 3.0};
}

QPolygonF Star(QPointF centre, double radius) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between tips and notches, 36 degrees apart, starting straight up,
        // as y grows downwards. For a radius of 10 the first is (0, -10) and the next, at 4.5 from
        // the centre, about (2.6, -3.6).
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return star;
}

void DrawFractional(QPainter& painter, QPointF at) {
    painter.setPen(QPen(ToQColor(analysis::palette::kValueLine), 1.6));
    painter.setBrush(Qt::NoBrush);
    const double r = 5.5;
    painter.drawPolygon(QPolygonF{at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r),
                                  at + QPointF(-r, 0)});
}

void DrawCorner(QPainter& painter, QPointF at) {
    painter.setPen(QPen(ToQColor(palette::kCorner), 1.3));
    // The paper's colour inside hides the lines that cross at the corner.
    painter.setBrush(ToQColor(palette::kPaper));
    painter.drawEllipse(at, kMarkRadius, kMarkRadius);
}

void DrawKept(QPainter& painter, QPointF at) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(palette::kKept));
    painter.drawEllipse(at, kMarkRadius, kMarkRadius);
}

void DrawCross(QPainter& painter, QPointF at, const QColor& colour) {
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    const double r = kMarkRadius;
    // The arms end at the corners of a square, so they reach about 1.4 times the radius from the
    // centre.
    painter.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
    painter.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
}

void DrawAnswer(QPainter& painter, QPointF at, double radius) {
    painter.setPen(QPen(ToQColor(palette::kAnswer), 2.4));
    // Left hollow, so a mark under the ring still shows.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, radius, radius);
}

void DrawBest(QPainter& painter, QPointF at, double radius) {
    painter.setPen(QPen(ToQColor(palette::kBestOutline), 1.2));
    painter.setBrush(ToQColor(palette::kBest));
    painter.drawPolygon(Star(at, radius));
}

// The base lies 9 behind the tip and is 10 wide. A tip at (0, 0) pointing along (1, 0) gives base
// corners (-9, 5) and (-9, -5). A direction that is not of length 1 would scale the whole
// triangle.
void DrawArrow(QPainter& painter, QPointF tip, QPointF direction, const QColor& colour) {
    const QPointF normal(-direction.y(), direction.x());
    const QPointF base = tip - direction * 9;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{tip, base + normal * 5, base - normal * 5});
}

}  // namespace chart
