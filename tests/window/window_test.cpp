// The main window on Qt's offscreen platform: what the grid shows, how it
// takes keys and clicks, and which boxes a click on the button opens.

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>
#include <cstdint>
#include <memory>
#include <stdexcept>
#if defined(__unix__)
#include <langinfo.h>
#include <locale.h>
#endif

#include "platform/gui/application.h"
#include "platform/gui/string_grid_delegate.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/message_sink.h"
#include "window_fixture.h"

Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

// What a user or the program does to the grid in gridAnnouncesEveryTextChange.
enum class GridAction {
    kTypeKeyByKey,     // "12" into an open editor, not committed
    kTypeAndCommit,    // "5", then Enter
    kTypeAndEscape,    // "5", then Escape: the cell's own text comes back
    kSetDataCell,      // SetCells on a data cell
    kSetLabel,         // SetCells on a label: no data cell changed
    kPasteBlock,       // two rows of two cells onto the first data cell
    kPasteIntoEditor,  // the same block pasted while a cell is being edited
    kDeleteSelection,  // Delete on the first row's two data cells
};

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

// A style that puts icons on dialog buttons, as some desktops' styles do.
class ButtonIconStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

const QString kBadEntryText = QStringLiteral("Введены не корректные\nначальные данные.");

// The grid after start-up, row by row.
// clang-format off
const QList<QStringList> kStartGrid = {
    {"",          "Кухни А", "Кухни В"},
    {"Штамповка", "0",       "0"},
    {"Отделка",   "0",       "0"},
    {"Сборка А",  "0",       "0"},
    {"Сборка B",  "0",       "0"},
};
// clang-format on

// The start-up grid with the texts of `cells`, given as (column, row, text).
struct CellText {
    int column;
    int row;
    QString text;
};
QList<QStringList> StartGridWith(const QList<CellText>& cells) {
    QList<QStringList> grid = kStartGrid;
    for (const CellText& cell : cells) grid[cell.row][cell.column] = cell.text;
    return grid;
}

SeenBox PlainBox(const QString& text) {
    SeenBox box;
    box.className = QStringLiteral("QMessageBox");
    box.caption = platform::Application->Title();
    box.text = text;
    box.icon = QMessageBox::NoIcon;
    box.buttonTexts = {QStringLiteral("OK")};
    box.onlyStandardOk = true;
    box.applicationModal = true;
    box.ownerTitle = QStringLiteral("Form1");
    return box;
}

SeenBox ErrorReport(const QString& text) {
    SeenBox box = PlainBox(text);
    box.icon = QMessageBox::Critical;
    return box;
}

// The width a box needs for its caption to show whole under a window manager
// that centres it, bold, between the window's icon and three buttons.
int CaptionRoom(const QString& caption) {
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int button = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + 2 * 3 * button;
}

