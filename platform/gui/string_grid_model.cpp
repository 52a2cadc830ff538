#include "platform/gui/string_grid_model.h"

#include <algorithm>
#include <cassert>

namespace platform {

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Contains(index.column(), index.row())) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Text(index.column(), index.row());
        case Qt::AccessibleTextRole:
            // A screen reader names a data cell by its labels, "Штамповка,
            // Кухни А", and reads its text as the description; a label cell
            // is named by its own text.
            if (IsFixed(index)) return Text(index.column(), index.row());
            if (fixedColumns_ == 0 || fixedRows_ == 0)
                return QStringLiteral("%1, %2").arg(index.row() + 1).arg(index.column() + 1);
            return Text(0, index.row()) + QStringLiteral(", ") + Text(index.column(), 0);
        case Qt::AccessibleDescriptionRole:
            return IsFixed(index) ? QVariant() : QVariant(Text(index.column(), index.row()));
        default:
            return {};
    }
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !Contains(index.column(), index.row()))
        return false;
    SetText(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    // Fixed cells are not even enabled, so that neither a click nor the arrow
    // keys can make one the current cell; the delegate still draws them with
    // the normal text colour.
    if (!index.isValid() || IsFixed(index)) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) flags |= Qt::ItemIsEditable;
    return flags;
}

void StringGridModel::Resize(int columns, int rows) {
    assert(columns >= 0 && rows >= 0);
    std::vector<QString> texts(Offset(columns, 0, rows));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(columns, columns_); ++c)
            texts[Offset(columns, c, r)] = std::move(texts_[Offset(columns_, c, r)]);
    beginResetModel();
    texts_ = std::move(texts);
    columns_ = columns;
    rows_ = rows;
    endResetModel();
}

void StringGridModel::SetFixed(int columns, int rows) {
    assert(columns >= 0 && rows >= 0);
    beginResetModel();
    fixedColumns_ = columns;
    fixedRows_ = rows;
    endResetModel();
}

bool StringGridModel::IsFixed(const QModelIndex& index) const {
    return index.column() < fixedColumns_ || index.row() < fixedRows_;
}

void StringGridModel::SetEditable(bool editable) {
    // Only the flags change; views ask for them whenever they need them.
    editable_ = editable;
}

QString StringGridModel::Text(int column, int row) const {
    if (!Contains(column, row)) return {};
    return texts_[Offset(columns_, column, row)];
}

void StringGridModel::SetText(int column, int row, const QString& text) {
    assert(Contains(column, row));
    if (!Contains(column, row)) return;
    texts_[Offset(columns_, column, row)] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole, Qt::AccessibleDescriptionRole});
}

std::size_t StringGridModel::Offset(int columns, int column, int row) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
}

bool StringGridModel::Contains(int column, int row) const {
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

}  // namespace platform
