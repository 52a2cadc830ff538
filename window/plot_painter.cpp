/*
 * Paints the plot of a chart model, with its axes and labels, into the rectangle and at the ticks
 * that a layout has worked out. Paint runs the steps in a fixed order, and a later step covers an
 * earlier one: fills first, then lines, then marks, then labels. World points become pixels
 * through Map. The steps share one painter, and pen and brush stay as the last step left them, so
 * a step that draws a polygon sets both itself.
 */
#include "window/plot_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/chart_marks.h"
#include "window/palette.h"
#include "window/text.h"

namespace chart {
namespace {

namespace palette = analysis::palette;
namespace words = analysis::words;
using analysis::WorldPoint;

}  // namespace

// The base font is read from the painter here, so the caller sets the font first, as
// PlanChart::Render does.
PlotPainter::PlotPainter(QPainter& painter, const Layout& layout, const analysis::ChartModel& model)
    : painter_(painter),
      layout_(layout),
      model_(model),
      plot_(layout.plot),
      transform_(layout.plot, model.view),
      baseFont_(painter.font()) {}

std::vector<PlacedLabel> PlotPainter::Paint() {
    // Comes before the clip is set, because the tick labels and axis titles lie outside the plot.
    PaintGridAndAxes();
    painter_.save();
    // The clip is one pixel wider on each side, so that a line running along the plot's border is
    // not cut to half its width.
    painter_.setClipRect(plot_.adjusted(-1, -1, 1, 1));
    // The hull under the region: where the region's shading lies over it,
    // both show.
    PaintHull();
    PaintRegion();
    PaintWholePlanDots();
    PaintValueLine();
    PaintLimitLines();
    PaintHullOutline();
    PaintCandidates();
    PaintAnswer();
    PaintBest();
    // Last, as an outline: it may fall on a candidate's mark, the ring or
    // the star, and none of them hides it nor it them.
    PaintFractional();
    // Lifts the clip, so that the labels painted next are not cut at the plot's edge.
    painter_.restore();
    const double pixelSize = PixelSize(baseFont_);
    // The labels are placed in pixels, from the plot's rectangle and the text size, so their
    // places hold for this rectangle only. The list is returned because PlanChart::Labels reports
    // it.
    std::vector<PlacedLabel> placed =
        FromCore(analysis::ChartLabels(model_, ToPixelRect(plot_), pixelSize));
    PaintLabels(painter_, placed, pixelSize);
    return placed;
}

void PlotPainter::PaintGridAndAxes() {
    const QFontMetricsF metrics(painter_.font());
    const analysis::WorldRect& view = model_.view;
    painter_.fillRect(plot_, ToQColor(palette::kPaper));
    painter_.setPen(QPen(ToQColor(palette::kGrid), 1));
    for (const analysis::Tick& tick : layout_.xTicks) {
        // Only x is used here; view.bottom merely completes the point.
        const double x = Map({tick.value, view.bottom}).x();
        painter_.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
    }
    for (const analysis::Tick& tick : layout_.yTicks) {
        const double y = Map({view.left, tick.value}).y();
        painter_.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
    }
    painter_.setPen(ToQColor(palette::kMuted));
    for (const analysis::Tick& tick : layout_.xTicks) {
        const double x = Map({tick.value, view.bottom}).x();
        const QString label = Text(tick.label);
        const double width = metrics.horizontalAdvance(label);
        // The box is centred on the grid line with 2 pixels to spare on each side: a label 20 wide
        // at x = 100 gets the box from 88 to 112.
        painter_.drawText(
            QRectF(x - width / 2 - 2, plot_.bottom() + 4, width + 4, metrics.height()),
            Qt::AlignCenter, label);
    }
    for (const analysis::Tick& tick : layout_.yTicks) {
        const double y = Map({view.left, tick.value}).y();
        // The box runs from the left edge of the notes to 6 pixels short of the plot, and the text
        // is set against its right end.
        painter_.drawText(QRectF(layout_.notesBox.left(), y - metrics.height() / 2,
                                 plot_.left() - layout_.notesBox.left() - 6, metrics.height()),
                          Qt::AlignRight | Qt::AlignVCenter, Text(tick.label));
    }
    // The axes where they fall inside the view, the frame around the rest.
    painter_.setPen(QPen(ToQColor(palette::kFrame), 1));
    // Without this, drawRect would fill the plot with whatever brush is set and cover the grid.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(plot_);
    painter_.setPen(QPen(ToQColor(palette::kAxis), 1.4));
    // The point tested is on the view's bottom edge, so what counts is whether x = 0 lies in view.
    // A view zoomed to begin at x = 10 has no such axis, just the frame.
    if (view.Contains({0, view.bottom}))
        painter_.drawLine(Map({0, view.bottom}), Map({0, view.top}));
    if (view.Contains({view.left, 0})) painter_.drawLine(Map({view.left, 0}), Map({view.right, 0}));
    PaintAxisTitles();
}

// A under the right end of the x axis, B over the top of the y axis.
void PlotPainter::PaintAxisTitles() {
    // The ordinary font's height is needed as well as the bold one's, to clear the row of tick
    // labels. With a height of 14, that row covers 4 to 18 pixels below the plot and title A
    // starts at 20.
    const QFontMetricsF metrics(baseFont_);
    painter_.save();
    QFont bold = baseFont_;
    bold.setBold(true);
    painter_.setFont(bold);
    painter_.setPen(ToQColor(palette::kText));
    const QFontMetricsF boldMetrics(bold);
    const QString titleA = Text(words::kAxisA);
    const QString titleB = Text(words::kAxisB);
    const QRectF rectA(plot_.right() - boldMetrics.horizontalAdvance(titleA),
                       plot_.bottom() + metrics.height() + 6, boldMetrics.horizontalAdvance(titleA),
                       boldMetrics.height());
    const QRectF rectB(plot_.left() - 4, plot_.top() - boldMetrics.height() - 6,
                       boldMetrics.horizontalAdvance(titleB), boldMetrics.height());
    painter_.drawText(rectA, Qt::AlignRight, titleA);
    painter_.drawText(rectB, Qt::AlignLeft, titleB);
    painter_.restore();
}

void PlotPainter::PaintHull() {
    if (model_.hull.empty()) return;
    QPolygonF polygon;
    for (const WorldPoint& p : model_.hull) polygon << Map(p);
    painter_.setPen(QPen(ToQColor(palette::kHullOutline), 1.6));
    painter_.setBrush(ToQColor(palette::kHullFill));
    painter_.drawPolygon(polygon);
}

void PlotPainter::PaintHullOutline() {
    // Where the hull runs along a department's line, that line is drawn over
    // it; its outline again, dashed, keeps both in sight.
    if (model_.hull.size() < 2) return;
    QPolygonF polygon;
    for (const WorldPoint& p : model_.hull) polygon << Map(p);
    QPen pen(ToQColor(palette::kHullOutline), 1.3);
    // Qt counts dashes in pen widths, so at 1.3 these are 5.2 pixels drawn and 3.9 left open;
    // another width changes both.
    pen.setDashPattern({4, 3});
    painter_.setPen(pen);
    // PaintRegion's brush is still set at this point, and its fill would go over the limit lines.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolygon(polygon);
}

void PlotPainter::PaintFractional() {
    // Outside the view nothing is drawn, not even an arrow at the edge such as the candidates get.
    if (!model_.fractional || !model_.fractional->inside) return;
    const QPointF at = Map(model_.fractional->at);
    DrawFractional(painter_, at);
}

void PlotPainter::PaintRegion() {
    if (model_.region.empty()) return;
    QPolygonF polygon;
    for (const WorldPoint& p : model_.region) polygon << Map(p);
    // The region gets no outline of its own; the department and bound lines are drawn over it
    // later.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(palette::kRegion));
    painter_.drawPolygon(polygon);
}

void PlotPainter::PaintWholePlanDots() {
    if (model_.wholePlans.empty()) return;
    // Dots shrink as they crowd, and vanish when closer than 4 pixels.
    const double spacing = std::min(transform_.ScaleX(), transform_.ScaleY());
    // The tighter of the two axes decides, and returning here also spares the loop over what may
    // be very many plans.
    if (spacing < 4) return;
    // A spacing of 12 pixels gives 1.5. At 4 the eighth would be 0.5 and is raised to 0.9; from
    // 14.4 on it stays at 1.8.
    const double radius = std::clamp(spacing / 8, 0.9, 1.8);
    // Squares of two or three pixels read as dots at this size and cost a
    // fraction of as many smoothed ellipses.
    painter_.save();
    // Smoothing is switched off for the squares alone; the restore below brings it back for the
    // lines and marks that follow.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    const QColor colour = ToQColor(palette::kWholePlanDot);
    for (const WorldPoint& p : model_.wholePlans) {
        const QPointF at = Map(p);
        painter_.fillRect(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius), colour);
    }
    painter_.restore();
}

