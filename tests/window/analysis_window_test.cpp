// The analysis window on Qt's offscreen platform: how it is opened, how it
// follows the grid, where its chart puts the best plan, what it saves, and
// that the main window and its boxes are left as they were.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QWindow>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <vector>

#include "analysis/palette.h"
#include "platform/runtime/float_format.h"
#include "window/analysis_window.h"
#include "window/button_row.h"
#include "window/candidates_table.h"
#include "window/chart_layout.h"
#include "window/chart_page.h"
#include "window/palette.h"
#include "window/plan_chart.h"
#include "window/summary_panel.h"
#include "window/table_fit.h"
#include "window/text.h"
#include "window/window_placement.h"
#include "window_fixture.h"

namespace {

QList<AnalysisWindow*> AnalysisWindows() {
    QList<AnalysisWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<AnalysisWindow*>(widget)) found.append(window);
    return found;
}

// Where the chart, painted into `bounds`, puts the world point (x, y): the
// transform the chart paints with.
QPoint PixelOf(const PlanChart& chart, const QRectF& bounds, double x, double y) {
    return chart.Transform(bounds).ToPixel({x, y}).toPoint();
}

const QColor kStar = ToQColor(analysis::palette::kBest);

bool Near(QColor seen, QColor expected) {
    return std::abs(seen.red() - expected.red()) <= 8 &&
           std::abs(seen.green() - expected.green()) <= 8 &&
           std::abs(seen.blue() - expected.blue()) <= 8;
}

// Whether any pixel within `radius` of `at` has the colour.
bool ColourAround(const QImage& image, QPoint at, QColor colour, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.rect().contains(at + QPoint(dx, dy)) &&
                Near(image.pixelColor(at + QPoint(dx, dy)), colour))
                return true;
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Entries)

class AnalysisWindowTest : public QObject, private MainWindowFixture {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void openedFromTheContextMenu_data();
    void openedFromTheContextMenu();
    void openedByShortcut_data();
    void openedByShortcut();
    void followsTypingKeyByKey();
    void escapeInTheEditorRestoresTheCell();
    void badEntryReplacesTheChartUntilFixed();
    void longPasteQuotedShortened();
    void bestPlanMarkerWhereTheGeometryPutsIt_data();
    void bestPlanMarkerWhereTheGeometryPutsIt();
    void savesPngAndSvg();
    void saveFailureShownInTheWindow();
    void copiesTheReport();
    void escapeInAListClosesOnlyTheList();
    void candidatesTableSpeaksEachCell();
    void legendEndsClearOfTheEdge_data();
    void legendEndsClearOfTheEdge();
    void noSidewaysScrollingWhenNarrow_data();
    void noSidewaysScrollingWhenNarrow();
    void numbersFollowTheResultBoxSeparator();
    void mainWindowBoxesUnchanged();
    void tabReachesEveryControlInReadingOrder_data();
    void tabReachesEveryControlInReadingOrder();
    void placedBesideTheMainWindow_data();
    void placedBesideTheMainWindow();
    void reopenedBesideTheMainWindowWhereItIsNow();
    void priceFieldsStayWhenTheHeadlineWraps();
    void statusClearedWhenWhatItSpokeOfChanges();
    void bestPlanTipWinsAtTheStar_data();
    void bestPlanTipWinsAtTheStar();
    void departmentsRowsAllInSight();

  private:
    // Opens the analysis window and waits until it is active, as it is
    // after the shortcut or the menu.
    AnalysisWindow* OpenAnalysis();
    // Makes the main window active again, as a click on it would.
    void BackToMainWindow();
    QString SummaryText() const;
};

void AnalysisWindowTest::init() {
    OpenMainWindow();
}

void AnalysisWindowTest::cleanup() {
    // The analysis never opens a box; any box a test expected it has taken.
    const QList<SeenBox> seen = watch_->Take();
    QVERIFY2(seen.isEmpty(), qPrintable("unexpected boxes: " + DescribeBoxes(seen)));
    CloseMainWindow();
    QCOMPARE(AnalysisWindows().size(), 0);
}

AnalysisWindow* AnalysisWindowTest::OpenAnalysis() {
    form_->ShowAnalysis();
    AnalysisWindow* window = form_->Analysis();
    if (window != nullptr) (void)QTest::qWaitForWindowActive(window);
    return window;
}

void AnalysisWindowTest::BackToMainWindow() {
    form_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
}

QString AnalysisWindowTest::SummaryText() const {
    // The summary is rich text; what a reader sees is its plain text.
    QTextDocument document;
    document.setHtml(form_->Analysis()->Summary()->Summary()->text());
    return document.toPlainText();
}

void AnalysisWindowTest::openedFromTheContextMenu_data() {
    QTest::addColumn<bool>("onGrid");
    QTest::newRow("right_click_on_a_cell") << true;
    QTest::newRow("right_click_on_the_form") << false;
}

