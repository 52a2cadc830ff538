/*
 * Measures and paints a chart's legend, and its title and notes. Both LegendSize and PaintLegend
 * split the entries with ColumnEntries and take widths from ColumnSize, so the painted columns
 * match the room reserved for them as long as the painter has the font that was measured. The
 * title and the notes share one measuring function, NotesHeight, and are painted with the same
 * word wrap. The painting functions leave their pen and brush set on the painter.
 */
#include "window/chart_legend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "analysis/palette.h"
#include "window/chart_marks.h"
#include "window/palette.h"
#include "window/text.h"

namespace chart {
namespace {

namespace palette = analysis::palette;
using analysis::LegendEntry;
using analysis::LegendSymbol;

// Where a line's symbol is centred and where its text starts, from the
// legend's left edge; and the room kept right of the longest text.
constexpr double kSymbolCentre = 13;
// Line symbols reach 11 either side of their centre at 13, so they end at 24 and leave 8 before
// the text.
constexpr double kTextLeft = 32;
constexpr double kRightPadding = 12;

double LineHeight(const QFontMetricsF& metrics) {
    return metrics.height() + 5;
}

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

// Half a line before each heading but the first.
double SpaceBefore(const std::vector<LegendEntry>& legend, std::size_t index, double line) {
    return index > 0 && legend[index].symbol == LegendSymbol::kHeading ? line / 2 : 0;
}

// Draws one entry's symbol centred on `at`. Headings and idle departments have none. Each case
// sets the pen it needs, and PaintLegend sets the text's pen afterwards.
void DrawSymbol(QPainter& painter, const LegendEntry& entry, QPointF at) {
    const QRectF swatch(at - QPointF(11, 6), QSizeF(22, 12));
    switch (entry.symbol) {
        case LegendSymbol::kHeading:
        case LegendSymbol::kIdleDepartment:
            return;
        case LegendSymbol::kDepartmentLine:
            painter.setPen(DepartmentPen(entry.department, entry.thick));
            painter.drawLine(at - QPointF(11, 0), at + QPointF(11, 0));
            return;
        case LegendSymbol::kRegion:
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToQColor(palette::kRegion));
            painter.drawRect(swatch);
            return;
        case LegendSymbol::kBoundLine:
            painter.setPen(BoundLinePen());
            painter.drawLine(at - QPointF(11, 0), at + QPointF(11, 0));
            return;
        case LegendSymbol::kHull:
            painter.setPen(QPen(ToQColor(palette::kHullOutline), 1.6));
            painter.setBrush(ToQColor(palette::kHullFill));
            painter.drawRect(swatch);
            return;
        case LegendSymbol::kWholePlans:
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToQColor(palette::kWholePlanDot));
            for (const double dx : {-7.0, 0.0, 7.0})
                painter.drawEllipse(at + QPointF(dx, 0), 1.5, 1.5);
            return;
        case LegendSymbol::kCorner:
            DrawCorner(painter, at);
            return;
        case LegendSymbol::kKept:
            DrawKept(painter, at);
            return;
        case LegendSymbol::kDropped:
            DrawCross(painter, at, ToQColor(palette::kDropped));
            return;
        case LegendSymbol::kAnswer:
            // The answer's ring and the best plan's star are drawn slightly under their nominal
            // radii, to take less of the line's height.
            DrawAnswer(painter, at, kAnswerRadius - 2);
            return;
        case LegendSymbol::kBest:
            DrawBest(painter, at, kBestRadius - 1);
            return;
        case LegendSymbol::kValueLine:
            painter.setPen(ValueLinePen());
            painter.drawLine(at - QPointF(11, 0), at + QPointF(11, 0));
            return;
        case LegendSymbol::kFractional:
            DrawFractional(painter, at);
            return;
        case LegendSymbol::kOutside:
            // The arrow is 9 long and `at` lies inside it: it runs from 3 left of `at` to 6 right.
            DrawArrow(painter, at + QPointF(6, 0), QPointF(1, 0), ToQColor(palette::kCorner));
            return;
        case LegendSymbol::kAnswerCurve:
            painter.setPen(CurveAnswerPen());
            painter.drawLine(at - QPointF(11, 0), at + QPointF(11, 0));
            return;
        case LegendSymbol::kBestCurve:
            painter.setPen(CurveBestPen());
            painter.drawLine(at - QPointF(11, 0), at + QPointF(11, 0));
            return;
    }
}

// A department's name takes the colour of its line, which ties the two together; an idle one,
// having no line, is muted.
QColor TextColour(const LegendEntry& entry) {
    switch (entry.symbol) {
        case LegendSymbol::kDepartmentLine:
            return ToQColor(palette::Department(entry.department));
        case LegendSymbol::kIdleDepartment:
            return ToQColor(palette::kMuted);
        default:
            return ToQColor(palette::kText);
    }
}

}  // namespace

