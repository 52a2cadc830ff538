// Two scenarios side by side in the analysis window, on Qt's offscreen
// platform: the grid pinned as А, edited on as Б; what the section, the
// copy and the PDF say; the CSV files written.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/csv.h"
#include "window/analysis_files.h"
#include "window/analysis_window.h"
#include "window/button_row.h"
#include "window/compare_panel.h"
#include "window_fixture.h"

namespace {

// Finishing handles only 40 of kitchens B: the best plan drops to 32  24.
const Entries kFinishing40 = {"61", "85", "32", "0", "60", "40", "0", "37"};
// The sixth entry ends in the letter O, not the digit zero, so it looks like 60 but cannot be read
// as a number. The seven others match the grid above, which leaves one cell to blame.
const Entries kBadFinishingB = {"61", "85", "32", "0", "60", "6O", "0", "37"};

// Returns the text of one page, with each run of whitespace squeezed to a single space, so line
// wraps and column gaps don't matter to the caller. Expected strings must therefore be written
// with single spaces: "32 24" here, where the window shows two.
QString PdfText(const QString& path, int page) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    // An empty string stands for every failure: the tool not starting, running over a minute, or
    // exiting with an error, as it does when asked for a page past the end.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test slot, so every scenario starts from a
// newly opened main window and nothing pinned in one test reaches the next.
class CompareWindowTest : public QObject, private MainWindowFixture {
    Q_OBJECT

  private slots:
    void init() { OpenMainWindow(); }
    void cleanup() {
        // A message box that no test asked for fails the test here, even when its own checks
        // passed.
        const QList<SeenBox> seen = watch_->Take();
        QVERIFY2(seen.isEmpty(), qPrintable("unexpected boxes: " + DescribeBoxes(seen)));
        CloseMainWindow();
    }

    void pinnedGridBesideTheEditedOne();
    void aBadEntryInTheEditedGrid();
    void pdfGetsAPageForTheComparison();
    void csvFilesWritten();
    void scenarioFilePinnedAsA();

  private:
    // Returns null when no analysis window came up. Activation is waited for but its outcome is
    // dropped, so a slow platform does not fail a test at this point.
    AnalysisWindow* OpenAnalysis() {
        form_->ShowAnalysis();
        AnalysisWindow* window = form_->Analysis();
        if (window != nullptr) (void)QTest::qWaitForWindowActive(window);
        return window;
    }
};

void CompareWindowTest::pinnedGridBesideTheEditedOne() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    CompareSection* compare = analysis->Comparing();
    QVERIFY(!compare->Panel()->isVisible());
    QVERIFY(!analysis->ReportText().contains(QStringLiteral("Сравнение сценариев")));
    // The button's menu: this grid, or a scenario file.
    const QList<QAction*> actions = compare->Buttons()[0]->menu()->actions();
    // The size check also guards the indexing on the next line.
    QCOMPARE(actions.size(), 2);
    actions[0]->trigger();
    QVERIFY(compare->Panel()->isVisible());
    // Right after pinning, А and the live grid hold the same entries, so both must have the same
    // best plan.
    QVERIFY(compare->Sentences()->text().startsWith(
        QStringLiteral("В обоих сценариях лучший план один и тот же: 32  28")));