void AnalysisWindowTest::openedFromTheContextMenu() {
    QFETCH(bool, onGrid);
    QStringList items;
    bool clicked = false;
    // The menu runs its own loop; look at it and pick the item from inside.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions())
            items.append(action->text() + QLatin1Char('\t') +
                         action->shortcut().toString(QKeySequence::NativeText));
        QAction* item = menu->actions().value(0);
        if (item == nullptr) {
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        clicked = true;
    });
    QWidget* target = onGrid ? Grid()->viewport() : form_.get();
    const QPoint at = onGrid ? Grid()->visualRect(Index(2, 3)).center() : QPoint(40, 200);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);

    QCOMPARE(items, (QStringList{QStringLiteral("Разбор расчёта…\tF9"),
                                 QStringLiteral("Открыть сценарий…\t"),
                                 QStringLiteral("Сохранить сценарий…\t")}));
    QVERIFY(clicked);
    QVERIFY(form_->Analysis() != nullptr);
    QVERIFY(form_->Analysis()->isVisible());
    QCOMPARE(form_->Analysis()->windowTitle(), QStringLiteral("Разбор расчёта"));
    // Not modal: the main window still takes input.
    QCOMPARE(form_->Analysis()->windowModality(), Qt::NonModal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void AnalysisWindowTest::openedByShortcut_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("grid_has_focus") << "grid";
    QTest::newRow("cell_being_edited") << "editor";
    QTest::newRow("button_has_focus") << "button";
}

