// The what-if half of the analysis window on Qt's offscreen platform: the
// price fields move the best plan where the exact engine puts it, a bad
// price is refused and the results say at which prices they are shown, every
// part names its prices, the departments' table, the curve against the
// engine's sweep, and the printed report as a reader of the PDF gets it.
// Where a test looks at pixels it finds them with the charts' shared
// transform; what it expects comes from the engine or from hand.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>
#include <array>

#include "analysis/palette.h"
#include "analysis/sweep.h"
#include "exact/whatif.h"
#include "plan/run.h"
#include "platform/runtime/float_format.h"
#include "window/analysis_window.h"
#include "window/candidates_table.h"
#include "window/chart_labels.h"
#include "window/chart_layout.h"
#include "window/chart_marks.h"
#include "window/chart_page.h"
#include "window/curve_chart.h"
#include "window/curve_panel.h"
#include "window/departments_panel.h"
#include "window/orders_panel.h"
#include "window/palette.h"
#include "window/plan_chart.h"
#include "window/price_panel.h"
#include "window/report_page.h"
#include "window/summary_panel.h"
#include "window/table_fit.h"
#include "window/text.h"
#include "window_fixture.h"

namespace {

const QColor kStar = ToQColor(analysis::palette::kBest);
const QColor kBestCurve = ToQColor(analysis::palette::kBestCurve);

bool Near(QColor seen, QColor expected, int tolerance = 8) {
    return std::abs(seen.red() - expected.red()) <= tolerance &&
           std::abs(seen.green() - expected.green()) <= tolerance &&
           std::abs(seen.blue() - expected.blue()) <= tolerance;
}

// Whether any pixel within `radius` of `at` has the colour.
bool ColourAround(const QImage& image, QPoint at, QColor colour, int radius, int tolerance = 8) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.rect().contains(at + QPoint(dx, dy)) &&
                Near(image.pixelColor(at + QPoint(dx, dy)), colour, tolerance))
                return true;
    return false;
}

QImage Render(const PlanChart& chart, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.Render(painter, QRectF(QPointF(0, 0), size));
    return image;
}

exact::Entries WorkedEntries() {
    return {{{61, 85, 32, 0}, {60, 51, 0, 37}}};
}

// Runs a tool to its end and returns its standard output; empty and a
// failed check when it could not run or failed.
QByteArray RunTool(const QString& program, const QStringList& arguments, bool* ok) {
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    return process.readAllStandardOutput();
}

// With KITCHENPLAN_WHATIF_SCREENSHOTS=DIR set, the window as a test left it
// is saved as DIR/NAME (the README's pictures are made so).
void SaveScreenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("KITCHENPLAN_WHATIF_SCREENSHOTS");
    if (dir.isEmpty()) return;
    window->resize(1100, 820);
    QCoreApplication::processEvents();
    window->grab().save(QDir(dir).filePath(name));
}

}  // namespace

Q_DECLARE_METATYPE(Entries)

class WhatIfWindowTest : public QObject, private MainWindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void transformMapsTheViewOntoThePlot();
    void priceChangeMovesTheBestPlanMarker_data();
    void priceChangeMovesTheBestPlanMarker();
    void badPriceIsRefusedAndChangesNothing_data();
    void badPriceIsRefusedAndChangesNothing();
    void everyPartNamesItsPrices();
    void typedOnTheWayPriceIsNamedBesideTheResults_data();
    void typedOnTheWayPriceIsNamedBesideTheResults();
    void departmentsTableSpeaksAndRefusesAThousandAndOne();
    void ordersAreKeptAndARefusalIsNamed();
    void planLabelsStandByTheirOwnPoints_data();
    void planLabelsStandByTheirOwnPoints();
    void labelsNeverOverlap_data();
    void labelsNeverOverlap();
    void fractionalOptimumShowsOverTheStar();
    void departmentsTableKeepsEveryTextWhole_data();
    void departmentsTableKeepsEveryTextWhole();
    void tabsLeaveTheChartAndFourCandidatesInSight_data();
    void tabsLeaveTheChartAndFourCandidatesInSight();
    void badEntrySaysWhyInEveryTab();
    void pointingAtAMarkTellsItsWords();
    void zoomPanAndHomeKeepOneTransform();
    void curvePointsAreTheEnginesSweep();
    void curveFollowsAnEntryThatLeavesItsRange();
    void curveWorkedOutOnlyWhenShown();
    void curveOverAPriceIsStraightBetweenBreaks();
    void reportPdfReadsBack();
    void tabReachesEveryControlInOrder();

  private:
    AnalysisWindow* OpenAnalysis();
    PricePanel* Prices() const { return form_->Analysis()->Summary()->Prices(); }
    // The analysis window's controls as a screen reader finds them.
    template <class W>
    W* Control(const QString& name) const {
        return Named<W>(form_->Analysis(), name);
    }
    QLineEdit* Field(exact::Product product) const {
        return Control<QLineEdit>(product == exact::Product::kA ? QStringLiteral("Цена Кухни А")
                                                                : QStringLiteral("Цена Кухни В"));
    }
    QLabel* Reason(exact::Product product) const { return Prices()->Reason(product); }
    QPushButton* ResetButton() const {
        return Control<QPushButton>(QStringLiteral("Вернуть цены программы"));
    }
    void TypePrice(exact::Product product, const QString& text);
    // The whole text at once, as a paste: no good price on the way.
    void PastePrice(exact::Product product, const QString& text);
    QString SummaryText() const;
};

void WhatIfWindowTest::initTestCase() {
    // The texts below are written with a comma, as a Russian locale has it.
    platform::CurrentFormatSettings().decimalSeparator = std::string(",");
}

void WhatIfWindowTest::init() {
    OpenMainWindow();
    SetEntries(kWorkedExample);
}

void WhatIfWindowTest::cleanup() {
    // The analysis never opens a box.
    const QList<SeenBox> seen = watch_->Take();
    QVERIFY2(seen.isEmpty(), qPrintable("unexpected boxes: " + DescribeBoxes(seen)));
    CloseMainWindow();
}

AnalysisWindow* WhatIfWindowTest::OpenAnalysis() {
    form_->ShowAnalysis();
    AnalysisWindow* window = form_->Analysis();
    if (window != nullptr) (void)QTest::qWaitForWindowActive(window);
    return window;
}