// Compares what was seen with what was expected, field by field, so that a
// failure names the field.
void CompareBoxes(const QList<SeenBox>& seen, const QList<SeenBox>& expected) {
    QVERIFY2(seen.size() == expected.size(), qPrintable("boxes seen: " + DescribeBoxes(seen)));
    for (qsizetype i = 0; i < seen.size(); ++i) {
        QCOMPARE(seen[i].className, expected[i].className);
        QCOMPARE(seen[i].text, expected[i].text);
        QCOMPARE(seen[i].icon, expected[i].icon);
        QCOMPARE(seen[i].caption, expected[i].caption);
        QCOMPARE(seen[i].buttonTexts, expected[i].buttonTexts);
        QCOMPARE(seen[i].onlyStandardOk, expected[i].onlyStandardOk);
        QCOMPARE(seen[i].applicationModal, expected[i].applicationModal);
        // Only a close button, and kept above the window it blocks.
        QVERIFY(seen[i].flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!seen[i].flags.testAnyFlags(Qt::WindowMinimizeButtonHint |
                                            Qt::WindowMaximizeButtonHint));
        QCOMPARE(seen[i].ownerTitle, expected[i].ownerTitle);
        QVERIFY2(!seen[i].okHasIcon, "the OK button shows an icon");
        QVERIFY2(seen[i].frameSize.width() >= CaptionRoom(seen[i].caption),
                 qPrintable(QStringLiteral("box %1 pixels wide, its caption needs %2")
                                .arg(seen[i].frameSize.width())
                                .arg(CaptionRoom(seen[i].caption))));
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
Q_DECLARE_METATYPE(GridAction)
Q_DECLARE_METATYPE(QLocale::Language)

class WindowTest : public QObject, private MainWindowFixture {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void titleFromProgramPath_data();
    void titleFromProgramPath();
    void startUpAndShutDown();
    void gridAfterStartUp();
    void controlsFitTheWindow();
    void labelsAreDrawnWhole();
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
    void okButtonHasNoIconInAnyStyle();
    void handlerExceptionGoesToErrorReport_data();
    void handlerExceptionGoesToErrorReport();
    void copyTakesTheSelectedRange();
    void pasteFillsDataCells_data();
    void pasteFillsDataCells();
    void deleteEmptiesSelectedCells();
    void gridAnnouncesEveryTextChange_data();
    void gridAnnouncesEveryTextChange();
    void longEntryReachesTheRunWhole_data();
    void longEntryReachesTheRunWhole();
    void cellsUtf8IsQtsUtf8_data();
    void cellsUtf8IsQtsUtf8();
    void decimalSeparatorAgreesWithBatch();
    void qtTextsFollowTheLanguage_data();
    void qtTextsFollowTheLanguage();

  private:
    // Selects the cells from (left, top) to (right, bottom) as a user does:
    // a click, then a click with Shift held.
    void SelectCells(int left, int top, int right, int bottom);
    // Presses `key` with Ctrl (or alone) in whichever widget has the focus,
    // and lets an editor that closed go.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The window's answer to a click, written as kitchenplan-batch writes it.
    QString ClickAndAnswer();
    // What kitchenplan-batch, run in this process's environment, answers
    // for `entries`.
    static QString BatchAnswer(const Entries& entries);
};

void WindowTest::init() {
    OpenMainWindow();
}

void WindowTest::cleanup() {
    // Whatever boxes a test expected, it has taken; any left were not expected.
    CompareBoxes(watch_->Take(), {});
    CloseMainWindow();
}

void WindowTest::SelectCells(int left, int top, int right, int bottom) {
    ClickCell(left, top);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Grid()->visualRect(Index(right, bottom)).center());
}

void WindowTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
}

QString WindowTest::ClickAndAnswer() {
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    const QList<SeenBox> seen = watch_->Take();
    if (seen.size() != 1) return QStringLiteral("%1 boxes").arg(seen.size());
    return (seen[0].icon == QMessageBox::NoIcon ? QStringLiteral("message\t")
                                                : QStringLiteral("error\t")) +
           seen[0].text;
}

QString WindowTest::BatchAnswer(const Entries& entries) {
    QProcess batch;
    batch.start(QStringLiteral(KITCHENPLAN_BATCH), {});
    if (!batch.waitForStarted()) return QStringLiteral("kitchenplan-batch did not start");
    batch.write((QStringList(entries.begin(), entries.end()).join('\t') + '\n').toUtf8());
    batch.closeWriteChannel();
    if (!batch.waitForFinished(60000)) return QStringLiteral("kitchenplan-batch did not finish");
    return QString::fromUtf8(batch.readAllStandardOutput()).chopped(1);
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
    QCOMPARE(AllCells(), kStartGrid);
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

void WindowTest::labelsAreDrawnWhole() {
    // The form asks for "MS Sans Serif" 11 pixels high; Liberation Sans, of
    // the same widths, stands in for it.
    const QFont font = Grid()->font();
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pixelSize(), 11);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    const QFontMetrics metrics(font);

    // Each label as the grid draws it: its ink starts at the cell's inset,
    // is as wide as the text's own ink, and stops short of the cell's edge.
    const QImage drawn = Grid()->viewport()->grab().toImage();
    const qreal scale = drawn.devicePixelRatio();
    const QList<CellText> labels = {{1, 0, "Кухни А"}, {2, 0, "Кухни В"},  {0, 1, "Штамповка"},
                                    {0, 2, "Отделка"}, {0, 3, "Сборка А"}, {0, 4, "Сборка B"}};
    for (const CellText& label : labels) {
        const QRect cell = Grid()->visualRect(Index(label.column, label.row));
        const int advance = metrics.horizontalAdvance(label.text);
        QVERIFY2(platform::StringGridDelegate::kTextInset + advance <= cell.width(),
                 qPrintable(QStringLiteral("%1 needs %2 pixels, its cell has %3")
                                .arg(label.text)
                                .arg(platform::StringGridDelegate::kTextInset + advance)
                                .arg(cell.width())));
        int first = -1;
        int last = -1;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (qGray(drawn.pixel(qRound(x * scale), qRound(y * scale))) < 128) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        const QString where =
            label.text + QStringLiteral(": ink from %1 to %2 in a cell from %3 to %4")
                             .arg(first)
                             .arg(last)
                             .arg(cell.left())
                             .arg(cell.right());
        QVERIFY2(first >= 0, qPrintable(where));
        QVERIFY2(first - cell.left() <= platform::StringGridDelegate::kTextInset + 1,
                 qPrintable(where));
        QVERIFY2(last < cell.right(), qPrintable(where));
        // Edges fainter than half are not counted as ink.
        QVERIFY2(last - first + 1 >= metrics.tightBoundingRect(label.text).width() - 3,
                 qPrintable(where));
    }

    // The button's caption within the room its frame leaves.
    QStyleOptionButton option;
    option.initFrom(form_->Button1);
    const QRect contents = form_->Button1->style()->subElementRect(QStyle::SE_PushButtonContents,
                                                                   &option, form_->Button1);
    QVERIFY(form_->Button1->fontMetrics().horizontalAdvance(form_->Button1->text()) <=
            contents.width());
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

void WindowTest::okButtonHasNoIconInAnyStyle() {
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(new ButtonIconStyle(QStyleFactory::create(previous)));
    platform::ShowMessage("32  28");
    const QList<SeenBox> seen = watch_->Take();
    QApplication::setStyle(QStyleFactory::create(previous));
    CompareBoxes(seen, {PlainBox(QStringLiteral("32  28"))});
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
    button.setWindowTitle(QStringLiteral("button"));
    button.show();
    button.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&button));
    button.click();
    SeenBox expected = ErrorReport(report);
    expected.ownerTitle = QStringLiteral("button");  // the window the user was in
    CompareBoxes(watch_->Take(), {expected});