void AnalysisWindowTest::openedByShortcut() {
    QFETCH(QString, focus);
    if (focus == QStringLiteral("button")) {
        form_->Button1->setFocus();
    } else {
        ClickCell(1, 2);
        if (focus == QStringLiteral("editor")) Type(QStringLiteral("12"));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    AnalysisWindow* first = form_->Analysis();
    QVERIFY(first != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    if (focus == QStringLiteral("editor")) {
        // The key did not reach the cell, whose text is still being typed.
        QCOMPARE(Grid()->Cells(1, 2), QStringLiteral("12"));
    }

    // Again, from the main window: the same window, and only one.
    first->close();
    BackToMainWindow();
    QTest::keyClick(form_.get(), Qt::Key_F9);
    QCOMPARE(form_->Analysis(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(AnalysisWindows().size(), 1);
}

void AnalysisWindowTest::followsTypingKeyByKey() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    // A cell written by the program (a paste, say) counts as much as one typed.
    Grid()->SetCells(2, 1, QStringLiteral("7"));
    QVERIFY2(
        SummaryText().contains(QStringLiteral("\nМощности (Кухни А / Кухни В): Штамповка 0 / 7,")),
        qPrintable(SummaryText()));
    BackToMainWindow();
    // All but the last entry typed and committed; the last, key by key, never.
    Entries firstSeven = kWorkedExample;
    firstSeven[7] = QString();  // its cell is only clicked
    TypeEntries(firstSeven);
    Type(QStringLiteral("3"));
    QVERIFY2(SummaryText().contains(QStringLiteral("Сборка B 0 / 3\n")), qPrintable(SummaryText()));
    QVERIFY(!SummaryText().contains(QStringLiteral("Ответ программы: 32  28")));
    Type(QStringLiteral("7"));
    QVERIFY2(SummaryText().contains(QStringLiteral("Ответ программы: 32  28, стоимость 830")),
             qPrintable(SummaryText()));
    QVERIFY(SummaryText().contains(QStringLiteral("Ответ программы и есть лучший целый план.")));
    const QModelIndex verdict = analysis->Page()->Table()->model()->index(1, 4);
    QCOMPARE(verdict.data().toString(), QStringLiteral("допустим — ответ программы"));
    QVERIFY(verdict.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(analysis->Page()->ShowsChart());
    // The typing stayed in the grid.
    QCOMPARE(QApplication::focusWidget()->parentWidget(), Grid()->viewport());
}

void AnalysisWindowTest::escapeInTheEditorRestoresTheCell() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    BackToMainWindow();
    ClickCell(2, 4);
    Type(QStringLiteral("0"));  // assembly B idle: the run ends in an error
    QVERIFY(SummaryText().contains(QStringLiteral("сообщение об ошибке")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(Grid()->Cells(2, 4), QStringLiteral("37"));
    QVERIFY2(SummaryText().contains(QStringLiteral("Ответ программы: 32  28")),
             qPrintable(SummaryText()));
    QVERIFY(analysis->Page()->ShowsChart());
}

void AnalysisWindowTest::badEntryReplacesTheChartUntilFixed() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    BackToMainWindow();
    const QList<QStringList> before = AllCells();
    ClickCell(1, 3);
    Type(QStringLiteral("3.2"));
    QVERIFY(!analysis->Page()->ShowsChart());
    QVERIFY(analysis->Page()->BadEntry()->isVisible());
    QCOMPARE(analysis->Page()->BadEntry()->text(),
             QStringLiteral("Введены не корректные\nначальные данные."));
    QVERIFY(SummaryText().contains(QStringLiteral("«Сборка А», Кухни А")));
    QVERIFY(SummaryText().contains(QStringLiteral("«3.2»")));
    QVERIFY(!analysis->Page()->Chart()->Model());

    // The next valid entry brings the chart back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QVERIFY(analysis->Page()->ShowsChart());
    QVERIFY(analysis->Page()->Chart()->isVisible());
    QVERIFY(analysis->Page()->Chart()->Model());
    QVERIFY(SummaryText().contains(QStringLiteral("Сборка А 3 / 0,")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The analysis wrote no cell.
    QCOMPARE(AllCells(), before);
}

void AnalysisWindowTest::longPasteQuotedShortened() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    BackToMainWindow();
    ClickCell(1, 1);
    const QString pasted(5'000'000, QLatin1Char('1'));
    Grid()->PasteText(pasted);
    // The cell holds it whole; the window quotes its ends and its length.
    QCOMPARE(Grid()->Cells(1, 1).size(), pasted.size());
    const QString quoted = QStringLiteral("«1111111111…1111111111 (5\u00A0000\u00A0000 знаков)»");
    // A rich text's plain form turns the no-break spaces into spaces.
    QVERIFY2(SummaryText().contains(QString(quoted).replace(QChar(0xA0), QLatin1Char(' '))),
             qPrintable(SummaryText()));
    QVERIFY(SummaryText().size() < 300);
    QVERIFY(analysis->ReportText().contains(quoted));
    QVERIFY(analysis->ReportText().size() < 300);
    QVERIFY(!analysis->Page()->ShowsChart());
}

void AnalysisWindowTest::bestPlanMarkerWhereTheGeometryPutsIt_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<int>("unitsA");
    QTest::addColumn<int>("unitsB");
    QTest::newRow("worked_example_32_28") << kWorkedExample << 32 << 28;
    QTest::newRow("answer_0_0_best_0_46")
        << Entries{"59", "107", "85", "14", "101", "115", "51", "46"} << 0 << 46;
    QTest::newRow("answer_19_19_best_20_19")
        << Entries{"76", "25", "93", "86", "0", "95", "25", "88"} << 20 << 19;
    QTest::newRow("run_ended_best_22_10")
        << Entries{"22", "0", "0", "0", "0", "10", "0", "0"} << 22 << 10;
}

void AnalysisWindowTest::bestPlanMarkerWhereTheGeometryPutsIt() {
    QFETCH(Entries, entries);
    QFETCH(int, unitsA);
    QFETCH(int, unitsB);
    SetEntries(entries);
    AnalysisWindow* analysis = OpenAnalysis();
    const PlanChart& chart = *analysis->Page()->Chart();
    QVERIFY(chart.Model());

    for (const QSize size : {QSize(900, 600), QSize(520, 330)}) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        chart.Render(painter, QRectF(QPointF(0, 0), size));
        painter.end();
        const QRectF bounds(QPointF(0, 0), size);
        const QPoint best = PixelOf(chart, bounds, unitsA, unitsB);
        // Within two pixels of its centre: the fractional optimum's outline,
        // drawn over it, may cross the centre itself.
        QVERIFY2(ColourAround(image, best, kStar, 2),
                 qPrintable(QStringLiteral("%1 at %2,%3 in %4x%5")
                                .arg(image.pixelColor(best).name())
                                .arg(best.x())
                                .arg(best.y())
                                .arg(size.width())
                                .arg(size.height())));
        // A little way off there is no star: the marker is in its place,
        // not a smear over the plot.
        for (const QPoint away :
             {best + QPoint(0, -20), best + QPoint(20, 0), best + QPoint(0, 20)})
            QVERIFY(!Near(image.pixelColor(away), kStar));
    }
}

void AnalysisWindowTest::savesPngAndSvg() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    const QString png = folder.filePath(QStringLiteral("разбор.png"));
    // The layout settles first: the chart's height follows its width.
    QCoreApplication::processEvents();
    const QSize shown = analysis->Page()->Chart()->size();
    QVERIFY(analysis->Save(SavedFile::kPng, png));
    QCOMPARE(analysis->Buttons()->Status()->text(), QStringLiteral("Сохранено: ") + png);
    QImage image(png);
    QVERIFY(!image.isNull());
    // At twice the chart's size on screen, and the star is on it.
    QCOMPARE(image.size(), shown * 2);
    bool star = false;
    for (int y = 0; y < image.height() && !star; y += 2)
        for (int x = 0; x < image.width() && !star; x += 2)
            star = Near(image.pixelColor(x, y), kStar);
    QVERIFY(star);

    const QString svg = folder.filePath(QStringLiteral("разбор.svg"));
    QVERIFY(analysis->Save(SavedFile::kSvg, svg));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QXmlStreamReader xml(data);
    QString root;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && root.isEmpty()) root = xml.name().toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(root, QStringLiteral("svg"));
    // Drawn texts (Qt writes a run of Latin letters among Cyrillic ones as
    // an element of its own, so "Сборка B" is not one string there), and
    // all four departments with their entries in the description. (At this
    // size the crowded lines of stamping and finishing have no place clear
    // of the marks and labels for their names; the legend names them.)
    const QString text = QString::fromUtf8(data);
    for (const char* drawn :
         {">ответ программы = лучший план<", ">Кухни А →<", ">↑ Кухни В<", ">лучший целый план<",
          ">Штамповка   61 / 60<", ">Сборка А   32 / 0<"})
        QVERIFY2(text.contains(QString::fromUtf8(drawn)), drawn);
    QVERIFY(text.contains(QStringLiteral("Сборка B 0 / 37")));
}

void AnalysisWindowTest::saveFailureShownInTheWindow() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("нет/такой/папки.png"));
    QVERIFY(!analysis->Save(SavedFile::kPng, path));
    QVERIFY(!QFile::exists(path));
    QVERIFY2(
        analysis->Buttons()->Status()->text().startsWith(QStringLiteral("Не удалось сохранить «")),
        qPrintable(analysis->Buttons()->Status()->text()));
    QVERIFY(!analysis->Save(SavedFile::kSvg, folder.filePath(QStringLiteral("нет/файла.svg"))));
    // No box: cleanup checks that.
}

