#pragma once

// The what-if half of the analysis window, kept out of the window's own
// code: the price fields, the stability sentence, the bottleneck table and
// the curve, and the work of filling them from one analysis of the grid
// (analysis::MakeWhatIfView). The window places the widgets and calls
// Update on every refresh; Changed() asks it for one when a price, the
// percentage or the curve's choice changes.

#include <QObject>
#include <optional>
#include <string>

#include "analysis/whatif_view.h"

class CurvePanel;
class ExpansionPanel;
class QLabel;
class QWidget;
class PricePanel;

class WhatIfPanels : public QObject {
    Q_OBJECT

  public:
    // The widgets are made as children of `parent`; the window lays them out.
    WhatIfPanels(std::string separator, QWidget* parent);

    PricePanel* Prices() const { return prices_; }
    QLabel* Stability() const { return stability_; }
    ExpansionPanel* Expansion() const { return expansion_; }
    CurvePanel* Curve() const { return curve_; }

    // Fills every part from an analysis without a bad entry.
    const analysis::WhatIfView& Update(const analysis::Analysis& analysis, std::string separator);
    // Empties them after a bad entry.
    void Clear();
    // The last view Update made; empty after Clear.
    const std::optional<analysis::WhatIfView>& View() const { return view_; }

  signals:
    void Changed();

  private:
    std::optional<analysis::WhatIfView> view_;
    PricePanel* prices_;
    QLabel* stability_;
    ExpansionPanel* expansion_;
    CurvePanel* curve_;
};