    // Editing the grid changes Б only.
    SetEntries(kFinishing40);
    // The second number of the plan falls from 28 to 24; at a price of 12,5 those 4 make the 50 in
    // the sentence.
    QVERIFY2(compare->Sentences()->text().startsWith(QStringLiteral(
                 "В сценарии Б лучший план 32  24, на 50 меньше: «Отделка» ограничивает раньше.")),
             qPrintable(compare->Sentences()->text()));
    QTableWidget* table = compare->Table();
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Сценарий А"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Сценарий Б"));
    // The row is looked up by its label, so rows can be added or moved in the table without
    // breaking this test.
    const QList<QTableWidgetItem*> best =
        table->findItems(QStringLiteral("Лучший целый план"), Qt::MatchExactly);
    QCOMPARE(best.size(), 1);
    QCOMPARE(table->item(best[0]->row(), 1)->text(), QStringLiteral("32  28"));
    QCOMPARE(table->item(best[0]->row(), 2)->text(), QStringLiteral("32  24"));
    // Б's cell is expected in bold in this row, where its 32  24 differs from А's 32  28.
    QVERIFY(table->item(best[0]->row(), 2)->font().bold());
    QVERIFY(compare->Chart()->isVisible());
    // With KITCHENPLAN_COMPARE_SCREENSHOTS=DIR set, the window as the user
    // now sees it, in its place on the screen it was given.
    if (const QString dir = qEnvironmentVariable("KITCHENPLAN_COMPARE_SCREENSHOTS");
        !dir.isEmpty()) {
        analysis->PlaceBeside(*form_);
        // Runs the event loop for a moment so that the new geometry is laid out and painted before
        // the picture is taken.
        QTest::qWait(200);
        analysis->grab().save(QDir(dir).filePath(QStringLiteral("compare.png")));
        // The grab shows just what is scrolled into view, so the chart has to be brought there
        // first.
        analysis->Scroll()->ensureWidgetVisible(compare->Chart());
        QTest::qWait(100);
        analysis->grab().save(QDir(dir).filePath(QStringLiteral("compare-chart.png")));
    }

    // The copy holds the window's own text, then the comparison.
    const QString text = analysis->ReportText();
    QVERIFY(text.startsWith(QStringLiteral("Разбор расчёта\n")));
    const qsizetype at = text.indexOf(QStringLiteral("\nСравнение сценариев\n"));
    // Strictly above zero: -1 would mean no heading, and the window's own text has to come before
    // it.
    QVERIFY(at > 0);
    // The tabs separate the label, А and Б. A missing row gives -1, which also fails, since the
    // heading's position is positive.
    QVERIFY(text.indexOf(QStringLiteral("\nЛучший целый план\t32  28\t32  24\n")) > at);

    // Ended, the window is as before.
    QMetaObject::invokeMethod(compare, &CompareSection::End);
    QVERIFY(!compare->Panel()->isVisible());
    QVERIFY(!analysis->ReportText().contains(QStringLiteral("Сравнение сценариев")));
    analysis->close();
}

void CompareWindowTest::aBadEntryInTheEditedGrid() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    CompareSection* compare = analysis->Comparing();
    // Pinning takes the grid as it stands, so it must come before the edit; the other way round, А
    // would hold the bad entry.
    compare->Pin();
    SetEntries(kBadFinishingB);
    QVERIFY(compare->Sentences()->text().startsWith(QStringLiteral(
        "В сценарии Б неверные данные («Отделка», Кухни В): лучшие планы не сравнить.")));
    // А's region stays on the chart.
    QVERIFY(compare->Chart()->isVisible());
    // Б recovers as soon as its entry is valid again, with no second Pin(): А was kept all along.
    SetEntries(kWorkedExample);
    QVERIFY(compare->Sentences()->text().startsWith(QStringLiteral("В обоих сценариях")));
    analysis->close();
}

void CompareWindowTest::pdfGetsAPageForTheComparison() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    QTemporaryDir dir;
    const QString single = dir.filePath(QStringLiteral("one.pdf"));
    QVERIFY(analysis->Save(SavedFile::kPdf, single));
    // With nothing pinned there is no second page, and PdfText gives an empty string for it. The
    // page checks further down, which need real text, show that the tool itself works.
    QCOMPARE(PdfText(single, 2), QString());

    analysis->Comparing()->Pin();
    SetEntries(kFinishing40);
    const QString both = dir.filePath(QStringLiteral("two.pdf"));
    QVERIFY(analysis->Save(SavedFile::kPdf, both));
    // The analysis as ever on the first page, the comparison on the second.
    QVERIFY(PdfText(both, 1).contains(QStringLiteral("Разбор расчёта")));
    const QString second = PdfText(both, 2);
    // These are matched after whitespace is squeezed, so a table row reads as its label, then А's
    // plan, then Б's.
    for (const QString& expected :
         {QStringLiteral("Сравнение сценариев"),
          QStringLiteral("В сценарии Б лучший план 32 24, на 50 меньше: «Отделка» ограничивает "
                         "раньше."),
          QStringLiteral("Лучший целый план 32 28 32 24"),
          QStringLiteral("Сценарий Б: допустимые планы; Б: 32 24")})
        QVERIFY2(second.contains(expected),
                 qPrintable(expected + QStringLiteral("\nin: ") + second));
    analysis->close();
}

