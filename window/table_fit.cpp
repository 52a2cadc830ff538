#include "window/table_fit.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

QSizeF WrappedText(const QString& text, const QFont& font, double width, QPainter* painter,
                   const QRectF& rect, Qt::Alignment alignment) {
    QTextLayout layout(text, font);
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Never narrower than one character, or no line would hold anything.
    width = std::max(width, QFontMetricsF(font).averageCharWidth());
    double height = 0;
    double widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    if (painter != nullptr) {
        double top = rect.top();
        if (alignment & Qt::AlignVCenter) top += (rect.height() - height) / 2;
        if (alignment & Qt::AlignBottom) top = rect.bottom() - height;
        // The lines are aligned within the width they were laid out to.
        layout.draw(painter, QPointF(rect.left() + (rect.width() - width) / 2, top));
    }
    return {widest, height};
}

namespace {

// Between a cell's edge and its text, left and right, as the style has it.
int TextMargin(const QStyleOptionViewItem& option) {
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

constexpr int kVerticalPadding = 4;

}  // namespace

int WrappingDelegate::HeightAt(const QStyleOptionViewItem& base, const QModelIndex& index,
                               int width) const {
    QStyleOptionViewItem option = base;
    initStyleOption(&option, index);
    const double text = width - 2 * TextMargin(option);
    return static_cast<int>(std::ceil(WrappedText(option.text, option.font, text).height())) +
           2 * kVerticalPadding;
}

int WrappingDelegate::LongestWord(const QStyleOptionViewItem& base,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem option = base;
    initStyleOption(&option, index);
    const QFontMetricsF metrics(option.font);
    double longest = 0;
    for (const QString& word : option.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    return static_cast<int>(std::ceil(longest)) + 2 * TextMargin(option) + 1;
}

void WrappingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    // The cell as the style draws it (its background, a selection, the
    // focus), without its text; then the text, wrapped.
    cell.text.clear();
    const QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setPen(cell.palette.color(
        group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const int margin = TextMargin(cell);
    const QRectF rect = QRectF(cell.rect).adjusted(margin, 0, -margin, 0);
    painter->setClipRect(cell.rect);
    WrappedText(text, cell.font, rect.width(), painter, rect, cell.displayAlignment);
    painter->restore();
}

FittedTable::FittedTable(std::vector<int> wrapped, int narrowest, int emptyRows, QWidget* parent)
    : QTableView(parent),
      wrapped_(std::move(wrapped)),
      narrowest_(narrowest),
      emptyRows_(emptyRows),
      delegate_(new WrappingDelegate(this)) {
    // Every text shows whole: a long one wraps in its cell rather than widen
    // the window, and the table is as tall as its rows.
    setItemDelegate(delegate_);
    setWordWrap(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sideways only where its words do not fit side by side.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    // widest give way down to a common width, each keeping its longest word
    // whole, and the last wrapped column takes whatever is still over. Where
    // the room does not hold every longest word, the table scrolls sideways
    // inside itself: a number or a word is never broken.
    const QAbstractItemModel* model = table.model();
    if (model == nullptr) return;
    const int columns = model->columnCount();
    const auto isWrapped = [&wrapped](int column) {
        return std::find(wrapped.begin(), wrapped.end(), column) != wrapped.end();
    };
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    std::vector<int> words(static_cast<std::size_t>(columns), 0);
    int shortColumns = 0;
    int longColumns = 0;
    for (int column = 0; column < columns; ++column) {
        int& width = widths[static_cast<std::size_t>(column)];
        width = std::max(table.sizeHintForColumn(column),
                         table.horizontalHeader()->sectionSizeHint(column));
        int& word = words[static_cast<std::size_t>(column)];
        // A header wraps to its longest word (its size hint's width).
        word = horizontalHeader()->sectionSizeHint(column);
        for (int row = 0; row < model->rowCount(); ++row)
            word = std::max(word, delegate_->LongestWord(base, model->index(row, column)));
        word = std::min(word, width);
        if (isWrapped(column))
            longColumns += std::min(width, narrowest_);
        else
            shortColumns += width;
    }
    // The table is never narrower than that, the window scrolls instead;
    // or, shrinking to fit, as narrow as its short columns.
    table.setMinimumWidth(2 * table.frameWidth() + shortColumns +
                          (shrinksToFit_ ? 0 : longColumns));
    const int viewport = table.viewport()->width();
    const int room = viewport - shortColumns;
    const auto floor = [&](int column) { return words[static_cast<std::size_t>(column)]; };
    const auto total = [&](int cap) {
        int sum = 0;
        for (const int column : wrapped)
            sum += std::max(floor(column), std::min(widths[static_cast<std::size_t>(column)], cap));
        return sum;
    };
    int cap = 0;
    for (const int column : wrapped) cap = std::max(cap, widths[static_cast<std::size_t>(column)]);
    if (total(cap) > room) {
        int low = 0;
        while (low < cap) {
            const int middle = (low + cap + 1) / 2;
            if (total(middle) <= room)
                low = middle;
            else
                cap = middle - 1;
        }
    }
    // Scrolling sideways anyway: the long columns need not shrink to a word
    // a line, which would make the rows tall.
    if (total(0) > room) cap = std::max(cap, table.fontMetrics().averageCharWidth() * 18);
    int used = shortColumns;
    for (const int column : wrapped) {
        int& width = widths[static_cast<std::size_t>(column)];
        width = std::max(floor(column), std::min(width, cap));
        used += width;
    }
    if (!wrapped.empty())
        widths[static_cast<std::size_t>(wrapped.back())] += std::max(0, viewport - used);
    for (int column = 0; column < columns; ++column)
        table.setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    // A wrapping header's height follows its columns' widths.
    if (auto* header = qobject_cast<WrappingHeader*>(table.horizontalHeader())) header->Fit();

    // The rows as tall as their wrapped texts, and the table as tall as its
    // rows. A cell is its column less the grid's line.
    const int lineRow = table.fontMetrics().height() + 8;
    const int grid = table.showGrid() ? 1 : 0;
    int height = table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth();
    // Wider than its room: the scroll bar under the rows takes its height.
    if (used > viewport) height += table.horizontalScrollBar()->sizeHint().height();
    for (int row = 0; row < model->rowCount(); ++row) {
        int rowHeight = lineRow;
        for (int column = 0; column < columns; ++column)
            rowHeight = std::max(rowHeight, delegate_->HeightAt(base, model->index(row, column),
                                                                table.columnWidth(column) - grid));
        table.setRowHeight(row, rowHeight);
        height += rowHeight;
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
    const QFontMetricsF metrics(font());
    // As narrow as its longest word (and a pixel over, for the rounding of
    // the laid-out text); as tall as the text wrapped to the section's
    // width now.
    double word = 0;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        word = std::max(word, metrics.horizontalAdvance(part));
    const double wrapped =
        WrappedText(text, font(), sectionSize(logicalIndex) - kHeaderPadding).height();
    return {static_cast<int>(std::ceil(word)) + 1 + kHeaderPadding,
            static_cast<int>(std::ceil(wrapped)) + kHeaderPadding};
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
    WrappedText(HeaderText(*this, logicalIndex), font(), rect.width() - kHeaderPadding, painter,
                QRectF(rect).adjusted(kHeaderPadding / 2.0, 0, -kHeaderPadding / 2.0, 0),
                Qt::AlignLeft | Qt::AlignVCenter);
    painter->restore();
}
