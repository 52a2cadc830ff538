#include "platform/gui/string_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

#include "platform/gui/string_grid_delegate.h"
#include "platform/gui/string_grid_model.h"

namespace platform {
namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kDefaultCount = 5;

// Characters encoded at a time by Utf8Of.
constexpr qsizetype kUtf8Piece = 4096;

// What QString::toStdString() gives. That one encodes into a byte array of
// three bytes a character and copies the result into the string, so that a
// long text is written twice over; here the text is encoded piece by piece,
// once to learn the size and once into a string of just that size. A piece
// never ends on the first half of a surrogate pair, so each piece encodes
// as it does within the whole text.
std::string Utf8Of(QStringView text) {
    const auto forEachPiece = [text](const auto& use) {
        for (qsizetype start = 0; start < text.size();) {
            qsizetype length = std::min(kUtf8Piece, text.size() - start);
            if (start + length < text.size() && text[start + length - 1].isHighSurrogate())
                --length;
            use(text.sliced(start, length).toUtf8());
            start += length;
        }
    };
    std::size_t size = 0;
    forEachPiece(
        [&size](const QByteArray& piece) { size += static_cast<std::size_t>(piece.size()); });
    std::string utf8;
    utf8.reserve(size);
    forEachPiece([&utf8](const QByteArray& piece) {
        utf8.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    });
    return utf8;
}

}  // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QTableView(parent),
      model_(new StringGridModel(this)),
      delegate_(new StringGridDelegate(this)) {
    // Labels live in fixed cells of the grid itself, so that they are
    // addressed like any other cell; Qt's headers are not used.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    setWordWrap(false);
    // Texts too long for their cell are cut off at the cell's edge.
    setTextElideMode(Qt::ElideNone);
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    delegate_->OnPasteBlock = [this](const QString& block) { PasteText(block); };
    setItemDelegate(delegate_);
    setModel(model_);
    AnnounceEdits();
    model_->Resize(kDefaultCount, kDefaultCount);
    model_->SetFixed(1, 1);
    setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
}

QString TStringGrid::Cells(int column, int row) const {
    if (const auto typed = delegate_->EditorText(model_->index(row, column))) return *typed;
    return model_->Text(column, row);
}

std::string TStringGrid::CellsUtf8(int column, int row) const {
    return Utf8Of(Cells(column, row));
}

void TStringGrid::SetCells(int column, int row, const QString& text) {
    model_->SetText(column, row, text);
}

int TStringGrid::ColCount() const {
    return model_->columnCount();
}

void TStringGrid::setColCount(int count) {
    model_->Resize(count, model_->rowCount());
    ResetCurrentCell();
}

int TStringGrid::RowCount() const {
    return model_->rowCount();
}

void TStringGrid::setRowCount(int count) {
    model_->Resize(model_->columnCount(), count);
    ResetCurrentCell();
}

int TStringGrid::FixedCols() const {
    return model_->FixedColumns();
}

void TStringGrid::setFixedCols(int count) {
    model_->SetFixed(count, model_->FixedRows());
    ResetCurrentCell();
}

int TStringGrid::FixedRows() const {
    return model_->FixedRows();
}

void TStringGrid::setFixedRows(int count) {
    model_->SetFixed(model_->FixedColumns(), count);
    ResetCurrentCell();
}