void WhatIfWindowTest::TypePrice(exact::Product product, const QString& text) {
    QLineEdit* field = Field(product);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void WhatIfWindowTest::PastePrice(exact::Product product, const QString& text) {
    QLineEdit* field = Field(product);
    field->setFocus();
    field->selectAll();
    field->insert(text);
}

QString WhatIfWindowTest::SummaryText() const {
    QTextDocument document;
    document.setHtml(form_->Analysis()->Summary()->Summary()->text());
    return document.toPlainText();
}

void WhatIfWindowTest::transformMapsTheViewOntoThePlot() {
    // The tests find their pixels with the charts' own transform, so it is
    // held here against corners worked out by hand: y grows upwards.
    const ChartTransform transform(QRectF(100, 50, 400, 200), {-10, 30, 5, 45});
    QCOMPARE(transform.ToPixel({-10, 5}), QPointF(100, 250));
    QCOMPARE(transform.ToPixel({30, 45}), QPointF(500, 50));
    QCOMPARE(transform.ToPixel({10, 25}), QPointF(300, 150));
    // Outside the view: onto its border.
    QCOMPARE(transform.ToPixel({1000, -1000}), QPointF(500, 250));
    const analysis::WorldPoint back = transform.ToWorld(QPointF(200, 100));
    QCOMPARE(back.x, 0.0);
    QCOMPARE(back.y, 35.0);
}

void WhatIfWindowTest::priceChangeMovesTheBestPlanMarker_data() {
    QTest::addColumn<QString>("priceA");
    QTest::addColumn<QString>("priceB");
    QTest::addColumn<qint64>("centsA");
    QTest::addColumn<qint64>("centsB");
    // As the summary and the chart's description name them.
    QTest::addColumn<QString>("named");
    // B worth more per unit of capacity: the best plan climbs the hull.
    QTest::newRow("cheaper_a_moves_up_the_hull")
        << "10"
        << "12,5" << qint64{1000} << qint64{1250} << "10 и 12,5";
    QTest::newRow("cheap_a_at_the_top_of_the_hull")
        << "5"
        << "12,5" << qint64{500} << qint64{1250} << "5 и 12,5";
    QTest::newRow("point_as_separator") << "10.5"
                                        << "20" << qint64{1050} << qint64{2000} << "10,5 и 20";
    // A far dearer: as much A as fits.
    QTest::newRow("dear_a_moves_along_the_axis")
        << "1000000"
        << "0,01" << qint64{100000000} << qint64{1} << "1\u2009000\u2009000 и 0,01";
}

void WhatIfWindowTest::priceChangeMovesTheBestPlanMarker() {
    QFETCH(QString, priceA);
    QFETCH(QString, priceB);
    QFETCH(qint64, centsA);
    QFETCH(qint64, centsB);
    QFETCH(QString, named);
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    const std::string answerBefore = form_->Analysis()->ReportText().toStdString();

    TypePrice(exact::Product::kA, priceA);
    TypePrice(exact::Product::kB, priceB);
    QCOMPARE(Prices()->Prices(), (exact::Prices{centsA, centsB}));

    exact::Problem problem;
    problem.entries = WorkedEntries();
    problem.prices = {centsA, centsB};
    const exact::Solution expected = exact::Solve(problem);
    QCOMPARE(expected.status, exact::Status::kOptimal);

    const PlanChart& chart = *analysis->Page()->Chart();
    const QSize size(760, 460);
    const QImage image = Render(chart, size);
    const ChartTransform transform = chart.Transform(QRectF(QPointF(0, 0), size));
    const QPoint star =
        transform
            .ToPixel({static_cast<double>(expected.best.x), static_cast<double>(expected.best.y)})
            .toPoint();
    // Within two pixels of its centre: the fractional optimum's outline,
    // drawn over it, may cross the centre itself.
    QVERIFY2(ColourAround(image, star, kStar, 2),
             qPrintable(QStringLiteral("best plan %1 %2 not marked at (%3, %4)")
                            .arg(expected.best.x)
                            .arg(expected.best.y)
                            .arg(star.x())
                            .arg(star.y())));
    // The program's own best plan 32  28 is no longer marked as best.
    if (!(expected.best == exact::WholePlan{32, 28})) {
        const QPoint old = transform.ToPixel({32, 28}).toPoint();
        QVERIFY(!Near(image.pixelColor(old), kStar));
    }
    // The summary names the new plan and says the answer was chosen at 15 and 12,5.
    const QString plan = QStringLiteral("%1  %2").arg(expected.best.x).arg(expected.best.y);
    QVERIFY2(SummaryText().contains(plan), qPrintable(SummaryText()));
    QVERIFY2(SummaryText().contains(QStringLiteral("выбран при её ценах 15 и 12")),
             qPrintable(SummaryText()));
    QVERIFY(analysis->Summary()->Stability()->text().startsWith(QStringLiteral("План ") + plan));
    // A screen reader hears of the plan the chart marks, at these prices.
    const QString description = analysis->Page()->Chart()->accessibleDescription();
    const QString bestLine =
        QStringLiteral("Лучший целый план при ценах %1: %2, стоимость ").arg(named, plan);
    QVERIFY2(description.contains(bestLine), qPrintable(description));
    QVERIFY2(SummaryText().contains(bestLine), qPrintable(SummaryText()));
    if (QTest::currentDataTag() == QLatin1String("cheaper_a_moves_up_the_hull"))
        SaveScreenshot(analysis, QStringLiteral("whatif-prices.png"));
    // The program's answer stays.
    QVERIFY(form_->Analysis()->ReportText().contains(QStringLiteral("Ответ программы: 32  28")));
    QCOMPARE(AllCells()[1][1], QStringLiteral("61"));

    // The button brings the program's prices and its best plan back.
    QTest::mouseClick(ResetButton(), Qt::LeftButton);
    QCOMPARE(Prices()->Prices(), analysis::kProgramPrices);
    QCOMPARE(form_->Analysis()->ReportText().toStdString(), answerBefore);
}

void WhatIfWindowTest::badPriceIsRefusedAndChangesNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << ""
                           << "введите цену";
    QTest::newRow("zero") << "0"
                          << "цена должна быть больше 0";
    QTest::newRow("negative") << "-3"
                              << "цена должна быть больше 0";
    QTest::newRow("three_decimals") << "12,345"
                                    << "не больше двух знаков после запятой";
    QTest::newRow("above_a_million") << "1000000,01"
                                     << "не больше 1\u2009000\u2009000";
    QTest::newRow("letters") << "12a"
                             << "не число: только цифры и одна запятая или точка";
}

void WhatIfWindowTest::badPriceIsRefusedAndChangesNothing() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    // Good prices first, so that "nothing changes" means keeping them.
    TypePrice(exact::Product::kA, QStringLiteral("10"));
    const QString summary = SummaryText();
    const QString stability = analysis->Summary()->Stability()->text();
    const std::string valueLine = analysis->Page()->Chart()->Model()->valueLineLabel;
    QCOMPARE(valueLine, std::string("10x + 12,5y = 692,5"));

    PastePrice(exact::Product::kB, text);
    QCOMPARE(Reason(exact::Product::kB)->text(), reason);
    QCOMPARE(Field(exact::Product::kB)->accessibleDescription(), reason);
    QCOMPARE(Prices()->Prices(), (exact::Prices{1000, 1250}));
    QCOMPARE(SummaryText(), summary);
    QCOMPARE(analysis->Summary()->Stability()->text(), stability);
    QCOMPARE(analysis->Page()->Chart()->Model()->valueLineLabel, valueLine);
    // A good price in the other field still waits for this one.
    TypePrice(exact::Product::kA, QStringLiteral("20"));
    QCOMPARE(Prices()->Prices(), (exact::Prices{1000, 1250}));
    // Fixed, both count.
    TypePrice(exact::Product::kB, QStringLiteral("5"));
    QCOMPARE(Reason(exact::Product::kB)->text(), QString());
    QCOMPARE(Prices()->Prices(), (exact::Prices{2000, 500}));
    QCOMPARE(AllCells()[1][1], QStringLiteral("61"));
}

void WhatIfWindowTest::everyPartNamesItsPrices() {
    // The summary, the chart, the departments, the curve and the candidates
    // each say at which prices their values are: the fields' prices, and the
    // program's own for the values Maximum compared.
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    TypePrice(exact::Product::kA, QStringLiteral("10"));
    const QString at = QStringLiteral("при ценах 10 и 12,5");
    QVERIFY2(
        SummaryText().startsWith(QStringLiteral("При ценах 10 и 12,5 лучше всего делать 23  37")),
        qPrintable(SummaryText()));
    QVERIFY2(SummaryText().contains(QStringLiteral("выбран при её ценах 15 и 12,5")),
             qPrintable(SummaryText()));
    QCOMPARE(Prices()->PricesLine()->text(),
             QStringLiteral("Цены: Кухни А 10, Кухни В 12,5 (программа выбирает при 15 и 12,5)"));
    ChartPage* page = analysis->Page();
    QVERIFY(Text(page->Chart()->Model()->title).contains(at));
    QVERIFY(Text(page->Departments()->Model()->Table().title).contains(at));
    page->Tabs()->setCurrentIndex(1);  // the curve, worked out once shown
    QCOMPARE(Text(page->Curve()->Chart()->Model().yTitle), QStringLiteral("Стоимость ") + at);
    QCOMPARE(page->CandidatesTitle()->text(),
             QStringLiteral("Кандидаты программы; стоимость — при её ценах 15 и 12,5"));
    QVERIFY(!page->CandidatesTitle()->isHidden());
    // Nothing refused: no note that the prices shown are others.
    QVERIFY(Prices()->ShownAt()->isHidden());
    QVERIFY(page->ShownAt()->isHidden());
}

void WhatIfWindowTest::typedOnTheWayPriceIsNamedBesideTheResults_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAt");
    // Each text passes through a good price on its way ("1", "1000000,0",
    // "1,23"); the results stay there and say so.
    QTest::newRow("exponent") << "1e3"
                              << "1";
    QTest::newRow("above_a_million") << "1000000,01"
                                     << "1\u2009000\u2009000";
    QTest::newRow("three_decimals") << "1,234"
                                    << "1,23";
}

