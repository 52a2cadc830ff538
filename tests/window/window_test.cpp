// The main window on Qt's offscreen platform: what the grid shows, how it
// takes keys and clicks, and which boxes a click on the button opens.

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "modal_watch.h"
#include "platform/gui/application.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/message_sink.h"
#include "window/main_window.h"

Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

// What an event handler throws in handlerExceptionGoesToErrorReport.
enum class Thrown {
    kMathError,              // an error of the arithmetic, whose text has no full stop
    kErrorEndingInFullStop,  // a standard exception whose text has one already
    kForeignObject,          // something that is not an exception class at all
};

// The main window with its three stages watched: each call is noted, then
// the stage runs as usual.
class WatchedForm : public TForm1 {
  public:
    QStringList stagesCalled;

    void NahTo4ek() override {
        stagesCalled.append(QStringLiteral("NahTo4ek"));
        TForm1::NahTo4ek();
    }
    void Dopusk() override {
        stagesCalled.append(QStringLiteral("Dopusk"));
        TForm1::Dopusk();
    }
    void Maximum() override {
        stagesCalled.append(QStringLiteral("Maximum"));
        TForm1::Maximum();
    }
};

// The eight data cells, in the order a run reads them.
using Entries = std::array<QString, 8>;

constexpr std::array<std::array<int, 2>, 8> kDataCells = {
    {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}};

// Entries (product A, product B) per department: (61, 60), (85, 51), (32, 0)
// and (0, 37); the best plan is 32 units of A and 28 of B.
const Entries kWorkedExample = {"61", "85", "32", "0", "60", "51", "0", "37"};

const QString kBadEntryText = QStringLiteral("Введены не корректные\nначальные данные.");

SeenBox PlainBox(const QString& text) {
    SeenBox box;
    box.className = QStringLiteral("QMessageBox");
    box.caption = platform::Application->Title();
    box.text = text;
    box.icon = QMessageBox::NoIcon;
    box.buttonTexts = {QStringLiteral("OK")};
    box.onlyStandardOk = true;
    box.applicationModal = true;
    return box;
}

SeenBox ErrorReport(const QString& text) {
    SeenBox box = PlainBox(text);
    box.icon = QMessageBox::Critical;
    return box;
}

// Compares what was seen with what was expected, field by field, so that a
// failure names the field.
void CompareBoxes(const QList<SeenBox>& seen, const QList<SeenBox>& expected) {
    QStringList texts;
    for (const SeenBox& box : seen) texts.append(box.className + ": " + box.text);
    QVERIFY2(seen.size() == expected.size(), qPrintable("boxes seen: " + texts.join(" | ")));
    for (qsizetype i = 0; i < seen.size(); ++i) {
        QCOMPARE(seen[i].className, expected[i].className);
        QCOMPARE(seen[i].text, expected[i].text);
        QCOMPARE(seen[i].icon, expected[i].icon);
        QCOMPARE(seen[i].caption, expected[i].caption);
        QCOMPARE(seen[i].buttonTexts, expected[i].buttonTexts);
        QCOMPARE(seen[i].onlyStandardOk, expected[i].onlyStandardOk);
        QCOMPARE(seen[i].applicationModal, expected[i].applicationModal);
        // Centred on the screen, give or take the rounding of halves.
        QVERIFY2(seen[i].offsetFromScreenCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box off centre by %1, %2")
                                .arg(seen[i].offsetFromScreenCentre.x())
                                .arg(seen[i].offsetFromScreenCentre.y())));
    }
}

#if defined(__x86_64__) || defined(__i386__)
std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

std::uint32_t Mxcsr() {
    std::uint32_t value = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(value));
    return value;
}

// Round toward zero in both units and double precision in the x87: a state
// in which the calculation would give wrong results.
void SpoilFpuState() {
    const std::uint16_t x87 = 0x0E7F;
    __asm__ volatile("fldcw %0" : : "m"(x87));
    const std::uint32_t mxcsr = 0x7F80;
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
}
#endif

}  // namespace

Q_DECLARE_METATYPE(Thrown)

