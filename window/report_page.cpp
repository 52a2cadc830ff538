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
#include "window/curve_chart.h"
#include "window/palette.h"
#include "window/plan_chart.h"
#include "window/text.h"

namespace {

namespace palette = analysis::palette;
namespace words = analysis::words;

constexpr double kMargin = 36;
constexpr int kDpi = 96;

// Paragraphs one under the other, wrapped to the width; returns the height used.
double Paragraphs(QPainter& painter, const QRectF& area, const QStringList& lines,
                  const QColor& colour) {
    double y = area.top();
    painter.setPen(colour);
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        const QRectF box(area.left(), y, area.width(), area.bottom() - y);
        QRectF used;
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line, &used);
        y += used.height() + 2;
    }
    return y - area.top();
}

struct TableRow {
    QStringList cells;
    bool bold = false;
};

// A table with a rule under its header; columns share the width in
// proportion to their longest text, and a text that still does not fit is
// elided. Returns the height used.
double Table(QPainter& painter, const QRectF& area, const QStringList& headers,
             const std::vector<TableRow>& rows) {
    QFont font = painter.font();
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    const int columns = static_cast<int>(headers.size());
    std::vector<double> widths(static_cast<std::size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        double& width = widths[static_cast<std::size_t>(c)];
        width = metrics.horizontalAdvance(headers[c]);
        for (const TableRow& row : rows)
            width = std::max(width, metrics.horizontalAdvance(row.cells.value(c)));
        width += 10;
    }
    // Too wide: the widest columns give way, down to a common width, so
    // that short columns (a plan, a value) stay whole.
    const auto totalAt = [&widths](double cap) {
        double sum = 0;
        for (const double w : widths) sum += std::min(w, cap);
        return sum;
    };
    if (totalAt(1e9) > area.width()) {
        double low = 0;
        double high = *std::max_element(widths.begin(), widths.end());
        for (int i = 0; i < 40; ++i) {
            const double cap = (low + high) / 2;
            (totalAt(cap) > area.width() ? high : low) = cap;
        }
        for (double& w : widths) w = std::min(w, low);
    }
    double total = 0;
    for (const double w : widths) total += w;
    const double line = metrics.height() + 4;
    double y = area.top();
    const auto draw = [&](const QStringList& cells, const QFont& f, const QColor& colour) {
        painter.setFont(f);
        painter.setPen(colour);
        const QFontMetricsF m(f);
        double x = area.left();
        for (int c = 0; c < columns; ++c) {
            const double w = widths[static_cast<std::size_t>(c)];
            painter.drawText(QRectF(x, y, w - 6, line), Qt::AlignLeft | Qt::AlignVCenter,
                             m.elidedText(cells.value(c), Qt::ElideRight, w - 6));
            x += w;
        }
        y += line;
    };
    draw(headers, bold, ToQColor(palette::kMuted));
    painter.setPen(ToQColor(palette::kRule));
    painter.drawLine(QPointF(area.left(), y),
                     QPointF(area.left() + std::min(total, area.width()), y));
    for (const TableRow& row : rows)
        draw(row.cells, row.bold ? bold : font, ToQColor(palette::kText));
    painter.setFont(font);
    return y - area.top();
}

}  // namespace

QSizeF ReportPage::PageSize() {
    return QPageSize(QPageSize::A4).sizePixels(kDpi);
}

