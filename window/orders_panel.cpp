/*
 * Builds a pair of quantity fields for each product and turns their texts into one set of bounds.
 * The constructor fills fields_ and reasons_ by analysis::Index and connects each field to Read,
 * which rereads them all when one changes. Read stores the errors, marks the fields, and then
 * signals only a change of the accepted bounds or of the refusal. bounds_ is replaced only when
 * nothing is refused, so it holds the last accepted set.
 */
#include "window/orders_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/flow_layout.h"
#include "window/note_label.h"
#include "window/palette.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace {

namespace words = analysis::words;
using analysis::OrderField;

// Room for the largest quantity; a longer text is no quantity anyway.
constexpr int kMaxQuantityLength = 16;

}  // namespace

OrdersPanel::OrdersPanel(QWidget* parent) : QWidget(parent) {
    // One line where there is room: the title is the panel's tooltip and
    // description, and an empty field says "нет" itself.
    setToolTip(Text(words::kOrdersTitle));
    setAccessibleDescription(Text(words::kOrdersTitle));
    // One group a product, side by side where there is room; each refusal
    // wrapped under its field.
    auto* flow = new FlowLayout;
    for (const exact::Product product : exact::kAllProducts) {
        auto* group = new QWidget(this);
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(new QLabel(Text(words::OrdersCaption(product)), group), 0, 0);
        int column = 1;
        for (const OrderField field : analysis::kAllOrderFields) {
            if (analysis::ProductOf(field) != product) continue;
            const bool least = analysis::IsLeast(field);
            auto* edit = new QLineEdit(group);
            edit->setMaxLength(kMaxQuantityLength);
            // Room for eight digits; a longer quantity scrolls.
            edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8 +
                                  12);
            edit->setPlaceholderText(Text(words::kNoBound));
            edit->setAccessibleName(Text(words::OrderFieldName(product, least)));
            auto* caption = new QLabel(Text(words::OrderCaption(least)), group);
            caption->setBuddy(edit);
            auto* reason = new QLabel(group);
            reason->setWordWrap(true);
            // Ignored keeps the text's own width out of the column's size, so a long reason wraps
            // within its field's two columns instead of widening the group.
            reason->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            reason->setStyleSheet(
                QStringLiteral("color: %1;").arg(CssColour(analysis::palette::kErrorText)));
            reason->hide();
            grid->addWidget(caption, 0, column);
            grid->addWidget(edit, 0, column + 1);
            grid->addWidget(reason, 1, column, 1, 2);
            // The product's caption has column 0, so its first field takes columns 1 and 2 and its
            // second 3 and 4.
            column += 2;
            fields_[analysis::Index(field)] = edit;
            reasons_[analysis::Index(field)] = reason;
            // Read uses every slot of fields_ and reasons_, so no text may be set before the loops
            // have filled them all.
            connect(edit, &QLineEdit::textChanged, this, &OrdersPanel::Read);
        }
        flow->addWidget(group);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(flow);
}

// Looks at errors_, not at refusing_: Read renews errors_ before it signals, while refusing_ still
// has its old value when BoundsChanged goes out.
bool OrdersPanel::Refusing() const {
    for (const analysis::QuantityError error : errors_)
        if (error != analysis::QuantityError::kNone) return true;
    return false;
}

// The tab order is that of analysis::Index, with the four slots written out.
void OrdersPanel::ChainFocus(TabChain& chain) const {
    chain.Add({fields_[0], fields_[1], fields_[2], fields_[3]});
}

void OrdersPanel::Read() {
    std::array<std::string, analysis::kOrderFields> texts;
    // The views point into texts, which must stay alive and unchanged until ReadOrders returns.
    std::array<std::string_view, analysis::kOrderFields> views;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = fields_[i]->text().toStdString();
        views[i] = texts[i];
    }
    const analysis::OrdersRead read = analysis::ReadOrders(views, bounds_);
    errors_ = read.errors;
    for (const OrderField field : analysis::kAllOrderFields) {
        const std::size_t i = analysis::Index(field);
        const QString reason = Text(words::QuantityErrorText(errors_[i]));
        SetNote(*reasons_[i], reason,
                Text(words::OrderErrorName(analysis::ProductOf(field), analysis::IsLeast(field))));
        fields_[i]->setStyleSheet(reason.isEmpty()
                                      ? QString()
                                      : QStringLiteral("QLineEdit { border: 2px solid %1; }")
                                            .arg(CssColour(analysis::palette::kErrorText)));
        fields_[i]->setAccessibleDescription(reason);
        fields_[i]->setToolTip(reason);
    }
    const bool refusing = read.Refusing();
    // The bounds are stored before the signal, so a slot that calls Bounds() gets the new ones. An
    // edit that leaves them equal signals nothing.
    if (!refusing && read.bounds != bounds_) {
        bounds_ = read.bounds;
        emit BoundsChanged();
    }
    // Only the turn is signalled: a second field refused while the first still is stays silent.
    if (refusing != refusing_) {
        refusing_ = refusing;
        emit RefusingChanged(refusing_);
    }
}
