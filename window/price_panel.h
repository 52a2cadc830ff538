#pragma once

// The two price fields of the analysis window, "Цена Кухни А" and "Цена
// Кухни В", side by side, and a button that puts the program's prices 15
// and 12,5 back. A field accepts the locale's decimal separator and a
// point. A text that is not a price is marked at its field with a short
// reason, wrapped under it, and Prices() keeps the last good pair, so that
// the rest of the window keeps showing them.

#include <QWidget>
#include <array>
#include <string>

#include "exact/whatif.h"

class QLabel;
class QLineEdit;
class QPushButton;

class PricePanel : public QWidget {
    Q_OBJECT

  public:
    // `separator`: the locale's decimal separator, used to show prices.
    explicit PricePanel(std::string separator, QWidget* parent = nullptr);

    exact::Prices Prices() const { return prices_; }

    // Puts 15 and 12,5 back into both fields.
    void Reset();

    // Puts the panel's controls into the tab order after `previous`, in
    // their order; returns the last of them.
    QWidget* ChainFocus(QWidget* previous) const;

  signals:
    // Both fields hold good prices and at least one of them changed.
    void PricesChanged(exact::Prices prices);

  private:
    void Read(exact::Product product);

    std::string separator_;
    exact::Prices prices_ = exact::kLegacyPrices;  // shown
    exact::Prices read_ = exact::kLegacyPrices;    // each field's last good price
    std::array<QLineEdit*, exact::kProducts> fields_{};
    std::array<QLabel*, exact::kProducts> reasons_{};
    QPushButton* reset_;
};
