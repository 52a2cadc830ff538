#pragma once

// The two price fields of the analysis window, "Цена Кухни А" and "Цена
// Кухни В", side by side, and a button that puts the program's prices 15
// and 12,5 back. A field accepts the locale's decimal separator and a
// point. A text that is not a price is marked at its field with a short
// reason, wrapped under it, and Prices() keeps the last good pair, so that
// the rest of the window keeps showing them; Refusing() tells the window to
// say so beside its results. Beside the button, the line that names the
// prices shown and whether they are the program's.

#include <QWidget>
#include <array>
#include <string>

#include "analysis/program_prices.h"
#include "exact/whatif.h"

class TabChain;
class QLabel;
class QLineEdit;
class QPushButton;

class PricePanel : public QWidget {
    Q_OBJECT

  public:
    // `separator`: the locale's decimal separator, used to show prices.
    explicit PricePanel(std::string separator, QWidget* parent = nullptr);

    exact::Prices Prices() const { return prices_; }
    // Whether a field holds a text that is not a price, and why each does.
    bool Refusing() const;
    exact::PriceError Error(exact::Product product) const { return errors_[exact::Index(product)]; }

    // "Цены: Кухни А 15, Кухни В 12,5 — цены программы", and the note
    // "показано при ценах 1 и 12,5" (empty hides it).
    void SetPricesLine(const QString& line);
    void SetShownAt(const QString& note);
    QLabel* PricesLine() const { return pricesLine_; }
    QLabel* ShownAt() const { return shownAt_; }
    QLabel* Reason(exact::Product product) const { return reasons_[exact::Index(product)]; }
    QLineEdit* Field(exact::Product product) const { return fields_[exact::Index(product)]; }

    // Puts 15 and 12,5 back into both fields.
    void Reset();

    // Puts the panel's controls into the tab order after `previous`, in
    // their order; returns the last of them.
    void ChainFocus(TabChain& chain) const;

  signals:
    // Both fields hold good prices and at least one of them changed.
    void PricesChanged(exact::Prices prices);
    // A field came to hold a text that is not a price, or one again.
    void RefusingChanged(bool refusing);

  private:
    void Read(exact::Product product);

    std::string separator_;
    exact::Prices prices_ = analysis::kProgramPrices;  // shown
    exact::Prices read_ = analysis::kProgramPrices;    // each field's last good price
    std::array<QLineEdit*, exact::kProducts> fields_{};
    std::array<QLabel*, exact::kProducts> reasons_{};
    std::array<exact::PriceError, exact::kProducts> errors_{};
    QPushButton* reset_;
    QLabel* pricesLine_;
    QLabel* shownAt_;
    bool refusing_ = false;
};
