/*
 * Shows what extra capacity would bring each department: a title, a spin box for the percentage
 * and a table of rows. SetTable takes a finished table, puts its title and its message into labels
 * and hands the rest to the model, which the view then reads cell by cell through roles. In the
 * other direction, a change of the spin box leaves as PercentChanged. Nothing here computes rows,
 * so the table stays as it was until SetTable is called again.
 */
#include "window/expansion_panel.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/flow_layout.h"
#include "window/palette.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace words = analysis::words;
namespace palette = analysis::palette;

// The swap sits between the two reset calls because the number of rows may change with it: views
// drop their old indexes and read everything afresh.
void ExpansionModel::SetTable(analysis::ExpansionTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

// A valid parent is a cell, and cells have no children: the table is flat.
int ExpansionModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int ExpansionModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : analysis::kExpansionColumns;
}

QVariant ExpansionModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const analysis::ExpansionRow& row = table_.rows[static_cast<std::size_t>(index.row())];
    const std::string& cell = row.cells[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            return Text(cell);
        case Qt::AccessibleTextRole: {
            // A screen reader hears the cell with its column's name.
            const std::string& header = table_.headers[static_cast<std::size_t>(index.column())];
            // The row's first cell leads, so that the value makes sense alone. A blank cell is
            // spoken as a word here, while the display role leaves it blank.
            return Text(row.cells[0] + ", " + header + ": " +
                        (cell.empty() ? std::string(words::kNothing) : cell));
        }
        case Qt::FontRole:
            if (row.bottleneck) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ForegroundRole:
            // The bottleneck is tested first, so its colour wins if a row carries both flags.
            if (row.bottleneck) return ToQColor(palette::kWarning);
            if (row.limitsNothing) return ToQColor(palette::kVerdictNone);
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == 1 || index.column() == 2)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant ExpansionModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= analysis::kExpansionColumns)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return Text(table_.headers[static_cast<std::size_t>(section)]);
    return {};
}

ExpansionPanel::ExpansionPanel(QWidget* parent)
    : QWidget(parent),
      model_(new ExpansionModel(this)),
      title_(new QLabel(Text(words::kExpansionHeading), this)),
      percent_(new QSpinBox(this)),
      view_(new QTableView(this)),
      unavailable_(new QLabel(this)) {
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    // The range comes before the value: a spin box clamps what it is given to its current range,
    // which is 0 to 99 at first.
    percent_->setRange(exact::kMinExpandPercent, exact::kMaxExpandPercent);
    percent_->setValue(exact::kDefaultExpandPercent);
    percent_->setPrefix(QStringLiteral("+"));
    percent_->setSuffix(QStringLiteral(" %"));
    percent_->setAccessibleName(Text(words::kExpansionPercentName));
    auto* percentLabel = new QLabel(Text(words::kExpansionPercentCaption), this);
    percentLabel->setBuddy(percent_);

    view_->setModel(model_);
    view_->setAccessibleName(Text(words::kExpansionHeading));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab goes on to the candidates; the arrows move through the cells.
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = view_->fontMetrics().height() + 8;
    view_->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Room for the header, exactly four rows and the frame above and below. With a font height of
    // 16, a row is 24 and four take 96; a header of 25 and a frame of 1 make 123. A fifth row
    // would be cut off, as the vertical scroll bar is off.
    view_->setFixedHeight(view_->horizontalHeader()->sizeHint().height() + 4 * rowHeight +
                          2 * view_->frameWidth());
    unavailable_->setWordWrap(true);
    unavailable_->hide();

    // The title and the percentage on one line where there is room.
    auto* top = new FlowLayout;
    top->addWidget(title_);
    top->addWidget(KeptTogether(this, {percentLabel, percent_}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(view_);
    layout->addWidget(unavailable_);

    // Connected after the default is set, so that value is not signalled; Percent() gives it.
    connect(percent_, &QSpinBox::valueChanged, this, &ExpansionPanel::PercentChanged);
}

QWidget* ExpansionPanel::ChainFocus(QWidget* previous) const {
    return ChainAfter(previous, {percent_, view_});
}

int ExpansionPanel::Percent() const {
    return percent_->value();
}

// The message and the view exclude each other: an empty `unavailable` shows the table.
void ExpansionPanel::SetTable(analysis::ExpansionTable table) {
    title_->setText(Text(table.title));
    unavailable_->setText(Text(table.unavailable));
    unavailable_->setVisible(!table.unavailable.empty());
    view_->setVisible(table.unavailable.empty());
    // Last, because the move leaves the table's texts unspecified, and the labels above still read
    // them.
    model_->SetTable(std::move(table));
}
