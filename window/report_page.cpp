/*
 * Lays the analysis out on an A4 page in fixed units and paints it through whatever QPainter it is
 * given; Pdf() runs the same painting into a PDF writer. The helpers for paragraphs and tables
 * both return the height they take and can measure without drawing. Render uses that to size the
 * sections under the chart first, gives the chart the room left over, and then draws those
 * sections for real. One running y carries the position down the page, and the painter's current
 * font decides every measurement, so it must be set before a helper is called.
 */
#include "window/report_page.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/compare_panel.h"
#include "window/curve_chart.h"
#include "window/palette.h"
#include "window/plan_chart.h"
#include "window/text.h"

namespace {

namespace palette = analysis::palette;
namespace words = analysis::words;

// In page units, 96 to the inch, so 36 is three eighths of an inch on each side.
constexpr double kMargin = 36;
constexpr int kDpi = 96;

// Paragraphs one under the other, wrapped to the width, in the painter's
// font; returns the height they take. Only measures when `draw` is false.
double Paragraphs(QPainter& painter, const QRectF& area, const QStringList& lines,
                  const QColor& colour, bool draw = true) {
    double y = area.top();
    painter.setPen(colour);
    // The metrics come from the painter's font, so a measuring call needs the same font set as the
    // drawing call that follows it.
    const QFontMetricsF metrics(painter.font());
    for (const QString& line : lines) {
        // An empty text takes no height and no gap, so callers can pass optional lines unchecked.
        if (line.isEmpty()) continue;
        // The height of 10000 is only a bound that is never meant to be reached: the width alone
        // decides the wrapping. Measuring and drawing share this box, so their line breaks agree.
        const QRectF box(area.left(), y, area.width(), 10000);
        const QRectF used = metrics.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, line);
        if (draw) painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line);
        y += used.height() + 2;
    }
    return y - area.top();
}

// The cells go by column index; a row with fewer cells than there are headers shows blanks for the
// rest.
struct TableRow {
    QStringList cells;
    bool bold = false;
};

// A table with a rule under its header. Each column is as wide as its
// longest cell (a header wraps to its longest word); where the whole is too wide the widest
// give way down to a common width, never below their longest word, and
// their texts wrap: nothing is cut. Returns the height used; only measures
// when `draw` is false.
double Table(QPainter& painter, const QRectF& area, const QStringList& headers,
             const std::vector<TableRow>& rows, bool draw = true) {
    const QFont font = painter.font();
    QFont bold = font;
    bold.setBold(true);
    // Widths are measured in bold, normally the wider face, so that a column suits the header and
    // bold rows as well as the plain ones.
    const QFontMetricsF metrics(bold);
    constexpr double kPadding = 8;
    const int columns = static_cast<int>(headers.size());
    // For each column, widths holds what it would like and words the least it may shrink to.
    std::vector<double> widths(static_cast<std::size_t>(columns), 0);
    std::vector<double> words(static_cast<std::size_t>(columns), 0);
    const auto longestWord = [&metrics](const QString& text) {
        double longest = 0;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, metrics.horizontalAdvance(word));
        return longest;
    };
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // A header wraps: its longest word counts, not its length.
        words[i] = longestWord(headers[c]);
        widths[i] = words[i];
        for (const TableRow& row : rows) {
            widths[i] = std::max(widths[i], metrics.horizontalAdvance(row.cells.value(c)));
            words[i] = std::max(words[i], longestWord(row.cells.value(c)));
        }
        widths[i] += kPadding;
        words[i] += kPadding;
    }
    // The table's width if no column may exceed `cap`, save where its longest word needs more. It
    // never falls as the cap grows, which is what lets the cap be found by halving.
    const auto totalAt = [&](double cap) {
        double sum = 0;
        for (std::size_t i = 0; i < widths.size(); ++i)
            sum += std::max(words[i], std::min(widths[i], cap));
        return sum;
    };
    // A cap of 1e9 is no cap at all, so this asks whether the natural widths fit. For widths 300,
    // 200 and 100 with short words and 400 to fill, the search closes in on a cap of 150, giving
    // 150, 150 and 100: the narrow column keeps its width.
    if (totalAt(1e9) > area.width()) {
        double low = 0;
        double high = *std::max_element(widths.begin(), widths.end());
        for (int i = 0; i < 40; ++i) {
            const double cap = (low + high) / 2;
            (totalAt(cap) > area.width() ? high : low) = cap;
        }
        // `low` is the largest cap found to fit, so it is used rather than `high`. If even the
        // longest words are too wide together, it stays 0 and each column gets just its longest
        // word.
        for (std::size_t i = 0; i < widths.size(); ++i)
            widths[i] = std::max(words[i], std::min(widths[i], low));
    }
    double total = 0;
    for (const double w : widths) total += w;
    double y = area.top();
    // Lays out one row and moves y past it, whether or not it draws. The row is as high as its
    // tallest wrapped cell, and at least one line high even when its cells are blank.
    const auto line = [&](const QStringList& cells, const QFont& f, const QColor& colour) {
        painter.setFont(f);
        painter.setPen(colour);
        const QFontMetricsF m(f);
        double height = m.height();
        for (int c = 0; c < columns; ++c) {
            // The padding is left out of the wrapping width here and in the drawing below, which
            // keeps neighbouring columns apart.
            const double w = widths[static_cast<std::size_t>(c)] - kPadding;
            height = std::max(
                height,
                m.boundingRect(QRectF(0, 0, w, 10000), Qt::TextWordWrap, cells.value(c)).height());
        }
        if (draw) {
            double x = area.left();
            for (int c = 0; c < columns; ++c) {
                const double w = widths[static_cast<std::size_t>(c)];
                painter.drawText(QRectF(x, y + 2, w - kPadding, height),
                                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, cells.value(c));
                x += w;
            }
        }
        y += height + 4;
    };
    line(headers, bold, ToQColor(palette::kMuted));
    if (draw) {
        painter.setPen(ToQColor(palette::kRule));
        painter.drawLine(QPointF(area.left(), y),
                         QPointF(area.left() + std::min(total, area.width()), y));
    }
    for (const TableRow& row : rows)
        line(row.cells, row.bold ? bold : font, ToQColor(palette::kText));
    // The rows leave their own font on the painter; the caller's goes back, though the pen does
    // not.
    painter.setFont(font);
    return y - area.top();
}