class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void titleFromProgramPath_data();
    void titleFromProgramPath();
    void startUpAndShutDown();
    void gridAfterStartUp();
    void controlsFitTheWindow();
    void fontFallsBackToDefaultSans();
    void typingReachesDataCellsOnly_data();
    void typingReachesDataCellsOnly();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void typedTextReachesTheRun_data();
    void typedTextReachesTheRun();
    void workedExampleTypedShowsResult();
    void buttonRunsTheWindowsOwnStages();
    void badEntriesGiveOneMessage();
    void allZeroStartGivesErrorReport();
    void correctRunAfterErrorReport();
    void longMessageIsWrapped();
    void handlerExceptionGoesToErrorReport_data();
    void handlerExceptionGoesToErrorReport();

  private:
    platform::TStringGrid* Grid() const { return form_->StringGrid1; }
    QModelIndex Index(int column, int row) const { return Grid()->model()->index(row, column); }
    void ClickCell(int column, int row);
    // Types `text` key by key into whichever widget has the focus.
    static void Type(const QString& text);
    void SetEntries(const Entries& entries);
    // Types each entry into its cell and commits it with Enter, except the
    // last, which is left in the editor.
    void TypeEntries(const Entries& entries);
    // The texts of all cells, row by row.
    QList<QStringList> AllCells() const;

    std::unique_ptr<ModalWatch> watch_;
    std::unique_ptr<TForm1> form_;
};

void WindowTest::init() {
    // Watching from before the window exists: a box its creation opened
    // would otherwise block the test.
    watch_ = std::make_unique<ModalWatch>();
    form_ = std::make_unique<TForm1>();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void WindowTest::cleanup() {
    // Whatever boxes a test expected, it has taken; any left were not expected.
    CompareBoxes(watch_->Take(), {});
    form_.reset();
    watch_.reset();
}

void WindowTest::ClickCell(int column, int row) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                      Grid()->visualRect(Index(column, row)).center());
}

void WindowTest::Type(const QString& text) {
    for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void WindowTest::SetEntries(const Entries& entries) {
    for (std::size_t i = 0; i < kDataCells.size(); ++i)
        Grid()->SetCells(kDataCells[i][0], kDataCells[i][1], entries[i]);
}

void WindowTest::TypeEntries(const Entries& entries) {
    for (std::size_t i = 0; i < kDataCells.size(); ++i) {
        ClickCell(kDataCells[i][0], kDataCells[i][1]);
        Type(entries[i]);
        if (i + 1 < kDataCells.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Enter commits through a queued call; let it run, as it would
            // long before a user's next click.
            QCoreApplication::processEvents();
        }
    }
}

QList<QStringList> WindowTest::AllCells() const {
    QList<QStringList> rows;
    for (int row = 0; row < Grid()->RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Grid()->ColCount(); ++column)
            cells.append(Grid()->Cells(column, row));
        rows.append(cells);
    }
    return rows;
}

void WindowTest::titleFromProgramPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("folder_left_in") << "/opt/kitchenplan/bin/kitchenplan"
                                    << "kitchenplan";
    QTest::newRow("extension_left_in") << "/home/u/Project1.exe"
                                       << "Project1";
    QTest::newRow("later_capitals_kept") << "/usr/bin/KitchenPLAN"
                                         << "Kitchenplan";
    QTest::newRow("first_letter_changed") << "/usr/bin/kitchenPlan"
                                          << "kitchenplan";
    QTest::newRow("inner_dot_taken_for_extension") << "/x/Plan.V2.bin"
                                                   << "Plan.v2";
    QTest::newRow("cyrillic_capitals_kept") << QStringLiteral("/x/ПЛАН") << QStringLiteral("План");
}

void WindowTest::titleFromProgramPath() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(platform::TitleFromProgramPath(path), title);
}

void WindowTest::startUpAndShutDown() {
    platform::Application->CreateForm(Form1);
    QVERIFY(Form1 != nullptr);
    QCOMPARE(platform::Application->MainForm(), Form1);
    // FormCreate has filled the grid before the window is first shown.
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Form1->StringGrid1->Cells(2, 4), QStringLiteral("0"));

    bool shownWhileRunning = false;
    bool timedOut = false;
    QTimer::singleShot(0, [&] {
        shownWhileRunning = Form1->isVisible();
        Form1->close();
    });
    QTimer::singleShot(10000, [&] {
        timedOut = true;
        platform::Application->Terminate();
    });
    platform::Application->Run();
    QVERIFY2(!timedOut, "closing the main form did not end the message loop");
    QVERIFY(shownWhileRunning);
}

