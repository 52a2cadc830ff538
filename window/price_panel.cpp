#include "window/price_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/best_plan.h"
#include "analysis/whatif_report.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::size_t Index(exact::Product product) {
    return static_cast<std::size_t>(product);
}

// Prices are short; a field that holds more is not a price anyway, and this
// keeps a pasted file from being parsed.
constexpr int kMaxPriceLength = 32;

}  // namespace

PricePanel::PricePanel(std::string separator, QWidget* parent)
    : QWidget(parent),
      separator_(std::move(separator)),
      reset_(new QPushButton(QStringLiteral("&Цены программы"), this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const exact::Product product : {exact::Product::kA, exact::Product::kB}) {
        const int row = static_cast<int>(product);
        const QString name =
            QStringLiteral("Цена ") + Text(std::string(analysis::ProductName(row)));
        auto* field = new QLineEdit(this);
        field->setMaxLength(kMaxPriceLength);
        field->setAccessibleName(name);
        auto* label = new QLabel(
            row == 0 ? QStringLiteral("Цена Кухни &А:") : QStringLiteral("Цена Кухни &В:"), this);
        label->setBuddy(field);
        auto* reason = new QLabel(this);
        reason->setStyleSheet(QStringLiteral("color: #b71c1c;"));
        reason->setAccessibleName(name + QStringLiteral(": ошибка"));
        layout->addWidget(label, row, 0);
        layout->addWidget(field, row, 1);
        layout->addWidget(reason, row, 2);
        fields_[Index(product)] = field;
        reasons_[Index(product)] = reason;
    }
    layout->addWidget(reset_, 0, 3, 2, 1, Qt::AlignVCenter);
    layout->setColumnStretch(2, 1);
    reset_->setAccessibleName(QStringLiteral("Вернуть цены программы"));
    reset_->setAccessibleDescription(
        Text("Кухни А " + exact::FormatCents(exact::kLegacyPrices.centsA, separator_) +
             ", Кухни В " + exact::FormatCents(exact::kLegacyPrices.centsB, separator_)));
    Reset();
    for (const exact::Product product : {exact::Product::kA, exact::Product::kB}) {
        connect(fields_[Index(product)], &QLineEdit::textChanged, this,
                [this, product] { Read(product); });
    }
    connect(reset_, &QPushButton::clicked, this, &PricePanel::Reset);
}

QLineEdit* PricePanel::Field(exact::Product product) const {
    return fields_[Index(product)];
}

QLabel* PricePanel::Reason(exact::Product product) const {
    return reasons_[Index(product)];
}

void PricePanel::Reset() {
    fields_[0]->setText(Text(exact::FormatCents(exact::kLegacyPrices.centsA, separator_)));
    fields_[1]->setText(Text(exact::FormatCents(exact::kLegacyPrices.centsB, separator_)));
}

void PricePanel::Read(exact::Product product) {
    QLineEdit* field = fields_[Index(product)];
    QString typed = field->text();
    // The locale's separator may be neither a point nor a comma.
    if (separator_ != "." && separator_ != ",")
        typed.replace(QString::fromStdString(separator_), QStringLiteral("."));
    const std::string text = typed.toStdString();
    std::int64_t cents = 0;
    const exact::PriceError error = exact::ParsePrice(text, &cents);
    const QString reason = Text(analysis::PriceErrorText(error));
    reasons_[Index(product)]->setText(reason);
    field->setStyleSheet(
        reason.isEmpty() ? QString() : QStringLiteral("QLineEdit { border: 2px solid #b71c1c; }"));
    field->setAccessibleDescription(reason);
    field->setToolTip(reason);
    if (error != exact::PriceError::kNone) return;
    (product == exact::Product::kA ? read_.centsA : read_.centsB) = cents;
    // Only both fields good together make a pair worth showing.
    if (read_ == prices_ || !reasons_[0]->text().isEmpty() || !reasons_[1]->text().isEmpty())
        return;
    prices_ = read_;
    emit PricesChanged(prices_);
}