void WhatIfWindowTest::typedOnTheWayPriceIsNamedBesideTheResults() {
    QFETCH(QString, typed);
    QFETCH(QString, shownAt);
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    ChartPage* page = analysis->Page();
    TypePrice(exact::Product::kA, typed);
    // The field keeps what was typed, refused.
    QCOMPARE(Field(exact::Product::kA)->text(), typed);
    QVERIFY(!Reason(exact::Product::kA)->isHidden());
    const QString note = QStringLiteral("показано при ценах %1 и 12,5").arg(shownAt);
    for (QLabel* label : {Prices()->ShownAt(), page->ShownAt()}) {
        QCOMPARE(label->text(), note);
        QVERIFY(!label->isHidden());
        QCOMPARE(label->accessibleName(), QStringLiteral("Показано при прежних ценах"));
    }
    // What is shown is at those prices, and says so itself too.
    const QString at = QStringLiteral("при ценах %1 и 12,5").arg(shownAt);
    QVERIFY2(SummaryText().startsWith(QStringLiteral("При ценах %1 и 12,5").arg(shownAt)),
             qPrintable(SummaryText()));
    QVERIFY(Text(page->Departments()->Model()->Table().title).contains(at));
    QVERIFY(Text(page->Chart()->Model()->title).contains(at));
    // The copy says first what the window says beside the field.
    const QString refused =
        QStringLiteral("Цена Кухни А — %1; %2.\n\n").arg(Reason(exact::Product::kA)->text(), note);
    QVERIFY2(analysis->ReportText().startsWith(refused), qPrintable(analysis->ReportText()));

    // A good price again: the note goes, with its name.
    TypePrice(exact::Product::kA, QStringLiteral("7"));
    for (QLabel* label : {Prices()->ShownAt(), page->ShownAt(), Reason(exact::Product::kA)}) {
        QVERIFY(label->isHidden());
        QVERIFY(label->accessibleName().isEmpty());
    }
    QVERIFY(SummaryText().startsWith(QStringLiteral("При ценах 7 и 12,5")));
    QVERIFY(analysis->ReportText().startsWith(QStringLiteral("Разбор расчёта\n")));
}

// At most 30 kitchens A: the best plan is 30  30 (825), and the summary
// says the program's answer breaks the bound. A text that is no quantity is
// refused beside its field and the bound typed before stays.
void WhatIfWindowTest::ordersAreKeptAndARefusalIsNamed() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    analysis->Page()->Tabs()->setCurrentIndex(2);
    auto* most = Control<QLineEdit>(QStringLiteral("Кухни А: не больше, штук"));
    QVERIFY(most != nullptr);
    most->setFocus();
    QTest::keyClicks(most, QStringLiteral("30"));
    QVERIFY2(SummaryText().contains(QStringLiteral(": стоимость 825. Ответ программы")),
             qPrintable(SummaryText()));
    QVERIFY(SummaryText().contains(
        QStringLiteral("не укладывается в заказы и спрос: Кухни А больше 30.")));
    QTest::keyClicks(most, QStringLiteral("x"));
    OrdersPanel* orders = analysis->findChild<OrdersPanel*>();
    QVERIFY(orders != nullptr);
    QLabel* reason = orders->Reason(analysis::OrderField::kMaxA);
    QVERIFY(!reason->isHidden());
    QCOMPARE(most->accessibleDescription(), reason->text());
    QCOMPARE(orders->Bounds().maxA, std::optional<std::int32_t>(30));
    QVERIFY(SummaryText().contains(QStringLiteral(": стоимость 825.")));
    QVERIFY2(analysis->ReportText().startsWith(QStringLiteral("Кухни А: не больше, штук — ")),
             qPrintable(analysis->ReportText()));
}

