#pragma once

// "Если добавить мощности": for each department, the best whole plan and the
// gain if that department alone had E % more capacity, the bottleneck
// marked. The rows come from analysis::MakeExpansionTable; the model gives
// the same texts to the view and, whole, to screen readers.

#include <QAbstractTableModel>
#include <QWidget>

#include "analysis/whatif_report.h"

class QLabel;
class QSpinBox;
class QTableView;

class ExpansionModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetTable(analysis::ExpansionTable table);
    const analysis::ExpansionTable& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    analysis::ExpansionTable table_;
};

class ExpansionPanel : public QWidget {
    Q_OBJECT

  public:
    explicit ExpansionPanel(QWidget* parent = nullptr);

    void SetTable(analysis::ExpansionTable table);
    int Percent() const;

    ExpansionModel* Model() const { return model_; }
    // Puts the panel's controls into the tab order after `previous`, in
    // their order; returns the last of them.
    QWidget* ChainFocus(QWidget* previous) const;

  signals:
    void PercentChanged(int percent);

  private:
    ExpansionModel* model_;
    QLabel* title_;
    QSpinBox* percent_;
    QTableView* view_;
    QLabel* unavailable_;
};
