/*
 * Shows a report's candidates as a read-only grid. SetReport on the table copies the report into
 * the model and then refits the columns and rows; from then on the view asks the model for one
 * cell and one role at a time, and data() answers from the copied headers and rows. Because the
 * model holds copies, the report itself need not outlive the call. An empty QVariant leaves the
 * choice to the view's own defaults.
 */
#include "window/candidates_table.h"

#include <QFont>
#include <QHeaderView>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/palette.h"
#include "window/text.h"

namespace {

namespace palette = analysis::palette;
using analysis::CandidateRow;
using analysis::ReportColumn;

// A candidate that was not reached breaks out of the switch to the neutral colour, which also
// covers a value outside the enumeration.
QColor VerdictColour(CandidateRow::Outcome outcome) {
    switch (outcome) {
        case CandidateRow::Outcome::kKept:
            return ToQColor(palette::kVerdictKept);
        case CandidateRow::Outcome::kDropped:
        case CandidateRow::Outcome::kFailed:
            return ToQColor(palette::kVerdictDropped);
        case CandidateRow::Outcome::kNotReached:
            break;
    }
    return ToQColor(palette::kVerdictNone);
}

bool Is(int column, ReportColumn which) {
    return column == static_cast<int>(which);
}

}  // namespace

// Everything changes between the reset's begin and end, so views drop their old indexes before
// they ask for cells again. The headers are replaced even for a bad entry, which leaves an empty
// table with its titles.
void CandidatesModel::SetReport(const analysis::Report& report) {
    beginResetModel();
    headers_ = report.headers;
    rows_.clear();
    if (!report.badEntry) rows_.assign(report.rows.begin(), report.rows.end());
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int CandidatesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CandidatesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : analysis::kReportColumns;
}

// The guard makes both array accesses below valid, since a valid index is not negative.
QVariant CandidatesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const CandidateRow& row = rows_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    const std::string& cell = row.cells[static_cast<std::size_t>(column)];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // The tooltip holds the whole text of a verdict cut short.
            return Text(cell);
        case Qt::AccessibleTextRole: {
            // The candidate by its number, then the column's name.
            const std::string number = headers_[analysis::ColumnIndex(ReportColumn::kNumber)] +
                                       " " +
                                       row.cells[analysis::ColumnIndex(ReportColumn::kNumber)];
            // The number's own column stops here, or it would be read out twice.
            if (Is(column, ReportColumn::kNumber)) return Text(number);
            return Text(number + ", " + headers_[static_cast<std::size_t>(column)] + ": " + cell);
        }
        case Qt::FontRole:
            if (row.chosen) {
                // Only the weight is set, so Qt's delegate takes the family and size from the
                // view's font.
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ForegroundRole:
            if (Is(column, ReportColumn::kVerdict)) return VerdictColour(row.outcome);
            return {};
        case Qt::TextAlignmentRole:
            if (Is(column, ReportColumn::kNumber) || Is(column, ReportColumn::kValue))
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant CandidatesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= analysis::kReportColumns)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return Text(headers_[static_cast<std::size_t>(section)]);
    return {};
}

// The model is the table's child and is deleted with it. Fit() comes after setModel(), when there
// is a model to fit to.
CandidatesTable::CandidatesTable(QWidget* parent)
    : FittedTable(
          {static_cast<int>(ReportColumn::kDepartments), static_cast<int>(ReportColumn::kCorner),
           static_cast<int>(ReportColumn::kWholePlan), static_cast<int>(ReportColumn::kVerdict)},
          64, plan::kCandidates, parent),
      model_(new CandidatesModel(this)) {
    setModel(model_);
    setAccessibleName(Text(analysis::words::kCandidatesName));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab goes on to the buttons; the arrows move through the cells.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Fit();
}

void CandidatesTable::SetReport(const analysis::Report& report) {
    // The model goes first, so that the fit works on the new texts.
    model_->SetReport(report);
    Fit();
}
