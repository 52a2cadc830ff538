#include "window/price_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/flow_layout.h"
#include "window/note_label.h"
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
      reset_(new QPushButton(Text(words::kProgramPrices), this)),
      pricesLine_(new QLabel(this)),
      shownAt_(new QLabel(this)) {
    // Both fields on one line with the button where there is room, each
    // refusal wrapped under its field; on more lines in a narrow window.
    auto* layout = new FlowLayout;
    for (const exact::Product product : exact::kAllProducts) {
        auto* group = new QWidget(this);
        auto* field = new QLineEdit(group);
        field->setMaxLength(kMaxPriceLength);
        // Room for "1 000 000,00" and a little more; a longer text scrolls.
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 14 +
                               12);
        field->setAccessibleName(Text(words::PriceName(product)));
        auto* label = new QLabel(Text(words::PriceCaption(product)), group);
        label->setBuddy(field);
        auto* reason = new QLabel(group);
        reason->setWordWrap(true);
        // As wide as the caption and the field above it, never wider: a
        // long reason wraps under its field instead of widening the window.
        reason->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        reason->setStyleSheet(
            QStringLiteral("color: %1;").arg(CssColour(analysis::palette::kErrorText)));
        // Its name comes with its text: see SetNote.
        reason->setObjectName(Text(words::PriceErrorName(product)));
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
    pricesLine_->setStyleSheet(
        QStringLiteral("color: %1;").arg(CssColour(analysis::palette::kMuted)));
    pricesLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // At other prices it names the program's too: it wraps in a narrow window.
    pricesLine_->setWordWrap(true);
    // The prices' line under the fields, wrapped to the panel's width.
    shownAt_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;")
                                .arg(CssColour(analysis::palette::kWarning)));
    shownAt_->setWordWrap(true);
    shownAt_->hide();
    layout->addWidget(shownAt_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(layout);
    column->addWidget(pricesLine_);
    reset_->setAccessibleName(Text(words::kProgramPricesName));
    const QString programPrices = Text(
        words::ProgramPricesTip(exact::FormatCents(analysis::kProgramPrices.centsA, separator_),
                                exact::FormatCents(analysis::kProgramPrices.centsB, separator_)));
    reset_->setAccessibleDescription(programPrices);
    reset_->setToolTip(programPrices);
    Reset();
    for (const exact::Product product : exact::kAllProducts) {
        connect(fields_[exact::Index(product)], &QLineEdit::textChanged, this,
                [this, product] { Read(product); });
    }
    connect(reset_, &QPushButton::clicked, this, &PricePanel::Reset);
}

void PricePanel::ChainFocus(TabChain& chain) const {
    chain.Add({fields_[0], fields_[1], reset_});
}

void PricePanel::Reset() {
    fields_[0]->setText(PriceText(analysis::kProgramPrices.centsA, separator_));
    fields_[1]->setText(PriceText(analysis::kProgramPrices.centsB, separator_));
}

bool PricePanel::Refusing() const {
    return !reasons_[0]->text().isEmpty() || !reasons_[1]->text().isEmpty();
}

void PricePanel::SetPricesLine(const QString& line) {
    pricesLine_->setText(line);
    pricesLine_->setAccessibleName(line);
}

void PricePanel::SetShownAt(const QString& note) {
    SetNote(*shownAt_, note, Text(words::kShownAtName));
}

void PricePanel::Read(exact::Product product) {
    QLineEdit* field = fields_[exact::Index(product)];
    QString typed = field->text();
    // The locale's separator may be neither a point nor a comma.
    if (separator_ != "." && separator_ != ",")
        typed.replace(Text(separator_), QStringLiteral("."));
    std::int64_t cents = 0;
    const exact::PriceError error = exact::ParsePrice(typed.toStdString(), &cents);
    errors_[exact::Index(product)] = error;
    const QString reason = Text(words::PriceErrorText(error));
    QLabel* note = reasons_[exact::Index(product)];
    SetNote(*note, reason, Text(words::PriceErrorName(product)));
    field->setStyleSheet(reason.isEmpty() ? QString()
                                          : QStringLiteral("QLineEdit { border: 2px solid %1; }")
                                                .arg(CssColour(analysis::palette::kErrorText)));
    field->setAccessibleDescription(reason);
    field->setToolTip(reason);
    if (error == exact::PriceError::kNone)
        (product == exact::Product::kA ? read_.centsA : read_.centsB) = cents;
    // Only both fields good together make a pair worth showing.
    const bool refusing = Refusing();
    if (!refusing && read_ != prices_) {
        prices_ = read_;
        emit PricesChanged(prices_);
    }
    if (refusing != refusing_) {
        refusing_ = refusing;
        emit RefusingChanged(refusing_);
    }
}