void AnalysisWindowTest::copiesTheReport() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    analysis->CopyReport();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, analysis->ReportText());
    QVERIFY(copied.startsWith(QStringLiteral("Разбор расчёта\n")));
    QVERIFY(copied.contains(
        QStringLiteral("\n№\tОтделы\tУгол, как вычислен\tЦелый план\tПроверка\tСтоимость\n")));
    QVERIFY(copied.contains(QStringLiteral("\t32  28\tдопустим — ответ программы\t830\n")));
    // The stability and the departments' table come with it.
    QVERIFY(copied.contains(QStringLiteral("\nПлан 32  28 остаётся лучшим")));
    QVERIFY2(copied.contains(QStringLiteral("\nОтделы при ценах 15 и 12.5")), qPrintable(copied));
    QVERIFY(copied.contains(QStringLiteral("\nШтамповка\t99.13 %\t")));
}

void AnalysisWindowTest::escapeInAListClosesOnlyTheList() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    analysis->Page()->Tabs()->setCurrentIndex(1);
    auto* entry = Named<QComboBox>(analysis, QStringLiteral("Число таблицы для кривой"));
    QVERIFY(entry != nullptr);
    entry->setFocus();
    entry->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    // Through the window system, as a key typed comes, so that shortcuts
    // have their say.
    QWindow* popup = QApplication::activePopupWidget()->windowHandle();
    QVERIFY(popup != nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCoreApplication::processEvents();
    QVERIFY(analysis->isVisible());
    // With no list open, Escape closes the window, as it does a dialog.
    QTest::keyClick(analysis->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!analysis->isVisible());
}

void AnalysisWindowTest::candidatesTableSpeaksEachCell() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    const QAbstractItemModel* model = analysis->Page()->Table()->model();
    const auto cell = [model](int row, int column, int role) {
        return model->index(row, column).data(role);
    };
    // A screen reader hears each cell with its candidate and its column.
    QCOMPARE(cell(1, 0, Qt::AccessibleTextRole).toString(), QStringLiteral("№ 2"));
    QCOMPARE(cell(1, 1, Qt::AccessibleTextRole).toString(),
             QStringLiteral("№ 2, Отделы: Штамповка и Сборка А"));
    QCOMPARE(cell(1, 3, Qt::AccessibleTextRole).toString(),
             QStringLiteral("№ 2, Целый план: 32  28"));
    QCOMPARE(cell(1, 4, Qt::AccessibleTextRole).toString(),
             QStringLiteral("№ 2, Проверка: допустим — ответ программы"));
    QCOMPARE(model->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Стоимость"));
    // Only the chosen candidate is bold; every tooltip holds its whole cell.
    for (int row = 0; row < model->rowCount(); ++row) {
        QCOMPARE(cell(row, 0, Qt::FontRole).value<QFont>().bold(), row == 1);
        for (int column = 0; column < model->columnCount(); ++column)
            QCOMPARE(cell(row, column, Qt::ToolTipRole), cell(row, column, Qt::DisplayRole));
    }
    // Verdicts in their colours: the first candidate kept, the sixth
    // dropped for overloading a department.
    QCOMPARE(cell(0, 4, Qt::ForegroundRole).value<QColor>(),
             ToQColor(analysis::palette::kVerdictKept));
    QVERIFY2(cell(5, 4, Qt::DisplayRole).toString().startsWith(QStringLiteral("перегружает")),
             qPrintable(cell(5, 4, Qt::DisplayRole).toString()));
    QCOMPARE(cell(5, 4, Qt::ForegroundRole).value<QColor>(),
             ToQColor(analysis::palette::kVerdictDropped));
    QVERIFY(!cell(5, 3, Qt::ForegroundRole).isValid());
}

void AnalysisWindowTest::legendEndsClearOfTheEdge_data() {
    QTest::addColumn<Entries>("entries");
    QTest::newRow("worked_example") << kWorkedExample;
    // The departments' lines are the widest in the legend.
    QTest::newRow("longest_entries")
        << Entries{"2147483647", "2147483647", "2147483647", "2147483647",
                   "2147483647", "2147483647", "2147483647", "2147483647"};
    // The run ends at an idle department: "не работает" in the legend.
    QTest::newRow("idle_department") << Entries{"22", "0", "0", "0", "0", "10", "0", "0"};
}

