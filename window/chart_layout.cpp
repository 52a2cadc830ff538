/*
 * Divides a rectangle between the title, the notes, the legend and the plot. ComputeLayout works
 * from the top down, asks PlaceLegend where the legend goes, and gives the plot what is left after
 * the axes' texts. SmallestSize runs the same sums the other way, from the smallest plot to the
 * size of the whole chart. The margins, gaps and text heights must agree in all three, or a chart
 * given its smallest size would not fit its parts.
 */
#include "window/chart_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <optional>

#include "analysis/placement.h"
#include "analysis/wording.h"
#include "window/chart_labels.h"
#include "window/chart_legend.h"
#include "window/text.h"

namespace chart {
namespace {

using analysis::Tick;

}  // namespace

namespace {

// Room for the axes' titles and tick labels around the plot.
double AxesHeight(const QFont& font) {
    // One text line above the plot and two below it, with the gaps of 8 and 10 that ComputeLayout
    // leaves there. With a font 15 high this is 63.
    return 3 * QFontMetricsF(font).height() + 18;
}
// A fixed allowance for the value labels, used before any ticks exist; ComputeLayout measures the
// real labels instead.
constexpr double kAxesWidth = 60;

// The height of the title and the notes at `width`, with their gaps.
double HeadHeight(double width, const analysis::ChartModel& model, const QFont& font) {
    const double title = NotesHeight(Text(model.title), width, font);
    const double notes = NotesHeight(NotesText(model.notes), width, font);
    // An empty text takes no gap either, just as in ComputeLayout.
    return (title > 0 ? title + 4 : 0) + (notes > 0 ? notes + kNotesGap : 0);
}

}  // namespace

// Tries one column, then two, beside the plot, and accepts the first that fits both ways. A legend
// 200 wide needs 220 + 60 + 18 + 200 = 498 inside the margins, so a chart at least 518 wide. Two
// columns are wider but lower, which helps a wide, short chart. A legend too high in both goes
// below as well.
LegendPlace PlaceLegend(QSizeF size, const analysis::ChartModel& model, const QFont& font) {
    const double width = size.width() - 2 * kMargin;
    const double height = size.height() - 2 * kMargin - HeadHeight(width, model, font);
    for (const int columns : {1, 2}) {
        const QSizeF legend = LegendSize(model.legend, font, columns);
        if (width >= kSmallestPlotWidth + kAxesWidth + kLegendGap + legend.width() &&
            height >= legend.height())
            return {columns, false};
    }
    // Below the plot only the width decides; one column is the last resort, even if it is too
    // wide.
    return {LegendSize(model.legend, font, 2).width() <= width ? 2 : 1, true};
}

QSizeF SmallestSize(double width, const analysis::ChartModel& model, const QFont& font) {
    const QSizeF one = LegendSize(model.legend, font, 1);
    // Narrowest: the plot, or the legend in one column under it.
    const double narrowest = 2 * kMargin + std::max(kSmallestPlotWidth + kAxesWidth, one.width());
    // The width returned can therefore be more than the one asked for. With a legend 200 wide the
    // least is 20 + max(280, 200) = 300.
    width = std::max(width, narrowest);
    const double inner = width - 2 * kMargin;
    const double head = HeadHeight(inner, model, font);
    const double plot = kSmallestPlotHeight + AxesHeight(font);
    // Beside the plot, in the one or two columns that take less height;
    // else under it.
    std::optional<double> beside;
    for (const int columns : {1, 2}) {
        const QSizeF legend = LegendSize(model.legend, font, columns);
        if (inner >= kSmallestPlotWidth + kAxesWidth + kLegendGap + legend.width())
            beside = std::min(beside.value_or(legend.height()), legend.height());
    }
    // Side by side, the plot and the legend share the height, so the taller one counts; stacked,
    // below, their heights add up.
    if (beside) return {width, 2 * kMargin + head + std::max(plot, *beside)};
    const QSizeF two = LegendSize(model.legend, font, 2);
    // The same choice of columns as PlaceLegend makes for a legend below.
    const double legend = two.width() <= inner ? two.height() : one.height();
    return {width, 2 * kMargin + head + plot + kNotesGap + legend};
}

Layout ComputeLayout(const QRectF& bounds, const analysis::ChartModel& model, const QFont& font,
                     const analysis::Format& format) {
    const QFontMetricsF metrics(font);
    Layout layout;
    const QRectF inner = bounds.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    // The title, which names the prices, then the notes, each wrapped.
    layout.title = Text(model.title);
    const double titleHeight = NotesHeight(layout.title, inner.width(), font);
    layout.titleBox = QRectF(inner.left(), inner.top(), inner.width(), titleHeight);
    layout.notes = NotesText(model.notes);
    const double notesHeight = NotesHeight(layout.notes, inner.width(), font);
    layout.notesBox = QRectF(inner.left(), layout.titleBox.bottom() + (titleHeight > 0 ? 4 : 0),
                             inner.width(), notesHeight);

    const LegendPlace place = PlaceLegend(bounds.size(), model, font);
    layout.legendColumns = place.columns;
    layout.legendBelow = place.below;
    const QSizeF legendSize = LegendSize(model.legend, font, place.columns);
    // The plot's part starts here; without notes the gap above it goes too.
    const double top = layout.notesBox.bottom() + (notesHeight > 0 ? kNotesGap : 0);
    double plotRightEdge = inner.right();
    double plotBottomEdge = inner.bottom();
    if (place.below) {
        // The legend below is anchored to the bottom edge, and the plot ends above it.
        layout.legend = QRectF(inner.left(), inner.bottom() - legendSize.height(),
                               legendSize.width(), legendSize.height());
        plotBottomEdge = layout.legend.top() - kNotesGap;
    } else {
        // Beside the plot, the legend's box runs the full height under the notes, whatever its
        // entries need.
        layout.legend = QRectF(inner.right() - legendSize.width(), top, legendSize.width(),
                               inner.bottom() - top);
        plotRightEdge = layout.legend.left() - kLegendGap;
    }

    // Room above the plot for the title of the B axis, below it for the
    // tick labels and the title of the A axis.
    const double plotTop = top + metrics.height() + 8;
    // In bounds too small for the texts the plot keeps a height of 1, so the rectangle never turns
    // inside out.
    const double plotBottom = std::max(plotBottomEdge - 2 * metrics.height() - 10, plotTop + 1);
    const analysis::WorldRect& view = model.view;
    // As many ticks as the core gives the room, as on the page.
    const double pixelSize = PixelSize(font);
    // The value ticks come before the plot's left edge, because their widest label sets it: labels
    // up to 34 wide put the plot 42 from the inner edge. Their number depends on the height alone,
    // which is already known.
    layout.yTicks =
        analysis::AxisTicks(view.bottom, view.top,
                            analysis::TickCount(std::max(plotBottom - plotTop, 1.0),
                                                analysis::ChartValueTickSpacing(pixelSize)),
                            format);
    double yLabelWidth = 0;
    for (const Tick& tick : layout.yTicks)
        yLabelWidth = std::max(yLabelWidth, metrics.horizontalAdvance(Text(tick.label)));
    const double plotLeft = inner.left() + yLabelWidth + 8;
    layout.plot = QRectF(QPointF(plotLeft, plotTop),
                         QPointF(std::max(plotRightEdge, plotLeft + 1), plotBottom));
    QFont bold = font;
    bold.setBold(true);
    const double titleB = QFontMetricsF(bold).horizontalAdvance(Text(analysis::words::kAxisB));
    // Where the title reaches past the plot's right edge, the minimum leaves a strip of no width
    // instead of a negative one.
    layout.homeRoom = QRectF(QPointF(std::min(plotLeft + titleB + 8, layout.plot.right()), top),
                             QPointF(layout.plot.right(), plotTop - 2));
    // These ticks come last, as the plot's width is known only once the value labels are measured.
    layout.xTicks = analysis::AxisTicks(
        view.left, view.right,
        analysis::TickCount(std::max(layout.plot.width(), 1.0), analysis::kChartEntryTickSpacing),
        format);
    return layout;
}

}  // namespace chart
