#include "window/chart_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <functional>

#include "window/chart_legend.h"
#include "window/text.h"

namespace chart {
namespace {

using analysis::Tick;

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

}  // namespace

Layout ComputeLayout(const QRectF& bounds, const analysis::ChartModel& model, const QFont& font,
                     const std::string& separator) {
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

    const double legendWidth = LegendSize(model.legend, font).width();
    const double top = layout.notesBox.bottom() + (notesHeight > 0 ? kNotesGap : 0);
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
    const double plotRight = layout.legend.left() - kLegendGap;
    layout.plot = QRectF(QPointF(plotLeft, plotTop), QPointF(plotRight, plotBottom));
    layout.xTicks = AxisTicks(
        view.left, view.right, std::max(layout.plot.width(), 1.0), 56,
        [&metrics](const QString& label) { return metrics.horizontalAdvance(label); }, separator);
    return layout;
}

}  // namespace chart
