#pragma once

// The analysis window "Разбор расчёта": why the calculation gave its answer
// and what the best whole plan is, for the entries in the grid right now, at
// the prices the user chose.
//
// It follows the grid's data cells as the user types: every change the grid
// announces (TStringGrid::TextChanged), and every change of a price, of the
// added capacity or of the curve's entry, makes one view of the eight texts
// (analysis::MakeView) from which every part is set: the summary, the chart
// and its description, the curve (while its tab is shown), the capacity
// table and the candidates, or
// the bad-entry message in place of the chart. The window only places its
// panels and wires them; it only reads the grid, never shows a message box,
// and reports its own failures (a file that cannot be written) in its
// status line.

#include <QSize>
#include <QString>
#include <QWidget>

#include "analysis/scenario.h"
#include "analysis/view.h"
#include "window/analysis_files.h"
#include "window/tab_chain.h"

class ButtonRow;
class ChartPage;
class CompareSection;
class QScrollArea;
class SummaryPanel;

namespace platform {
class TStringGrid;
}

class AnalysisWindow : public QWidget {
    Q_OBJECT

  public:
    // Follows `grid`, which must outlive the window (TForm1 deletes its
    // analysis window before its grid).
    explicit AnalysisWindow(platform::TStringGrid* grid, QWidget* parent = nullptr);

    // Gives the window its size and place on `main`'s screen (see
    // window_placement.h).
    void PlaceBeside(const QWidget& main);

    // Analyses the grid's eight data cells as they read now and shows it.
    void Refresh();
    // Sweeps the curve, if the view has one not yet swept, and shows it: the
    // curve is worked out only for its tab and the PDF, and kept while its
    // inputs stay.
    void ShowCurve();

    // Writes the chart as shown (PNG, SVG), or the one-page report (PDF), to
    // `path`; false, with the reason in the status line, when there is
    // nothing to save or the file cannot be written.
    bool Save(SavedFile kind, const QString& path);

    // The scenario file (window/analysis_window_scenario.cpp). Opening fills
    // the grid, the prices, E and the curve as if typed, with one view made
    // at the end, runs nothing and opens no box; its name and note title the
    // report. A refused file changes nothing and says why in the status
    // line. Saving writes the grid's texts and the settings under `name`
    // and `note`, which the window keeps from then on.
    bool OpenScenario(const QString& path);
    void ApplyScenario(const analysis::Scenario& scenario);
    bool SaveScenario(const QString& path, const QString& name, const QString& note);
    analysis::Scenario CurrentScenario() const;
    void AskAndOpenScenario();
    void AskAndSaveScenario();

    // Everything the window says in words (analysis::ViewAsText), and the
    // same put on the clipboard.
    QString ReportText() const;
    void CopyReport();

    // What the window shows, for tests.
    const analysis::View& View() const { return view_; }
    SummaryPanel* Summary() const { return summary_; }
    ChartPage* Page() const { return page_; }
    ButtonRow* Buttons() const { return buttons_; }
    QScrollArea* Scroll() const { return scroll_; }
    CompareSection* Comparing() const { return compare_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Moves the focus along chain_, round from the last control to the first.
    bool focusNextPrevChild(bool next) override;

  private:
    // Says beside the results at which prices they are shown while a price
    // field holds a text that is not a price, and gives the view the note a
    // copy and the report start with.
    void ShowPriceState();
    // Whether the window is open on the curve's tab.
    bool CurveShown() const;
    // The fields that hold a text they refuse.
    analysis::Refusals FieldRefusals() const;
    // The narrowest the window may be and show everything without
    // sideways scrolling.
    int NeededWidth() const;
    QByteArray ReportPdf() const;
    void AskAndSave(SavedFile kind);

    // The size the window asks for where the screen has room.
    static constexpr QSize kPreferredSize{1100, 780};

    platform::TStringGrid* grid_;
    analysis::View view_;
    // The open scenario's name and note (empty: none) and its file, where
    // the next save is offered.
    std::string scenarioName_;
    std::string scenarioNote_;
    QString scenarioPath_;
    // While a scenario is put in field by field, one view is made at the end.
    bool applying_ = false;
    // The summary, the prices, the tabs and the table scroll together when
    // the window is too small for them; the buttons stay below.
    QScrollArea* scroll_;
    SummaryPanel* summary_;
    ChartPage* page_;
    ButtonRow* buttons_;
    // Two scenarios side by side, and the CSV files.
    CompareSection* compare_;
    // Every control in reading order (see tab_chain.h).
    TabChain chain_;
};
