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

#include <QSize>
#include <QString>
#include <QWidget>

#include "analysis/report.h"

class PlanChart;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class WhatIfPanels;

namespace platform {
class TStringGrid;
}

class AnalysisWindow : public QWidget {
    Q_OBJECT

  public:
    // Follows `grid`, which must outlive the window (TForm1 deletes its
    // analysis window before its grid).
    explicit AnalysisWindow(platform::TStringGrid* grid, QWidget* parent = nullptr);

    // Gives the window its size and place on `main`'s screen: beside `main`
    // where the screen has room for it, otherwise over `main`'s button but
    // clear of the grid's cells, otherwise the screen's width; always wholly
    // on the screen, frame included.
    void PlaceBeside(const QWidget& main);

    // Analyses the grid's eight data cells as they read now and shows it.
    void Refresh();

    // Write the chart as shown, to `path`; false, with the reason in the
    // status line, when the file cannot be written.
    bool SaveChartPng(const QString& path);
    bool SaveChartSvg(const QString& path);
    // Writes the one-page report (the summary, the chart, both tables and the
    // curve) as PDF; false, with the reason in the status line, on failure.
    bool SaveReportPdf(const QString& path);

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
    WhatIfPanels* WhatIf() const { return whatIf_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Refreshes on every key in `editor`, and once more when it closes.
    void Follow(QLineEdit* editor);
    void SetUpTable();
    void ShowReport(const analysis::Report& report);
    // Keeps the table wide enough for every column but the verdict's whole.
    void FitColumns();
    // The smallest size that shows the chart and every column of the table.
    QSize MinimumUsefulSize() const;
    QSize ExportSize() const;
    // Writes `data` to `path` in one go (a failed write leaves any old file
    // alone), reporting the outcome in the status line.
    bool WriteFile(const QString& path, const QByteArray& data);
    void AskAndSave(bool svg);
    void AskAndSavePdf();

    // The size the window asks for where the screen has room.
    static constexpr QSize kPreferredSize{1100, 780};
    // A verdict narrower than this is cut so short that it says nothing.
    static constexpr int kMinimumVerdictWidth = 96;

    platform::TStringGrid* grid_;
    analysis::Report report_;
    // The summary, the chart and the table, which scroll together when the
    // window is too small for them; the buttons stay below it.
    QScrollArea* scroll_;
    QLabel* summary_;
    QStackedWidget* pages_;
    PlanChart* chart_;
    QLabel* badEntry_;
    QTableWidget* table_;
    QPushButton* savePng_;
    QPushButton* saveSvg_;
    QPushButton* copy_;
    QLabel* status_;
    // The what-if parts: prices, stability, the bottleneck table, the curve.
    WhatIfPanels* whatIf_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPushButton* savePdf_ = nullptr;
};