void WhatIfWindowTest::departmentsTableSpeaksAndRefusesAThousandAndOne() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    DepartmentsPanel* panel = analysis->Page()->Departments();
    QCOMPARE(panel->Percent(), 10);
    const DepartmentsModel* model = panel->Model();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->columnCount(), analysis::kDepartmentColumns);
    const auto cell = [model](int row, analysis::DepartmentColumn column, int role) {
        return model->index(row, static_cast<int>(column)).data(role).toString();
    };
    using Column = analysis::DepartmentColumn;
    // Each cell as a screen reader hears it: the department, the column, the
    // text; the exact value behind a rounded one in its tooltip.
    QCOMPARE(cell(0, Column::kLoadBest, Qt::AccessibleTextRole),
             QStringLiteral("Штамповка, Загрузка: лучший план: 99,13 %"));
    QCOMPARE(cell(0, Column::kName, Qt::AccessibleTextRole), QStringLiteral("Штамповка"));
    QCOMPARE(cell(0, Column::kLoadBest, Qt::ToolTipRole),
             QStringLiteral("Загрузка: лучший план: 18140/183"));
    QCOMPARE(cell(0, Column::kExpansion, Qt::DisplayRole), QStringLiteral("32  31 (+37,5)"));
    QCOMPARE(cell(3, Column::kNext, Qt::AccessibleTextRole), QStringLiteral("Сборка B, Дальше: —"));
    QVERIFY(model->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(model->headerData(6, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
             QStringLiteral("+10 % мощности"));

    // 1001 is refused with its reason, and the table keeps +10 %: nothing
    // clamped, nothing the user typed rewritten.
    auto* field = Control<QLineEdit>(QStringLiteral("Прибавка мощности одного отдела, процентов"));
    QVERIFY(field != nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("1001"));
    QCOMPARE(field->text(), QStringLiteral("1001"));
    QCOMPARE(panel->PercentReason()->text(), QStringLiteral("целое число от −99 до 1000, кроме 0"));
    QVERIFY(!panel->PercentReason()->isHidden());
    QCOMPARE(field->accessibleDescription(), QStringLiteral("целое число от −99 до 1000, кроме 0"));
    // "100" on the way counted; the last good value stays.
    QCOMPARE(panel->Percent(), 100);
    QCOMPARE(model->headerData(6, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
             QStringLiteral("+100 % мощности"));
    QVERIFY2(analysis->ReportText().startsWith(
                 QStringLiteral("Прибавка мощности одного отдела, процентов — целое число от −99 "
                                "до 1000, кроме 0; показано при +100 %.\n\n")),
             qPrintable(analysis->ReportText()));

    // 20 % more in assembly A lets 38 kitchens A in, and stamping then
    // leaves room for 22 of B: 570 + 275 = 845, 15 more.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("20"));
    QCOMPARE(panel->Percent(), 20);
    QVERIFY(panel->PercentReason()->isHidden());
    QVERIFY(panel->PercentReason()->accessibleName().isEmpty());
    QVERIFY(analysis->ReportText().startsWith(QStringLiteral("Разбор расчёта\n")));
    QCOMPARE(cell(2, Column::kExpansion, Qt::DisplayRole), QStringLiteral("38  22 (+15)"));
    // A loss is typed with a minus: assembly A at 80 % holds 25  35, 17,5 less.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("-20"));
    QCOMPARE(panel->Percent(), -20);
    QVERIFY(panel->PercentReason()->isHidden());
    QCOMPARE(model->headerData(6, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
             QStringLiteral("−20 % мощности"));
    QCOMPARE(cell(2, Column::kExpansion, Qt::DisplayRole), QStringLiteral("25  35 (−17,5)"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("20"));
    // The title names the prices.
    QVERIFY(Text(model->Table().title).startsWith(QStringLiteral("Отделы при ценах 15 и 12,5")));
    analysis->Page()->Tabs()->setCurrentIndex(2);
    SaveScreenshot(analysis, QStringLiteral("whatif-departments.png"));
}

void WhatIfWindowTest::planLabelsStandByTheirOwnPoints_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QString>("priceA");
    QTest::newRow("worked_example") << kWorkedExample << "15";
    // At 5 for A the best plan is 23  37, the plan of candidates 3 and 5:
    // their label used to vanish under the star.
    QTest::newRow("three_and_five_under_the_star") << kWorkedExample << "5";
    // Candidates crowd around 19  19 and 20  19.
    QTest::newRow("answer_19_19") << Entries{"76", "25", "93", "86", "0", "95", "25", "88"} << "15";
    QTest::newRow("answer_0_0") << Entries{"59", "107", "85", "14", "101", "115", "51", "46"}
                                << "15";
}

void WhatIfWindowTest::planLabelsStandByTheirOwnPoints() {
    QFETCH(Entries, entries);
    QFETCH(QString, priceA);
    SetEntries(entries);
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    TypePrice(exact::Product::kA, priceA);
    const PlanChart& chart = *analysis->Page()->Chart();
    QVERIFY(chart.Model());
    const analysis::ChartModel& model = *chart.Model();
    // As wide as the window gives it, and narrow, the legend under the plot.
    const QSize narrow = chart::SmallestSize(560, model, chart.font()).toSize();
    for (const QSize size : {QSize(760, 460), narrow}) {
        const QRectF bounds(QPointF(0, 0), size);
        const ChartTransform transform = chart.Transform(bounds);
        const std::vector<chart::PlacedLabel> labels = chart.Labels(bounds);
        const auto where = [&size](const QString& what) {
            return qPrintable(
                QStringLiteral("%1 at %2x%3").arg(what).arg(size.width()).arg(size.height()));
        };
        for (const analysis::PlanPoint& plan : model.plans) {
            const QPointF point = transform.ToPixel(plan.at.at);
            // Exactly one label for the plan, naming the candidates the
            // table lists for it.
            std::vector<const chart::PlacedLabel*> own;
            for (const chart::PlacedLabel& label : labels)
                if (label.kind == chart::LabelKind::kPoint &&
                    QLineF(label.point, point).length() < 0.5)
                    own.push_back(&label);
            QVERIFY2(own.size() == 1,
                     where(Text(plan.label) + QStringLiteral(": %1 labels").arg(own.size())));
            QCOMPARE(own.front()->text, Text(plan.label));
            // Nearest its own point of all the plans' points, or led to it.
            const QRectF& rect = own.front()->rect;
            const auto distance = [&rect](QPointF p) {
                const QPointF nearest(std::clamp(p.x(), rect.left(), rect.right()),
                                      std::clamp(p.y(), rect.top(), rect.bottom()));
                return QLineF(nearest, p).length();
            };
            if (own.front()->leader) {
                QVERIFY2(
                    QLineF(*own.front()->leader, point).length() <= chart::kBestRadius + 1.5,
                    where(Text(plan.label) + QStringLiteral(": leader ends away from its point")));
            } else {
                for (const analysis::PlanPoint& other : model.plans)
                    QVERIFY2(distance(point) <= distance(transform.ToPixel(other.at.at)) + 0.5,
                             where(Text(plan.label) + QStringLiteral(" is nearer to ") +
                                   Text(other.label)));
            }
        }
        // No label under the star or the answer's ring.
        for (const std::optional<analysis::Mark>* mark : {&model.best, &model.answer}) {
            if (!*mark) continue;
            const QPointF at = transform.ToPixel((*mark)->at);
            const QRectF star(at - QPointF(chart::kBestRadius, chart::kBestRadius),
                              QSizeF(2 * chart::kBestRadius, 2 * chart::kBestRadius));
            for (const chart::PlacedLabel& label : labels)
                QVERIFY2(!label.rect.intersects(star),
                         where(label.text + QStringLiteral(" covers a mark")));
        }
    }
}

void WhatIfWindowTest::labelsNeverOverlap_data() {
    QTest::addColumn<QString>("priceA");
    QTest::addColumn<QSize>("size");  // empty: the PDF's chart
    // The worked example where its labels crowd most: at 10 the best plan
    // 23  37 is candidates 3 and 5, and "1" stood under «Штамповка»; the
    // sizes of the window's chart beside and under its legend, and the page's.
    for (const char* price : {"15", "10", "5"}) {
        for (const QSize size : {QSize(760, 460), QSize(826, 330), QSize(1100, 520), QSize()}) {
            const QString where =
                size.isEmpty() ? QStringLiteral("pdf")
                               : QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QTest::addRow("price_%s_%s", price, qPrintable(where)) << QString(price) << size;
        }
    }
}

void WhatIfWindowTest::labelsNeverOverlap() {
    QFETCH(QString, priceA);
    QFETCH(QSize, size);
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    TypePrice(exact::Product::kA, priceA);
    const PlanChart& chart = *analysis->Page()->Chart();
    QVERIFY(chart.Model());
    analysis::ChartModel model = *chart.Model();

    QRectF bounds(QPointF(0, 0), size);
    std::vector<chart::PlacedLabel> labels;
    QImage image;
    if (size.isEmpty()) {
        // The page's chart, in the room the page gives it, with its short
        // legend.
        ReportPage page;
        page.view = &analysis->View();
        page.chart = &chart;
        page.curve = analysis->Page()->Curve()->Chart();
        QPicture sheet;
        QPainter sheetPainter(&sheet);
        const QRectF area =
            page.Render(sheetPainter, QRectF(QPointF(0, 0), ReportPage::PageSize()));
        sheetPainter.end();
        QVERIFY(!area.isEmpty());
        bounds = QRectF(QPointF(0, 0), area.size());
        model.legend = analysis::PaperLegend(model);
        image = QImage(bounds.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        labels = chart.RenderForPaper(painter, bounds);
    } else {
        image = QImage(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        labels = chart.Render(painter, bounds);
    }
    if (const QString shots = qEnvironmentVariable("KITCHENPLAN_WHATIF_SCREENSHOTS");
        !shots.isEmpty())
        image.save(
            QDir(shots).filePath(QStringLiteral("labels-%1.png").arg(QTest::currentDataTag())));
    const chart::Layout layout =
        chart::ComputeLayout(bounds, model, chart.font(), analysis::Format{","});
    const ChartTransform transform(layout.plot, model.view);
    QVERIFY(!labels.empty());
    const auto name = [](const chart::PlacedLabel& label) {
        return QStringLiteral("«%1» at %2,%3")
            .arg(label.text)
            .arg(label.rect.x())
            .arg(label.rect.y());
    };

    // No two labels share a pixel, and each lies on the plot.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QVERIFY2(layout.plot.contains(labels[i].rect), qPrintable(name(labels[i])));
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].rect.intersects(labels[j].rect),
                     qPrintable(name(labels[i]) + QStringLiteral(" covers ") + name(labels[j])));
    }
    // None covers the answer's ring or the best plan's star.
    const auto around = [&transform](const analysis::WorldPoint& at, double radius) {
        const QPointF pixel = transform.ToPixel(at);
        return QRectF(pixel - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    };
    std::vector<QRectF> forGood;
    if (model.answer) forGood.push_back(around(model.answer->at, chart::kAnswerRadius));
    if (model.best) forGood.push_back(around(model.best->at, chart::kBestRadius));
    for (const chart::PlacedLabel& label : labels)
        for (const QRectF& mark : forGood)
            QVERIFY2(!label.rect.intersects(mark), qPrintable(name(label) + " covers a mark"));

    // Every point's label is there once, by its own point: nearer to it
    // than to any other labelled point, or led to it by a line.
    std::vector<std::pair<QPointF, QString>> points;
    for (const analysis::PlanPoint& plan : model.plans)
        points.emplace_back(transform.ToPixel(plan.at.at), Text(plan.label));
    for (const analysis::CandidateMarks& marks : model.candidates)
        if (marks.corner && !marks.whole)
            points.emplace_back(transform.ToPixel(marks.corner->at), QString::number(marks.k));
    std::vector<QPointF> labelled;
    for (const auto& point : points) labelled.push_back(point.first);
    for (const std::optional<analysis::Mark>* mark : {&model.answer, &model.best})
        if (*mark) labelled.push_back(transform.ToPixel((*mark)->at));
    const auto distance = [](const QRectF& rect, QPointF p) {
        return QLineF(QPointF(std::clamp(p.x(), rect.left(), rect.right()),
                              std::clamp(p.y(), rect.top(), rect.bottom())),
                      p)
            .length();
    };
    for (const auto& [at, text] : points) {
        std::vector<const chart::PlacedLabel*> own;
        for (const chart::PlacedLabel& label : labels)
            if (label.kind == chart::LabelKind::kPoint && QLineF(label.point, at).length() < 0.5)
                own.push_back(&label);
        QVERIFY2(own.size() == 1, qPrintable(text + QStringLiteral(": %1 labels").arg(own.size())));
        QCOMPARE(own.front()->text, text);
        if (own.front()->leader) continue;
        for (const QPointF& other : labelled)
            QVERIFY2(distance(own.front()->rect, at) <= distance(own.front()->rect, other) + 0.01,
                     qPrintable(name(*own.front()) + QStringLiteral(" is nearer another point")));
    }
    // The value line's equation drawn where the window's chart has room
    // (at 5 it once found no place at any size), and only where it is
    // clear of every mark.
    if (priceA != QStringLiteral("10") && size.height() >= 460)
        QVERIFY2(std::any_of(labels.begin(), labels.end(),
                             [](const chart::PlacedLabel& label) {
                                 return label.kind == chart::LabelKind::kValueLine;
                             }),
                 "no equation");
    std::vector<QRectF> marks;
    for (const analysis::CandidateMarks& m : model.candidates)
        for (const std::optional<analysis::Mark>* mark : {&m.corner, &m.whole})
            if (*mark) marks.push_back(around((**mark).at, 5));
    if (model.fractional && model.fractional->inside)
        marks.push_back(around(model.fractional->at, 6));
    for (const chart::PlacedLabel& label : labels)
        if (label.kind == chart::LabelKind::kValueLine)
            for (const QRectF& mark : marks)
                QVERIFY2(!label.rect.intersects(mark), qPrintable(name(label) + " covers a mark"));
}

void WhatIfWindowTest::fractionalOptimumShowsOverTheStar() {
    // At the program's prices the fractional optimum 32; 28,52 lies half a
    // unit above the best plan 32  28, inside its star and the answer's
    // ring: drawn over them, its outline shows; nothing fills it.
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    const PlanChart& chart = *analysis->Page()->Chart();
    const analysis::ChartModel& model = *chart.Model();
    QVERIFY(model.fractional && model.fractional->inside);
    const QSize size(760, 460);
    const QImage image = Render(chart, size);
    const ChartTransform transform = chart.Transform(QRectF(QPointF(0, 0), size));
    const QPointF at = transform.ToPixel(model.fractional->at);
    QVERIFY(QLineF(at, transform.ToPixel(model.best->at)).length() < chart::kBestRadius);
    const QColor outline = ToQColor(analysis::palette::kValueLine);
    int seen = 0;
    for (const QPointF corner : {QPointF(0, -5), QPointF(5, 0), QPointF(0, 5), QPointF(-5, 0)})
        seen += ColourAround(image, (at + corner).toPoint(), outline, 1, 24);
    QVERIFY2(seen >= 3, qPrintable(QStringLiteral("%1 of its corners show").arg(seen)));
    // The star still shows inside it.
    QVERIFY(ColourAround(image, at.toPoint(), kStar, 3));
}

void WhatIfWindowTest::departmentsTableKeepsEveryTextWhole_data() {
    QTest::addColumn<int>("width");
    // The window's preferred width, and narrower than the table's columns
    // at their narrowest (at 1920x1080 at twice the scale, with both scroll
    // bars showing, every cell was cut short with "…").
    QTest::newRow("preferred") << 1100;
    QTest::newRow("narrow") << 380;
}

void WhatIfWindowTest::departmentsTableKeepsEveryTextWhole() {
    QFETCH(int, width);
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    analysis->Page()->Tabs()->setCurrentIndex(2);
    analysis->resize(width, 800);
    DepartmentsPanel* panel = analysis->Page()->Departments();
    DepartmentsView* table = panel->View();
    QTRY_VERIFY(table->isVisible() && panel->width() <= width);
    QCoreApplication::processEvents();
    // The table lies within its tab, which never scrolls sideways.
    const QRect inPanel(table->mapTo(panel, QPoint(0, 0)), table->size());
    QVERIFY2(inPanel.right() < panel->width(),
             qPrintable(QStringLiteral("table to %1 in a panel %2 wide")
                            .arg(inPanel.right())
                            .arg(panel->width())));
    const QAbstractItemModel* model = table->model();
    // Its columns fit it, or its own scroll bar reaches what does not.
    int columns = 0;
    for (int c = 0; c < model->columnCount(); ++c) columns += table->columnWidth(c);
    QVERIFY(columns <= table->viewport()->width() || table->horizontalScrollBar()->isVisible());
    // Every text wrapped to its cell's width, at spaces only (each word,
    // a number with its unit, fits the cell whole), takes no more than the
    // cell's height: nothing is cut, nothing broken.
    const int margin =
        table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            QFont font = table->font();
            if (const QVariant bold = index.data(Qt::FontRole); bold.isValid())
                font = bold.value<QFont>().resolve(font);
            const QRect cell = table->visualRect(index);
            const QSizeF text =
                WrappedText(index.data().toString(), font, cell.width() - 2 * margin);
            for (const QString& word :
                 index.data().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(
                    QFontMetricsF(font).horizontalAdvance(word) <= cell.width() - 2 * margin + 1,
                    qPrintable(QStringLiteral("«%1» broken in %2").arg(word).arg(cell.width())));
            QVERIFY2(
                text.height() <= cell.height() && text.width() <= cell.width() - 2 * margin + 1,
                qPrintable(QStringLiteral("«%1» takes %2x%3 in %4x%5")
                               .arg(index.data().toString())
                               .arg(text.width())
                               .arg(text.height())
                               .arg(cell.width())
                               .arg(cell.height())));
        }
    }
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString text = model->headerData(column, Qt::Horizontal).toString();
        const QSizeF wrapped = WrappedText(text, header->font(), header->sectionSize(column) - 8);
        QVERIFY2(wrapped.height() <= header->height(), qPrintable(text));
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY2(QFontMetricsF(header->font()).horizontalAdvance(word) <=
                         header->sectionSize(column) - 8 + 1,
                     qPrintable(QStringLiteral("«%1» broken").arg(word)));
    }
}

void WhatIfWindowTest::tabsLeaveTheChartAndFourCandidatesInSight_data() {
    QTest::addColumn<QString>("priceA");
    // A refused price brings its reason and the note of the prices shown.
    QTest::newRow("worked_example") << "15";
    QTest::newRow("refused_price") << "1e3";
}

void WhatIfWindowTest::tabsLeaveTheChartAndFourCandidatesInSight() {
    QFETCH(QString, priceA);
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    // The size the window takes beside the main one on a 1366x768 screen.
    analysis->resize(863, 741);
    TypePrice(exact::Product::kA, priceA);
    QCoreApplication::processEvents();
    QScrollArea* scroll = analysis->Scroll();
    const QWidget* viewport = scroll->viewport();
    const auto inSight = [viewport](const QWidget* widget, const QRect& part) {
        const QRect shown(widget->mapTo(viewport, part.topLeft()), part.size());
        return viewport->rect().contains(shown);
    };
    // Without scrolling: the chart whole, and the first four candidates.
    QTRY_COMPARE(scroll->verticalScrollBar()->value(), 0);
    ChartPage* page = analysis->Page();
    QVERIFY2(inSight(page->Chart(), page->Chart()->rect()),
             qPrintable(QStringLiteral("chart %1 high in a view %2 high")
                            .arg(page->Chart()->height())
                            .arg(viewport->height())));
    const CandidatesTable* table = page->Table();
    for (int row = 0; row < 4; ++row) {
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QVERIFY2(inSight(table->viewport(), cell),
                 qPrintable(QStringLiteral("row %1").arg(row + 1)));
    }
    // The curve's tab holds its controls and the curve without scrolling
    // itself: the entry's title under the curve stays in sight.
    page->Tabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* curveScroll = qobject_cast<QScrollArea*>(page->Tabs()->currentWidget());
    QVERIFY(curveScroll != nullptr);
    QTRY_VERIFY(curveScroll->widget()->height() <= curveScroll->viewport()->height());
    QVERIFY(!curveScroll->verticalScrollBar()->isVisible());
}

void WhatIfWindowTest::badEntrySaysWhyInEveryTab() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    Entries bad = kWorkedExample;
    bad[4] = QStringLiteral("6O");
    SetEntries(bad);
    QTRY_VERIFY(analysis->View().report.badEntry);
    const QString cell = Text(analysis->View().report.badCellText);
    QVERIFY(cell.startsWith(QStringLiteral("Первая ячейка, которая не читается как целое число")));
    // The departments' tab: no empty table, its words in place of it.
    DepartmentsPanel* departments = analysis->Page()->Departments();
    analysis->Page()->Tabs()->setCurrentIndex(2);
    QTRY_VERIFY(departments->Unavailable()->isVisible());
    QCOMPARE(departments->Unavailable()->text(),
             QStringLiteral("Таблица отделов не построена: ") + cell);
    QVERIFY(departments->View()->isHidden());
    // The curve's tab: its words where the curve would be, for a screen
    // reader too.
    const CurveChart& curve = *analysis->Page()->Curve()->Chart();
    const QString why = QStringLiteral("Кривая не построена: ") + cell;
    QCOMPARE(Text(curve.Model().unavailable), why);
    QCOMPARE(curve.accessibleDescription(), why);
    const QSize size(760, 320);
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    curve.Render(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    int words = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            words += Near(image.pixelColor(x, y), ToQColor(analysis::palette::kWarning), 40);
    QVERIFY2(words > 100, qPrintable(QString::number(words)));
    // A good entry again: the table and the curve are back.
    SetEntries(kWorkedExample);
    QTRY_VERIFY(!analysis->View().report.badEntry);
    QVERIFY(departments->Unavailable()->isHidden());
    QVERIFY(!departments->View()->isHidden());
    QVERIFY(curve.Model().unavailable.empty());
}

void WhatIfWindowTest::pointingAtAMarkTellsItsWords() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    TypePrice(exact::Product::kA, QStringLiteral("10"));
    PlanChart* chart = analysis->Page()->Chart();
    chart->resize(760, 460);
    const analysis::ChartModel& model = *chart->Model();
    const ChartTransform transform = chart->Transform(QRectF(chart->rect()));
    // The best plan 23  37 (candidates 3 and 5 too): the best plan's words,
    // with the candidates the table lists for it, as its own point's words
    // name them.
    QCOMPARE(chart->ToolTipAt(transform.ToPixel({23, 37}) + QPointF(2, -1)), Text(model.bestInfo));
    QCOMPARE(Text(model.bestInfo),
             QStringLiteral(
                 "Лучший целый план 23  37 (кандидаты 3, 5): стоимость 692,5 при ценах 10 и 12,5"));
    // Candidate 4's plan 32  31, dropped: its own words.
    const auto plan = std::find_if(model.plans.begin(), model.plans.end(),
                                   [](const analysis::PlanPoint& p) { return p.label == "4"; });
    QVERIFY(plan != model.plans.end());
    QCOMPARE(chart->ToolTipAt(transform.ToPixel(plan->at.at)), Text(plan->info));
    QVERIFY2(Text(plan->info).contains(QStringLiteral("перегружает")),
             qPrintable(Text(plan->info)));
    // The answer's ring, with its candidate, and the fractional optimum.
    QCOMPARE(chart->ToolTipAt(transform.ToPixel(model.answer->at)), Text(model.answerInfo));
    QCOMPARE(
        Text(model.answerInfo),
        QStringLiteral("Ответ программы 32  28 (кандидат 2): стоимость 670 при ценах 10 и 12,5"));
    QVERIFY(model.fractional && model.fractional->inside);
    QCOMPARE(chart->ToolTipAt(transform.ToPixel(model.fractional->at)), Text(model.fractionalInfo));
    // Nowhere near a mark: nothing.
    QCOMPARE(chart->ToolTipAt(transform.ToPixel({5, 5})), QString());
}

