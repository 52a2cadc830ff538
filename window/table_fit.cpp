#include "window/table_fit.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>
#include <utility>

namespace {}  // namespace

FittedTable::FittedTable(std::vector<int> wrapped, int narrowest, int emptyRows, QWidget* parent)
    : QTableView(parent),
      wrapped_(std::move(wrapped)),
      narrowest_(narrowest),
      emptyRows_(emptyRows) {
    // Every text shows whole: a long one wraps in its cell rather than widen
    // the window, and the table is as tall as its rows.
    setWordWrap(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
}

void FittedTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    Fit();
}

void FittedTable::Fit() {
    FittedTable& table = *this;
    const std::vector<int>& wrapped = wrapped_;
    const int emptyRows = emptyRows_;
    // Each column's width on one line; the short ones get it, the long ones
    // share what is left: all of theirs where it is enough, otherwise the
    // widest give way down to a common width (not below narrowest_), and
    // the last wrapped column takes whatever is still over.
    const QAbstractItemModel* model = table.model();
    if (model == nullptr) return;
    const int columns = model->columnCount();
    const auto isWrapped = [&wrapped](int column) {
        return std::find(wrapped.begin(), wrapped.end(), column) != wrapped.end();
    };
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    int shortColumns = 0;
    int longColumns = 0;
    for (int column = 0; column < columns; ++column) {
        int& width = widths[static_cast<std::size_t>(column)];
        width = std::max(table.sizeHintForColumn(column),
                         table.horizontalHeader()->sectionSizeHint(column));
        if (isWrapped(column))
            longColumns += std::min(width, narrowest_);
        else
            shortColumns += width;
    }
    // The table is never narrower than that, the window scrolls instead.
    table.setMinimumWidth(2 * table.frameWidth() + shortColumns + longColumns);
    const int viewport = table.viewport()->width();
    const int room = viewport - shortColumns;
    const auto total = [&](int cap) {
        int sum = 0;
        for (const int column : wrapped)
            sum += std::min(widths[static_cast<std::size_t>(column)], cap);
        return sum;
    };
    int cap = 0;
    for (const int column : wrapped) cap = std::max(cap, widths[static_cast<std::size_t>(column)]);
    if (total(cap) > room) {
        int low = narrowest_;
        while (low < cap) {
            const int middle = (low + cap + 1) / 2;
            if (total(middle) <= room)
                low = middle;
            else
                cap = middle - 1;
        }
    }
    int used = shortColumns;
    for (const int column : wrapped) {
        int& width = widths[static_cast<std::size_t>(column)];
        width = std::min(width, std::max(cap, std::min(width, narrowest_)));
        used += width;
    }
    if (!wrapped.empty())
        widths[static_cast<std::size_t>(wrapped.back())] += std::max(0, viewport - used);
    for (int column = 0; column < columns; ++column)
        table.setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    // A wrapping header's height follows its columns' widths.
    if (auto* header = qobject_cast<WrappingHeader*>(table.horizontalHeader())) header->Fit();

    // The rows as tall as their wrapped texts, and the table as tall as its rows.
    const int lineRow = table.fontMetrics().height() + 8;
    int height = table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth();
    for (int row = 0; row < model->rowCount(); ++row) {
        table.setRowHeight(row, std::max(lineRow, table.sizeHintForRow(row)));
        height += table.rowHeight(row);
    }
    if (model->rowCount() == 0) height += emptyRows * lineRow;
    table.setFixedHeight(height);
}

namespace {

constexpr int kHeaderPadding = 8;

QString HeaderText(const QHeaderView& header, int logicalIndex) {
    return header.model() == nullptr
               ? QString()
               : header.model()->headerData(logicalIndex, header.orientation()).toString();
}

}  // namespace

WrappingHeader::WrappingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QSize WrappingHeader::sectionSizeFromContents(int logicalIndex) const {
    const QString text = HeaderText(*this, logicalIndex);
    const QFontMetrics metrics(font());
    // As narrow as its longest word; as tall as the text wrapped to the
    // section's width now.
    int word = 0;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        word = std::max(word, metrics.horizontalAdvance(part));
    const int width = std::max(sectionSize(logicalIndex) - kHeaderPadding, word);
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, text);
    return {word + kHeaderPadding, wrapped.height() + kHeaderPadding};
}

void WrappingHeader::Fit() {
    int tallest = 0;
    for (int section = 0; section < count(); ++section)
        tallest = std::max(tallest, sectionSizeFromContents(section).height());
    setFixedHeight(tallest);
}

void WrappingHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The section's frame as the style draws it, without its text; then the
    // text wrapped.
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(rect.adjusted(kHeaderPadding / 2, 0, -kHeaderPadding / 2, 0),
                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter,
                      HeaderText(*this, logicalIndex));
    painter->restore();
}
