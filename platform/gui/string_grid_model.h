#pragma once

// The texts of a string grid, one per cell, and which cells are fixed (the
// label rows and columns at the top and left) or editable.

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace platform {

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit StringGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Changes the number of columns and rows; the cells that remain keep
    // their texts, new cells are empty.
    void Resize(int columns, int rows);

    // The first `columns` columns and `rows` rows are fixed: shown but never
    // selected or edited.
    void SetFixed(int columns, int rows);
    int FixedColumns() const { return fixedColumns_; }
    int FixedRows() const { return fixedRows_; }
    bool IsFixed(const QModelIndex& index) const;

    void SetEditable(bool editable);

    // The text of cell (column, row); empty outside the grid.
    QString Text(int column, int row) const;
    void SetText(int column, int row, const QString& text);

  private:
    bool Contains(int column, int row) const;
    // Where cell (column, row) of a grid `columns` wide is kept in texts_.
    static std::size_t Offset(int columns, int column, int row);

    int columns_ = 0;
    int rows_ = 0;
    int fixedColumns_ = 0;
    int fixedRows_ = 0;
    bool editable_ = false;
    std::vector<QString> texts_;  // row by row
};

}  // namespace platform
