#pragma once

// A grid of texts addressed by (column, row) from 0, fixed label rows and
// columns included. Columns are 64 pixels wide and rows 24 high; the fixed
// cells can be neither selected nor edited. The grid leaves the Tab key to
// the window, so Tab moves the focus to the next control, also while a cell
// is being edited.
//
// It takes a spreadsheet user's habits: Ctrl+C copies the selected cells as
// text, a TAB between cells and a line break after each row; Ctrl+V spreads
// such a text over the cells from the current one to the right and down,
// also while a cell is being edited; Delete empties the selected cells.
// Fixed cells are never written, and what falls outside the grid is dropped.
//
// TextChanged(column, row) tells whoever follows the grid that a data
// cell's text, as Cells reads it, changed: by a committed edit, a paste, a
// deletion or SetCells, by every key in the cell's open editor, and when
// that editor closes without committing (Escape puts the cell's text back).
//
// The setters in lower camel case are the ones a form description calls.

#include <QAbstractItemDelegate>
#include <QItemSelectionRange>
#include <QString>
#include <QTableView>
#include <string>

namespace platform {

class StringGridDelegate;
class StringGridModel;

class TStringGrid : public QTableView {
    Q_OBJECT

  public:
    enum TGridOption {
        goFixedVertLine = 0x01,
        goFixedHorzLine = 0x02,
        goVertLine = 0x04,
        goHorzLine = 0x08,
        goRangeSelect = 0x10,  // a range of cells can be selected, not just one
        goEditing = 0x20,      // data cells can be edited in place
    };
    Q_DECLARE_FLAGS(TGridOptions, TGridOption)

    explicit TStringGrid(QWidget* parent = nullptr);

    // The text of cell (column, row), including a text being typed into it
    // and not yet committed with Enter. Empty outside the grid.
    QString Cells(int column, int row) const;
    // The same text in UTF-8, byte for byte as Cells(...).toStdString(),
    // but made without Qt's byte array in between: a text pasted by the
    // million characters is then held only as the cell's UTF-16 and this
    // string while it is read.
    std::string CellsUtf8(int column, int row) const;
    void SetCells(int column, int row, const QString& text);

    int ColCount() const;
    void setColCount(int count);
    int RowCount() const;
    void setRowCount(int count);
    int FixedCols() const;
    void setFixedCols(int count);
    int FixedRows() const;
    void setFixedRows(int count);
    TGridOptions Options() const { return options_; }
    void setOptions(TGridOptions options);

    // The selected cells (the current one when none is selected) as a
    // spreadsheet copies them: TAB between cells, LF after each row.
    QString SelectedText() const;
    // Writes `text`, cells separated by TAB and rows by LF (or CR LF), into
    // the editable cells from the current cell to the right and down, and
    // selects what was written. An open editor is closed first.
    void PasteText(const QString& text);
    // Empties the selected editable cells (the current one when none is
    // selected).
    void ClearSelectedCells();

  signals:
    void TextChanged(int column, int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    // Makes the first data cell current, as a grid starts out.
    void ResetCurrentCell();
    // The selected cells, or the current cell when none is selected; an
    // invalid range when there is no current cell either.
    QItemSelectionRange SelectedRange() const;
    bool IsEditable(int column, int row) const;
    // Connects the model's and the editor's changes to TextChanged.
    void AnnounceEdits();

    StringGridModel* model_;
    StringGridDelegate* delegate_;
    TGridOptions options_;
};

}  // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::TStringGrid::TGridOptions)
