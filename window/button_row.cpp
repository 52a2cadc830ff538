#include "window/button_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "analysis/wording.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace words = analysis::words;

ButtonRow::ButtonRow(QWidget* parent)
    : QWidget(parent),
      status_(new QLabel(this)),
      copy_(new QPushButton(Text(words::kCopyText), this)),
      savePdf_(new QPushButton(Text(words::kSavePdf), this)),
      savePng_(new QPushButton(Text(words::kSavePng), this)),
      saveSvg_(new QPushButton(Text(words::kSaveSvg), this)) {
    status_->setAccessibleName(Text(words::kStatusName));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long status (a path) wraps rather than widen the window.
    status_->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(status_, 1);
    for (QPushButton* button : {copy_, savePdf_, savePng_, saveSvg_}) layout->addWidget(button);
    connect(copy_, &QPushButton::clicked, this, &ButtonRow::CopyClicked);
    connect(savePdf_, &QPushButton::clicked, this, &ButtonRow::SavePdfClicked);
    connect(savePng_, &QPushButton::clicked, this, &ButtonRow::SavePngClicked);
    connect(saveSvg_, &QPushButton::clicked, this, &ButtonRow::SaveSvgClicked);
}

void ButtonRow::SetStatus(const QString& text) {
    status_->setText(text);
}

void ButtonRow::SetSavingEnabled(bool enabled) {
    for (QPushButton* button : {savePdf_, savePng_, saveSvg_}) button->setEnabled(enabled);
}

QWidget* ButtonRow::ChainFocus(QWidget* previous) const {
    return ChainAfter(previous, {copy_, savePdf_, savePng_, saveSvg_});
}