void WhatIfWindowTest::zoomPanAndHomeKeepOneTransform() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    PlanChart* chart = analysis->Page()->Chart();
    chart->resize(760, 460);
    const QRectF bounds(chart->rect());
    const analysis::WorldRect whole = chart->Model()->view;
    const QPointF best = chart->Transform(bounds).ToPixel({32, 28});

    // The wheel, towards the user: closer, around the pointer, which keeps
    // pointing at the best plan.
    QWheelEvent wheel(best, chart->mapToGlobal(best), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(chart, &wheel);
    QVERIFY(chart->Zoomed());
    QVERIFY(std::abs(chart->View().Width() - whole.Width() / 1.5625) < 1e-9);
    const ChartTransform zoomed = chart->Transform(bounds);
    QVERIFY(QLineF(zoomed.ToPixel({32, 28}), best).length() < 0.01);
    QVERIFY(!chart->HomeButton()->isHidden());
    // The button stands off the plot, above its top right corner: it hides
    // no label and no mark at the plot's edge.
    const QRectF home(chart->HomeButton()->geometry());
    QVERIFY(QRectF(chart->rect()).contains(home));
    QVERIFY2(!home.intersects(chart->PlotArea(bounds)),
             qPrintable(QStringLiteral("button at %1,%2, plot from %3")
                            .arg(home.x())
                            .arg(home.bottom())
                            .arg(chart->PlotArea(bounds).top())));
    // What is painted follows the same transform: the star where it maps,
    // and assembly A's line x = 32, cut to the view, at its x.
    QImage image = Render(*chart, bounds.size().toSize());
    QVERIFY(Near(image.pixelColor(zoomed.ToPixel({32, 28}).toPoint()), kStar));
    const QColor assemblyA = ToQColor(analysis::palette::Department(exact::Department::kAssemblyA));
    QVERIFY(ColourAround(image, zoomed.ToPixel({32, 15}).toPoint(), assemblyA, 1, 30));

    // Dragging moves the view with the pointer, in pixels as in the world.
    chart->PanByPixels(QPointF(40, -25));
    const ChartTransform panned = chart->Transform(bounds);
    QVERIFY(QLineF(panned.ToPixel({32, 28}), best + QPointF(40, -25)).length() < 0.01);
    image = Render(*chart, bounds.size().toSize());
    QVERIFY(Near(image.pixelColor(panned.ToPixel({32, 28}).toPoint()), kStar));
    // Never out of the whole: a long drag stops at its edge.
    chart->PanByPixels(QPointF(-100000, 100000));
    QVERIFY(chart->View().left >= whole.left && chart->View().right <= whole.right &&
            chart->View().bottom >= whole.bottom && chart->View().top <= whole.top);

    // Home brings the whole chart back, as does the button.
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Home);
    QVERIFY(!chart->Zoomed());
    QCOMPARE(chart->View().right, whole.right);
    QVERIFY(chart->HomeButton()->isHidden());
    QVERIFY(QLineF(chart->Transform(bounds).ToPixel({32, 28}), best).length() < 0.01);
    chart->ZoomAt(best, 0.5);
    QVERIFY(chart->Zoomed());
    QTest::mouseClick(chart->HomeButton(), Qt::LeftButton);
    QVERIFY(!chart->Zoomed());
    // Zooming out stops at the whole.
    chart->ZoomAt(best, 4);
    QVERIFY(!chart->Zoomed());
}

