// The scenario file in the window, on Qt's offscreen platform: opening fills
// the grid and the settings as if typed and opens no box; a refused file
// changes nothing; saving keeps every text; a save cut short leaves the old
// file whole.

#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "analysis/scenario.h"
#include "analysis/wording.h"
#include "window/analysis_window.h"
#include "window/button_row.h"
#include "window/chart_page.h"
#include "window/curve_panel.h"
#include "window/departments_panel.h"
#include "window/price_panel.h"
#include "window/scenario_files.h"
#include "window/summary_panel.h"
#include "window/text.h"
#include "window_fixture.h"

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void Write(const QString& path, const QByteArray& data) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// A scenario unlike the window's start in every part: bad entries, a tab, a
// line break and Cyrillic in cells, other prices, E and a range of the curve
// that leaves out the entry's value.
const QByteArray kMarch = R"({"kitchenplan": 1, "name": "Март", "note": "пресс в ремонте",
  "cells": ["61", "85", "32", "0", "60", "51", "0", "37"],
  "prices": {"a": "18", "b": "11,40"}, "expand": 25,
  "curve": {"product": "b", "department": 3, "from": 5, "to": 9}})";

}  // namespace

class ScenarioWindowTest : public QObject, private MainWindowFixture {
    Q_OBJECT

  private slots:
    void init() { OpenMainWindow(); }
    void cleanup();

    void openingFillsTheGridAndTheSettingsAsIfTyped();
    void refusedFileChangesNothing();
    void savedFileKeepsEveryTextAndOpensAgain();
    void badPriceFieldSavesThePriceShown();
    void interruptedSaveLeavesTheOldFileWhole();
    void saveProcessKilledBeforeTheRenameLeavesTheOldFileWhole();
    void failedSaveSaysWhy();

  private:
    AnalysisWindow* Analysis() {
        form_->ShowAnalysis();
        return form_->Analysis();
    }
    QString Status() { return Analysis()->Buttons()->Status()->text(); }
};

void ScenarioWindowTest::cleanup() {
    // Opening and saving never open a box.
    const QList<SeenBox> seen = watch_->Take();
    QVERIFY2(seen.isEmpty(), qPrintable("unexpected boxes: " + DescribeBoxes(seen)));
    CloseMainWindow();
}

void ScenarioWindowTest::openingFillsTheGridAndTheSettingsAsIfTyped() {
    // Before: other entries, the curve over another one, already shown.
    SetEntries({"7", "1", "1", "1", "1", "1", "1", "1"});
    (void)Analysis();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("март.kitchenplan"));
    Write(path, kMarch);
    QVERIFY(form_->OpenScenarioFile(path));
    AnalysisWindow* analysis = form_->Analysis();
    QVERIFY(analysis != nullptr && analysis->isVisible());
    const QList<QStringList> cells = AllCells();
    QCOMPARE(cells[1], (QStringList{QStringLiteral("Штамповка"), "61", "60"}));
    QCOMPARE(cells[4], (QStringList{QStringLiteral("Сборка B"), "0", "37"}));
    PricePanel* prices = analysis->Summary()->Prices();
    QCOMPARE(prices->Field(exact::Product::kA)->text(), QStringLiteral("18"));
    QCOMPARE(prices->Field(exact::Product::kB)->text(), QStringLiteral("11,40"));
    const analysis::View& view = analysis->View();
    QCOMPARE(view.settings.prices, (exact::Prices{1800, 1140}));
    QCOMPARE(view.settings.expandPercent, 25);
    QCOMPARE(analysis->Page()->Departments()->PercentField()->text(), QStringLiteral("25"));
    // The range kept stands although the entry (0) lies outside it.
    const analysis::CurveChoice curve = analysis->Page()->Curve()->Choice();
    QCOMPARE(curve.product, exact::Product::kB);
    QCOMPARE(curve.department, exact::Department::kAssemblyA);
    QCOMPARE(curve.from, std::optional<std::int32_t>(5));
    QCOMPARE(curve.to, std::optional<std::int32_t>(9));
    QCOMPARE(view.curve.request.from, 5);
    // The name titles the report; the note follows its headline.
    QCOMPARE(view.report.title, std::string("Март"));
    QCOMPARE(analysis->windowTitle(), QStringLiteral("Март"));
    QVERIFY(analysis->ReportText().startsWith(QStringLiteral("Март\n") +
                                              Text(view.report.headline) +
                                              QStringLiteral("\nпресс в ремонте\n")));
    QVERIFY(Status().contains(QStringLiteral("Открыт сценарий: ")));
    // Nothing ran: the main window's button was not pressed, no box opened
    // (cleanup checks), and the grid reads as typed.
    QCOMPARE(Grid()->Cells(1, 1), QStringLiteral("61"));
}

