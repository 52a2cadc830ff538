#include "window/summary_panel.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/palette.h"
#include "window/price_panel.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace {

namespace palette = analysis::palette;

// One line of the summary as rich text; pre-wrap keeps the two spaces
// between the quantities of a plan and still wraps at the window's edge.
QString Paragraph(const std::string& line, const QString& style = {}) {
    return QStringLiteral("<div style='white-space:pre-wrap;%1'>%2</div>")
        .arg(style, Text(line).toHtmlEscaped());
}

QString SummaryHtml(const analysis::Report& report) {
    if (report.badEntry) return Paragraph(report.badCellText);
    // The headline first: it names the prices everything below is valued at.
    QString html = Paragraph(report.headline, QStringLiteral(" font-weight:bold"));
    html +=
        Paragraph(report.entriesLine, QStringLiteral(" color:%1").arg(CssColour(palette::kMuted)));
    html += Paragraph(report.answerLine, QStringLiteral(" margin-top:2px"));
    if (!report.bestLine.empty()) html += Paragraph(report.bestLine);
    if (!report.comparison.empty())
        html += Paragraph(report.comparison,
                          QStringLiteral(" color:%1").arg(CssColour(palette::kWarning)));
    if (!report.stopLine.empty()) html += Paragraph(report.stopLine);
    return html;
}

// The summary's lines as a screen reader reads them.
QString SummaryPlainText(const analysis::Report& report) {
    if (report.badEntry) return Text(report.badCellText);
    QStringList lines;
    for (const std::string* line : {&report.headline, &report.entriesLine, &report.answerLine,
                                    &report.bestLine, &report.comparison, &report.stopLine})
        if (!line->empty()) lines.append(Text(*line));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

SummaryPanel::SummaryPanel(std::string separator, QWidget* parent)
    : QWidget(parent),
      summary_(new QLabel(this)),
      prices_(new PricePanel(std::move(separator), this)),
      stability_(new QLabel(this)) {
    // Names for a screen reader; the descriptions are the texts, set with
    // every analysis.
    summary_->setAccessibleName(Text(analysis::words::kSummaryName));
    summary_->setTextFormat(Qt::RichText);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stability_->setAccessibleName(Text(analysis::words::kStabilityName));
    stability_->setWordWrap(true);
    stability_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The prices first: nothing above them changes height as they are
    // typed (the headline may wrap to another line at new prices), so a
    // field stays where the pointer aims. How far they may move right under
    // them, then the summary valued at them.
    layout->addWidget(prices_);
    layout->addWidget(stability_);
    layout->addWidget(summary_);
}

void SummaryPanel::ChainFocus(TabChain& chain) const {
    prices_->ChainFocus(chain);
}

void SummaryPanel::Show(const analysis::View& view) {
    summary_->setText(SummaryHtml(view.report));
    summary_->setAccessibleDescription(SummaryPlainText(view.report));
    prices_->SetPricesLine(Text(view.report.pricesLine));
    const QString stability = Text(view.stability.sentence);
    stability_->setText(stability);
    stability_->setToolTip(Text(view.stability.exact));
    // A screen reader gets the sentence and the exact bounds, which a
    // tooltip would hide.
    stability_->setAccessibleDescription(
        stability.isEmpty() ? QString() : stability + QLatin1Char(' ') + stability_->toolTip());
}
