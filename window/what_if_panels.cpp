/*
 * Keeps no copy of the user's inputs: each Update reads the prices, percentage and choice back
 * from their panels, stores the computed result in view_ and fills the label, the table and the
 * curve from it.
 */
#include "window/what_if_panels.h"

#include <QLabel>
#include <QWidget>

#include "window/curve_panel.h"
#include "window/expansion_panel.h"
#include "window/price_panel.h"

WhatIfPanels::WhatIfPanels(std::string separator, QWidget* parent)
    : QObject(parent),
      prices_(new PricePanel(std::move(separator), parent)),
      stability_(new QLabel(parent)),
      expansion_(new ExpansionPanel(parent)),
      curve_(new CurvePanel(parent)) {
    stability_->setWordWrap(true);
    stability_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stability_->setAccessibleName(QStringLiteral("Устойчивость лучшего плана"));
    // Signal joined to signal: a change in one of the three panels leaves as Changed, and nothing
    // is recomputed until Update is called.
    connect(prices_, &PricePanel::PricesChanged, this, &WhatIfPanels::Changed);
    connect(expansion_, &ExpansionPanel::PercentChanged, this, &WhatIfPanels::Changed);
    connect(curve_, &CurvePanel::ChoiceChanged, this, &WhatIfPanels::Changed);
}

const analysis::WhatIfView& WhatIfPanels::Update(const analysis::Analysis& analysis,
                                                 std::string separator) {
    // The separator is passed on unmoved here because the curve still needs it below.
    view_ = analysis::MakeWhatIfView(analysis, prices_->Prices(), expansion_->Percent(),
                                     curve_->Choice(), separator);
    const QString stability = QString::fromStdString(view_->summary.stability);
    stability_->setText(stability);
    // Set before the accessible description, which reads the tooltip back.
    stability_->setToolTip(QString::fromStdString(view_->summary.stabilityExact));
    // A screen reader gets the sentence and the exact bounds, which a
    // tooltip would hide.
    stability_->setAccessibleDescription(stability + QLatin1Char(' ') + stability_->toolTip());
    expansion_->SetTable(view_->expansion);
    curve_->Show(*view_, std::move(separator));
    return *view_;
}

// Ends the life of the view that Update returned by reference; the price fields are left alone.
void WhatIfPanels::Clear() {
    view_.reset();
    stability_->clear();
    stability_->setToolTip({});
    stability_->setAccessibleDescription({});
    expansion_->SetTable({});
    curve_->Clear();
}