namespace {

// Where the second column starts: at the second heading, else halfway.
std::size_t SecondColumn(const std::vector<LegendEntry>& legend) {
    // The search starts at 1 because a heading at the very top opens the first column, not the
    // second.
    for (std::size_t i = 1; i < legend.size(); ++i)
        if (legend[i].symbol == LegendSymbol::kHeading) return i;
    // An odd entry goes to the left: 5 entries split into 3 and 2. An empty legend gives 0, and so
    // two empty columns.
    return (legend.size() + 1) / 2;
}

// The entries of column `column` of `columns`: [first, last).
std::pair<std::size_t, std::size_t> ColumnEntries(const std::vector<LegendEntry>& legend,
                                                  int columns, int column) {
    // Any count below 2 means one column with all the entries.
    if (columns < 2) return {0, legend.size()};
    const std::size_t split = SecondColumn(legend);
    return column == 0 ? std::pair{std::size_t{0}, split} : std::pair{split, legend.size()};
}

constexpr double kColumnGap = 16;

QSizeF ColumnSize(const std::vector<LegendEntry>& legend, std::size_t first, std::size_t last,
                  const QFont& font) {
    const QFontMetricsF metrics(font);
    const QFontMetricsF bold(Bold(font));
    const double line = LineHeight(metrics);
    double width = 0;
    double height = 0;
    for (std::size_t i = first; i < last; ++i) {
        const LegendEntry& entry = legend[i];
        const QString text = Text(entry.text);
        // A heading starts at the column's left edge in bold, so it is measured in bold and
        // without the symbol's indent.
        width = std::max(width, entry.symbol == LegendSymbol::kHeading
                                    ? bold.horizontalAdvance(text)
                                    : kTextLeft + metrics.horizontalAdvance(text));
        // The space before a heading is skipped at the top of a column; otherwise a second column
        // that opens with a heading would start lower than the first. Three plain lines of 20 make
        // 60, and 62 with the 2 that PaintLegend leaves at the top.
        height += (i > first ? SpaceBefore(legend, i, line) : 0) + line;
    }
    return {width + kRightPadding, height + 2};
}

}  // namespace

QSizeF LegendSize(const std::vector<LegendEntry>& legend, const QFont& font, int columns) {
    double width = 0;
    double height = 0;
    // More than two columns are treated as two, here and in PaintLegend.
    const int count = columns < 2 ? 1 : 2;
    for (int column = 0; column < count; ++column) {
        const auto [first, last] = ColumnEntries(legend, count, column);
        const QSizeF size = ColumnSize(legend, first, last, font);
        // Widths add up, with a gap before the second column, while the height is that of the
        // taller column.
        width += size.width() + (column > 0 ? kColumnGap : 0);
        height = std::max(height, size.height());
    }
    return {width, height};
}

void PaintLegend(QPainter& painter, const QRectF& box, const std::vector<LegendEntry>& legend,
                 int columns) {
    // This copy is the base for both weights. It is needed because the loop switches the painter
    // to bold for headings, and it is put back at the end for whatever is painted next.
    const QFont font = painter.font();
    const double line = LineHeight(QFontMetricsF(font));
    const int count = columns < 2 ? 1 : 2;
    double left = box.left();
    for (int column = 0; column < count; ++column) {
        const auto [first, last] = ColumnEntries(legend, count, column);
        // Measured again rather than taken from the box, so the next column starts right after
        // this one's widest line even if the box is wider.
        const double width = ColumnSize(legend, first, last, font).width();
        double y = box.top() + 2;
        for (std::size_t i = first; i < last; ++i) {
            const LegendEntry& entry = legend[i];
            // This must follow the same rule as ColumnSize, or the last lines would run out of the
            // measured height.
            if (i > first) y += SpaceBefore(legend, i, line);
            const bool heading = entry.symbol == LegendSymbol::kHeading;
            const double textLeft = heading ? left : left + kTextLeft;
            // The symbol comes before the text's font and pen are set, since drawing it changes
            // the pen.
            DrawSymbol(painter, entry, QPointF(left + kSymbolCentre, y + line / 2));
            painter.setFont(heading ? Bold(font) : font);
            painter.setPen(TextColour(entry));
            painter.drawText(QRectF(textLeft, y, left + width - textLeft, line), Qt::AlignVCenter,
                             Text(entry.text));
            y += line;
        }
        left += width + kColumnGap;
    }
    painter.setFont(font);
}

// Without notes the result is an empty string, for which NotesHeight gives 0 and PaintNotes paints
// nothing.
QString NotesText(const std::vector<std::string>& notes) {
    QStringList lines;
    for (const std::string& note : notes) lines << Text(note);
    return lines.join(QLatin1Char('\n'));
}

double NotesHeight(const QString& notes, double width, const QFont& font) {
    if (notes.isEmpty()) return 0;
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, notes)
        .height();
}

// Paints in the painter's current font, which has to be the one the box was measured in for the
// lines to break at the same places.
void PaintNotes(QPainter& painter, const QRectF& box, const QString& notes) {
    if (notes.isEmpty()) return;
    painter.setPen(ToQColor(palette::kWarning));
    painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, notes);
}

// Differs from the notes only in its colour; its box comes from NotesHeight too.
void PaintTitle(QPainter& painter, const QRectF& box, const QString& title) {
    if (title.isEmpty()) return;
    painter.setPen(ToQColor(palette::kText));
    painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
}

}  // namespace chart