#if defined(__x86_64__) || defined(__i386__)
    // Back to the start-up state: extended precision, round to nearest.
    QCOMPARE(X87ControlWord(), std::uint16_t{0x037F});
    QCOMPARE(Mxcsr() & 0xFFC0u, 0x1F80u);
#endif
}

void WindowTest::copyTakesTheSelectedRange() {
    SetEntries(kWorkedExample);
    SelectCells(1, 2, 2, 3);
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("85\t51\n32\t0\n"));
}

void WindowTest::pasteFillsDataCells_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");  // into the cell's editor first; none if empty
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QList<QStringList>>("grid");
    QTest::addColumn<QString>("answer");  // of a click afterwards; no click if empty

    // Two columns by four rows, as a spreadsheet on Windows copies them.
    const QString block = QStringLiteral("61\t60\r\n85\t51\r\n32\t0\r\n0\t37\r\n");
    const QList<QStringList> worked = StartGridWith({{1, 1, "61"},
                                                     {1, 2, "85"},
                                                     {1, 3, "32"},
                                                     {1, 4, "0"},
                                                     {2, 1, "60"},
                                                     {2, 2, "51"},
                                                     {2, 3, "0"},
                                                     {2, 4, "37"}});
    QTest::newRow("spreadsheet_block_fills_the_eight_cells")
        << 1 << 1 << QString() << block << worked << "message\t32  28";
    QTest::newRow("block_pasted_into_an_open_editor_fills_the_cells")
        << 1 << 1 << "9" << QString(block).remove('\r') << worked << "message\t32  28";
    QTest::newRow("block_overhanging_the_grid_is_cut_at_its_edges")
        << 2 << 3 << QString() << "7\t8\t9\n10\t11\n12\n"
        << StartGridWith({{2, 3, "7"}, {2, 4, "10"}}) << QString();
    QTest::newRow("single_value_fills_the_current_cell")
        << 2 << 2 << QString() << "42" << StartGridWith({{2, 2, "42"}}) << QString();
    QTest::newRow("single_value_goes_into_an_open_editor_at_the_cursor")
        << 2 << 2 << "1"
        << "5" << StartGridWith({{2, 2, "15"}}) << QString();
    QTest::newRow("empty_fields_empty_their_cells")
        << 1 << 2 << QString() << "\t5\n"
        << StartGridWith({{1, 2, ""}, {2, 2, "5"}}) << QString();
}