void AnalysisWindowTest::legendEndsClearOfTheEdge() {
    // The legend is as wide as its widest line: a line left out of its
    // measure would run into the chart's edge and be cut there.
    QFETCH(Entries, entries);
    SetEntries(entries);
    AnalysisWindow* analysis = OpenAnalysis();
    const PlanChart& chart = *analysis->Page()->Chart();
    QVERIFY(chart.Model());
    const QColor background = ToQColor(analysis::palette::kBackground);
    // At the narrowest, the legend stands under the plot.
    const QSize narrowest =
        chart::SmallestSize(0, *chart.Model(), chart.font()).toSize() + QSize(1, 1);
    for (const QSize size : {QSize(760, 460), narrowest}) {
        QImage image(size, QImage::Format_ARGB32);
        QPainter painter(&image);
        chart.Render(painter, QRectF(QPointF(0, 0), size));
        painter.end();
        const chart::Layout layout = chart::ComputeLayout(
            QRectF(QPointF(0, 0), size), *chart.Model(), chart.font(), analysis::Format{"."});
        // Some ink in the legend, and none in the last pixels before the margin.
        bool inked = false;
        for (int y = static_cast<int>(layout.legend.top()); y < layout.legend.bottom(); ++y) {
            for (int x = static_cast<int>(layout.legend.left()); x < size.width(); ++x) {
                const bool ink = image.pixelColor(x, y) != background;
                inked = inked || ink;
                QVERIFY2(
                    !ink || x < layout.legend.right() - 4,
                    qPrintable(QStringLiteral("legend ink at %1,%2 of %3x%4, legend ends at %5")
                                   .arg(x)
                                   .arg(y)
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(layout.legend.right())));
            }
        }
        QVERIFY(inked);
        // Nor in the margin under it: at the chart's smallest size too, the
        // last line of the legend is not cut at the bottom.
        for (int y = size.height() - static_cast<int>(chart::kMargin) + 2; y < size.height(); ++y)
            for (int x = static_cast<int>(layout.legend.left()); x < size.width(); ++x)
                QVERIFY2(image.pixelColor(x, y) == background,
                         qPrintable(QStringLiteral("legend ink at %1,%2 of %3x%4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(size.width())
                                        .arg(size.height())));
    }
}

void AnalysisWindowTest::noSidewaysScrollingWhenNarrow_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QString>("priceA");
    QTest::addColumn<int>("tab");
    QTest::newRow("worked_example_chart") << kWorkedExample << "15" << 0;
    QTest::newRow("worked_example_curve") << kWorkedExample << "15" << 1;
    QTest::newRow("worked_example_capacity") << kWorkedExample << "15" << 2;
    // The longest refusal of a price, under its field.
    QTest::newRow("refused_price") << kWorkedExample << "12a" << 0;
    // The longest numbers in the table and the legend.
    QTest::newRow("longest_entries")
        << Entries{"2147483647", "2147483647", "2147483647", "2147483647",
                   "2147483647", "2147483647", "2147483647", "2147483647"}
        << "15" << 0;
    QTest::newRow("answer_0_0") << Entries{"59", "107", "85", "14", "101", "115", "51", "46"}
                                << "15" << 0;
}

void AnalysisWindowTest::noSidewaysScrollingWhenNarrow() {
    // As wide as the window gets right of the main window on a screen of
    // 1920 x 1080 at scale 2 (960 pixels across), a little less.
    constexpr int kWidth = 450;
    QFETCH(Entries, entries);
    QFETCH(QString, priceA);
    QFETCH(int, tab);
    SetEntries(entries);
    AnalysisWindow* analysis = OpenAnalysis();
    analysis->findChild<QTabWidget*>()->setCurrentIndex(tab);
    auto* field = Named<QLineEdit>(analysis, QStringLiteral("Цена Кухни А"));
    QVERIFY(field != nullptr);
    field->setText(priceA);
    analysis->resize(kWidth, 700);
    QCoreApplication::processEvents();
    const QScrollArea* scroll = analysis->Scroll();
    QVERIFY2(!scroll->horizontalScrollBar()->isVisible() &&
                 scroll->widget()->width() <= scroll->viewport()->width(),
             qPrintable(QStringLiteral("content %1 wide, %2 to show it in")
                            .arg(scroll->widget()->width())
                            .arg(scroll->viewport()->width())));
    // The tables show every text whole, wrapped at spaces only: no column
    // is narrower than its longest word, in a cell or in its heading; what
    // does not fit side by side is reached by the table's own scroll bar.
    QList<const QTableView*> tables = {analysis->Page()->Table()};
    if (tab == 2) tables.append(Named<QTableView>(analysis, QStringLiteral("Отделы")));
    for (const QTableView* table : tables) {
        QVERIFY(table != nullptr);
        if (!table->isVisible()) continue;
        auto* delegate = qobject_cast<WrappingDelegate*>(table->itemDelegate());
        QVERIFY(delegate != nullptr);
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.widget = table;
        option.font = table->font();
        int columns = 0;
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const int width = table->columnWidth(column);
            columns += width;
            const QString heading = table->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(table->horizontalHeader()->sectionSizeHint(column) <= width,
                     qPrintable(heading));
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const QModelIndex index = table->model()->index(row, column);
                QVERIFY2(delegate->LongestWord(option, index) <= width,
                         qPrintable(QStringLiteral("%1 in %2 px: %3")
                                        .arg(heading)
                                        .arg(width)
                                        .arg(index.data().toString())));
            }
        }
        if (columns > table->viewport()->width())
            QVERIFY(table->horizontalScrollBar()->isVisible());
    }
}

