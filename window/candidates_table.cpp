#include "window/candidates_table.h"

#include <QFont>
#include <QHeaderView>
#include <algorithm>
#include <array>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/palette.h"
#include "window/text.h"

namespace {

namespace palette = analysis::palette;
using analysis::CandidateRow;
using analysis::ReportColumn;

// The columns whose texts wrap where the table is narrow; the others are
// short and always whole.
constexpr std::array kWrapped = {ReportColumn::kDepartments, ReportColumn::kCorner,
                                 ReportColumn::kVerdict};
// Narrower than this, a wrapped column would take a line for every word.
constexpr int kNarrowest = 96;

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

bool IsWrapped(int column) {
    return std::find_if(kWrapped.begin(), kWrapped.end(), [column](ReportColumn wrapped) {
               return Is(column, wrapped);
           }) != kWrapped.end();
}

}  // namespace

void CandidatesModel::SetReport(const analysis::Report& report) {
    beginResetModel();
    headers_ = report.headers;
    rows_.clear();
    if (!report.badEntry) rows_.assign(report.rows.begin(), report.rows.end());
    endResetModel();
}

int CandidatesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CandidatesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : analysis::kReportColumns;
}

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
            if (Is(column, ReportColumn::kNumber)) return Text(number);
            return Text(number + ", " + headers_[static_cast<std::size_t>(column)] + ": " + cell);
        }
        case Qt::FontRole:
            if (row.chosen) {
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

CandidatesTable::CandidatesTable(QWidget* parent)
    : QTableView(parent), model_(new CandidatesModel(this)) {
    setModel(model_);
    setAccessibleName(Text(analysis::words::kCandidatesName));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab goes on to the buttons; the arrows move through the cells.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    // Every text shows whole: a long one wraps in its cell rather than
    // widen the window, and its tooltip holds it too.
    setWordWrap(true);
    verticalHeader()->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(0);
    FitColumns();
}

void CandidatesTable::SetReport(const analysis::Report& report) {
    model_->SetReport(report);
    FitColumns();
}

void CandidatesTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitColumns();
}

void CandidatesTable::FitColumns() {
    // Each column's width on one line; the short ones get it, the long ones
    // share what is left: all of theirs where it is enough, otherwise the
    // widest give way down to a common width (not below kNarrowest), and
    // the verdict takes whatever is still over.
    std::array<int, analysis::kReportColumns> widths{};
    int shortColumns = 0;
    int longColumns = 0;
    for (int column = 0; column < analysis::kReportColumns; ++column) {
        const auto c = static_cast<std::size_t>(column);
        widths[c] =
            std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
        if (IsWrapped(column))
            longColumns += std::min(widths[c], kNarrowest);
        else
            shortColumns += widths[c];
    }
    // The table is never narrower than that, the window scrolls instead.
    setMinimumWidth(2 * frameWidth() + shortColumns + longColumns);
    const int room = viewport()->width() - shortColumns;
    const auto total = [&widths](int cap) {
        int sum = 0;
        for (const ReportColumn column : kWrapped)
            sum += std::min(widths[analysis::ColumnIndex(column)], cap);
        return sum;
    };
    int cap = 0;
    for (const ReportColumn column : kWrapped)
        cap = std::max(cap, widths[analysis::ColumnIndex(column)]);
    if (total(cap) > room) {
        int low = kNarrowest;
        while (low < cap) {
            const int middle = (low + cap + 1) / 2;
            if (total(middle) <= room)
                low = middle;
            else
                cap = middle - 1;
        }
    }
    int used = shortColumns;
    for (const ReportColumn column : kWrapped) {
        int& width = widths[analysis::ColumnIndex(column)];
        width = std::min(width, std::max(cap, std::min(width, kNarrowest)));
        used += width;
    }
    widths[analysis::ColumnIndex(ReportColumn::kVerdict)] +=
        std::max(0, viewport()->width() - used);
    for (int column = 0; column < analysis::kReportColumns; ++column)
        setColumnWidth(column, widths[static_cast<std::size_t>(column)]);

    // The rows as tall as their wrapped texts, and the table as tall as its rows.
    const int lineRow = fontMetrics().height() + 8;
    int height = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    for (int row = 0; row < model_->rowCount(); ++row) {
        setRowHeight(row, std::max(lineRow, sizeHintForRow(row)));
        height += rowHeight(row);
    }
    if (model_->rowCount() == 0) height += plan::kCandidates * lineRow;
    setFixedHeight(height);
}
