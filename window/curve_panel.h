#pragma once

// The curve's controls and the curve: which of the eight entries runs (named
// by its row and column labels) and over what range. The range follows the
// entry's current value (half to twice it) until the user sets it; choosing
// another entry goes back to following.

#include <QWidget>

#include "analysis/whatif_view.h"

class CurveChart;
class QComboBox;
class QPushButton;
class QSpinBox;

class CurvePanel : public QWidget {
    Q_OBJECT

  public:
    explicit CurvePanel(QWidget* parent = nullptr);

    analysis::CurveChoice Choice() const;
    // Shows the curve the window worked out for Choice(); the range fields
    // take the range it used while they follow the entry.
    void Show(const analysis::WhatIfView& view, std::string separator);
    void Clear();

    CurveChart* Chart() const { return chart_; }
    QComboBox* EntryBox() const { return entry_; }
    QSpinBox* FromBox() const { return from_; }
    QSpinBox* ToBox() const { return to_; }
    QPushButton* FollowButton() const { return follow_; }

  signals:
    void ChoiceChanged();

  private:
    QComboBox* entry_;
    QSpinBox* from_;
    QSpinBox* to_;
    QPushButton* follow_;
    CurveChart* chart_;
    bool userRange_ = false;
    bool updating_ = false;
};
