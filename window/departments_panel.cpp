#include "window/departments_panel.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/flow_layout.h"
#include "window/note_label.h"
#include "window/orders_panel.h"
#include "window/palette.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace {

namespace words = analysis::words;
namespace palette = analysis::palette;
using analysis::DepartmentColumn;

constexpr int Column(DepartmentColumn column) {
    return static_cast<int>(column);
}

// The columns that wrap where the table is narrow, the verdict last: it
// takes the room that is over.
const std::vector<int> kWrapped = {
    Column(DepartmentColumn::kLoadBest), Column(DepartmentColumn::kLoadAnswer),
    Column(DepartmentColumn::kSlack),    Column(DepartmentColumn::kRange),
    Column(DepartmentColumn::kNext),     Column(DepartmentColumn::kExpansion),
    Column(DepartmentColumn::kVerdict)};

}  // namespace

void DepartmentsModel::SetTable(analysis::DepartmentsTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int DepartmentsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int DepartmentsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : analysis::kDepartmentColumns;
}

QVariant DepartmentsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const analysis::DepartmentRow& row = table_.rows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    const std::string& cell = row.cells[column];
    const std::string& header = table_.headers[column];
    switch (role) {
        case Qt::DisplayRole:
            return Text(cell);
        case Qt::ToolTipRole:
            // The exact number behind a rounded one; the whole text otherwise.
            if (!row.exact[column].empty()) return Text(header + ": " + row.exact[column]);
            return Text(cell);
        case Qt::AccessibleTextRole:
            // A screen reader hears the cell with its row and column.
            if (index.column() == Column(DepartmentColumn::kName)) return Text(cell);
            return Text(row.cells[0] + ", " + header + ": " + cell);
        case Qt::FontRole:
            if (row.bottleneck) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ForegroundRole:
            if (row.bottleneck) return ToQColor(palette::kWarning);
            if (row.idle) return ToQColor(palette::kVerdictNone);
            return {};
        case Qt::TextAlignmentRole:
            switch (static_cast<DepartmentColumn>(index.column())) {
                case DepartmentColumn::kLoadBest:
                case DepartmentColumn::kLoadAnswer:
                case DepartmentColumn::kSlack:
                    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
                default:
                    return {};
            }
        default:
            return {};
    }
}

QVariant DepartmentsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= analysis::kDepartmentColumns)
        return {};
    const QString header = Text(table_.headers[static_cast<std::size_t>(section)]);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return header;
    return {};
}

DepartmentsView::DepartmentsView(QWidget* parent)
    : FittedTable(kWrapped, 44, exact::kDepartments, parent) {
    // Its tab scrolls up and down only: however narrow the window, the
    // table fits its width, its texts wrapped as far as it takes.
    SetShrinksToFit(true);
    // Long headers wrap rather than widen the table.
    setHorizontalHeader(new WrappingHeader(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab goes on to the candidates; the arrows move through the cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

DepartmentsPanel::DepartmentsPanel(QWidget* parent)
    : QWidget(parent),
      model_(new DepartmentsModel(this)),
      title_(new QLabel(this)),
      field_(new QLineEdit(this)),
      orders_(new OrdersPanel(this)),
      reason_(new QLabel(this)),
      view_(new DepartmentsView(this)),
      note_(new QLabel(this)),
      unavailable_(new QLabel(this)),
      percent_(exact::kDefaultExpandPercent) {
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setWordWrap(true);
    field_->setText(QString::number(percent_));
    field_->setAccessibleName(Text(words::kExpansionPercentName));
    field_->setMaxLength(8);
    field_->setMaximumWidth(field_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    auto* caption = new QLabel(Text(words::kExpansionPercentCaption), this);
    caption->setBuddy(field_);
    reason_->setStyleSheet(QStringLiteral("color: %1;").arg(CssColour(palette::kErrorText)));
    reason_->hide();

    view_->setModel(model_);
    view_->setAccessibleName(Text(words::kDepartmentsName));
    note_->setWordWrap(true);
    note_->setStyleSheet(QStringLiteral("color: %1;").arg(CssColour(palette::kMuted)));
    unavailable_->setWordWrap(true);
    unavailable_->hide();

    // The percentage and a refusal on one line where there is room; the
    // field holds the sign, so that a loss can be typed.
    auto* percent = KeptTogether(this, {caption, field_, new QLabel(QStringLiteral("%"), this)});
    auto* top = new FlowLayout;
    top->addWidget(percent);
    top->addWidget(reason_);
    // The orders beside E where there is room: the tab is as tall as its
    // tallest page, and the chart's must keep the candidates in sight.
    top->addWidget(orders_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(title_);
    layout->addLayout(top);

    layout->addWidget(view_);
    layout->addWidget(unavailable_);
    layout->addWidget(note_);
    // What is left of the tab's height stays below the note.
    layout->addStretch(1);

    connect(field_, &QLineEdit::textChanged, this, &DepartmentsPanel::Read);
}

void DepartmentsPanel::ChainFocus(TabChain& chain) const {
    chain.Add({field_});
    orders_->ChainFocus(chain);
    chain.Add({view_});
}

void DepartmentsPanel::Read() {
    const std::optional<std::int32_t> percent =
        analysis::ParseExpandPercent(field_->text().toStdString());
    const QString reason = percent ? QString() : Text(words::ExpandRefused());
    SetNote(*reason_, reason, Text(words::kExpansionPercentErrorName));
    field_->setStyleSheet(reason.isEmpty() ? QString()
                                           : QStringLiteral("QLineEdit { border: 2px solid %1; }")
                                                 .arg(CssColour(palette::kErrorText)));
    field_->setAccessibleDescription(reason);
    field_->setToolTip(reason);
    if (refusing_ != !percent) {
        refusing_ = !percent;
        emit RefusingChanged(refusing_);
    }
    if (!percent || *percent == percent_) return;
    percent_ = *percent;
    emit PercentChanged(percent_);
}

void DepartmentsPanel::SetTable(analysis::DepartmentsTable table) {
    title_->setText(Text(table.title));
    unavailable_->setText(Text(table.unavailable));
    unavailable_->setVisible(!table.unavailable.empty());
    view_->setVisible(table.unavailable.empty());
    note_->setText(Text(table.note));
    note_->setVisible(!table.note.empty());
    model_->SetTable(std::move(table));
    view_->Fit();
}
