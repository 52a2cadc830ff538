#pragma once

// The main window: the grid of eight entries under their labels and the
// button that runs the calculation.
//
// How a click becomes a message box:
//   1. Button1 (platform::TButton) turns Qt's clicked() into its OnClick,
//      which TApplication::Dispatch calls inside a try block;
//   2. OnClick is Button1Click, which runs plan::RunCalculation with a reader
//      of StringGrid1's cells (a text still being typed counts) and this
//      window's NahTo4ek, Dopusk and Maximum as the stages;
//   3. the run shows its result, or the bad-entry message, through
//      platform::ShowMessage, which TApplication::Initialize routed to the
//      plain message box;
//   4. an arithmetic error leaves Button1Click as an exception; Dispatch
//      hands it to TApplication::HandleException, which shows the error
//      report and resets the floating-point state, and the message loop
//      carries on.
// The grid's texts are the only channel between the window and the
// calculation; a run never writes a cell.
//
// The context menu of the grid and of the form, and the key F9, open the
// analysis window (analysis_window.h), which follows the grid as the user
// types. It leaves this window's look, and every box a run shows, as they are.

#include <QPointer>

#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/string_grid.h"
#include "ui_main_window.h"
#include "window/analysis_window.h"

class QAction;

class TForm1 : public platform::TForm {
    Q_OBJECT

  public:
    // Builds the window from its form description and fires FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    // The analysis window goes first: it watches the grid to the end.
    ~TForm1() override;

    // The components, in tab order; the form description creates them.
    platform::TStringGrid* StringGrid1 = nullptr;
    platform::TButton* Button1 = nullptr;

    // One run of the calculation on the grid's data cells.
    void Button1Click(QObject* Sender);
    // Writes the labels and a "0" into each data cell.
    void FormCreate(QObject* Sender);

    // The three stages of a run, on the module-level plan data. Virtual so
    // that a test can watch the button call them.
    virtual void NahTo4ek();
    virtual void Dopusk();
    virtual void Maximum();

    // Shows the analysis window, making it the first time; there is one.
    void ShowAnalysis();
    // Shows the analysis window with the scenario file at `path` opened in
    // it (or, refused, why not in its status line); false when refused.
    bool OpenScenarioFile(const QString& path);
    // The menu item that does so, with its shortcut; the analysis window
    // once it has been made, otherwise null.
    QAction* AnalysisAction() const { return analysisAction_; }
    AnalysisWindow* Analysis() const { return analysis_; }

  private:
    Ui::TForm1 ui_;
    QAction* analysisAction_ = nullptr;
    QPointer<AnalysisWindow> analysis_;
};

// The one main window, created at start-up and owned by the application.
extern TForm1* Form1;
