#pragma once

// The departments' tab: for each department the load of the best whole plan
// and of the program's answer, the slack, how far its capacity may move
// before the best plan changes and which plan comes then, and what E % more
// capacity there would bring, with a verdict in words; the title names the
// prices, the note under the table says what its words mean. The rows come
// from analysis::MakeDepartmentsTable; the model gives the same texts to the
// view and, each cell with its row and column, to a screen reader, and the
// exact value behind a rounded one as its tooltip.
//
// The E box takes a whole percentage from -99 to 1000, not 0 (a minus: a
// loss); anything else is refused with the reason beside it, and the table keeps the last good one.

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>
#include <cstdint>

#include "analysis/departments.h"
#include "window/table_fit.h"

class OrdersPanel;
class TabChain;
class QLabel;
class QLineEdit;

class DepartmentsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetTable(analysis::DepartmentsTable table);
    const analysis::DepartmentsTable& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    analysis::DepartmentsTable table_;
};

// The table's view: it fits its width as the candidates' table does.
class DepartmentsView : public FittedTable {
    Q_OBJECT

  public:
    explicit DepartmentsView(QWidget* parent = nullptr);
};

class DepartmentsPanel : public QWidget {
    Q_OBJECT

  public:
    explicit DepartmentsPanel(QWidget* parent = nullptr);

    void SetTable(analysis::DepartmentsTable table);
    // The last percentage the box accepted.
    std::int32_t Percent() const { return percent_; }
    // Whether the box holds a text that is not a percentage.
    bool Refusing() const { return refusing_; }

    DepartmentsModel* Model() const { return model_; }
    QLineEdit* PercentField() const { return field_; }
    // The orders' and demand's fields, above the table: what-if questions
    // like E, kept off the chart's tab so that the chart stays in sight.
    OrdersPanel* Orders() const { return orders_; }
    QLabel* PercentReason() const { return reason_; }
    DepartmentsView* View() const { return view_; }
    // Why there is no table (no best plan, a bad entry), in place of it.
    QLabel* Unavailable() const { return unavailable_; }
    // Puts the panel's controls into the tab order after `previous`, in
    // their order; returns the last of them.
    void ChainFocus(TabChain& chain) const;

  signals:
    void PercentChanged(int percent);
    // The box came to hold a text that is not a percentage, or one again.
    void RefusingChanged(bool refusing);

  private:
    void Read();

    DepartmentsModel* model_;
    QLabel* title_;
    QLineEdit* field_;
    OrdersPanel* orders_;
    QLabel* reason_;
    DepartmentsView* view_;
    QLabel* note_;
    QLabel* unavailable_;
    std::int32_t percent_;
    bool refusing_ = false;
};
