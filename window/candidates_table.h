#pragma once

// The table of the six candidates: a model over the analysis's report
// (analysis::Report), which gives the view each cell's text, the whole text
// as a tooltip for a verdict cut short, the chosen row in bold and the
// verdicts in their colours, and a screen reader each cell with its
// candidate and column ("№ 2, Отделы: Штамповка и Сборка А"); and the view,
// which keeps the short columns (the number, the plan, the value) whole and
// wraps the long ones (the departments, the corner, the verdict) where the
// window is too narrow for them on one line.

#include <QAbstractTableModel>
#include <QTableView>

#include "window/table_fit.h"

#include "analysis/report.h"

class CandidatesModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    // A report of a bad entry has no rows.
    void SetReport(const analysis::Report& report);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::array<std::string, analysis::kReportColumns> headers_;
    std::vector<analysis::CandidateRow> rows_;
};

class CandidatesTable : public FittedTable {
    Q_OBJECT

  public:
    explicit CandidatesTable(QWidget* parent = nullptr);

    void SetReport(const analysis::Report& report);
    CandidatesModel* Model() const { return model_; }

  private:
    CandidatesModel* model_;
};