void WindowTest::gridAfterStartUp() {
    // clang-format off
    const QList<QStringList> expected = {
        {"",          "Кухни А", "Кухни В"},
        {"Штамповка", "0",       "0"},
        {"Отделка",   "0",       "0"},
        {"Сборка А",  "0",       "0"},
        {"Сборка B",  "0",       "0"},
    };
    // clang-format on
    QCOMPARE(AllCells(), expected);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form_->Button1->text(), QStringLiteral("Расчитать"));
    QCOMPARE(Grid()->currentIndex(), Index(1, 1));
}

void WindowTest::controlsFitTheWindow() {
    QCOMPARE(form_->frameGeometry().topLeft(), QPoint(97, 257));
    QVERIFY(form_->rect().contains(Grid()->geometry()));
    QVERIFY(form_->rect().contains(form_->Button1->geometry()));
    // All fifteen cells in view, each 64 by 24 pixels.
    QVERIFY(Grid()->viewport()->rect().contains(Grid()->visualRect(Index(2, 4))));
    for (int column = 0; column < 3; ++column) QCOMPARE(Grid()->columnWidth(column), 64);
    for (int row = 0; row < 5; ++row) QCOMPARE(Grid()->rowHeight(row), 24);
}

void WindowTest::fontFallsBackToDefaultSans() {
    // The form asks for "MS Sans Serif" at 8 points; where that is missing,
    // the system's default sans serif takes its place, at the same size.
    const QFontInfo shown(form_->StringGrid1->font());
    QCOMPARE(shown.pointSize(), 8);
    if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
        const QFontInfo defaultSans(QFont(QStringLiteral("sans-serif"), 8));
        QCOMPARE(shown.family(), defaultSans.family());
    }
}

void WindowTest::typingReachesDataCellsOnly_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("editable");
    QTest::newRow("corner_cell_keeps_its_text") << 0 << 0 << false;
    QTest::newRow("product_label_keeps_its_text") << 2 << 0 << false;
    QTest::newRow("department_label_keeps_its_text") << 0 << 3 << false;
    // The same steps on a data cell must change it, or the rows above prove
    // nothing.
    QTest::newRow("data_cell_takes_the_typed_text") << 2 << 3 << true;
}

void WindowTest::typingReachesDataCellsOnly() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(bool, editable);
    const QString before = Grid()->Cells(column, row);
    ClickCell(column, row);
    Type(QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(Grid()->Cells(column, row), editable ? QStringLiteral("7") : before);
    if (!editable) QVERIFY(Grid()->currentIndex() != Index(column, row));
}

void WindowTest::tabLeavesTheGrid_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("tab_moves_focus_to_the_button") << QString();
    QTest::newRow("tab_while_typing_keeps_the_text_and_leaves") << QStringLiteral("5");
}

void WindowTest::tabLeavesTheGrid() {
    QFETCH(QString, typed);
    ClickCell(1, 2);
    Type(typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    QCOMPARE(Grid()->currentIndex(), Index(1, 2));
    QCOMPARE(Grid()->Cells(1, 2), typed.isEmpty() ? QStringLiteral("0") : typed);
}

void WindowTest::typedTextReachesTheRun_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("mouse_click_reads_the_text_being_typed") << true;
    // click() leaves the focus, and so the editor, where they are.
    QTest::newRow("click_keeping_focus_reads_the_text_being_typed") << false;
}

void WindowTest::typedTextReachesTheRun() {
    QFETCH(bool, byMouse);
    Entries entries = kWorkedExample;
    entries[7] = QStringLiteral("0");  // an idle department: division by zero
    SetEntries(entries);
    ClickCell(2, 4);
    Type(QStringLiteral("37"));  // and no Enter
    if (byMouse)
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
    else
        form_->Button1->click();
    CompareBoxes(watch_->Take(), {PlainBox(QStringLiteral("32  28"))});
}

