/*
 * Lays out the analysis window's command buttons above a status line and passes their clicks on as
 * signals. It does no copying, saving or opening itself: the window connects to the signals and
 * answers through SetStatus and SetSavingEnabled. Further buttons join the same flow through
 * Append.
 */
#include "window/button_row.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/wording.h"
#include "window/flow_layout.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace words = analysis::words;

ButtonRow::ButtonRow(QWidget* parent)
    : QWidget(parent),
      status_(new QLabel(this)),
      copy_(new QPushButton(Text(words::kCopyText), this)),
      savePdf_(new QPushButton(Text(words::kSavePdf), this)),
      savePng_(new QPushButton(Text(words::kSavePng), this)),
      saveSvg_(new QPushButton(Text(words::kSaveSvg), this)),
      openScenario_(new QPushButton(Text(words::kOpenScenario), this)),
      saveScenario_(new QPushButton(Text(words::kSaveScenario), this)) {
    status_->setAccessibleName(Text(words::kStatusName));
    // Lets the user select and copy a path or an error message from the line.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long status (a path) wraps rather than widen the window.
    status_->setWordWrap(true);
    // The buttons on one line at the right where there is room, on two in a
    // narrow window (a large scale); the status under them while there is
    // one.
    auto* buttons = new FlowLayout;
    // Kept so that Append can add buttons after the six placed here.
    row_ = buttons;
    buttons->SetRightAligned(true);
    for (QPushButton* button : {copy_, savePdf_, savePng_, saveSvg_, openScenario_, saveScenario_})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    // A hidden label takes no room in the layout, so the row stays low until SetStatus gets a
    // text; an empty text hides it again.
    status_->hide();
    connect(copy_, &QPushButton::clicked, this, &ButtonRow::CopyClicked);
    connect(savePdf_, &QPushButton::clicked, this, &ButtonRow::SavePdfClicked);
    connect(savePng_, &QPushButton::clicked, this, &ButtonRow::SavePngClicked);
    connect(saveSvg_, &QPushButton::clicked, this, &ButtonRow::SaveSvgClicked);
    connect(openScenario_, &QPushButton::clicked, this, &ButtonRow::OpenScenarioClicked);
    connect(saveScenario_, &QPushButton::clicked, this, &ButtonRow::SaveScenarioClicked);
}

void ButtonRow::SetStatus(const QString& text) {
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

// Copying and the scenario buttons stay enabled, since they work without a chart.
void ButtonRow::SetSavingEnabled(bool enabled) {
    for (QPushButton* button : {savePdf_, savePng_, saveSvg_}) button->setEnabled(enabled);
}

void ButtonRow::Append(QPushButton* button) {
    row_->addWidget(button);
}

// The order given here is the Tab order. Buttons that came through Append are not included, so
// their owner has to chain them itself.
void ButtonRow::ChainFocus(TabChain& chain) const {
    chain.Add({copy_, savePdf_, savePng_, saveSvg_, openScenario_, saveScenario_});
}
