#include "window/curve_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "window/curve_chart.h"

CurvePanel::CurvePanel(QWidget* parent)
    : QWidget(parent),
      entry_(new QComboBox(this)),
      from_(new QSpinBox(this)),
      to_(new QSpinBox(this)),
      follow_(new QPushButton(QStringLiteral("По &умолчанию"), this)),
      chart_(new CurveChart(this)) {
    // Grid order: kitchens A's four departments, then kitchens B's.
    for (int p = 0; p < exact::kProducts; ++p) {
        for (int d = 0; d < exact::kDepartments; ++d) {
            entry_->addItem(QString::fromStdString(analysis::EntryName(
                                static_cast<exact::Product>(p), static_cast<exact::Department>(d))),
                            p * exact::kDepartments + d);
        }
    }
    entry_->setAccessibleName(QStringLiteral("Число таблицы для кривой"));
    for (QSpinBox* box : {from_, to_}) {
        box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        box->setKeyboardTracking(false);
    }
    from_->setAccessibleName(QStringLiteral("Кривая: от"));
    to_->setAccessibleName(QStringLiteral("Кривая: до"));
    auto* entryLabel = new QLabel(QStringLiteral("&Число:"), this);
    entryLabel->setBuddy(entry_);
    auto* fromLabel = new QLabel(QStringLiteral("о&т"), this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(QStringLiteral("&до"), this);
    toLabel->setBuddy(to_);
    follow_->setAccessibleName(
        QStringLiteral("Диапазон кривой: от половины до двух значений числа"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(entryLabel);
    controls->addWidget(entry_);
    controls->addSpacing(12);
    controls->addWidget(fromLabel);
    controls->addWidget(from_);
    controls->addWidget(toLabel);
    controls->addWidget(to_);
    controls->addWidget(follow_);
    controls->addStretch(1);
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

void CurvePanel::Show(const analysis::WhatIfView& view, std::string separator) {
    updating_ = true;
    from_->setValue(view.curveRequest.from);
    to_->setValue(view.curveRequest.to);
    updating_ = false;
    chart_->SetData(view.curveRequest, view.curve, view.curveCurrent, std::move(separator));
}

void CurvePanel::Clear() {
    chart_->Clear();
}