void WhatIfWindowTest::curvePointsAreTheEnginesSweep() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    CurvePanel* panel = analysis->Page()->Curve();
    analysis->Page()->Tabs()->setCurrentIndex(1);
    // Assembly A's entry for kitchens B, 0 now: 0 to 100 by default.
    auto* entry = Control<QComboBox>(QStringLiteral("Число таблицы для кривой"));
    QVERIFY(entry != nullptr);
    const int index = entry->findText(QStringLiteral("Сборка А, Кухни В"));
    QVERIFY(index >= 0);
    entry->setCurrentIndex(index);
    const CurveChart& curve = *panel->Chart();

    analysis::SweepRequest request;
    request.entries = WorkedEntries();
    request.product = exact::Product::kB;
    request.department = exact::Department::kAssemblyA;
    request.from = 0;
    request.to = 100;
    const std::vector<analysis::SweepPoint> expected = analysis::Sweep(request);
    const std::vector<analysis::SweepPoint>& shown = curve.Points();
    QCOMPARE(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        QCOMPARE(shown[i].entry, expected[i].entry);
        QCOMPARE(shown[i].legacyText, expected[i].legacyText);
        QCOMPARE(shown[i].bestValueCents, expected[i].bestValueCents);
    }

    // Each point's best value is drawn where the transform puts it, and
    // pointing there tells the entry and both values.
    const QSize size(760, 320);
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    curve.Render(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    const std::optional<ChartTransform> transform = curve.Transform(QRectF(QPointF(0, 0), size));
    QVERIFY(transform);
    for (const std::size_t i : {std::size_t{0}, shown.size() / 2, shown.size() - 2}) {
        const analysis::SweepPoint& point = shown[i];
        // Each value holds until the next point's entry: looked for along
        // the step. The answer's thinner line lies over it where both
        // agree, dashed; the gaps and edges keep the best line's hue.
        const double value = static_cast<double>(point.bestValueCents) / 100;
        const int from =
            static_cast<int>(std::ceil(transform->ToPixel({double(point.entry), value}).x()));
        const int to =
            static_cast<int>(transform->ToPixel({double(shown[i + 1].entry), value}).x());
        const int y = static_cast<int>(std::round(transform->ToPixel({0, value}).y()));
        bool found = false;
        for (int x = from + 1; x < to && !found; ++x)
            found = ColourAround(image, QPoint(x, y), kBestCurve, 2, 40);
        QVERIFY2(found, qPrintable(QStringLiteral("no curve at entry %1").arg(point.entry)));
    }
    // Where both values agree over a stretch, the answer's line is dashed
    // over the best one: along its middle both colours show.
    const analysis::CurveModel& model = curve.Model();
    std::size_t runStart = 0;
    std::size_t runLength = 0;
    for (std::size_t i = 0, length = 0; i < model.samples.size(); ++i) {
        length = model.samples[i].same ? length + 1 : 0;
        if (length > runLength) {
            runLength = length;
            runStart = i + 1 - length;
        }
    }
    QVERIFY2(runLength >= 3, qPrintable(QString::number(runLength)));
    const QRectF bounds(QPointF(0, 0), size);
    const double fromX =
        transform->ToPixel({static_cast<double>(model.samples[runStart].entry), 0}).x();
    const double toX =
        transform->ToPixel({static_cast<double>(model.samples[runStart + runLength - 1].entry), 0})
            .x();
    int answerPixels = 0;
    int bestPixels = 0;
    for (int x = static_cast<int>(fromX) + 1; x < static_cast<int>(toX); ++x) {
        // The sample drawn at this x, and the pixel row its value runs through.
        const analysis::CurveSample* at =
            curve.SampleAt(bounds, QPointF(x, transform->Plot().center().y()));
        QVERIFY(at != nullptr && at->same);
        const int row = static_cast<int>(std::floor(transform->ToPixel({0, *at->bestValue}).y()));
        answerPixels += Near(image.pixelColor(x, row), ToQColor(analysis::palette::kAnswer), 40);
        bestPixels += Near(image.pixelColor(x, row), kBestCurve, 40);
    }
    QVERIFY2(answerPixels > 3 && bestPixels > 3,
             qPrintable(QStringLiteral("answer %1, best %2 pixels from %3 to %4")
                            .arg(answerPixels)
                            .arg(bestPixels)
                            .arg(fromX)
                            .arg(toX)));
    const analysis::SweepPoint* current = nullptr;
    for (const analysis::SweepPoint& point : shown)
        if (point.entry == 0) current = &point;
    QVERIFY(current != nullptr);
    const QPointF at = transform->ToPixel({0, static_cast<double>(current->bestValueCents) / 100});
    // The widget's own size for its tooltip.
    const_cast<CurveChart&>(curve).resize(size);
    const QString tip = curve.ToolTipAt(at);
    QVERIFY2(tip.startsWith(QStringLiteral("Сборка А, Кухни В = 0\n")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Ответ программы: 32  28, стоимость 830")),
             qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Лучший целый план: 32  28, стоимость 830")),
             qPrintable(tip));
    analysis->findChild<QTabWidget*>()->setCurrentIndex(1);
    SaveScreenshot(analysis, QStringLiteral("whatif-curve.png"));
}

void WhatIfWindowTest::reportPdfReadsBack() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    // "10" typed on the way to "10e": the page is at 10 and says so first.
    TypePrice(exact::Product::kA, QStringLiteral("10e"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("отчёт.pdf"));
    QVERIFY(analysis->Save(SavedFile::kPdf, path));

    bool ok = false;
    const QString text =
        QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, &ok));
    QVERIFY2(ok, "pdftotext failed");
    const QString flat =
        QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    QVERIFY2(flat.indexOf(QStringLiteral("Цена Кухни А — не число")) <
                 flat.indexOf(QStringLiteral("При ценах 10 и 12,5 лучше всего")),
             qPrintable(flat));
    for (const QString& expected :
         {QStringLiteral("Разбор расчёта"), QStringLiteral("kitchenplan 1"),
          QStringLiteral("Цена Кухни А — не число: только цифры и одна запятая или точка; "
                         "показано при ценах 10 и 12,5."),
          QStringLiteral("Ответ программы: 32 28 (выбран при её ценах 15 и 12,5), при ценах 10 и "
                         "12,5 стоимость 670"),
          QStringLiteral("Лучший целый план при ценах 10 и 12,5: 23 37, стоимость 692,5"),
          QStringLiteral("остаётся лучшим"),
          // The headline, and every section with its prices.
          QStringLiteral("При ценах 10 и 12,5 лучше всего делать 23 37: стоимость 692,5."),
          QStringLiteral("Цены: Кухни А 10, Кухни В 12,5 (программа выбирает при 15 и 12,5)"),
          QStringLiteral("Линия стоимости и лучший целый план — при ценах 10 и 12,5"),
          QStringLiteral("Кандидаты программы; стоимость — при её ценах 15 и 12,5"),
          QStringLiteral("Отделы при ценах 10 и 12,5"),
          QStringLiteral("Стоимость при ценах 10 и 12,5"),
          QStringLiteral("Кривая по числу «Штамповка, Кухни А» от 30 до 122, при ценах 10 и 12,5"),
          // Corners rounded for paper, whole; the departments' table whole.
          QStringLiteral("23,46; 36,92"), QStringLiteral("узкое место"),
          // A dropped candidate's value is Maximum's 0, on paper as on screen.
          QStringLiteral("32 31 перегружает «Штамповка»: 104,13 % 0")}) {
        QVERIFY2(flat.contains(expected),
                 qPrintable(expected + QStringLiteral(" not in: ") + flat));
    }
    // Nothing cut short; the legend names the circle, the dot and the cross
    // the chart shows, and leaves out the region's and the hull's swatches.
    QVERIFY2(!flat.contains(QStringLiteral("…")), qPrintable(flat));
    for (const QString& name :
         {QStringLiteral("угол, как вычислен"), QStringLiteral("целый план: допустим"),
          QStringLiteral("целый план: отброшен")})
        QVERIFY2(flat.contains(name), qPrintable(name + QStringLiteral(" not in: ") + flat));
    QVERIFY2(!flat.contains(QStringLiteral("все целые планы внутри")), qPrintable(flat));
    // One page, and it renders.
    const QString image = dir.filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), path, image}, &ok);
    QVERIFY2(ok, "pdftoppm failed");
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
    QCOMPARE(pages.size(), 1);
    const QImage page(dir.filePath(pages.front()));
    QVERIFY(!page.isNull());
    // A4 at 60 per inch, portrait.
    QVERIFY2(std::abs(page.width() - 496) <= 2 && std::abs(page.height() - 702) <= 2,
             qPrintable(QStringLiteral("%1x%2").arg(page.width()).arg(page.height())));
    if (const QString shots = qEnvironmentVariable("KITCHENPLAN_WHATIF_SCREENSHOTS");
        !shots.isEmpty()) {
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                 QStringLiteral("-singlefile"), path,
                 QDir(shots).filePath(QStringLiteral("whatif-report"))},
                &ok);
        QVERIFY(ok);
    }
}