void WindowTest::pasteFillsDataCells() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, clipboard);
    QFETCH(QList<QStringList>, grid);
    QFETCH(QString, answer);
    ClickCell(column, row);
    Type(typed);
    QApplication::clipboard()->setText(clipboard);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(AllCells(), grid);
    if (!answer.isEmpty()) QCOMPARE(ClickAndAnswer(), answer);
}

void WindowTest::deleteEmptiesSelectedCells() {
    SetEntries(kWorkedExample);
    SelectCells(2, 1, 1, 2);
    Press(Qt::Key_Delete);
    QCOMPARE(AllCells(), StartGridWith({{1, 1, ""},
                                        {1, 2, ""},
                                        {1, 3, "32"},
                                        {1, 4, "0"},
                                        {2, 1, ""},
                                        {2, 2, ""},
                                        {2, 3, "0"},
                                        {2, 4, "37"}}));
    // An empty text is a bad entry, not a 0.
    QCOMPARE(ClickAndAnswer(), QStringLiteral("message\t") + kBadEntryText);
}

void WindowTest::gridAnnouncesEveryTextChange_data() {
    QTest::addColumn<GridAction>("action");
    // Each announcement as "column,row=text", the text as Cells reads it
    // when the announcement comes: a follower reads the new text at once.
    QTest::addColumn<QStringList>("announced");
    QTest::newRow("every_key_in_the_editor")
        << GridAction::kTypeKeyByKey << QStringList{"1,2=1", "1,2=12"};
    QTest::newRow("enter_commits_the_typed_text")
        << GridAction::kTypeAndCommit << QStringList{"1,2=5", "1,2=5"};
    QTest::newRow("escape_brings_the_cells_text_back")
        << GridAction::kTypeAndEscape << QStringList{"1,2=5", "1,2=0"};
    QTest::newRow("set_by_the_program") << GridAction::kSetDataCell << QStringList{"2,3=7"};
    QTest::newRow("label_is_no_data_cell") << GridAction::kSetLabel << QStringList{};
    QTest::newRow("paste_one_announcement_a_cell")
        << GridAction::kPasteBlock << QStringList{"1,1=1", "2,1=2", "1,2=3", "2,2=4"};
    QTest::newRow("paste_into_an_open_editor")
        << GridAction::kPasteIntoEditor
        << QStringList{"1,1=9", "1,1=9", "1,1=1", "2,1=2", "1,2=3", "2,2=4"};
    QTest::newRow("delete_empties_each_cell")
        << GridAction::kDeleteSelection << QStringList{"1,1=", "2,1="};
}

void WindowTest::gridAnnouncesEveryTextChange() {
    QFETCH(GridAction, action);
    QFETCH(QStringList, announced);
    QStringList seen;
    // Heard only while this test runs: closing the window closes an editor.
    QObject listening;
    connect(
        Grid(), &platform::TStringGrid::TextChanged, &listening,
        [&seen, this](int column, int row) {
            seen << QStringLiteral("%1,%2=%3").arg(column).arg(row).arg(Grid()->Cells(column, row));
        });
    switch (action) {
        case GridAction::kTypeKeyByKey:
            ClickCell(1, 2);
            Type(QStringLiteral("12"));
            break;
        case GridAction::kTypeAndCommit:
            ClickCell(1, 2);
            Type(QStringLiteral("5"));
            Press(Qt::Key_Return);
            break;
        case GridAction::kTypeAndEscape:
            ClickCell(1, 2);
            Type(QStringLiteral("5"));
            Press(Qt::Key_Escape);
            break;
        case GridAction::kSetDataCell:
            Grid()->SetCells(2, 3, QStringLiteral("7"));
            break;
        case GridAction::kSetLabel:
            Grid()->SetCells(0, 1, QStringLiteral("Штамповка"));
            break;
        case GridAction::kPasteBlock:
            ClickCell(1, 1);
            Grid()->PasteText(QStringLiteral("1\t2\n3\t4\n"));
            break;
        case GridAction::kPasteIntoEditor:
            ClickCell(1, 1);
            Type(QStringLiteral("9"));
            QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
            Press(Qt::Key_V, Qt::ControlModifier);
            break;
        case GridAction::kDeleteSelection:
            SelectCells(1, 1, 2, 1);
            Press(Qt::Key_Delete);
            break;
    }
    QCOMPARE(seen, announced);
}

void WindowTest::longEntryReachesTheRunWhole_data() {
    QTest::addColumn<bool>("inEditor");
    QTest::newRow("pasted_into_the_cell_editor") << true;
    QTest::newRow("pasted_onto_the_cell") << false;
}

