#pragma once

// The marks of the analysis chart, drawn the same on the plot and in its
// legend: a department's pen, a corner as computed, a whole plan kept or
// dropped, the program's answer, the best whole plan, an arrow at the edge.

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QPolygonF>

#include "analysis/placement.h"
#include "exact/problem.h"

class QPainter;

namespace chart {

// The sizes the core places the labels around.
inline constexpr double kMarkRadius = analysis::kMarkRadius;
inline constexpr double kAnswerRadius = analysis::kAnswerRadius;
inline constexpr double kBestRadius = analysis::kBestRadius;

// A department's limit line, thicker where it ended the run.
QPen DepartmentPen(exact::Department department, bool endedRun);
// The value line: dashed.
QPen ValueLinePen();
// The orders' and demand's bounds: dash-dotted, apart from both.
QPen BoundLinePen();
// The curve's lines: the program's answer's value, thin, over the best
// whole plan's, wide.
QPen CurveAnswerPen();
QPen CurveBestPen();

// A five-pointed star around `centre`.
QPolygonF Star(QPointF centre, double radius);

void DrawCorner(QPainter& painter, QPointF at);
// The fractional optimum: a diamond's outline in the value line's colour,
// drawn over the marks it may share its place with without hiding them.
void DrawFractional(QPainter& painter, QPointF at);
void DrawKept(QPainter& painter, QPointF at);
void DrawCross(QPainter& painter, QPointF at, const QColor& colour);
void DrawAnswer(QPainter& painter, QPointF at, double radius);
void DrawBest(QPainter& painter, QPointF at, double radius);
// A small triangle whose tip is at `tip`, pointing along `direction` (a
// unit vector).
void DrawArrow(QPainter& painter, QPointF tip, QPointF direction, const QColor& colour);

}  // namespace chart