void WhatIfWindowTest::tabReachesEveryControlInOrder() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    auto* tabs = analysis->findChild<QTabWidget*>();
    QVERIFY(tabs != nullptr);
    tabs->setCurrentIndex(1);
    Field(exact::Product::kA)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Field(exact::Product::kA));
    QList<QWidget*> seen;
    for (int i = 0; i < 15; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget();
    }
    // The prices, the tabs, what the shown tab holds (the price curve's
    // controls hidden while the curve runs over an entry), the candidates,
    // then the buttons left to right, the report's right after copying.
    const QList<QWidget*> expected = {
        Field(exact::Product::kB),
        ResetButton(),
        tabs->tabBar(),
        Control<QComboBox>(QStringLiteral("Кривая по числу таблицы или по цене")),
        Control<QComboBox>(QStringLiteral("Число таблицы для кривой")),
        Control<QSpinBox>(QStringLiteral("Кривая: от")),
        Control<QSpinBox>(QStringLiteral("Кривая: до")),
        Control<QPushButton>(QStringLiteral("Диапазон кривой: от половины до двух значений числа")),
        Control<QTableView>(QStringLiteral("Кандидаты")),
        Control<QPushButton>(QStringLiteral("Копировать текст")),
        Control<QPushButton>(QStringLiteral("Сохранить отчёт PDF…")),
        Control<QPushButton>(QStringLiteral("Сохранить PNG…")),
        Control<QPushButton>(QStringLiteral("Сохранить SVG…")),
        Control<QPushButton>(QStringLiteral("Открыть сценарий…")),
        Control<QPushButton>(QStringLiteral("Сохранить сценарий…"))};
    QVERIFY(!expected.contains(nullptr));
    QCOMPARE(seen, expected);
    // On the departments' tab, its percentage and table come between the
    // tabs and the candidates.
    tabs->setCurrentIndex(2);
    ResetButton()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ResetButton());
    seen.clear();
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget();
    }
    QCOMPARE(seen,
             (QList<QWidget*>{
                 tabs->tabBar(),
                 Control<QLineEdit>(QStringLiteral("Прибавка мощности одного отдела, процентов")),
                 Control<QLineEdit>(QStringLiteral("Кухни А: не меньше, штук")),
                 Control<QLineEdit>(QStringLiteral("Кухни А: не больше, штук")),
                 Control<QLineEdit>(QStringLiteral("Кухни В: не меньше, штук")),
                 Control<QLineEdit>(QStringLiteral("Кухни В: не больше, штук")),
                 Control<QTableView>(QStringLiteral("Отделы")),
                 Control<QTableView>(QStringLiteral("Кандидаты"))}));
}

