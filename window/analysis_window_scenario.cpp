// The analysis window's scenario file: open, apply, save (analysis_window.h).

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "analysis/numbers.h"
#include "analysis/wording.h"
#include "platform/gui/string_grid.h"
#include "window/analysis_window.h"
#include "window/button_row.h"
#include "window/chart_page.h"
#include "window/curve_panel.h"
#include "window/departments_panel.h"
#include "window/price_panel.h"
#include "window/scenario_files.h"
#include "window/summary_panel.h"
#include "window/text.h"

namespace words = analysis::words;

namespace {

// The grid's data cells in the order the run reads them.
constexpr int kColumns = 2;
// ApplyScenario and CurrentScenario share this numbering, so a saved text returns to the cell it
// came from.
constexpr int kRows = 4;

}  // namespace

bool AnalysisWindow::OpenScenario(const QString& path) {
    const analysis::ScenarioRead read = ReadScenarioFile(path);
    // The file is read completely before the window is touched, so a refusal returns with the
    // grid, the fields and the remembered path as they were.
    if (!read.scenario) {
        buttons_->SetStatus(Text(read.refusal));
        return false;
    }
    ApplyScenario(*read.scenario);
    scenarioPath_ = path;
    // Set after ApplyScenario, because the Refresh at its end clears the status line and would
    // wipe this message.
    buttons_->SetStatus(Text(words::ScenarioOpened(QDir::toNativeSeparators(path).toStdString())));
    return true;
}

void AnalysisWindow::ApplyScenario(const analysis::Scenario& scenario) {
    // The edits below can raise change signals that are connected to Refresh, which returns at
    // once while this is set. Without it, views would be made from a mixture of old and new
    // entries.
    applying_ = true;
    // Data cells count from 1 in the grid and from 0 in the scenario, column by column: column 2,
    // row 3 is (2 - 1) * 4 + 3 - 1 = 6, and the last cell is 7.
    for (int column = 1; column <= kColumns; ++column)
        for (int row = 1; row <= kRows; ++row)
            grid_->SetCells(
                column, row,
                Text(scenario.cells[static_cast<std::size_t>((column - 1) * kRows + row - 1)]));
    PricePanel* prices = summary_->Prices();
    prices->Field(exact::Product::kA)->setText(Text(scenario.priceA));
    prices->Field(exact::Product::kB)->setText(Text(scenario.priceB));
    page_->Departments()->PercentField()->setText(QString::number(scenario.expandPercent));
    page_->Curve()->SetChoice(scenario.curve);
    // Name and note have to be in place before Refresh, which copies them into the settings the
    // view and its title are made from.
    scenarioName_ = scenario.name;
    scenarioNote_ = scenario.note;
    // Cleared before the call, or Refresh would return without making the view.
    applying_ = false;
    Refresh();
}

analysis::Scenario AnalysisWindow::CurrentScenario() const {
    analysis::Scenario scenario;
    for (int column = 1; column <= kColumns; ++column)
        for (int row = 1; row <= kRows; ++row)
            scenario.cells[static_cast<std::size_t>((column - 1) * kRows + row - 1)] =
                grid_->CellsUtf8(column, row);
    // A price field as typed while it holds a price; one that does not is
    // kept at the price shown, so that the file opens again.
    const PricePanel* prices = summary_->Prices();
    // A price filled in from cents is written with the separator of the view now shown.
    const std::string separator = view_.settings.format.separator;
    for (const exact::Product product : exact::kAllProducts) {
        std::string text = prices->Field(product)->text().toStdString();
        if (prices->Error(product) != exact::PriceError::kNone)
            text = exact::FormatCents(exact::CentsOf(prices->Prices(), product), separator);
        (product == exact::Product::kA ? scenario.priceA : scenario.priceB) = std::move(text);
    }
    scenario.expandPercent = page_->Departments()->Percent();
    scenario.curve = page_->Curve()->Choice();
    scenario.name = scenarioName_;
    scenario.note = scenarioNote_;
    return scenario;
}

// Takes the entries from CurrentScenario but the name and note from the caller. The window adopts
// the path, name and note only once the file is written, so a failed save leaves its title and the
// next suggested path unchanged.
bool AnalysisWindow::SaveScenario(const QString& path, const QString& name, const QString& note) {
    analysis::Scenario scenario = CurrentScenario();
    scenario.name = name.toStdString();
    scenario.note = note.toStdString();
    QString status;
    const bool written = WriteScenarioFile(path, analysis::WriteScenario(scenario), &status);
    if (written) {
        scenarioPath_ = path;
        // The window's title comes from the view, so a new name or note needs a new view; saving
        // under the same ones skips the analysis.
        if (scenario.name != scenarioName_ || scenario.note != scenarioNote_) {
            scenarioName_ = scenario.name;
            scenarioNote_ = scenario.note;
            Refresh();
        }
    }
    // Comes last because the Refresh above clears the status line.
    buttons_->SetStatus(status);
    return written;
}

void AnalysisWindow::AskAndOpenScenario() {
    // The dialog starts in the folder of the scenario last opened or saved, or in the home folder
    // when there is none.
    const QString folder =
        scenarioPath_.isEmpty() ? QDir::homePath() : QFileInfo(scenarioPath_).absolutePath();
    const QString path = AskWhichScenario(this, folder);
    if (!path.isEmpty()) OpenScenario(path);
}

void AnalysisWindow::AskAndSaveScenario() {
    // The dialog works on copies, so leaving it with false keeps the window's own name and note.
    QString name = Text(scenarioName_);
    QString note = Text(scenarioNote_);
    if (!AskScenarioDetails(this, &name, &note)) return;
    // Offered where the scenario came from, else in the home folder under
    // its name.
    QString suggested = scenarioPath_;
    if (suggested.isEmpty()) {
        // A blank name falls back to the default; " a/b " is trimmed here and ends up as "a-b"
        // plus the extension.
        QString file =
            name.trimmed().isEmpty() ? Text(words::kScenarioDefaultName) : name.trimmed();
        // A name is no path: its slashes would send the file elsewhere.
        file.replace(QLatin1Char('/'), QLatin1Char('-'))
            .replace(QLatin1Char('\\'), QLatin1Char('-'));
        suggested = QDir::home().filePath(file + Text(analysis::kScenarioExtension));
    }
    const QString path = AskWhereToSaveScenario(this, suggested);
    if (!path.isEmpty()) SaveScenario(path, name, note);
}