void CompareWindowTest::csvFilesWritten() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    CompareSection* compare = analysis->Comparing();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("отделы.csv"));
    QVERIFY(compare->SaveCsv(CsvFile::kDepartments, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The expected bytes come from the same view the window shows, so this checks that the file
    // holds exactly that output, not what the format should be.
    const std::string expected =
        analysis::DepartmentsCsv(analysis->View().departments, analysis->View().settings.format);
    QCOMPARE(data, QByteArray(expected.data(), static_cast<qsizetype>(expected.size())));
    QVERIFY(compare->SaveCsv(CsvFile::kCurve, dir.filePath(QStringLiteral("кривая.csv"))));
    // After a bad entry there is nothing to write, and the old file stays.
    SetEntries(kBadFinishingB);
    // The refusal has to come before the file is touched: the path is the one written above, and
    // its bytes are compared with the first reading.
    QVERIFY(!compare->SaveCsv(CsvFile::kDepartments, path));
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), data);
    analysis->close();
}

// The roles are filled in the opposite order here: the grid already holds Б's entries, and А
// arrives from a file.
void CompareWindowTest::scenarioFilePinnedAsA() {
    SetEntries(kFinishing40);
    AnalysisWindow* analysis = OpenAnalysis();
    CompareSection* compare = analysis->Comparing();
    QTemporaryDir dir;
    // Writes a file into the temporary directory and returns its full path. The QFile is closed
    // when the lambda returns, so the content is on disk before PinFile reads it.
    const auto write = [&dir](const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    };
    // A file that is not a scenario is refused by name, and nothing changes.
    const QString bad = write(QStringLiteral("плохой.kitchenplan"), "{\"kitchenplan\": 1}");
    // The text is valid JSON with the expected marker, but has no cells or prices.
    QVERIFY(!compare->PinFile(bad));
    QVERIFY(!compare->Comparing());
    QVERIFY(!compare->Panel()->isVisible());
    QVERIFY2(analysis->Buttons()->Status()->text().contains(QStringLiteral("«плохой.kitchenplan»")),
             qPrintable(analysis->Buttons()->Status()->text()));
    // A path with no file behind it is refused in the same way, and no comparison starts.
    QVERIFY(!compare->PinFile(dir.filePath(QStringLiteral("нет.kitchenplan"))));
    QVERIFY(!compare->Comparing());

    // The worked example at its own prices, named "Март".
    const QString good =
        write(QStringLiteral("март.kitchenplan"),
              QStringLiteral("{\"kitchenplan\": 1, \"name\": \"Март\", \"cells\": [\"61\", \"85\", "
                             "\"32\", \"0\", \"60\", \"51\", \"0\", \"37\"], \"prices\": {\"a\": "
                             "\"15\", \"b\": \"12,5\"}}")
                  .toUtf8());
    QVERIFY(compare->PinFile(good));
    QVERIFY(compare->Panel()->isVisible());
    // The name stored in the file is added to the heading of А's column.
    QCOMPARE(compare->Table()->horizontalHeaderItem(1)->text(),
             QStringLiteral("Сценарий А — Март"));
    // The same sentence as when А was pinned from the grid: 51 in the file against 40 in the grid
    // is again the one entry that differs.
    QVERIFY2(compare->Sentences()->text().startsWith(QStringLiteral(
                 "В сценарии Б лучший план 32  24, на 50 меньше: «Отделка» ограничивает раньше.")),
             qPrintable(compare->Sentences()->text()));
    // The grid itself was not touched.
    QCOMPARE(Grid()->Cells(2, 2), QStringLiteral("40"));
    analysis->close();
}

int main(int argc, char** argv) {
    return RunWindowSuite<CompareWindowTest>(argc, argv);
}
#include "compare_window_test.moc"
