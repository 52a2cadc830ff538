#pragma once

// The top of the analysis window: the price fields, how far the prices may
// move before the best plan changes, and the summary (the entries, the
// program's answer, the best whole plan, how they compare and where the run
// ended, or which cell is not a number). Every line wraps to the window's
// width.

#include <QWidget>

#include "analysis/view.h"

class TabChain;
class PricePanel;
class QLabel;

class SummaryPanel : public QWidget {
    Q_OBJECT

  public:
    // `separator`: the locale's decimal separator, for the prices.
    explicit SummaryPanel(std::string separator, QWidget* parent = nullptr);

    void Show(const analysis::View& view);

    QLabel* Summary() const { return summary_; }
    QLabel* Stability() const { return stability_; }
    PricePanel* Prices() const { return prices_; }

    // Puts the panel's controls (the prices) into the tab order after
    // `previous`; returns the last of them.
    void ChainFocus(TabChain& chain) const;

  private:
    QLabel* summary_;
    PricePanel* prices_;
    QLabel* stability_;
};