void AnalysisWindowTest::numbersFollowTheResultBoxSeparator() {
    std::string& separator = platform::CurrentFormatSettings().decimalSeparator;
    const std::string saved = separator;
    // Whole strings moved in: GCC 12 at -O3 warns falsely (-Wrestrict) about
    // assigning a literal here.
    separator = std::string(",");
    SetEntries({"76", "25", "93", "86", "0", "95", "25", "88"});
    AnalysisWindow* analysis = OpenAnalysis();
    const QString comma = analysis->Page()->Table()->model()->index(3, 5).data().toString();
    const QString summaryComma = SummaryText();
    separator = std::string(".");
    analysis->Refresh();
    const QString point = analysis->Page()->Table()->model()->index(3, 5).data().toString();
    separator = saved;
    QCOMPARE(comma, QStringLiteral("522,5"));
    QCOMPARE(point, QStringLiteral("522.5"));
    QVERIFY(summaryComma.contains(QStringLiteral("стоимость 537,5")));
}

void AnalysisWindowTest::mainWindowBoxesUnchanged() {
    SetEntries(kWorkedExample);
    OpenAnalysis();
    BackToMainWindow();
    const QList<QStringList> before = AllCells();
    const QRect frame = form_->geometry();

    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QList<SeenBox> seen = watch_->Take();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].className, QStringLiteral("QMessageBox"));
    QCOMPARE(seen[0].text, QStringLiteral("32  28"));
    QCOMPARE(seen[0].icon, QMessageBox::NoIcon);

    // The window takes keys again once the box has gone.
    BackToMainWindow();
    ClickCell(1, 1);
    Type(QStringLiteral("x"));
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    seen = watch_->Take();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("Введены не корректные\nначальные данные."));
    QVERIFY(!form_->Analysis()->Page()->ShowsChart());

    // Nothing of the main window moved or changed but what was typed.
    QCOMPARE(form_->geometry(), frame);
    QList<QStringList> after = before;
    after[1][1] = QStringLiteral("x");
    QCOMPARE(AllCells(), after);
}

int main(int argc, char** argv) {
    return RunWindowSuite<AnalysisWindowTest>(argc, argv);
}

void AnalysisWindowTest::tabReachesEveryControlInReadingOrder_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("tabPage");
    // What each tab holds between the tab bar and the candidates.
    QTest::newRow("chart") << 0 << QStringList{};
    QTest::newRow("curve") << 1
                           << QStringList{QStringLiteral("Кривая по числу таблицы или по цене"),
                                          QStringLiteral("Число таблицы для кривой"),
                                          QStringLiteral("Кривая: от"),
                                          QStringLiteral("Кривая: до"),
                                          QStringLiteral("Диапазон кривой: от половины до двух "
                                                         "значений числа")};
    QTest::newRow("capacity") << 2
                              << QStringList{
                                     QStringLiteral("Прибавка мощности одного отдела, процентов"),
                                     QStringLiteral("Кухни А: не меньше, штук"),
                                     QStringLiteral("Кухни А: не больше, штук"),
                                     QStringLiteral("Кухни В: не меньше, штук"),
                                     QStringLiteral("Кухни В: не больше, штук"),
                                     QStringLiteral("Отделы")};
}

