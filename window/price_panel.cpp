#include "window/price_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/flow_layout.h"
#include "window/palette.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace {

namespace words = analysis::words;

// Prices are short; a field that holds more is not a price anyway, and this
// keeps a pasted file from being parsed.
constexpr int kMaxPriceLength = 32;

QString PriceText(std::int64_t cents, const std::string& separator) {
    return Text(exact::FormatCents(cents, separator));
}

}  // namespace

PricePanel::PricePanel(std::string separator, QWidget* parent)
    : QWidget(parent),
      separator_(std::move(separator)),
      reset_(new QPushButton(Text(words::kProgramPrices), this)) {
    // Both fields on one line with the button where there is room, each
    // refusal wrapped under its field; on more lines in a narrow window.
    auto* layout = new FlowLayout(this);
    for (const exact::Product product : exact::kAllProducts) {
        auto* group = new QWidget(this);
        auto* field = new QLineEdit(group);
        field->setMaxLength(kMaxPriceLength);
        field->setAccessibleName(Text(words::PriceName(product)));
        auto* label = new QLabel(Text(words::PriceCaption(product)), group);
        label->setBuddy(field);
        auto* reason = new QLabel(group);
        reason->setWordWrap(true);
        reason->setStyleSheet(
            QStringLiteral("color: %1;").arg(CssColour(analysis::palette::kErrorText)));
        reason->setAccessibleName(Text(words::PriceErrorName(product)));
        reason->hide();
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(label, 0, 0);
        grid->addWidget(field, 0, 1);
        grid->addWidget(reason, 1, 0, 1, 2);
        layout->addWidget(group);
        fields_[exact::Index(product)] = field;
        reasons_[exact::Index(product)] = reason;
    }
    layout->addWidget(reset_);
    reset_->setAccessibleName(Text(words::kProgramPricesName));
    const QString programPrices =
        Text(words::ProgramPricesTip(exact::FormatCents(exact::kLegacyPrices.centsA, separator_),
                                     exact::FormatCents(exact::kLegacyPrices.centsB, separator_)));
    reset_->setAccessibleDescription(programPrices);
    reset_->setToolTip(programPrices);
    Reset();
    for (const exact::Product product : exact::kAllProducts) {
        connect(fields_[exact::Index(product)], &QLineEdit::textChanged, this,
                [this, product] { Read(product); });
    }
    connect(reset_, &QPushButton::clicked, this, &PricePanel::Reset);
}

QWidget* PricePanel::ChainFocus(QWidget* previous) const {
    return ChainAfter(previous, {fields_[0], fields_[1], reset_});
}

void PricePanel::Reset() {
    fields_[0]->setText(PriceText(exact::kLegacyPrices.centsA, separator_));
    fields_[1]->setText(PriceText(exact::kLegacyPrices.centsB, separator_));
}

void PricePanel::Read(exact::Product product) {
    QLineEdit* field = fields_[exact::Index(product)];
    QString typed = field->text();
    // The locale's separator may be neither a point nor a comma.
    if (separator_ != "." && separator_ != ",")
        typed.replace(Text(separator_), QStringLiteral("."));
    std::int64_t cents = 0;
    const exact::PriceError error = exact::ParsePrice(typed.toStdString(), &cents);
    const QString reason = Text(words::PriceErrorText(error));
    QLabel* note = reasons_[exact::Index(product)];
    note->setText(reason);
    note->setVisible(!reason.isEmpty());
    field->setStyleSheet(reason.isEmpty() ? QString()
                                          : QStringLiteral("QLineEdit { border: 2px solid %1; }")
                                                .arg(CssColour(analysis::palette::kErrorText)));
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
