#include "platform/gui/string_grid.h"

#include <QHeaderView>

#include "platform/gui/string_grid_delegate.h"
#include "platform/gui/string_grid_model.h"

namespace platform {
namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kDefaultCount = 5;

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
    setItemDelegate(delegate_);
    setModel(model_);
    model_->Resize(kDefaultCount, kDefaultCount);
    model_->SetFixed(1, 1);
    setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
}

QString TStringGrid::Cells(int column, int row) const {
    if (const auto typed = delegate_->EditorText(model_->index(row, column))) return *typed;
    return model_->Text(column, row);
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

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab and Backtab in the editor ask for the next or previous cell; the
    // text is already committed, and the focus leaves the grid instead.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void TStringGrid::ResetCurrentCell() {
    const QModelIndex first = model_->index(model_->FixedRows(), model_->FixedColumns());
    if (first.isValid()) setCurrentIndex(first);
}

}  // namespace platform