void PlotPainter::PaintValueLine() {
    if (!model_.valueLine) return;
    painter_.setPen(ValueLinePen());
    const QPointF from = Map(model_.valueLine->from);
    const QPointF to = Map(model_.valueLine->to);
    painter_.drawLine(from, to);
}

void PlotPainter::PaintLimitLines() {
    for (const analysis::LimitLine& line : model_.lines) {
        // A line with no part in view has nothing to draw.
        if (!line.visible) continue;
        painter_.setPen(DepartmentPen(line.department, line.endedRun));
        const QPointF from = Map(line.visible->from);
        const QPointF to = Map(line.visible->to);
        painter_.drawLine(from, to);
    }
    // The orders' and demand's bounds, dashed apart from the departments.
    painter_.setPen(BoundLinePen());
    for (const analysis::BoundLine& line : model_.boundLines)
        if (line.visible) painter_.drawLine(Map(line.visible->from), Map(line.visible->to));
}

void PlotPainter::PaintCandidates() {
    const QColor corner = ToQColor(palette::kCorner);
    // All the connecting lines are drawn in a first pass, so that no candidate's line crosses
    // another's mark. A pair is joined only when both its ends are inside the view.
    for (const analysis::CandidateMarks& marks : model_.candidates) {
        if (marks.corner && marks.whole && marks.corner->inside && marks.whole->inside) {
            painter_.setPen(QPen(corner, 1, Qt::DotLine));
            painter_.drawLine(Map(marks.corner->at), Map(marks.whole->at));
        }
    }
    for (const analysis::CandidateMarks& marks : model_.candidates) {
        if (marks.corner) {
            const QPointF at = Map(marks.corner->at);
            if (marks.corner->inside)
                DrawCorner(painter_, at);
            else
                EdgeArrow(marks.corner->at, corner);
        }
        if (marks.whole) {
            const QPointF at = Map(marks.whole->at);
            // The colour also serves the arrow, so a plan beyond the edge still shows whether it
            // was kept or dropped.
            const QColor colour = ToQColor(marks.kept ? palette::kKept : palette::kDropped);
            if (!marks.whole->inside)
                EdgeArrow(marks.whole->at, colour);
            else if (marks.kept)
                DrawKept(painter_, at);
            else
                DrawCross(painter_, at, colour);
        }
    }
}

