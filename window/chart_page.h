#pragma once

// The larger part of the analysis window: the chart, the curve and the
// departments' table, as tabs, over the table of the six candidates with its
// title. After a bad entry the chart's tab shows the bad-entry message
// instead and the table hides. While a price field holds a text that is not
// a price, a note above the tabs says at which prices everything is shown.

#include <QWidget>
#include <string>

#include "analysis/view.h"

class TabChain;
class CandidatesTable;
class CurvePanel;
class DepartmentsPanel;
class PlanChart;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

class ChartPage : public QWidget {
    Q_OBJECT

  public:
    explicit ChartPage(QWidget* parent = nullptr);

    void Show(const analysis::View& view);
    bool ShowsChart() const;

    PlanChart* Chart() const { return chart_; }
    QLabel* BadEntry() const { return badEntry_; }
    CandidatesTable* Table() const { return table_; }
    CurvePanel* Curve() const { return curve_; }
    DepartmentsPanel* Departments() const { return departments_; }
    QTabWidget* Tabs() const { return tabs_; }
    QLabel* ShownAt() const { return shownAt_; }
    QLabel* CandidatesTitle() const { return candidatesTitle_; }

    // "показано при ценах 1 и 12,5" beside the tabs where it fits on their
    // line, else above them; empty hides it.
    void SetShownAt(const QString& note);
    // Puts the page's controls into the tab order after `previous`: the
    // tabs, what the curve's and the departments' tabs hold, the table;
    // returns the last of them.
    void ChainFocus(TabChain& chain) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Puts the note beside the tabs or above them, as it fits.
    void PlaceShownAt();
    // Makes the tabs tall enough for the whole departments' tab while it is
    // the current one.
    void KeepDepartmentsInSight();
    static constexpr int kDepartmentsTab = 2;

    QTabWidget* tabs_;
    QStackedWidget* stack_;
    PlanChart* chart_;
    QLabel* badEntry_;
    CurvePanel* curve_;
    DepartmentsPanel* departments_;
    QLabel* shownAt_;
    QVBoxLayout* layout_;
    QLabel* candidatesTitle_;
    CandidatesTable* table_;
};
