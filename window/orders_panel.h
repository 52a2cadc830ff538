#pragma once

// Committed orders and demand in the analysis window (on the departments'
// tab, beside E): for kitchens A and B
// a least and a greatest quantity, an empty field for none. A field that
// holds anything but a whole number from 0 to 2147483647, or a least
// quantity above the greatest, is marked with its reason, as a refused
// price is, and Bounds() keeps the last good four meanwhile. The fields
// are read by analysis::ReadOrders, as the page reads its own.

#include <QWidget>
#include <array>

#include "analysis/orders.h"
#include "exact/whatif.h"

class TabChain;
class QLabel;
class QLineEdit;

class OrdersPanel : public QWidget {
    Q_OBJECT

  public:
    explicit OrdersPanel(QWidget* parent = nullptr);

    exact::Bounds Bounds() const { return bounds_; }
    bool Refusing() const;
    analysis::QuantityError Error(analysis::OrderField field) const {
        return errors_[analysis::Index(field)];
    }
    QLineEdit* Field(analysis::OrderField field) const { return fields_[analysis::Index(field)]; }
    QLabel* Reason(analysis::OrderField field) const { return reasons_[analysis::Index(field)]; }

    void ChainFocus(TabChain& chain) const;

  signals:
    // All four fields are good and the bounds they give changed.
    void BoundsChanged();
    // A field came to be refused, or none is any more.
    void RefusingChanged(bool refusing);

  private:
    void Read();

    std::array<QLineEdit*, analysis::kOrderFields> fields_{};
    std::array<QLabel*, analysis::kOrderFields> reasons_{};
    std::array<analysis::QuantityError, analysis::kOrderFields> errors_{};
    exact::Bounds bounds_;
    bool refusing_ = false;
};