// Points an arrow towards a mark outside the view, in one of eight directions. With a view from 0
// to 100 both ways, the point (150, 150) gives (1, -1), which is shortened to about (0.71, -0.71):
// right and up, since pixel y grows downwards and its sign is turned.
void PlotPainter::EdgeArrow(WorldPoint beyond, const QColor& colour) {
    const analysis::WorldRect& view = model_.view;
    const auto side = [](double v, double low, double high) {
        // Both comparisons below are false for NaN and would give 0, as if the point were inside;
        // it counts as below the range instead.
        if (std::isnan(v)) return -1.0;
        return v < low ? -1.0 : v > high ? 1.0 : 0.0;
    };
    QPointF direction(side(beyond.x, view.left, view.right),
                      -side(beyond.y, view.bottom, view.top));
    const double length = std::hypot(direction.x(), direction.y());
    // A point within both ranges has no direction, and the division below would be by zero.
    if (length == 0) return;
    DrawArrow(painter_, Map(beyond), direction / length, colour);
}

void PlotPainter::PaintAnswer() {
    if (!model_.answer) return;
    const QPointF at = Map(model_.answer->at);
    // Drawn before PaintBest, so where the answer is the best plan the star lies over this mark.
    DrawAnswer(painter_, at, kAnswerRadius);
}

void PlotPainter::PaintBest() {
    if (!model_.best) return;
    const QPointF at = Map(model_.best->at);
    // PlanChart::ToolTipAt uses the same kBestRadius to tell whether the pointer is on the star,
    // so a new size changes both together.
    DrawBest(painter_, at, kBestRadius);
}

}  // namespace chart
