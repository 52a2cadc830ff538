#include "window/main_window.h"

#include <QAction>
#include <functional>
#include <string>

#include "analysis/wording.h"
#include "plan/run.h"
#include "plan/stages.h"
#include "window/text.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    ui_.setupUi(this);
    StringGrid1 = ui_.StringGrid1;
    Button1 = ui_.Button1;
    // Handlers are bound here, checked by the compiler, rather than by name.
    OnCreate = std::bind_front(&TForm1::FormCreate, this);
    Button1->OnClick = std::bind_front(&TForm1::Button1Click, this);

    // No menu bar or button: the window keeps its look. F9 is free in the
    // grid and in its cell editor, whatever the keyboard layout.
    analysisAction_ = new QAction(Text(analysis::words::kOpenAnalysis), this);
    analysisAction_->setShortcut(QKeySequence(Qt::Key_F9));
    analysisAction_->setShortcutVisibleInContextMenu(true);
    connect(analysisAction_, &QAction::triggered, this, &TForm1::ShowAnalysis);
    // The scenario's open and save, in the menu beside the analysis: both
    // work in the analysis window, which they open.
    auto* openScenario =
        new QAction(Text(analysis::words::MnemonicFree(analysis::words::kOpenScenario)), this);
    auto* saveScenario =
        new QAction(Text(analysis::words::MnemonicFree(analysis::words::kSaveScenario)), this);
    connect(openScenario, &QAction::triggered, this, [this] {
        ShowAnalysis();
        analysis_->AskAndOpenScenario();
    });
    connect(saveScenario, &QAction::triggered, this, [this] {
        ShowAnalysis();
        analysis_->AskAndSaveScenario();
    });
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(StringGrid1)}) {
        widget->addActions({analysisAction_, openScenario, saveScenario});
        widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    DoCreate();
}

TForm1::~TForm1() {
    delete analysis_.data();
}

void TForm1::ShowAnalysis() {
    if (analysis_ == nullptr) analysis_ = new AnalysisWindow(StringGrid1, this);
    // Placed each time it opens, beside the main window where that is now;
    // one already open stays where the user has it.
    if (!analysis_->isVisible()) analysis_->PlaceBeside(*this);
    analysis_->show();
    analysis_->raise();
    analysis_->activateWindow();
}

bool TForm1::OpenScenarioFile(const QString& path) {
    ShowAnalysis();
    return analysis_->OpenScenario(path);
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    // The run calls the stages through this window's own methods.
    const plan::Stages stages{[this] { NahTo4ek(); }, [this] { Dopusk(); }, [this] { Maximum(); }};
    plan::RunCalculation(
        [this](int column, int row) { return StringGrid1->CellsUtf8(column, row); }, stages);
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    // Two labels end in letters that look alike and are not: the Cyrillic Ve
    // of "Кухни В" and the Latin B of "Сборка B". Both stay as they are.
    StringGrid1->SetCells(1, 0, QStringLiteral("Кухни А"));
    StringGrid1->SetCells(2, 0, QStringLiteral("Кухни В"));
    StringGrid1->SetCells(0, 1, QStringLiteral("Штамповка"));
    StringGrid1->SetCells(0, 2, QStringLiteral("Отделка"));
    StringGrid1->SetCells(0, 3, QStringLiteral("Сборка А"));
    StringGrid1->SetCells(0, 4, QStringLiteral("Сборка B"));
    for (int column = 1; column <= 2; ++column)
        for (int row = 1; row <= 4; ++row) StringGrid1->SetCells(column, row, QStringLiteral("0"));
}

void TForm1::NahTo4ek() {
    plan::NahTo4ek();
}

void TForm1::Dopusk() {
    plan::Dopusk();
}

void TForm1::Maximum() {
    plan::Maximum();
}