void WindowTest::longEntryReachesTheRunWhole() {
    QFETCH(bool, inEditor);
    // Longer than a line editor keeps by default; cut there, it reads as 0.
    Entries entries = kWorkedExample;
    entries[0] = QString(40000, '0') + QStringLiteral("61");
    SetEntries(kWorkedExample);
    ClickCell(1, 1);
    if (inEditor) {
        Press(Qt::Key_F2);
        Press(Qt::Key_A, Qt::ControlModifier);
    }
    QApplication::clipboard()->setText(entries[0]);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Grid()->Cells(1, 1).size(), entries[0].size());
    QCOMPARE(ClickAndAnswer(), BatchAnswer(entries));
}

void WindowTest::cellsUtf8IsQtsUtf8_data() {
    // The grid encodes long texts a few thousand characters at a time; what
    // stands where one piece ends and the next begins must encode as Qt
    // encodes it within the whole text.
    const QString pair = QStringLiteral("\U0001F600");  // a surrogate pair
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii_of_many_pieces") << QString(100000, '1');
    QTest::newRow("cyrillic_of_many_pieces") << QString(20000, QChar(0x0416));
    for (const qsizetype at : {4094, 4095, 4096, 4097, 8191}) {
        const QString before(at, 'a');
        QTest::addRow("pair_not_split_at_%lld", static_cast<long long>(at))
            << before + pair + QString(5000, 'b');
        QTest::addRow("lone_first_half_at_%lld", static_cast<long long>(at))
            << before + high + QString(5000, 'b');
        QTest::addRow("lone_second_half_at_%lld", static_cast<long long>(at))
            << before + low + QString(5000, 'b');
        QTest::addRow("first_half_ending_the_text_at_%lld", static_cast<long long>(at))
            << before + high;
    }
}

void WindowTest::cellsUtf8IsQtsUtf8() {
    QFETCH(QString, text);
    Grid()->SetCells(1, 1, text);
    QCOMPARE(Grid()->CellsUtf8(1, 1), Grid()->Cells(1, 1).toStdString());
}

void WindowTest::decimalSeparatorAgreesWithBatch() {
    // A plan too large for plain digits, shown with a decimal separator.
    const Entries entries = {"2218",        "2219",        "-26", "-76",
                             "-1675499379", "-1676254790", "-21", "-57"};
    SetEntries(entries);
    const QString answer = ClickAndAnswer();
    QCOMPARE(answer, BatchAnswer(entries));
#if defined(__unix__)
    // The separator of the user's numeric locale as the C library has it; a
    // locale that is named but not installed is no locale, and gives a point.
    QString separator = QStringLiteral(".");
    if (locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t{}); user != locale_t{}) {
        separator = QString::fromLocal8Bit(nl_langinfo_l(RADIXCHAR, user));
        freelocale(user);
    }
    QCOMPARE(answer, QStringLiteral("message\t1675501502  1") + separator +
                         QStringLiteral("26568891389938E15"));
#endif
}

void WindowTest::qtTextsFollowTheLanguage_data() {
    QTest::addColumn<QLocale::Language>("language");
    QTest::newRow("russian_menu_and_ok_as_it_stands") << QLocale::Russian;
    // Qt's Spanish says "Aceptar" for OK.
    QTest::newRow("spanish_menu_and_ok_as_it_stands") << QLocale::Spanish;
}

void WindowTest::qtTextsFollowTheLanguage() {
    QFETCH(QLocale::Language, language);
    QTranslator* translator = platform::InstallQtTranslations(QLocale(language));
    QVERIFY2(translator != nullptr, "Qt's translations are missing (qt6-translations-l10n)");
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    // Undo, Redo, separator, Cut, Copy, Paste.
    QVERIFY(menu->actions().size() > 5);
    const QString pasteText = menu->actions()[5]->text();
    // The boxes keep their one "OK", in these letters, in every language.
    platform::ShowMessage("32  28");
    const QList<SeenBox> seen = watch_->Take();
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QVERIFY2(!pasteText.startsWith(QStringLiteral("&Paste")), qPrintable(pasteText));
    CompareBoxes(seen, {PlainBox(QStringLiteral("32  28"))});
}

int main(int argc, char** argv) {
    return RunWindowSuite<WindowTest>(argc, argv);
}

#include "window_test.moc"
