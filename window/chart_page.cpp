#include "window/chart_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/candidates_table.h"
#include "window/curve_panel.h"
#include "window/departments_panel.h"
#include "window/note_label.h"
#include "window/palette.h"
#include "window/plan_chart.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace words = analysis::words;

namespace {

// A tab that scrolls up and down on its own where it is taller than the
// tab widget: a tab widget is as tall as its tallest page, and the
// departments' table, wrapped narrow, would otherwise push the chart and the
// candidates off the screen.
QScrollArea* Scrolling(QWidget* page) {
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

}  // namespace

ChartPage::ChartPage(QWidget* parent)
    : QWidget(parent),
      tabs_(new QTabWidget(this)),
      stack_(new QStackedWidget),
      chart_(new PlanChart),
      badEntry_(new QLabel),
      curve_(new CurvePanel),
      departments_(new DepartmentsPanel),
      shownAt_(new QLabel(this)),
      layout_(new QVBoxLayout(this)),
      candidatesTitle_(new QLabel(this)),
      table_(new CandidatesTable(this)) {
    // Names for a screen reader; the chart's words are its description, set
    // with every analysis.
    chart_->setAccessibleName(Text(words::kChartName));
    badEntry_->setAccessibleName(Text(words::kBadEntryName));
    badEntry_->setAlignment(Qt::AlignCenter);
    badEntry_->setWordWrap(true);
    QFont large = badEntry_->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    badEntry_->setFont(large);
    badEntry_->setStyleSheet(QStringLiteral("color: %1; background: %2;")
                                 .arg(CssColour(analysis::palette::kWarning),
                                      CssColour(analysis::palette::kBackground)));
    stack_->addWidget(chart_);
    stack_->addWidget(badEntry_);
    shownAt_->setWordWrap(true);
    shownAt_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;")
                                .arg(CssColour(analysis::palette::kWarning)));
    shownAt_->hide();
    candidatesTitle_->setWordWrap(true);
    candidatesTitle_->setStyleSheet(
        QStringLiteral("color: %1;").arg(CssColour(analysis::palette::kMuted)));

    tabs_->addTab(stack_, Text(words::kChartTab));
    tabs_->addTab(Scrolling(curve_), Text(words::kCurveTab));
    tabs_->addTab(Scrolling(departments_), Text(words::kExpansionTab));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(4);
    layout_->addWidget(shownAt_);
    layout_->addWidget(tabs_, 1);
    layout_->addWidget(candidatesTitle_);
    layout_->addWidget(table_);
    connect(tabs_, &QTabWidget::currentChanged, this, &ChartPage::KeepDepartmentsInSight);
}

void ChartPage::KeepDepartmentsInSight() {
    // On the departments' tab the tabs are as tall as its table and note
    // need: the window's content scrolls (the candidates go below) rather
    // than the tab, which would show two of the four rows. The other tabs
    // take the room that is left, as before.
    int height = 0;
    if (tabs_->currentIndex() == kDepartmentsTab) {
        const int width = std::max(departments_->width(), 1);
        const QLayout* layout = departments_->layout();
        const int panel = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                      : departments_->sizeHint().height();
        // The tab's frame, as laid out now.
        const int frame = std::max(
            0, tabs_->height() - tabs_->tabBar()->height() - tabs_->currentWidget()->height());
        height = tabs_->tabBar()->sizeHint().height() + frame + panel;
    }
    if (tabs_->minimumHeight() != height) tabs_->setMinimumHeight(height);
}

void ChartPage::ChainFocus(TabChain& chain) const {
    // The tab bar, not the tab widget: the tab widget hands its focus on to
    // the bar, and Qt would move everything its pages hold along with it.
    // Only the current tab's controls are shown, and so reached.
    chain.Add({tabs_->tabBar()});
    chart_->ChainFocus(chain);
    curve_->ChainFocus(chain);
    departments_->ChainFocus(chain);
    chain.Add({table_});
}

void ChartPage::SetShownAt(const QString& note) {
    SetNote(*shownAt_, note, Text(words::kShownAtName));
    PlaceShownAt();
}

void ChartPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceShownAt();
    // The table's rows wrap anew at another width.
    KeepDepartmentsInSight();
}

void ChartPage::PlaceShownAt() {
    // On the tabs' line it takes no room from the chart and the candidates;
    // where the line is too short for it, it goes above the tabs, wrapped.
    const QString note = shownAt_->text();
    const int room = tabs_->width() - tabs_->tabBar()->sizeHint().width() - 16;
    QFont bold = shownAt_->font();
    bold.setBold(true);
    const bool beside = !note.isEmpty() && QFontMetrics(bold).horizontalAdvance(note) <= room;
    const bool isBeside = tabs_->cornerWidget(Qt::TopRightCorner) == shownAt_;
    if (beside && !isBeside) {
        layout_->removeWidget(shownAt_);
        shownAt_->setWordWrap(false);
        shownAt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabs_->setCornerWidget(shownAt_, Qt::TopRightCorner);
    } else if (!beside && isBeside) {
        tabs_->setCornerWidget(nullptr, Qt::TopRightCorner);
        shownAt_->setWordWrap(true);
        shownAt_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout_->insertWidget(0, shownAt_);
    }
    shownAt_->setVisible(!note.isEmpty());
}

void ChartPage::Show(const analysis::View& view) {
    const analysis::Report& report = view.report;
    chart_->SetModel(view.chart, view.settings.format);
    chart_->setAccessibleDescription(Text(view.chartDescription));
    if (report.badEntry) {
        badEntry_->setText(Text(report.badEntryText));
        stack_->setCurrentWidget(badEntry_);
    } else {
        stack_->setCurrentWidget(chart_);
    }
    table_->SetReport(report);
    table_->setVisible(!report.badEntry);
    candidatesTitle_->setText(Text(report.candidatesTitle));
    candidatesTitle_->setVisible(!report.badEntry);
    departments_->SetTable(view.departments);
    KeepDepartmentsInSight();
    curve_->Show(view.curve, view.curveModel, view.settings.format);
}

bool ChartPage::ShowsChart() const {
    return stack_->currentWidget() == chart_;
}