void ReportPage::Render(QPainter& painter, const QRectF& page) const {
    painter.save();
    // Everything below is laid out on an A4 page of PageSize() units.
    const QSizeF size = PageSize();
    painter.translate(page.topLeft());
    painter.scale(page.width() / size.width(), page.height() / size.height());
    painter.fillRect(QRectF(QPointF(0, 0), size), ToQColor(palette::kPaper));
    const QRectF inner(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
    const QColor text = ToQColor(palette::kText);
    const QColor muted = ToQColor(palette::kMuted);

    QFont font = chart != nullptr ? chart->font() : painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    QFont title = font;
    title.setPixelSize(16);
    title.setBold(true);
    const QFontMetricsF metrics(font);

    double y = inner.top();
    painter.setFont(title);
    painter.setPen(text);
    painter.drawText(QRectF(inner.left(), y, inner.width(), 22), Qt::AlignLeft | Qt::AlignVCenter,
                     Text(words::kTitle));
    painter.setFont(font);
    painter.setPen(muted);
    painter.drawText(QRectF(inner.left(), y, inner.width(), 22), Qt::AlignRight | Qt::AlignVCenter,
                     when.toString(QStringLiteral("dd.MM.yyyy HH:mm")) +
                         QStringLiteral("   kitchenplan " KITCHENPLAN_VERSION));
    y += 28;

    if (view == nullptr) {
        painter.restore();
        return;
    }
    const analysis::Report& report = view->report;
    const exact::Prices& prices = view->analysis.problem.prices;
    const QString pricesLine =
        Text(words::PagePrices(exact::FormatCents(prices.centsA, separator),
                               exact::FormatCents(prices.centsB, separator)));
    const auto rest = [&inner](double top) {
        return QRectF(inner.left(), top, inner.width(), inner.bottom() - top);
    };
    y += Paragraphs(painter, rest(y), {Text(report.entriesLine), pricesLine}, muted);
    y += 4;
    QFont boldFont = font;
    boldFont.setBold(true);
    painter.setFont(boldFont);
    y += Paragraphs(painter, rest(y), {Text(report.answerLine), Text(report.bestLine)}, text);
    painter.setFont(font);
    y += Paragraphs(
        painter, rest(y),
        {Text(report.comparison), Text(report.stopLine), Text(view->stability.sentence)}, text);
    y += 6;

    if (chart != nullptr) {
        const QRectF area(inner.left(), y, inner.width(), 400);
        chart->Render(painter, area);
        y = area.bottom() + 8;
    }

    QFont small = font;
    small.setPixelSize(10);
    painter.setFont(small);
    std::vector<TableRow> candidates;
    for (const analysis::CandidateRow& row : report.rows) {
        TableRow r;
        for (const std::string& cell : row.cells) r.cells << Text(cell);
        r.bold = row.chosen;
        candidates.push_back(r);
    }
    QStringList headers;
    for (const std::string& h : report.headers) headers << Text(h);
    y += Table(painter, rest(y), headers, candidates);
    y += 10;

    const analysis::ExpansionTable& expansion = view->expansion;
    painter.setFont(boldFont);
    painter.setPen(text);
    painter.drawText(QRectF(inner.left(), y, inner.width(), metrics.height() + 2),
                     Qt::AlignLeft | Qt::AlignVCenter, Text(expansion.title));
    y += metrics.height() + 4;
    painter.setFont(small);
    if (expansion.rows.empty()) {
        y += Paragraphs(painter, rest(y), {Text(expansion.unavailable)}, muted);
    } else {
        std::vector<TableRow> rows;
        for (const analysis::ExpansionRow& row : expansion.rows) {
            TableRow r;
            for (const std::string& cell : row.cells) r.cells << Text(cell);
            r.bold = row.bottleneck;
            rows.push_back(r);
        }
        QStringList expansionHeaders;
        for (const std::string& h : expansion.headers) expansionHeaders << Text(h);
        y += Table(painter, rest(y), expansionHeaders, rows);
    }
    y += 10;
    painter.setFont(font);

    if (curve != nullptr && inner.bottom() - y > 120) curve->Render(painter, rest(y));
    painter.restore();
}

QByteArray ReportPage::Pdf() const {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(kDpi);
    writer.setTitle(Text(words::kTitle));
    writer.setCreator(QStringLiteral("kitchenplan " KITCHENPLAN_VERSION));
    QPainter painter(&writer);
    Render(painter, QRectF(QPointF(0, 0), PageSize()));
    painter.end();
    return data;
}