// Takes any range of std::string, so cells and headers may sit in different containers.
QStringList Texts(const auto& strings) {
    QStringList texts;
    for (const std::string& s : strings) texts << Text(s);
    return texts;
}

}  // namespace

QSizeF ReportPage::PageSize() {
    return QPageSize(QPageSize::A4).sizePixels(kDpi);
}

// The returned rectangle is empty when there is no view or no chart. The painter's state is saved
// here, so both ways out must restore it.
QRectF ReportPage::Render(QPainter& painter, const QRectF& page) const {
    painter.save();
    // Everything below is laid out on an A4 page of PageSize() units.
    const QSizeF size = PageSize();
    // Moving comes before scaling because the page's corner is given in the caller's units. A
    // rectangle half as wide as PageSize() scales x by 0.5; the two axes scale separately.
    painter.translate(page.topLeft());
    painter.scale(page.width() / size.width(), page.height() / size.height());
    painter.fillRect(QRectF(QPointF(0, 0), size), ToQColor(palette::kPaper));
    const QRectF inner(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
    const QColor text = ToQColor(palette::kText);
    const QColor muted = ToQColor(palette::kMuted);

    // The page borrows the chart's font so that their texts match. Sizes are set in pixels, not
    // points, so that text keeps its proportion to the page units at any device resolution.
    QFont font = chart != nullptr ? chart->font() : painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    QFont title = font;
    title.setPixelSize(16);
    title.setBold(true);

    const double top = inner.top();
    const QString stamp = when.toString(QStringLiteral("dd.MM.yyyy HH:mm")) +
                          QStringLiteral("   kitchenplan " KITCHENPLAN_VERSION);
    painter.setFont(font);
    const double stampWidth = QFontMetricsF(font).horizontalAdvance(stamp) + 12;
    painter.setFont(title);
    painter.setPen(text);
    // A scenario's long name gives way to the date rather than run into it.
    const QString titleText = QFontMetricsF(title).elidedText(
        Text(view != nullptr ? view->report.title : std::string(words::kTitle)), Qt::ElideRight,
        inner.width() - stampWidth);
    painter.drawText(QRectF(inner.left(), top, inner.width(), 22), Qt::AlignLeft | Qt::AlignVCenter,
                     titleText);
    painter.setFont(font);
    painter.setPen(muted);
    painter.drawText(QRectF(inner.left(), top, inner.width(), 22),
                     Qt::AlignRight | Qt::AlignVCenter, stamp);

    // Without a view the page is only its title and stamp.
    if (view == nullptr) {
        painter.restore();
        return {};
    }
    const analysis::Report& report = view->report;
    const auto rest = [&inner](double top) {
        return QRectF(inner.left(), top, inner.width(), inner.bottom() - top);
    };
    QFont boldFont = font;
    boldFont.setBold(true);
    QFont headline = font;
    headline.setPixelSize(13);
    headline.setBold(true);
    QFont small = font;
    small.setPixelSize(10);

    // The sections, measured first, so that the chart takes the room that
    // is left: the summary, the two tables and the curve.
    const QStringList summaryLines = {Text(report.answerLine), Text(report.bestLine),
                                      Text(report.comparison), Text(report.stopLine),
                                      Text(view->stability.sentence)};
    std::vector<TableRow> candidates;
    for (const analysis::CandidateRow& row : report.rows) {
        TableRow r;
        r.cells = Texts(row.cells);
        // Rounded for paper; the window keeps every digit.
        r.cells[static_cast<int>(analysis::ColumnIndex(analysis::ReportColumn::kCorner))] =
            Text(row.cornerRounded);
        r.bold = row.chosen;
        candidates.push_back(r);
    }
    const analysis::DepartmentsTable& departments = view->departments;
    std::vector<TableRow> departmentRows;
    for (const analysis::DepartmentRow& row : departments.rows)
        departmentRows.push_back({Texts(row.cells), row.bottleneck});
    // Puts the regular font back after measuring as well as after drawing, since whatever follows
    // measures with the painter's font.
    const auto heading = [&](const std::string& words, double top, bool draw) {
        painter.setFont(boldFont);
        const double used = Paragraphs(painter, rest(top), {Text(words)}, text, draw);
        painter.setFont(font);
        return used;
    };
    // Called twice, first to measure and then to draw. Wrapping depends on the width alone, so the
    // height measured from 0 also holds at the real position.
    const auto sections = [&](double top, bool draw) {
        double y = top;
        y += heading(report.candidatesTitle, y, draw);
        painter.setFont(small);
        y += Table(painter, rest(y), Texts(report.headers), candidates, draw) + 8;
        painter.setFont(font);
        y += heading(departments.title, y, draw);
        painter.setFont(small);
        if (departmentRows.empty()) {
            y += Paragraphs(painter, rest(y), {Text(departments.unavailable)}, muted, draw);
        } else {
            y += Table(painter, rest(y), Texts(departments.headers), departmentRows, draw);
            y += Paragraphs(painter, rest(y), {Text(departments.note)}, muted, draw);
        }
        painter.setFont(font);
        return y - top + 8;
    };

    // The title strip takes 22 units, and 6 more separate it from the text.
    double y = inner.top() + 28;
    // A field refused as typed: the page is at the values shown instead, and
    // says so before anything else.
    if (!view->refusedNote.empty()) {
        painter.setFont(boldFont);
        y += Paragraphs(painter, rest(y), Text(view->refusedNote).split(QLatin1Char('\n')),
                        ToQColor(palette::kErrorText)) +
             4;
    }
    painter.setFont(headline);
    y += Paragraphs(painter, rest(y), {Text(report.headline)}, text) + 2;
    painter.setFont(font);
    if (!report.note.empty())
        y += Paragraphs(painter, rest(y), Text(report.note).split(QLatin1Char('\n')), text) + 2;
    y += Paragraphs(painter, rest(y), {Text(report.pricesLine), Text(report.entriesLine)}, muted);
    y += 2;
    y += Paragraphs(painter, rest(y), summaryLines, text) + 6;

    const bool withCurve = curve != nullptr && !curve->Model().samples.empty();
    constexpr double kCurveHeight = 170;
    const double curveRoom =
        withCurve ? kCurveHeight + QFontMetricsF(boldFont).height() * 2 + 8 : 0;
    const double tables = sections(0, false);
    // The chart takes what the text above, the tables and the curve leave, within limits. With the
    // bottom at 1087, y at 250, tables of 300 and 204 for the curve, it gets 333; with only 150
    // left it would still get 240, and the curve below gives up room instead.
    const double chartHeight = std::clamp(inner.bottom() - y - tables - curveRoom, 240.0, 420.0);
    QRectF chartArea;
    if (chart != nullptr) {
        chartArea = QRectF(inner.left(), y, inner.width(), chartHeight);
        chart->RenderForPaper(painter, chartArea);
        y = chartArea.bottom() + 8;
    }
    y += sections(y, true);
    // Checked again after the tables are placed, because the chart's minimum height may have used
    // up the curve's room. The curve shrinks to what is left, and at 120 units or less it is left
    // out with its heading.
    if (withCurve && inner.bottom() - y > 120) {
        y += heading(curve->Model().title, y, true);
        curve->Render(painter, QRectF(inner.left(), y, inner.width(),
                                      std::min(kCurveHeight, inner.bottom() - y)));
    }
    painter.restore();
    return chartArea;
}

QByteArray ReportPage::Pdf() const {
    // Declared in order of dependence: the painter draws on the writer, which writes to the
    // buffer, which fills `data`, so each is destroyed before what it uses.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // No margins here, since Render leaves its own.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // At this resolution one device unit is one page unit, so Render's scale comes out as 1.
    writer.setResolution(kDpi);
    writer.setTitle(Text(view != nullptr ? view->report.title : std::string(words::kTitle)));
    writer.setCreator(QStringLiteral("kitchenplan " KITCHENPLAN_VERSION));
    QPainter painter(&writer);
    Render(painter, QRectF(QPointF(0, 0), PageSize()));
    if (comparison != nullptr && compareChart != nullptr) {
        writer.newPage();
        RenderComparePage(painter, QRectF(QPointF(0, 0), PageSize()), *comparison, *compareChart);
    }
    // Ending the painter finishes the document, so the bytes are complete before they are
    // returned.
    painter.end();
    return data;
}
