#include "window/analysis_window.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "analysis/numbers.h"
#include "analysis/wording.h"
#include "platform/gui/string_grid.h"
#include "platform/runtime/float_format.h"
#include "window/button_row.h"
#include "window/candidates_table.h"
#include "window/chart_page.h"
#include "window/compare_panel.h"
#include "window/curve_panel.h"
#include "window/departments_panel.h"
#include "window/orders_panel.h"
#include "window/plan_chart.h"
#include "window/price_panel.h"
#include "window/report_page.h"
#include "window/summary_panel.h"
#include "window/tab_chain.h"
#include "window/text.h"
#include "window/window_placement.h"

namespace words = analysis::words;

namespace {

// The analysis writes numbers with the separator the result box uses: the
// user's.
analysis::Format LocaleFormat() {
    return {platform::CurrentFormatSettings().decimalSeparator};
}

}  // namespace

AnalysisWindow::AnalysisWindow(platform::TStringGrid* grid, QWidget* parent)
    : QWidget(parent, Qt::Window),
      grid_(grid),
      scroll_(new QScrollArea(this)),
      summary_(new SummaryPanel(LocaleFormat().separator)),
      page_(new ChartPage),
      buttons_(new ButtonRow(this)),
      compare_(new CompareSection(this)) {
    setWindowTitle(Text(words::kTitle));

    // Everything but the buttons scrolls, up and down only: on a small
    // screen (or at a large scale) the window keeps to the screen, and the
    // buttons stay in reach.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(summary_);
    contentLayout->addWidget(compare_->Panel());
    contentLayout->addWidget(page_, 1);
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addWidget(buttons_);
    for (QPushButton* button : compare_->Buttons()) buttons_->Append(button);

    // The prices, the tabs and what they hold, the table, the buttons.
    summary_->ChainFocus(chain_);
    compare_->ChainPanel(chain_);
    page_->ChainFocus(chain_);
    buttons_->ChainFocus(chain_);
    compare_->ChainControls(chain_);

    connect(buttons_, &ButtonRow::CopyClicked, this, &AnalysisWindow::CopyReport);
    connect(buttons_, &ButtonRow::SavePdfClicked, this, [this] { AskAndSave(SavedFile::kPdf); });
    connect(buttons_, &ButtonRow::SavePngClicked, this, [this] { AskAndSave(SavedFile::kPng); });
    connect(buttons_, &ButtonRow::SaveSvgClicked, this, [this] { AskAndSave(SavedFile::kSvg); });
    connect(buttons_, &ButtonRow::OpenScenarioClicked, this, &AnalysisWindow::AskAndOpenScenario);
    connect(buttons_, &ButtonRow::SaveScenarioClicked, this, &AnalysisWindow::AskAndSaveScenario);
    connect(summary_->Prices(), &PricePanel::PricesChanged, this, &AnalysisWindow::Refresh);
    connect(summary_->Prices(), &PricePanel::RefusingChanged, this,
            &AnalysisWindow::ShowPriceState);
    connect(page_->Departments(), &DepartmentsPanel::RefusingChanged, this,
            &AnalysisWindow::ShowPriceState);
    connect(page_->Departments()->Orders(), &OrdersPanel::BoundsChanged, this,
            &AnalysisWindow::Refresh);
    connect(page_->Departments()->Orders(), &OrdersPanel::RefusingChanged, this,
            &AnalysisWindow::ShowPriceState);
    connect(page_->Departments(), &DepartmentsPanel::PercentChanged, this,
            &AnalysisWindow::Refresh);
    connect(page_->Curve(), &CurvePanel::ChoiceChanged, this, &AnalysisWindow::Refresh);
    connect(grid_, &platform::TStringGrid::TextChanged, this, &AnalysisWindow::Refresh);
    connect(compare_, &CompareSection::StatusChanged, buttons_, &ButtonRow::SetStatus);
    connect(page_->Tabs(), &QTabWidget::currentChanged, this, [this] {
        if (CurveShown()) ShowCurve();
    });

    Refresh();
    resize(StartingSize(screen(), kPreferredSize));
}

void AnalysisWindow::Refresh() {
    if (applying_) return;
    // What the status line said (a file saved, the text copied) was about
    // what the window showed before.
    buttons_->SetStatus({});
    const auto make = [this] {
        analysis::Settings settings;
        settings.prices = summary_->Prices()->Prices();
        settings.expandPercent = page_->Departments()->Percent();
        settings.bounds = page_->Departments()->Orders()->Bounds();
        settings.curve = page_->Curve()->Choice();
        settings.format = LocaleFormat();
        settings.refused = FieldRefusals();
        settings.scenarioName = scenarioName_;
        settings.scenarioNote = scenarioNote_;
        // Each text is converted as the run reads it: a copy kept between
        // keys would add a long paste's size again.
        return analysis::MakeView(
            [this](int column, int row) { return grid_->CellsUtf8(column, row); }, settings);
    };
    try {
        analysis::View view = make();
        // The entry left the curve's range as set: the curve follows it.
        if (page_->Curve()->FollowIfLeft(view.curve)) view = make();
        // A curve over the same inputs is not swept again; one nobody sees
        // is not swept at all.
        analysis::KeepCurve(view, view_);
        if (CurveShown()) analysis::AddCurve(view);
        view_ = std::move(view);
    } catch (const std::exception& error) {
        // Nothing the user can type leads here; should the analysis fail
        // anyway, it says so here rather than in a box.
        view_ = {};
        buttons_->SetStatus(Text(words::AnalysisFailed(error.what())));
    }
    // An open scenario's name, as the report's title.
    setWindowTitle(
        Text(view_.report.title.empty() ? std::string(words::kTitle) : view_.report.title));
    summary_->Show(view_);
    page_->Show(view_);
    compare_->Show(view_);
    buttons_->SetSavingEnabled(view_.chart.has_value());
    ShowPriceState();
}