// Over A's price (7,5 to 30 by default) the best plan's line bends once, at
// 12,5 where 23  37 gives way to 32  28, and both lines are drawn straight
// through it; pointing tells the price and both plans there.
void WhatIfWindowTest::curveOverAPriceIsStraightBetweenBreaks() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    CurvePanel* panel = analysis->Page()->Curve();
    analysis->Page()->Tabs()->setCurrentIndex(1);
    auto* over = Control<QComboBox>(QStringLiteral("Кривая по числу таблицы или по цене"));
    QVERIFY(over != nullptr);
    over->setCurrentIndex(over->findText(QStringLiteral("цене")));
    auto* from = Control<QDoubleSpinBox>(QStringLiteral("Кривая: цена от"));
    auto* to = Control<QDoubleSpinBox>(QStringLiteral("Кривая: цена до"));
    QVERIFY(from != nullptr && to != nullptr);
    QVERIFY(from->isVisible() && !Control<QSpinBox>(QStringLiteral("Кривая: от"))->isVisible());
    QCOMPARE(from->value(), 7.5);
    QCOMPARE(to->value(), 30.0);
    // With the window's decimal comma, and typed with it too.
    QCOMPARE(from->text(), QStringLiteral("7,50"));
    QCOMPARE(to->valueFromText(QStringLiteral("12,25")), 12.25);
    // The keyboard reaches the price's controls, and only those.
    over->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), over);
    QList<QWidget*> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget();
    }
    QCOMPARE(seen, (QList<QWidget*>{Control<QComboBox>(QStringLiteral("Цена для кривой")), from, to,
                                    Control<QPushButton>(QStringLiteral(
                                        "Диапазон кривой: от половины до двух значений цены"))}));
    const CurveChart& curve = *panel->Chart();
    const analysis::CurveModel& model = curve.Model();
    QVERIFY(model.joined);
    QCOMPARE(model.samples.size(), std::size_t{3});
    QCOMPARE(Text(model.xTitle), QStringLiteral("Цена Кухни А"));
    QCOMPARE(curve.accessibleDescription(), Text(model.description));

    const QSize size(760, 320);
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    curve.Render(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    const std::optional<ChartTransform> transform = curve.Transform(QRectF(QPointF(0, 0), size));
    QVERIFY(transform);
    // On the straight line from 7,5 (635) to the break (750), halfway.
    const QPointF mid = transform->ToPixel({10, 692.5});
    QVERIFY(ColourAround(image, mid.toPoint(), kBestCurve, 2, 40));
    const_cast<CurveChart&>(curve).resize(size);
    QCOMPARE(curve.ToolTipAt(mid), QStringLiteral("Цена Кухни А = 10\nОтвет программы: 32  28, "
                                                  "стоимость 670\nЛучший целый план: 23  37, "
                                                  "стоимость 692,5"));

    SaveScreenshot(analysis, QStringLiteral("whatif-price-curve.png"));

    // The report's page carries the curve shown, under its own title.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("цена.pdf"));
    QVERIFY(analysis->Save(SavedFile::kPdf, path));
    bool ok = false;
    const QString pdf =
        QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, &ok))
            .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    QVERIFY2(ok, "pdftotext failed");
    QVERIFY2(pdf.contains(QStringLiteral("Кривая по цене Кухни А от 7,5 до 30, Кухни В по 12,5")),
             qPrintable(pdf));

    // A range typed: the curve takes it, and the entry's controls come back
    // with the entry's curve.
    to->setValue(12.5);
    QCOMPARE(curve.Model().samples.size(), std::size_t{2});
    QCOMPARE(curve.Model().samples.back().at, 12.5);
    over->setCurrentIndex(over->findText(QStringLiteral("числу таблицы")));
    QVERIFY(!curve.Model().joined);
    QVERIFY(!from->isVisible());
}

void WhatIfWindowTest::curveFollowsAnEntryThatLeavesItsRange() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    const CurveChart& curve = *analysis->Page()->Curve()->Chart();
    auto* from = Control<QSpinBox>(QStringLiteral("Кривая: от"));
    auto* to = Control<QSpinBox>(QStringLiteral("Кривая: до"));
    QVERIFY(from != nullptr && to != nullptr);
    // Stamping for kitchens A, the first entry, 61 now.
    const auto range = [&] {
        const analysis::SweepRequest& request = curve.Request();
        return QPair<int, int>(request.from, request.to);
    };
    const auto setRange = [&](int low, int high) {
        // The upper end first where the range moves up: the curve never
        // runs backwards, a range typed upside down is turned round.
        if (low > to->value()) {
            to->setValue(high);
            from->setValue(low);
        } else {
            from->setValue(low);
            to->setValue(high);
        }
        QCOMPARE(range(), qMakePair(low, high));
    };
    const auto setEntry = [&](int column, int row, int value) {
        Grid()->SetCells(column, row, QString::number(value));
        QCoreApplication::processEvents();
    };
    struct Step {
        int low, high;           // the range set, or 0, 0 to leave it
        int column, row, value;  // then the cell typed
        int expectedLow, expectedHigh;
    };
    // A range set stays while the entry stays in it, or stays put; once
    // the entry moves out of it, the curve goes back to following it (half
    // to twice it), with the current value on it.
    const Step steps[] = {
        {40, 80, 1, 1, 70, 40, 80},      // moved inside the range: kept
        {0, 0, 2, 1, 5, 40, 80},         // another entry moved: kept
        {0, 0, 1, 1, 200, 100, 400},     // moved out: follows
        {500, 600, 1, 2, 90, 500, 600},  // set away from it, another moved: kept
        {0, 0, 1, 1, 300, 150, 600},     // moved again, still out: follows
    };
    for (const Step& step : steps) {
        if (step.low != 0 || step.high != 0) setRange(step.low, step.high);
        setEntry(step.column, step.row, step.value);
        QCOMPARE(range(), qMakePair(step.expectedLow, step.expectedHigh));
        // What the fields show is the range drawn.
        QCOMPARE(qMakePair(from->value(), to->value()), range());
    }
}

void WhatIfWindowTest::curveWorkedOutOnlyWhenShown() {
    AnalysisWindow* analysis = OpenAnalysis();
    QVERIFY(analysis != nullptr);
    QTabWidget* tabs = analysis->Page()->Tabs();
    const CurveChart& curve = *analysis->Page()->Curve()->Chart();
    auto* field = Control<QLineEdit>(QStringLiteral("Прибавка мощности одного отдела, процентов"));
    QVERIFY(field != nullptr);
    const auto typePercent = [field](const QString& text) {
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    // The chart's tab: the curve is planned (its range in the fields), not
    // swept.
    tabs->setCurrentIndex(0);
    Grid()->SetCells(1, 1, QStringLiteral("62"));
    QVERIFY(analysis->View().curve.defined);
    QVERIFY(!analysis->View().curve.swept);
    QVERIFY(curve.Model().samples.empty());
    QCOMPARE(Control<QSpinBox>(QStringLiteral("Кривая: до"))->value(), 124);

    // Shown: swept once, the one a view made with it has.
    tabs->setCurrentIndex(1);
    QVERIFY(analysis->View().curve.swept);
    analysis::Settings settings = analysis->View().settings;
    settings.withCurve = true;
    std::array<std::string, 8> cells;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = Grid()->CellsUtf8(static_cast<int>(i / 4) + 1, static_cast<int>(i % 4) + 1);
    const analysis::View eager = analysis::MakeView(plan::ReaderOf(cells), settings);
    QCOMPARE(curve.Model().description, eager.curveModel.description);
    QCOMPARE(curve.Points().size(), eager.curve.points.size());
    QCOMPARE(curve.Model().samples.size(), eager.curveModel.samples.size());

    // E is not among its inputs: the same points are kept, not swept again.
    const analysis::SweepPoint* points = analysis->View().curve.points.data();
    typePercent(QStringLiteral("20"));
    QCOMPARE(analysis->View().settings.expandPercent, 20);
    QCOMPARE(analysis->View().curve.points.data(), points);
    // An entry is: swept again while shown.
    Grid()->SetCells(1, 1, QStringLiteral("63"));
    QVERIFY(analysis->View().curve.swept);
    QCOMPARE(curve.Model().current, 63);

    // Another tab again: keys sweep nothing; the report's page still has
    // the curve.
    tabs->setCurrentIndex(2);
    Grid()->SetCells(1, 1, QStringLiteral("64"));
    QVERIFY(!analysis->View().curve.swept);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(analysis->Save(SavedFile::kPdf, dir.filePath(QStringLiteral("r.pdf"))));
    QVERIFY(analysis->View().curve.swept);
    QCOMPARE(curve.Model().current, 64);

    // Closed on the curve's tab, the window sweeps nothing for the keys
    // typed; opened again, the curve is the grid's.
    tabs->setCurrentIndex(1);
    analysis->close();
    Grid()->SetCells(1, 1, QStringLiteral("65"));
    QVERIFY(!analysis->View().curve.swept);
    analysis = OpenAnalysis();
    QVERIFY(analysis->View().curve.swept);
    QCOMPARE(curve.Model().current, 65);
}

// The window lives under the program's own application object, as in use.
int main(int argc, char** argv) {
    return RunWindowSuite<WhatIfWindowTest>(argc, argv);
}
#include "whatif_window_test.moc"
