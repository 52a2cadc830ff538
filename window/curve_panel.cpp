/*
 * Turns the state of the curve's controls into a choice of what to plot, writes such a choice back
 * into the controls, and hands finished curves to the chart. User edits raise ChoiceChanged; a
 * listener reads Choice(), and the curve made for it comes back through Show(), which fills the
 * range boxes. One flag for the entry and one for the prices tell whether a range was set by hand
 * or follows the current value. While the panel itself writes to the boxes, a guard flag or
 * blocked signals keep that from counting as a user's edit. FollowIfLeft() belongs before Show(),
 * since it needs the entry's value from the previous showing.
 */
#include "window/curve_panel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/wording.h"
#include "platform/runtime/float_format.h"
#include "window/curve_chart.h"
#include "window/flow_layout.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace words = analysis::words;

namespace {

// A price in the spin box's currency units, and back in cents.
double Units(std::int64_t cents) {
    return static_cast<double>(cents) / 100;
}
std::int64_t Cents(double units) {
    // Rounded, not truncated: 0.29 * 100 comes out just under 29 in binary, and a plain cast would
    // lose a cent.
    return std::llround(units * 100);
}

// The price boxes write and read prices as the rest of the window does
// ("12,50" where the window says "12,5"), not as Qt's own locale would.
QLocale PriceLocale() {
    QLocale locale = platform::CurrentFormatSettings().decimalSeparator == ","
                         ? QLocale(QLocale::Russian, QLocale::Russia)
                         : QLocale::c();
    // setNumberOptions replaces the whole set of options, so both flags go in one call.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

}  // namespace

CurvePanel::CurvePanel(QWidget* parent)
    : QWidget(parent),
      over_(new QComboBox(this)),
      entry_(new QComboBox(this)),
      from_(new QSpinBox(this)),
      to_(new QSpinBox(this)),
      price_(new QComboBox(this)),
      priceFrom_(new QDoubleSpinBox(this)),
      priceTo_(new QDoubleSpinBox(this)),
      follow_(new QPushButton(Text(words::kCurveDefault), this)),
      chart_(new CurveChart(this)) {
    // Grid order: kitchens A's four departments, then kitchens B's.
    for (const exact::Product product : exact::kAllProducts) {
        for (const exact::Department department : exact::kAllDepartments) {
            // The item's data packs both indices into one number, which Choice() unpacks: with
            // four departments, product 1 and department 2 give 6, and 6 / 4 and 6 % 4 give them
            // back.
            entry_->addItem(Text(words::EntryName(product, department)),
                            static_cast<int>(exact::Index(product) * exact::kDepartments +
                                             exact::Index(department)));
        }
    }
    entry_->setAccessibleName(Text(words::kCurveEntryName));
    // The order of these two items matters: Choice() and SetChoice() take index 0 as the entry and
    // index 1 as the price.
    over_->addItem(Text(words::kCurveOverEntry));
    over_->addItem(Text(words::kCurveOverPrice));
    over_->setAccessibleName(Text(words::kCurveOverName));
    for (const exact::Product product : exact::kAllProducts)
        price_->addItem(Text(words::ProductName(product)));
    price_->setAccessibleName(Text(words::kCurvePriceName));
    for (QDoubleSpinBox* box : {priceFrom_, priceTo_}) {
        // The prices the engine takes, to the cent.
        box->setLocale(PriceLocale());
        box->setDecimals(2);
        box->setRange(Units(exact::kMinPriceCents), Units(exact::kMaxPriceCents));
        // Without tracking, valueChanged waits until the typing is finished; otherwise typing 150
        // would ask for curves at 1 and 15 on the way.
        box->setKeyboardTracking(false);
    }
    priceFrom_->setAccessibleName(Text(words::kCurvePriceFromName));
    priceTo_->setAccessibleName(Text(words::kCurvePriceToName));
    for (QSpinBox* box : {from_, to_}) {
        // setValue clamps silently to the box's range, so the full range of int lets Show() and
        // SetChoice() write any int end unchanged.
        box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        box->setKeyboardTracking(false);
    }
    from_->setAccessibleName(Text(words::kCurveFromName));
    to_->setAccessibleName(Text(words::kCurveToName));
    auto* entryLabel = new QLabel(Text(words::kCurveEntryCaption), this);
    entryLabel->setBuddy(entry_);
    auto* fromLabel = new QLabel(Text(words::kCurveFromCaption), this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(Text(words::kCurveToCaption), this);
    toLabel->setBuddy(to_);
    follow_->setAccessibleName(Text(words::kCurveDefaultTip));
    follow_->setToolTip(Text(words::kCurveDefaultTip));

    auto* overLabel = new QLabel(Text(words::kCurveOverCaption), this);
    overLabel->setBuddy(over_);
    auto* priceLabel = new QLabel(Text(words::kCurvePriceCaption), this);
    priceLabel->setBuddy(price_);
    auto* priceFromLabel = new QLabel(Text(words::kCurveFromCaption), this);
    priceFromLabel->setBuddy(priceFrom_);
    auto* priceToLabel = new QLabel(Text(words::kCurveToCaption), this);
    priceToLabel->setBuddy(priceTo_);

    // On one line where there is room, on more in a narrow window; the
    // entry's controls or the price's, never both.
    auto* controls = new FlowLayout;
    controls->addWidget(KeptTogether(this, {overLabel, over_}));
    entryControls_ = {KeptTogether(this, {entryLabel, entry_}),
                      KeptTogether(this, {fromLabel, from_, toLabel, to_})};
    priceControls_ = {KeptTogether(this, {priceLabel, price_}),
                      KeptTogether(this, {priceFromLabel, priceFrom_, priceToLabel, priceTo_})};
    for (QWidget* group : entryControls_) controls->addWidget(group);
    for (QWidget* group : priceControls_) controls->addWidget(group);
    controls->addWidget(follow_);
    ShowControlsOf(analysis::CurveOver::kEntry);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    layout->addWidget(chart_, 1);

    // Connected only after the boxes are filled, because the first addItem already changes the
    // current index. The flag is cleared before the signal, so that a listener calling Choice() no
    // longer gets the former entry's range.
    connect(entry_, &QComboBox::currentIndexChanged, this, [this] {
        userRange_ = false;
        emit ChoiceChanged();
    });
    for (QSpinBox* box : {from_, to_}) {
        connect(box, &QSpinBox::valueChanged, this, [this] {
            // Ignores values written by Show() and SetChoice(); without this a range that follows
            // the entry would become a user's range at its first showing.
            if (updating_) return;
            // One flag covers both ends: editing one box also fixes the other at the value it
            // shows.
            userRange_ = true;
            emit ChoiceChanged();
        });
    }
    // Switching between entry and price leaves both range flags alone, so a range set by hand is
    // still there on switching back.
    connect(over_, &QComboBox::currentIndexChanged, this, [this] {
        ShowControlsOf(Choice().over);
        emit ChoiceChanged();
    });
    connect(price_, &QComboBox::currentIndexChanged, this, [this] {
        userPriceRange_ = false;
        emit ChoiceChanged();
    });
    for (QDoubleSpinBox* box : {priceFrom_, priceTo_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            if (updating_) return;
            userPriceRange_ = true;
            emit ChoiceChanged();
        });
    }
    // Drops both ranges, the hidden controls' one too.
    connect(follow_, &QPushButton::clicked, this, [this] {
        userRange_ = false;
        userPriceRange_ = false;
        emit ChoiceChanged();
    });
}

void CurvePanel::ShowControlsOf(analysis::CurveOver over) {
    const bool price = over == analysis::CurveOver::kPrice;
    for (QWidget* group : entryControls_) group->setVisible(!price);
    for (QWidget* group : priceControls_) group->setVisible(price);
    const std::string_view tip = price ? words::kCurvePriceDefaultTip : words::kCurveDefaultTip;
    follow_->setAccessibleName(Text(tip));
    follow_->setToolTip(Text(tip));
}

void CurvePanel::ChainFocus(TabChain& chain) const {
    // Both groups are chained whichever is showing; Qt passes over hidden widgets when tabbing.
    chain.Add({over_, entry_, from_, to_, price_, priceFrom_, priceTo_, follow_});
}

analysis::CurveChoice CurvePanel::Choice() const {
    analysis::CurveChoice choice;
    const int index = entry_->currentData().toInt();
    choice.product = static_cast<exact::Product>(index / exact::kDepartments);
    choice.department = static_cast<exact::Department>(index % exact::kDepartments);
    // While the range follows, the ends stay empty, although the boxes show numbers.
    if (userRange_) {
        choice.from = from_->value();
        choice.to = to_->value();
    }
    choice.over =
        over_->currentIndex() == 1 ? analysis::CurveOver::kPrice : analysis::CurveOver::kEntry;
    choice.priceProduct = price_->currentIndex() == 1 ? exact::Product::kB : exact::Product::kA;
    if (userPriceRange_) {
        choice.priceFrom = Cents(priceFrom_->value());
        choice.priceTo = Cents(priceTo_->value());
    }
    return choice;
}

// Restores a whole choice and emits ChoiceChanged once at the end, even when nothing differs.
void CurvePanel::SetChoice(const analysis::CurveChoice& choice) {
    const int index = static_cast<int>(exact::Index(choice.product) * exact::kDepartments +
                                       exact::Index(choice.department));
    updating_ = true;
    // The entry's handler doesn't look at updating_: left unblocked, it would clear the range flag
    // and emit halfway through.
    entry_->blockSignals(true);
    entry_->setCurrentIndex(entry_->findData(index));
    entry_->blockSignals(false);
    // A range counts only with both ends; a single one is ignored.
    userRange_ = choice.from.has_value() && choice.to.has_value();
    keepRange_ = userRange_;
    if (userRange_) {
        from_->setValue(*choice.from);
        to_->setValue(*choice.to);
    }
    for (QComboBox* box : {over_, price_}) box->blockSignals(true);
    over_->setCurrentIndex(choice.over == analysis::CurveOver::kPrice ? 1 : 0);
    price_->setCurrentIndex(choice.priceProduct == exact::Product::kB ? 1 : 0);
    for (QComboBox* box : {over_, price_}) box->blockSignals(false);
    // Called directly, since the handler of over_ that does this was blocked.
    ShowControlsOf(choice.over);
    userPriceRange_ = choice.priceFrom.has_value() && choice.priceTo.has_value();
    if (userPriceRange_) {
        priceFrom_->setValue(Units(*choice.priceFrom));
        priceTo_->setValue(Units(*choice.priceTo));
    }
    updating_ = false;
    emit ChoiceChanged();
}

bool CurvePanel::FollowIfLeft(const analysis::Curve& curve) {
    // The exchange clears the mark whatever follows, so a restored range is spared exactly one
    // check.
    if (std::exchange(keepRange_, false)) return false;
    // Compares with the value stored by the last Show(), which overwrites it. Only the entry's
    // range is given up here, never the prices'.
    if (!userRange_ || analysis::KeepsChosenRange(curve, shownCurrent_)) return false;
    userRange_ = false;
    // No signal is emitted: on true the caller has to make the curve again from the new Choice().
    return true;
}

void CurvePanel::Show(const analysis::Curve& curve, const analysis::CurveModel& model,
                      analysis::Format format) {
    // An undefined curve leaves the boxes and the remembered value as they were, but still goes to
    // the chart below.
    if (curve.defined) {
        shownCurrent_ = curve.current;
        updating_ = true;
        from_->setValue(curve.request.from);
        to_->setValue(curve.request.to);
        if (curve.over == analysis::CurveOver::kPrice) {
            priceFrom_->setValue(Units(curve.priceRequest.fromCents));
            priceTo_->setValue(Units(curve.priceRequest.toCents));
        }
        updating_ = false;
    }
    chart_->SetCurve(curve, model, std::move(format));
}