void AnalysisWindowTest::tabReachesEveryControlInReadingOrder() {
    QFETCH(int, tab);
    QFETCH(QStringList, tabPage);
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    analysis->Page()->Tabs()->setCurrentIndex(tab);
    // Reading order: the prices and their button, the tabs, what the tab
    // shows, the candidates, the buttons at the foot; then round again.
    QList<QWidget*> expected;
    const auto add = [&](const QString& name) {
        QWidget* widget = Named<QWidget>(analysis, name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        expected.append(widget);
    };
    add(QStringLiteral("Цена Кухни А"));
    add(QStringLiteral("Цена Кухни В"));
    add(QStringLiteral("Вернуть цены программы"));
    expected.append(analysis->Page()->Tabs()->tabBar());
    for (const QString& name : tabPage) add(name);
    expected.append(analysis->Page()->Table());
    for (const char* name :
         {"Копировать текст", "Сохранить отчёт PDF…", "Сохранить PNG…", "Сохранить SVG…",
          "Открыть сценарий…", "Сохранить сценарий…", "Сравнить…", "Экспорт CSV"})
        add(QString::fromUtf8(name));
    // It opens at the first of them.
    QTRY_COMPARE(QApplication::focusWidget(), expected.first());
    const auto names = [](const QList<QWidget*>& widgets) {
        QStringList seen;
        for (const QWidget* widget : widgets)
            seen.append(widget->accessibleName().isEmpty()
                            ? QString::fromLatin1(widget->metaObject()->className())
                            : widget->accessibleName());
        return seen.join(QStringLiteral(" → "));
    };
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        expected.first()->setFocus();
        QList<QWidget*> seen;
        for (int step = 0; step <= expected.size(); ++step) {
            seen.append(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        QList<QWidget*> order = expected;
        order.append(expected.first());
        if (key == Qt::Key_Backtab) {
            std::reverse(order.begin(), order.end());
        }
        QVERIFY2(seen == order,
                 qPrintable(QStringLiteral("%1\n   expected %2").arg(names(seen), names(order))));
    }
}

void AnalysisWindowTest::placedBesideTheMainWindow_data() {
    // 1920 x 1080 at scale 2 and 1366 x 768, a main window 420 wide with its
    // grid's cells ending at 300 and the grid at 330 from its left edge, a
    // frame 2 wider and 30 taller; the window needs 470.
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("mainLeft");
    QTest::addColumn<QRect>("expected");
    const QRect scaled(0, 0, 960, 540);
    const QRect small(0, 0, 1366, 740);
    // Right of the main window where there is room for it.
    QTest::newRow("right_of_main") << small << 10 << QRect(442, 0, 924, 740);
    // Else left of it: its frame ends a gap before the main window's.
    QTest::newRow("left_of_main") << small << 860 << QRect(0, 0, 848, 740);
    QTest::newRow("left_of_main_scaled") << scaled << 490 << QRect(0, 0, 478, 540);
    // No room either side: right of the grid, over the main window's edge.
    QTest::newRow("right_of_grid") << scaled << 100 << QRect(437, 0, 523, 540);
    QTest::newRow("right_of_cells") << scaled << 170 << QRect(477, 0, 483, 540);
    // Nowhere clear of the cells: the screen's width.
    QTest::newRow("whole_width") << scaled << 300 << QRect(0, 0, 960, 540);
}

void AnalysisWindowTest::placedBesideTheMainWindow() {
    QFETCH(QRect, screen);
    QFETCH(int, mainLeft);
    QFETCH(QRect, expected);
    PlacementRoom room;
    room.screen = screen;
    room.mainFrame = QRect(mainLeft, 0, 420, 300);
    room.decoration = QSize(2, 30);
    room.cellsRight = mainLeft + 300;
    room.gridRight = mainLeft + 330;
    const Placement placement = ChoosePlacement(room, 470 - 2, QSize(1100, 780));
    const QRect frame(placement.frameTopLeft, placement.size + room.decoration);
    QCOMPARE(frame, expected);
    QVERIFY(screen.contains(frame));
}

void AnalysisWindowTest::reopenedBesideTheMainWindowWhereItIsNow() {
    // Where it is shown, on the offscreen screen, its frame clear of the
    // main window's, whichever side has room.
    const QRect screen = form_->screen()->availableGeometry();
    const auto check = [&](const char* where) {
        AnalysisWindow* analysis = OpenAnalysis();
        QVERIFY(analysis != nullptr);
        const QRect main = form_->frameGeometry();
        const QRect opened = analysis->frameGeometry();
        QVERIFY2(!opened.intersects(main) && screen.contains(opened),
                 qPrintable(QStringLiteral("%1: main %2,%3 %4x%5, analysis %6,%7 %8x%9")
                                .arg(QString::fromLatin1(where))
                                .arg(main.x())
                                .arg(main.y())
                                .arg(main.width())
                                .arg(main.height())
                                .arg(opened.x())
                                .arg(opened.y())
                                .arg(opened.width())
                                .arg(opened.height())));
        analysis->close();
    };
    // A narrow main window leaves room on either side.
    form_->resize(200, form_->height());
    form_->move(screen.topLeft());
    QCoreApplication::processEvents();
    check("at the left");
    // Moved to the other side and opened again: beside it there, not where
    // it was.
    form_->move(screen.right() - form_->frameGeometry().width(), screen.top());
    QCoreApplication::processEvents();
    check("at the right");
}

void AnalysisWindowTest::priceFieldsStayWhenTheHeadlineWraps() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    analysis->resize(560, 700);
    QCoreApplication::processEvents();
    auto* field = Named<QLineEdit>(analysis, QStringLiteral("Цена Кухни В"));
    QVERIFY(field != nullptr);
    const QLabel* summary = analysis->Summary()->Summary();
    const auto place = [&] { return field->mapTo(analysis, QPoint(0, 0)); };
    const QPoint before = place();
    const int summaryBefore = summary->height();
    // Long prices: the headline takes more lines; nothing the pointer aims
    // at among the prices moves.
    for (const char* price : {"999999.99", "12.5", "0.01", "123456.78"}) {
        field->setText(QString::fromLatin1(price));
        QCoreApplication::processEvents();
        QCOMPARE(place(), before);
    }
    field->setText(QStringLiteral("999999.99"));
    QCoreApplication::processEvents();
    // The case holds what it is about: the summary's height did change.
    QVERIFY2(summary->height() != summaryBefore, qPrintable(QString::number(summary->height())));
}

void AnalysisWindowTest::statusClearedWhenWhatItSpokeOfChanges() {
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    QTemporaryDir folder;
    const QLabel* status = analysis->Buttons()->Status();
    const auto changes = std::vector<std::function<void()>>{
        // A cell of the grid.
        [&] { Grid()->SetCells(1, 1, QStringLiteral("62")); },
        // A price.
        [&] {
            Named<QLineEdit>(analysis, QStringLiteral("Цена Кухни А"))
                ->setText(QStringLiteral("16"));
        },
        // The added capacity.
        [&] {
            Named<QLineEdit>(analysis, QStringLiteral("Прибавка мощности одного отдела, процентов"))
                ->setText(QStringLiteral("20"));
        },
    };
    for (const auto& change : changes) {
        QVERIFY(analysis->Save(SavedFile::kPng, folder.filePath(QStringLiteral("chart.png"))));
        QVERIFY2(status->text().startsWith(QStringLiteral("Сохранено")),
                 qPrintable(status->text()));
        change();
        QCoreApplication::processEvents();
        QVERIFY2(status->text().isEmpty() && status->isHidden(), qPrintable(status->text()));
        analysis->CopyReport();
        QVERIFY(!status->text().isEmpty());
    }
}

void AnalysisWindowTest::bestPlanTipWinsAtTheStar_data() {
    QTest::addColumn<Entries>("entries");
    QTest::newRow("worked_example_32_28") << kWorkedExample;
    QTest::newRow("answer_0_0_best_0_46")
        << Entries{"59", "107", "85", "14", "101", "115", "51", "46"};
    QTest::newRow("answer_19_19_best_20_19")
        << Entries{"76", "25", "93", "86", "0", "95", "25", "88"};
    QTest::newRow("run_ended_best_22_10") << Entries{"22", "0", "0", "0", "0", "10", "0", "0"};
}

void AnalysisWindowTest::bestPlanTipWinsAtTheStar() {
    QFETCH(Entries, entries);
    SetEntries(entries);
    AnalysisWindow* analysis = OpenAnalysis();
    PlanChart& chart = *analysis->Page()->Chart();
    QVERIFY(chart.Model() && chart.Model()->best);
    const analysis::ChartModel& model = *chart.Model();
    const QRectF bounds(QPointF(0, 0), QSizeF(chart.size()));
    const QPointF star = chart.Transform(bounds).ToPixel(model.best->at);
    // Its centre tells the best plan, however near a corner as computed or
    // a plan lies under it.
    QCOMPARE(chart.ToolTipAt(star), Text(model.bestInfo));
    // Anywhere on it, as a hand points, no candidate's small mark shows
    // through: the star, or the answer's ring or the fractional optimum
    // around it, where nearer.
    QStringList over = {Text(model.bestInfo), Text(model.answerInfo)};
    if (model.fractional) over.append(Text(model.fractionalInfo));
    for (const QPointF off : {QPointF(0.5, 0.5), QPointF(1, 1), QPointF(-2, 0), QPointF(0, 2),
                              QPointF(4, -4), QPointF(0, -6)}) {
        const QString tip = chart.ToolTipAt(star + off);
        QVERIFY2(over.contains(tip), qPrintable(tip));
    }
}

void AnalysisWindowTest::departmentsRowsAllInSight() {
    // As large as the window opens at 1366 x 768 beside the main window.
    SetEntries(kWorkedExample);
    AnalysisWindow* analysis = OpenAnalysis();
    analysis->resize(863, 741);
    analysis->Page()->Tabs()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto* table = Named<QTableView>(analysis, QStringLiteral("Отделы"));
    QVERIFY(table != nullptr && table->isVisible());
    QCOMPARE(table->model()->rowCount(), 4);
    // Every row wholly in sight, without scrolling: inside the window's
    // scrolling part, at its top, and inside the tab.
    const QWidget* window = analysis->Scroll()->viewport();
    const auto* tab = qobject_cast<QScrollArea*>(analysis->Page()->Tabs()->currentWidget());
    QVERIFY(tab != nullptr);
    for (int row = 0; row < 4; ++row) {
        const QRect cells(
            table->viewport()->mapTo(analysis, QPoint(0, table->rowViewportPosition(row))),
            QSize(table->viewport()->width(), table->rowHeight(row)));
        for (const QWidget* room : std::initializer_list<const QWidget*>{window, tab->viewport()}) {
            const QRect seen(room->mapTo(analysis, QPoint(0, 0)), room->size());
            QVERIFY2(seen.contains(cells),
                     qPrintable(QStringLiteral("row %1 at %2..%3, in sight %4..%5")
                                    .arg(row)
                                    .arg(cells.top())
                                    .arg(cells.bottom())
                                    .arg(seen.top())
                                    .arg(seen.bottom())));
        }
    }
}

#include "analysis_window_test.moc"
