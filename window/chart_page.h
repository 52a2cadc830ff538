#pragma once

// The larger part of the analysis window: the chart, the curve and what
// more capacity would bring, as tabs, over the table of the six candidates.
// After a bad entry the chart's tab shows the bad-entry message instead and
// the table hides.

#include <QWidget>
#include <string>

#include "analysis/view.h"

class CandidatesTable;
class CurvePanel;
class ExpansionPanel;
class PlanChart;
class QLabel;
class QStackedWidget;
class QTabWidget;

class ChartPage : public QWidget {
    Q_OBJECT

  public:
    explicit ChartPage(QWidget* parent = nullptr);

    void Show(const analysis::View& view, const std::string& separator);
    bool ShowsChart() const;

    PlanChart* Chart() const { return chart_; }
    QLabel* BadEntry() const { return badEntry_; }
    CandidatesTable* Table() const { return table_; }
    CurvePanel* Curve() const { return curve_; }
    ExpansionPanel* Expansion() const { return expansion_; }

    // Puts the page's controls into the tab order after `previous`: the
    // tabs, what the curve's and the capacity's tabs hold, the table;
    // returns the last of them.
    QWidget* ChainFocus(QWidget* previous) const;

  private:
    QTabWidget* tabs_;
    QStackedWidget* stack_;
    PlanChart* chart_;
    QLabel* badEntry_;
    CurvePanel* curve_;
    ExpansionPanel* expansion_;
    CandidatesTable* table_;
};