void ScenarioWindowTest::refusedFileChangesNothing() {
    SetEntries({"1", "2", "3", "x", "5", "6", "7", "8"});
    AnalysisWindow* analysis = Analysis();
    analysis->Summary()->Prices()->Field(exact::Product::kA)->setText(QStringLiteral("20"));
    const QList<QStringList> before = AllCells();
    const std::string reportBefore = analysis->View().report.title;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.kitchenplan"));
    Write(path, R"({"kitchenplan": 1, "cells": ["1", "2"], "prices": {"a": "7"}})");
    QVERIFY(!form_->OpenScenarioFile(path));
    QCOMPARE(AllCells(), before);
    QCOMPARE(analysis->Summary()->Prices()->Field(exact::Product::kA)->text(),
             QStringLiteral("20"));
    QCOMPARE(analysis->View().report.title, reportBefore);
    QCOMPARE(Status(), QStringLiteral("Файл «%1» не открыт: в «cells» 2 ячеек, а должно быть "
                                      "восемь.")
                           .arg(QDir::toNativeSeparators(path)));
    // A file that is not there is named with the system's reason.
    QVERIFY(!analysis->OpenScenario(dir.filePath(QStringLiteral("none.kitchenplan"))));
    QVERIFY(Status().contains(QStringLiteral("none.kitchenplan» не открыт: ")));
    QCOMPARE(AllCells(), before);
}

void ScenarioWindowTest::savedFileKeepsEveryTextAndOpensAgain() {
    const Entries awkward = {
        QStringLiteral(" 61"),   QStringLiteral("85 "),           QString(),
        QStringLiteral("a\tb"),  QStringLiteral("две\nстроки"),   QStringLiteral("Кухни В"),
        QStringLiteral("\"q\""), QString(10000, QLatin1Char('7'))};
    SetEntries(awkward);
    AnalysisWindow* analysis = Analysis();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.kitchenplan"));
    QVERIFY(analysis->SaveScenario(path, QStringLiteral("Апрель"), QStringLiteral("заметка")));
    QCOMPARE(Status(), QStringLiteral("Сохранено: ") + QDir::toNativeSeparators(path));
    // The file is the canonical one of what the window holds.
    QCOMPARE(Contents(path),
             QByteArray::fromStdString(analysis::WriteScenario(analysis->CurrentScenario())));
    QCOMPARE(analysis->View().report.title, std::string("Апрель"));

    SetEntries({"0", "0", "0", "0", "0", "0", "0", "0"});
    QVERIFY(analysis->OpenScenario(path));
    for (std::size_t i = 0; i < kDataCells.size(); ++i)
        QCOMPARE(Grid()->Cells(kDataCells[i][0], kDataCells[i][1]), awkward[i]);
}

void ScenarioWindowTest::badPriceFieldSavesThePriceShown() {
    AnalysisWindow* analysis = Analysis();
    QLineEdit* field = analysis->Summary()->Prices()->Field(exact::Product::kB);
    field->setText(QStringLiteral("20"));
    field->setText(QStringLiteral("20,123"));  // refused: the view stays at 20
    const analysis::Scenario scenario = analysis->CurrentScenario();
    QCOMPARE(scenario.priceA, std::string("15"));
    QCOMPARE(QString::fromStdString(scenario.priceB), QStringLiteral("20"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.kitchenplan"));
    QVERIFY(analysis->SaveScenario(path, {}, {}));
    QVERIFY(analysis::ReadScenario(Contents(path).toStdString(), "p").scenario.has_value());
}

void ScenarioWindowTest::interruptedSaveLeavesTheOldFileWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.kitchenplan"));
    Write(path, kMarch);
    QString status;
    bool interrupted = false;
    try {
        WriteScenarioFile(path, std::string(100000, 'x'), &status,
                          [] { throw std::runtime_error("cut short"); });
    } catch (const std::runtime_error&) {
        interrupted = true;
    }
    QVERIFY(interrupted);
    QCOMPARE(Contents(path), kMarch);
    // The temporary file went with the save.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("old.kitchenplan")});
}

void ScenarioWindowTest::saveProcessKilledBeforeTheRenameLeavesTheOldFileWhole() {
    // A crash or a power cut between writing and renaming: the process ends
    // there, and nothing but the old file is under its name.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.kitchenplan"));
    Write(path, kMarch);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        QString status;
        WriteScenarioFile(path, std::string(100000, 'x'), &status, [] { _exit(0); });
        _exit(1);
    }
    int result = 0;
    QCOMPARE(waitpid(child, &result, 0), child);
    QVERIFY(WIFEXITED(result) && WEXITSTATUS(result) == 0);
    QCOMPARE(Contents(path), kMarch);
    // And the next save replaces it whole.
    QString status;
    QVERIFY(WriteScenarioFile(path, "{}", &status));
    QCOMPARE(Contents(path), QByteArray("{}"));
}

void ScenarioWindowTest::failedSaveSaysWhy() {
    AnalysisWindow* analysis = Analysis();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/s.kitchenplan"));
    QVERIFY(!analysis->SaveScenario(path, QStringLiteral("n"), {}));
    QCOMPARE(Status(),
             Text(analysis::words::CannotOpenFile(QDir::toNativeSeparators(path).toStdString())));
    // The name of a scenario not saved does not title the report.
    QCOMPARE(analysis->View().report.title, std::string(analysis::words::kTitle));
}

int main(int argc, char** argv) {
    return RunWindowSuite<ScenarioWindowTest>(argc, argv);
}

#include "scenario_window_test.moc"