bool AnalysisWindow::CurveShown() const {
    // A closed window still follows the grid, for when it opens again.
    const QWidget* tab = page_->Tabs()->currentWidget();
    return isVisible() && tab != nullptr && tab->isAncestorOf(page_->Curve());
}

void AnalysisWindow::ShowCurve() {
    if (!view_.curve.defined || view_.curve.swept) return;
    try {
        analysis::AddCurve(view_);
    } catch (const std::exception& error) {
        buttons_->SetStatus(Text(words::AnalysisFailed(error.what())));
        return;
    }
    page_->Curve()->Show(view_.curve, view_.curveModel, view_.settings.format);
}

analysis::Refusals AnalysisWindow::FieldRefusals() const {
    analysis::Refusals refused;
    refused.priceA = summary_->Prices()->Error(exact::Product::kA);
    refused.priceB = summary_->Prices()->Error(exact::Product::kB);
    refused.expand = page_->Departments()->Refusing();
    for (const analysis::OrderField field : analysis::kAllOrderFields)
        refused.orders[analysis::Index(field)] = page_->Departments()->Orders()->Error(field);
    return refused;
}

void AnalysisWindow::ShowPriceState() {
    // Everything shown is at the last prices both fields agreed on; while a
    // field holds something else, both the prices' row and the tabs say so.
    QString note;
    if (summary_->Prices()->Refusing())
        note =
            Text(words::ShownAtPrices(view_.settings.format.Prices(summary_->Prices()->Prices())));
    summary_->Prices()->SetShownAt(note);
    page_->SetShownAt(note);
    // A copy and the report name the refused fields too; the view itself
    // stays as it was.
    view_.settings.refused = FieldRefusals();
    view_.refusedNote = analysis::RefusedNote(view_);
}

void AnalysisWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opened again on the curve's tab: the keys typed meanwhile swept none.
    if (CurveShown()) ShowCurve();
    // It opens at the first control in reading order, the first price
    // (Qt would give the focus to the first scroll area); opened again, at
    // the control that had it.
    if (!chain_.Holds(focusWidget())) {
        if (QWidget* first = chain_.Next(nullptr, true)) first->setFocus(Qt::OtherFocusReason);
    }
}

bool AnalysisWindow::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab from any control come here (their parents pass it
    // on); the scroll areas on the way bring the new one into sight.
    QWidget* target = chain_.Next(focusWidget(), next);
    if (target == nullptr) return QWidget::focusNextPrevChild(next);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void AnalysisWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window, as it does a dialog; only an Escape that
    // nothing inside took (an open list takes its own) comes here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

int AnalysisWindow::NeededWidth() const {
    // The scrolling part's content beside its scroll bar, and the row of
    // buttons, which does not scroll.
    const QMargins margins = layout()->contentsMargins();
    const int content = scroll_->widget()->minimumSizeHint().width() + margins.left() +
                        margins.right() + scroll_->verticalScrollBar()->sizeHint().width();
    return std::max(content, minimumSizeHint().width());
}

void AnalysisWindow::PlaceBeside(const QWidget& main) {
    // The widths it needs as they will be shown: the style's fonts and
    // margins come with polishing, and the tables measure their texts in them.
    ensurePolished();
    page_->Table()->Fit();
    layout()->activate();
    const std::optional<Placement> placement =
        ::PlaceBeside(main, *grid_, NeededWidth(), kPreferredSize);
    if (!placement) return;
    resize(placement->size);
    move(placement->frameTopLeft);
}

bool AnalysisWindow::Save(SavedFile kind, const QString& path) {
    if (!view_.chart) {
        buttons_->SetStatus(Text(words::kNothingToSave));
        return false;
    }
    // The report's page holds the curve, whichever tab is shown.
    if (kind == SavedFile::kPdf) ShowCurve();
    const PlanChart& chart = *page_->Chart();
    // The chart as shown; before it was ever shown, at its preferred size.
    const QSize size =
        (chart.isVisible() ? chart.size() : chart.sizeHint()).expandedTo(chart.minimumSizeHint());
    const QByteArray data = kind == SavedFile::kPdf   ? ReportPdf()
                            : kind == SavedFile::kSvg ? ChartSvg(chart, size, view_.report)
                                                      : ChartPng(chart, size);
    QString status;
    const bool written = WriteFile(path, data, &status);
    buttons_->SetStatus(status);
    return written;
}

QByteArray AnalysisWindow::ReportPdf() const {
    ReportPage page;
    page.view = &view_;
    page.chart = page_->Chart();
    page.curve = page_->Curve()->Chart();
    page.when = QDateTime::currentDateTime();
    page.comparison = compare_->Comparison();
    page.compareChart = compare_->Chart();
    return page.Pdf();
}

void AnalysisWindow::AskAndSave(SavedFile kind) {
    const QString path = AskWhereToSave(this, kind);
    if (!path.isEmpty()) Save(kind, path);
}

QString AnalysisWindow::ReportText() const {
    // While comparing, the comparison follows the view's own text.
    const std::string comparison = compare_->AsText();
    return Text(analysis::ViewAsText(view_) + (comparison.empty() ? "" : "\n" + comparison));
}

void AnalysisWindow::CopyReport() {
    QGuiApplication::clipboard()->setText(ReportText());
    buttons_->SetStatus(Text(words::kCopied));
}