void TStringGrid::setOptions(TGridOptions options) {
    options_ = options;
    // Qt draws the lines between all cells or none, so any line option
    // turns them all on.
    setShowGrid(options.testAnyFlags(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine));
    setSelectionMode(options.testFlag(goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                     : QAbstractItemView::SingleSelection);
    model_->SetEditable(options.testFlag(goEditing));
    // Typing replaces the text of the current cell; F2 or a double click
    // edit it. A click on the current cell does not: Qt would then wait for a
    // possible double click and drop the keys typed meanwhile.
    setEditTriggers(options.testFlag(goEditing)
                        ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::DoubleClicked
                        : QAbstractItemView::NoEditTriggers);
}

QString TStringGrid::SelectedText() const {
    const QItemSelectionRange range = SelectedRange();
    if (!range.isValid()) return {};
    QString text;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int column = range.left(); column <= range.right(); ++column) {
            if (column > range.left()) text += QLatin1Char('\t');
            text += Cells(column, row);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void TStringGrid::PasteText(const QString& text) {
    const QModelIndex start = currentIndex();
    if (!start.isValid()) return;
    if (QWidget* editor = indexWidget(start)) {
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Views into the text, so that a pasted text of millions of characters
    // is not copied line by line and cell by cell: each cell gets a copy of
    // its own part only, and a single value the pasted text itself.
    QStringView block(text);
    // A spreadsheet ends the last row with a line break too; it opens no
    // row of its own.
    if (block.endsWith(QLatin1Char('\n'))) block.chop(1);
    const QList<QStringView> lines = block.split(QLatin1Char('\n'));
    int lastRow = start.row();
    int lastColumn = start.column();
    for (qsizetype r = 0; r < lines.size() && start.row() + r < RowCount(); ++r) {
        QStringView line = lines[r];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QList<QStringView> cells = line.split(QLatin1Char('\t'));
        const int row = start.row() + static_cast<int>(r);
        for (qsizetype c = 0; c < cells.size() && start.column() + c < ColCount(); ++c) {
            const int column = start.column() + static_cast<int>(c);
            if (!IsEditable(column, row)) continue;
            const QStringView cell = cells[c];
            model_->SetText(column, row, cell.size() == text.size() ? text : cell.toString());
            lastRow = std::max(lastRow, row);
            lastColumn = std::max(lastColumn, column);
        }
    }
    selectionModel()->select(QItemSelection(start, model_->index(lastRow, lastColumn)),
                             QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::ClearSelectedCells() {
    const QItemSelectionRange range = SelectedRange();
    if (!range.isValid()) return;
    for (int row = range.top(); row <= range.bottom(); ++row)
        for (int column = range.left(); column <= range.right(); ++column)
            if (IsEditable(column, row)) model_->SetText(column, row, QString());
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // Qt's own Ctrl+C copies only the current cell, and its views take no
    // Ctrl+V or Delete at all.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
    } else if (event->matches(QKeySequence::Paste)) {
        PasteText(QApplication::clipboard()->text());
    } else if (event->matches(QKeySequence::Delete)) {
        ClearSelectedCells();
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // What the cell read while its editor was open; once the editor is gone
    // it reads the model's text again, which differs when the editor closed
    // without committing.
    const QPersistentModelIndex cell = delegate_->EditedIndex();
    const std::optional<QString> typed = delegate_->EditorText(cell);
    // Tab and Backtab in the editor ask for the next or previous cell; the
    // text is already committed, and the focus leaves the grid instead.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    } else {
        QTableView::closeEditor(editor, hint);
    }
    if (typed && *typed != model_->Text(cell.column(), cell.row()))
        emit TextChanged(cell.column(), cell.row());
}

void TStringGrid::AnnounceEdits() {
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                        if (!model_->IsFixed(model_->index(row, column)))
                            emit TextChanged(column, row);
            });
    // A new size or new fixed rows and columns: every data cell may read
    // differently.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        for (int row = model_->FixedRows(); row < model_->rowCount(); ++row)
            for (int column = model_->FixedColumns(); column < model_->columnCount(); ++column)
                emit TextChanged(column, row);
    });
    connect(delegate_, &StringGridDelegate::EditorTextChanged, this,
            [this](const QModelIndex& cell) { emit TextChanged(cell.column(), cell.row()); });
}

QItemSelectionRange TStringGrid::SelectedRange() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return QItemSelectionRange(currentIndex());
    // A selection in this grid is one rectangle at most.
    int top = selected.first().row(), bottom = top;
    int left = selected.first().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    return QItemSelectionRange(model_->index(top, left), model_->index(bottom, right));
}

bool TStringGrid::IsEditable(int column, int row) const {
    return model_->flags(model_->index(row, column)).testFlag(Qt::ItemIsEditable);
}

void TStringGrid::ResetCurrentCell() {
    const QModelIndex first = model_->index(model_->FixedRows(), model_->FixedColumns());
    if (first.isValid()) setCurrentIndex(first);
}

}  // namespace platform
