#pragma once

// The analysis window "Разбор расчёта": why the calculation gave its answer
// and what the best whole plan is, for the entries in the grid right now.
//
// It follows the grid's data cells as the user types: every change of a
// cell, and every key in a cell's open editor, analyses the eight texts
// again (a few microseconds) and shows the result: a summary, the chart and
// the table of the six candidates, or the bad-entry message in place of the
// chart. It only reads the grid, never shows a message box, and reports its
// own failures (a file that cannot be written) in its status line.

#include <QString>
#include <QWidget>

#include "analysis/report.h"

class PlanChart;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace platform {
class TStringGrid;
}

class AnalysisWindow : public QWidget {
    Q_OBJECT

  public:
    // Follows `grid`, which must outlive the window (TForm1 deletes its
    // analysis window before its grid).
    explicit AnalysisWindow(platform::TStringGrid* grid, QWidget* parent = nullptr);

    // Analyses the grid's eight data cells as they read now and shows it.
    void Refresh();

    // Write the chart as shown, to `path`; false, with the reason in the
    // status line, when the file cannot be written.
    bool SaveChartPng(const QString& path);
    bool SaveChartSvg(const QString& path);

    // The summary and the table as text, and the same put on the clipboard.
    QString ReportText() const;
    void CopyReport();

    // What the window shows, for tests.
    PlanChart* Chart() const { return chart_; }
    QLabel* Summary() const { return summary_; }
    QTableWidget* Table() const { return table_; }
    QLabel* BadEntry() const { return badEntry_; }
    QLabel* Status() const { return status_; }
    bool ShowsChart() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Refreshes on every key in `editor`, and once more when it closes.
    void Follow(QLineEdit* editor);
    void ShowReport(const analysis::Report& report);
    // Every column as wide as its texts, the verdicts taking any room left.
    void FitColumns();
    QSize ExportSize() const;
    // Writes `data` to `path` in one go (a failed write leaves any old file
    // alone), reporting the outcome in the status line.
    bool WriteFile(const QString& path, const QByteArray& data);
    void AskAndSave(bool svg);

    platform::TStringGrid* grid_;
    analysis::Report report_;
    QLabel* summary_;
    QStackedWidget* pages_;
    PlanChart* chart_;
    QLabel* badEntry_;
    QTableWidget* table_;
    QPushButton* savePng_;
    QPushButton* saveSvg_;
    QLabel* status_;
};
