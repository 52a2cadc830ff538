#include "window/curve_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "analysis/wording.h"
#include "window/curve_chart.h"
#include "window/flow_layout.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace words = analysis::words;

CurvePanel::CurvePanel(QWidget* parent)
    : QWidget(parent),
      entry_(new QComboBox(this)),
      from_(new QSpinBox(this)),
      to_(new QSpinBox(this)),
      follow_(new QPushButton(Text(words::kCurveDefault), this)),
      chart_(new CurveChart(this)) {
    // Grid order: kitchens A's four departments, then kitchens B's.
    for (const exact::Product product : exact::kAllProducts) {
        for (const exact::Department department : exact::kAllDepartments) {
            entry_->addItem(Text(words::EntryName(product, department)),
                            static_cast<int>(exact::Index(product) * exact::kDepartments +
                                             exact::Index(department)));
        }
    }
    entry_->setAccessibleName(Text(words::kCurveEntryName));
    for (QSpinBox* box : {from_, to_}) {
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

    // On one line where there is room, on more in a narrow window.
    auto* controls = new FlowLayout;
    controls->addWidget(KeptTogether(this, {entryLabel, entry_}));
    controls->addWidget(KeptTogether(this, {fromLabel, from_, toLabel, to_}));
    controls->addWidget(follow_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    layout->addWidget(chart_, 1);

    connect(entry_, &QComboBox::currentIndexChanged, this, [this] {
        userRange_ = false;
        emit ChoiceChanged();
    });
    for (QSpinBox* box : {from_, to_}) {
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (updating_) return;
            userRange_ = true;
            emit ChoiceChanged();
        });
    }
    connect(follow_, &QPushButton::clicked, this, [this] {
        userRange_ = false;
        emit ChoiceChanged();
    });
}

void CurvePanel::ChainFocus(TabChain& chain) const {
    chain.Add({entry_, from_, to_, follow_});
}

analysis::CurveChoice CurvePanel::Choice() const {
    analysis::CurveChoice choice;
    const int index = entry_->currentData().toInt();
    choice.product = static_cast<exact::Product>(index / exact::kDepartments);
    choice.department = static_cast<exact::Department>(index % exact::kDepartments);
    if (userRange_) {
        choice.from = from_->value();
        choice.to = to_->value();
    }
    return choice;
}

void CurvePanel::SetChoice(const analysis::CurveChoice& choice) {
    const int index = static_cast<int>(exact::Index(choice.product) * exact::kDepartments +
                                       exact::Index(choice.department));
    updating_ = true;
    entry_->blockSignals(true);
    entry_->setCurrentIndex(entry_->findData(index));
    entry_->blockSignals(false);
    userRange_ = choice.from.has_value() && choice.to.has_value();
    if (userRange_) {
        from_->setValue(*choice.from);
        to_->setValue(*choice.to);
    }
    updating_ = false;
    emit ChoiceChanged();
}

bool CurvePanel::FollowIfLeft(const analysis::Curve& curve) {
    if (!userRange_ || analysis::KeepsChosenRange(curve, shownCurrent_)) return false;
    userRange_ = false;
    return true;
}

void CurvePanel::Show(const analysis::Curve& curve, const analysis::CurveModel& model,
                      analysis::Format format) {
    if (curve.defined) {
        shownCurrent_ = curve.current;
        updating_ = true;
        from_->setValue(curve.request.from);
        to_->setValue(curve.request.to);
        updating_ = false;
    }
    chart_->SetCurve(curve, model, std::move(format));
}