void WindowTest::workedExampleTypedShowsResult() {
    TypeEntries(kWorkedExample);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    CompareBoxes(watch_->Take(), {PlainBox(QStringLiteral("32  28"))});
}

void WindowTest::buttonRunsTheWindowsOwnStages() {
    WatchedForm form;
    const Entries worked = kWorkedExample;
    for (std::size_t i = 0; i < kDataCells.size(); ++i)
        form.StringGrid1->SetCells(kDataCells[i][0], kDataCells[i][1], worked[i]);
    form.Button1->click();
    CompareBoxes(watch_->Take(), {PlainBox(QStringLiteral("32  28"))});
    QCOMPARE(form.stagesCalled, QStringList({"NahTo4ek", "Dopusk", "Maximum"}));

    // A stage that fails ends the run: the later ones are not called.
    form.stagesCalled.clear();
    form.StringGrid1->SetCells(2, 4, QStringLiteral("0"));
    form.Button1->click();
    CompareBoxes(watch_->Take(), {ErrorReport(QStringLiteral("Floating point division by zero."))});
    QCOMPARE(form.stagesCalled, QStringList({"NahTo4ek"}));
}

void WindowTest::badEntriesGiveOneMessage() {
    Entries entries = kWorkedExample;
    entries[2] = QStringLiteral("25 ");  // cell (1, 3), read first
    entries[4] = QStringLiteral("2.5");  // cell (2, 1)
    SetEntries(entries);
    const QList<QStringList> before = AllCells();
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    CompareBoxes(watch_->Take(), {PlainBox(kBadEntryText)});
    QCOMPARE(AllCells(), before);
}

void WindowTest::allZeroStartGivesErrorReport() {
    const QList<QStringList> before = AllCells();
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    CompareBoxes(watch_->Take(), {ErrorReport(QStringLiteral("Floating point division by zero."))});
    QCOMPARE(AllCells(), before);
}

void WindowTest::correctRunAfterErrorReport() {
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    // The window takes keys again once the box has gone.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    TypeEntries(kWorkedExample);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    CompareBoxes(watch_->Take(), {ErrorReport(QStringLiteral("Floating point division by zero.")),
                                  PlainBox(QStringLiteral("32  28"))});
}

void WindowTest::longMessageIsWrapped() {
    const QString text = QStringLiteral("word ").repeated(200).trimmed();
    platform::ShowMessage(text.toStdString());
    const QList<SeenBox> seen = watch_->Take();
    CompareBoxes(seen, {PlainBox(text)});
    QVERIFY(seen[0].wordWrap);
    QVERIFY(seen[0].frameSize.width() <= QGuiApplication::primaryScreen()->availableSize().width());
}

void WindowTest::handlerExceptionGoesToErrorReport_data() {
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("report");
    QTest::newRow("full_stop_added") << Thrown::kMathError << "Invalid floating point operation.";
    QTest::newRow("full_stop_not_doubled") << Thrown::kErrorEndingInFullStop << "Disk full.";
    QTest::newRow("foreign_object_reported_as_unknown")
        << Thrown::kForeignObject << "Unknown exception.";
}

void WindowTest::handlerExceptionGoesToErrorReport() {
    QFETCH(Thrown, thrown);
    QFETCH(QString, report);
    platform::TButton button;
    button.OnClick = [thrown](QObject*) {
#if defined(__x86_64__) || defined(__i386__)
        SpoilFpuState();
#endif
        switch (thrown) {
            case Thrown::kMathError:
                throw platform::EInvalidOp();
            case Thrown::kErrorEndingInFullStop:
                throw std::runtime_error("Disk full.");
            case Thrown::kForeignObject:
                throw 42;
        }
    };
    button.show();
    button.click();
    CompareBoxes(watch_->Take(), {ErrorReport(report)});
#if defined(__x86_64__) || defined(__i386__)
    // Back to the start-up state: extended precision, round to nearest.
    QCOMPARE(X87ControlWord(), std::uint16_t{0x037F});
    QCOMPARE(Mxcsr() & 0xFFC0u, 0x1F80u);
#endif
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TApplication application(argc, argv);
    application.Initialize();
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
