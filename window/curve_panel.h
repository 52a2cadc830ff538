#pragma once

// The curve's controls and the curve: over one of the eight entries (named
// by its row and column labels) or over one of the two prices, and over what
// range. The range follows the entry's or the price's current value (half to
// twice it) until the user sets it; choosing another entry or price, or the
// entry's moving out of the range set, goes back to following.

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "analysis/view.h"

class TabChain;
class CurveChart;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

class CurvePanel : public QWidget {
    Q_OBJECT

  public:
    explicit CurvePanel(QWidget* parent = nullptr);

    analysis::CurveChoice Choice() const;
    // Sets the entry and, where both ends are given, the range as if chosen
    // by hand; emits ChoiceChanged.
    void SetChoice(const analysis::CurveChoice& choice);
    // Shows the curve made for Choice(); the range fields take the range it
    // uses while they follow the entry. A curve not swept, or after a bad
    // entry, clears the picture.
    void Show(const analysis::Curve& curve, const analysis::CurveModel& model,
              analysis::Format format);

    // Goes back to following the entry where `curve`, made for Choice(),
    // shows that the entry has moved out of the range the user set since the
    // curve was last shown (analysis::KeepsChosenRange); true when it did, and
    // Choice() has changed.
    bool FollowIfLeft(const analysis::Curve& curve);

    CurveChart* Chart() const { return chart_; }
    // Puts the panel's controls into the tab order after `previous`, in
    // their order; returns the last of them.
    void ChainFocus(TabChain& chain) const;

  signals:
    void ChoiceChanged();

  private:
    // Shows the entry's controls or the price's, as the curve runs over.
    void ShowControlsOf(analysis::CurveOver over);

    QComboBox* over_;
    QComboBox* entry_;
    QSpinBox* from_;
    QSpinBox* to_;
    QComboBox* price_;
    QDoubleSpinBox* priceFrom_;
    QDoubleSpinBox* priceTo_;
    // Each as two groups kept together: what runs, and its range.
    std::array<QWidget*, 2> entryControls_{};
    std::array<QWidget*, 2> priceControls_{};
    QPushButton* follow_;
    CurveChart* chart_;
    bool userRange_ = false;
    bool userPriceRange_ = false;
    std::int32_t shownCurrent_ = 0;  // the entry's value as last shown
    bool updating_ = false;
    // A range set with SetChoice stands for the first view even where the
    // entry lies outside it, as it did when the range was kept.
    bool keepRange_ = false;
};
