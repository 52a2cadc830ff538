#include "window/analysis_window.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QChildEvent>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>

#include "analysis/chart_model.h"
#include "analysis/explain.h"
#include "platform/gui/string_grid.h"
#include "platform/runtime/float_format.h"
#include "window/curve_panel.h"
#include "window/expansion_panel.h"
#include "window/plan_chart.h"
#include "window/price_panel.h"
#include "window/report_page.h"
#include "window/what_if_panels.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QColor VerdictColour(analysis::CandidateRow::Outcome outcome) {
    switch (outcome) {
        case analysis::CandidateRow::Outcome::kKept:
            return {0x1b, 0x5e, 0x20};
        case analysis::CandidateRow::Outcome::kDropped:
        case analysis::CandidateRow::Outcome::kFailed:
            return {0xb7, 0x1c, 0x1c};
        case analysis::CandidateRow::Outcome::kNotReached:
            break;
    }
    return {0x75, 0x75, 0x75};
}

// The summary's lines as a screen reader reads them.
QString SummaryPlainText(const analysis::Report& report) {
    QStringList lines;
    for (const std::string* line : {&report.entriesLine, &report.answerLine, &report.bestLine,
                                    &report.comparison, &report.stopLine})
        if (!line->empty()) lines.append(Text(*line));
    return lines.join(QLatin1Char('\n'));
}

// Between the main window's frame and this one's.
constexpr int kGap = 12;

// PNG files are drawn at twice the window's pixels, so that they stay sharp
// when printed or zoomed.
constexpr int kPngScale = 2;

}  // namespace

AnalysisWindow::AnalysisWindow(platform::TStringGrid* grid, QWidget* parent)
    : QWidget(parent, Qt::Window),
      grid_(grid),
      scroll_(new QScrollArea(this)),
      summary_(new QLabel),
      pages_(new QStackedWidget),
      chart_(new PlanChart),
      badEntry_(new QLabel),
      table_(new QTableWidget(6, analysis::kReportColumns)),
      savePng_(new QPushButton(QStringLiteral("Сохранить &PNG…"), this)),
      saveSvg_(new QPushButton(QStringLiteral("Сохранить &SVG…"), this)),
      copy_(new QPushButton(QStringLiteral("&Копировать текст"), this)),
      status_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Разбор расчёта"));
    // Names for a screen reader; the summary's and the chart's words are its
    // description, set with every analysis.
    summary_->setAccessibleName(QStringLiteral("Итог разбора"));
    chart_->setAccessibleName(QStringLiteral("График"));
    table_->setAccessibleName(QStringLiteral("Кандидаты"));
    status_->setAccessibleName(QStringLiteral("Состояние"));
    badEntry_->setAccessibleName(QStringLiteral("Неверные данные"));
    // Escape closes the window, as it does a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    summary_->setTextFormat(Qt::RichText);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    badEntry_->setAlignment(Qt::AlignCenter);
    badEntry_->setWordWrap(true);
    QFont large = badEntry_->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    badEntry_->setFont(large);
    badEntry_->setStyleSheet(QStringLiteral("color: #8e241b; background: #fafbfc;"));
    pages_->addWidget(chart_);
    pages_->addWidget(badEntry_);

    SetUpTable();

    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(copy_);
    savePdf_ = new QPushButton(QStringLiteral("Сохранить &отчёт PDF…"), this);
    buttons->addWidget(savePdf_);
    buttons->addWidget(savePng_);
    buttons->addWidget(saveSvg_);

    // Everything but the buttons scrolls: on a small screen (or at a large
    // scale) the window keeps to the screen, and the buttons stay in reach.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(summary_);
    // Prices and the stability sentence under the summary; the chart, the
    // curve and the bottleneck table share the largest place as tabs.
    whatIf_ = new WhatIfPanels(platform::CurrentFormatSettings().decimalSeparator, content);
    contentLayout->addWidget(whatIf_->Prices());
    contentLayout->addWidget(whatIf_->Stability());
    tabs_ = new QTabWidget(content);
    tabs_->addTab(pages_, QStringLiteral("&График"));
    tabs_->addTab(whatIf_->Curve(), QStringLiteral("К&ривая"));
    tabs_->addTab(whatIf_->Expansion(), QStringLiteral("Если добавить &мощности"));
    contentLayout->addWidget(tabs_, 1);
    contentLayout->addWidget(table_);
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addLayout(buttons);

    // Tab goes from the table through the buttons as they stand, left to right.
    setTabOrder(table_, copy_);
    setTabOrder(copy_, savePng_);
    setTabOrder(savePng_, saveSvg_);
    // The prices, the tabs and what they hold come before the table; the
    // report's button sits between copying and the chart's buttons.
    const QList<QWidget*> chain = {whatIf_->Prices()->Field(exact::Product::kA),
                                   whatIf_->Prices()->Field(exact::Product::kB),
                                   whatIf_->Prices()->ResetButton(),
                                   tabs_,
                                   whatIf_->Curve()->EntryBox(),
                                   whatIf_->Curve()->FromBox(),
                                   whatIf_->Curve()->ToBox(),
                                   whatIf_->Curve()->FollowButton(),
                                   whatIf_->Expansion()->PercentBox(),
                                   whatIf_->Expansion()->View(),
                                   table_,
                                   copy_,
                                   savePdf_,
                                   savePng_};
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);

    connect(savePng_, &QPushButton::clicked, this, [this] { AskAndSave(false); });
    connect(saveSvg_, &QPushButton::clicked, this, [this] { AskAndSave(true); });
    connect(copy_, &QPushButton::clicked, this, &AnalysisWindow::CopyReport);
    connect(savePdf_, &QPushButton::clicked, this, &AnalysisWindow::AskAndSavePdf);
    connect(whatIf_, &WhatIfPanels::Changed, this, &AnalysisWindow::Refresh);

    // Every way a cell's text can change: edits, pastes, a new model.
    QAbstractItemModel* model = grid->model();
    connect(model, &QAbstractItemModel::dataChanged, this, &AnalysisWindow::Refresh);
    connect(model, &QAbstractItemModel::modelReset, this, &AnalysisWindow::Refresh);
    connect(model, &QAbstractItemModel::layoutChanged, this, &AnalysisWindow::Refresh);
    // The grid makes a line editor, a child of its viewport, for each cell it
    // edits; a text being typed counts, so each one is followed.
    grid->viewport()->installEventFilter(this);
    const QList<QLineEdit*> editors =
        grid->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    for (QLineEdit* editor : editors) Follow(editor);

    Refresh();
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        resize(std::min(kPreferredSize.width(), room.width() * 9 / 10),
               std::min(kPreferredSize.height(), room.height() * 9 / 10));
    }
}

void AnalysisWindow::SetUpTable() {
    using analysis::ReportColumn;
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    // A long verdict is cut with an ellipsis and read whole in its tooltip:
    // the value, right of it, is what the table is for and stays in view.
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalHeader()->hide();
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = table_->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(static_cast<int>(ReportColumn::kVerdict), QHeaderView::Stretch);
    const int rowHeight = table_->fontMetrics().height() + 8;
    table_->verticalHeader()->setDefaultSectionSize(rowHeight);
    table_->setFixedHeight(header->sizeHint().height() + 6 * rowHeight + 2 * table_->frameWidth());
}

QSize AnalysisWindow::MinimumUsefulSize() const {
    // The chart at its smallest and every column of the table whole, with
    // room for a short verdict; a window this wide needs no sideways scrolling.
    const QMargins margins = layout()->contentsMargins();
    const int width = std::max(chart_->minimumSizeHint().width(), table_->minimumWidth()) +
                      margins.left() + margins.right() +
                      scroll_->verticalScrollBar()->sizeHint().width();
    return {width, 400};
}

void AnalysisWindow::PlaceBeside(const QWidget& main) {
    const QScreen* screen = main.screen();
    if (screen == nullptr) return;
    // A little inside the screen's area: the window manager's frame is known
    // only from the main window, and scaled pixels round.
    const QRect room = screen->availableGeometry().adjusted(0, 0, -2, -2);
    const QRect mainFrame = main.frameGeometry();
    // The frame this window will get: the one the main window has.
    const QSize decoration = mainFrame.size() - main.size();
    const int neededOuter = MinimumUsefulSize().width() + decoration.width();

    // Beside the main window where there is room; else right of the grid's
    // cells, covering the main window's button but not the cells; else the
    // screen's whole width.
    const QModelIndex lastCell =
        grid_->model()->index(grid_->model()->rowCount() - 1, grid_->model()->columnCount() - 1);
    const int cellsRight =
        grid_->viewport()->mapToGlobal(grid_->visualRect(lastCell).topRight()).x() +
        grid_->frameWidth();
    int left = room.left();
    for (const int candidate : {mainFrame.right() + 1 + kGap, cellsRight + 1 + kGap / 2}) {
        if (room.right() + 1 - candidate >= neededOuter) {
            left = candidate;
            break;
        }
    }
    const QSize outer(
        std::min(kPreferredSize.width() + decoration.width(), room.right() + 1 - left),
        std::min(kPreferredSize.height() + decoration.height(), room.height()));
    const int top =
        std::max(room.top(), std::min(mainFrame.top(), room.bottom() + 1 - outer.height()));
    resize(outer - decoration);
    // move() places a window by its frame.
    move(left, top);
}

void AnalysisWindow::Follow(QLineEdit* editor) {
    connect(editor, &QLineEdit::textChanged, this, &AnalysisWindow::Refresh, Qt::UniqueConnection);
    editor->installEventFilter(this);
}

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::ChildPolished) {
        if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
            Follow(editor);
    } else if (event->type() == QEvent::Hide && qobject_cast<QLineEdit*>(watched) != nullptr) {
        // A closed editor's text no longer counts: Escape dropped it, or
        // Enter committed it to the cell.
        Refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void AnalysisWindow::Refresh() {
    const std::string separator = platform::CurrentFormatSettings().decimalSeparator;
    try {
        // Each text is converted as the run reads it, and the bad one once
        // more for its report after the first copy is gone: a copy kept
        // between keys, or two at once, would add the text's size again.
        const analysis::Analysis result = analysis::Analyze(
            [this](int column, int row) { return grid_->CellsUtf8(column, row); });
        std::string badEntry;
        if (result.run.badCell)
            badEntry = grid_->CellsUtf8(result.run.badCell->column, result.run.badCell->row);
        report_ = analysis::MakeReport(
            result, separator,
            result.run.badCell ? std::optional<std::string_view>(badEntry) : std::nullopt);
        if (report_.badEntry) {
            chart_->SetModel(std::nullopt, separator);
            whatIf_->Clear();
        } else {
            const analysis::WhatIfView& view = whatIf_->Update(result, separator);
            chart_->SetModel(view.chart, separator);
            // At other prices the best plan is theirs; the answer keeps its own.
            if (!view.summary.bestLine.empty()) {
                report_.bestLine = view.summary.bestLine;
                report_.comparison = view.summary.pricesNote;
            }
        }
        chart_->setAccessibleDescription(Text(analysis::ChartDescription(result, separator)));
    } catch (const std::exception& error) {
        // Nothing the user can type leads here; should the analysis fail
        // anyway, it says so here rather than in a box.
        report_ = {};
        chart_->SetModel(std::nullopt, separator);
        whatIf_->Clear();
        status_->setText(QStringLiteral("Разбор не удался: ") + QString::fromUtf8(error.what()));
    }
    ShowReport(report_);
}

void AnalysisWindow::ShowReport(const analysis::Report& report) {
    using analysis::ReportColumn;
    if (report.badEntry) {
        badEntry_->setText(Text(report.badEntryText));
        pages_->setCurrentWidget(badEntry_);
        const QString cell = Text(report.badCellText);
        summary_->setText(
            QStringLiteral("<div style='white-space:pre-wrap'>%1</div>").arg(cell.toHtmlEscaped()));
        summary_->setAccessibleDescription(cell);
        table_->hide();
        savePng_->setEnabled(false);
        saveSvg_->setEnabled(false);
        savePdf_->setEnabled(false);
        return;
    }
    pages_->setCurrentWidget(chart_);
    table_->show();
    savePng_->setEnabled(true);
    saveSvg_->setEnabled(true);
    savePdf_->setEnabled(true);

    // pre-wrap keeps the two spaces between the quantities of a plan.
    QString html = QStringLiteral("<div style='white-space:pre-wrap; color:#606b75'>%1</div>")
                       .arg(Text(report.entriesLine).toHtmlEscaped());
    html += QStringLiteral("<div style='white-space:pre-wrap; margin-top:4px'><b>%1</b></div>")
                .arg(Text(report.answerLine).toHtmlEscaped());
    html += QStringLiteral("<div style='white-space:pre-wrap'><b>%1</b></div>")
                .arg(Text(report.bestLine).toHtmlEscaped());
    if (!report.comparison.empty()) {
        html += QStringLiteral("<div style='white-space:pre-wrap; color:#8e241b'>%1</div>")
                    .arg(Text(report.comparison).toHtmlEscaped());
    }
    if (!report.stopLine.empty()) {
        html += QStringLiteral("<div style='white-space:pre-wrap'>%1</div>")
                    .arg(Text(report.stopLine).toHtmlEscaped());
    }
    summary_->setText(html);
    summary_->setAccessibleDescription(SummaryPlainText(report));

    for (int column = 0; column < analysis::kReportColumns; ++column) {
        table_->setHorizontalHeaderItem(
            column, new QTableWidgetItem(Text(report.headers[static_cast<std::size_t>(column)])));
    }
    for (int row = 0; row < 6; ++row) {
        const analysis::CandidateRow& candidate = report.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < analysis::kReportColumns; ++column) {
            auto* item =
                new QTableWidgetItem(Text(candidate.cells[static_cast<std::size_t>(column)]));
            if (candidate.chosen) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The whole text, for a verdict cut short.
            item->setToolTip(item->text());
            if (column == static_cast<int>(ReportColumn::kVerdict))
                item->setForeground(VerdictColour(candidate.outcome));
            if (column == static_cast<int>(ReportColumn::kNumber) ||
                column == static_cast<int>(ReportColumn::kValue))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    FitColumns();
}

void AnalysisWindow::FitColumns() {
    // Every column but the verdict's whole: the table is never narrower than
    // that (the window scrolls instead), and the verdict takes the rest.
    int width = 2 * table_->frameWidth() + kMinimumVerdictWidth;
    for (int column = 0; column < analysis::kReportColumns; ++column) {
        if (column == static_cast<int>(analysis::ReportColumn::kVerdict)) continue;
        table_->resizeColumnToContents(column);
        width += table_->columnWidth(column);
    }
    table_->setMinimumWidth(width);
}

bool AnalysisWindow::ShowsChart() const {
    return pages_->currentWidget() == chart_;
}

QSize AnalysisWindow::ExportSize() const {
    const QSize shown = chart_->isVisible() ? chart_->size() : chart_->sizeHint();
    return shown.expandedTo(chart_->minimumSizeHint());
}

bool AnalysisWindow::SaveChartPng(const QString& path) {
    if (!ShowsChart()) {
        status_->setText(QStringLiteral("Нечего сохранять: в таблице неверные данные."));
        return false;
    }
    const QSize size = ExportSize();
    QImage image(size * kPngScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kPngScale);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart_->Render(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return WriteFile(path, data);
}

bool AnalysisWindow::SaveChartSvg(const QString& path) {
    if (!ShowsChart()) {
        status_->setText(QStringLiteral("Нечего сохранять: в таблице неверные данные."));
        return false;
    }
    const QSize size = ExportSize();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // Points become the same pixels as on screen, so that the text fits the
    // layout measured for it.
    svg.setResolution(chart_->logicalDpiX());
    svg.setTitle(QStringLiteral("Разбор расчёта"));
    // The texts a search of the file should find, whole: the drawn ones
    // are split where Latin and Cyrillic letters meet ("Сборка B").
    svg.setDescription(
        Text(report_.entriesLine + "\n" + report_.answerLine + "\n" + report_.bestLine));
    QPainter painter(&svg);
    chart_->Render(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return WriteFile(path, data);
}

bool AnalysisWindow::WriteFile(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        status_->setText(QStringLiteral("Не удалось сохранить «%1»: нет доступа к файлу или папке.")
                             .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (file.write(data) != data.size() || !file.commit()) {
        status_->setText(QStringLiteral("Не удалось сохранить «%1»: ошибка записи.")
                             .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    status_->setText(QStringLiteral("Сохранено: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void AnalysisWindow::AskAndSave(bool svg) {
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить график"),
        QDir::home().filePath(QStringLiteral("разбор-расчёта") + suffix),
        svg ? QStringLiteral("Рисунок SVG (*.svg)") : QStringLiteral("Рисунок PNG (*.png)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    if (svg)
        SaveChartSvg(path);
    else
        SaveChartPng(path);
}

QString AnalysisWindow::ReportText() const {
    return Text(analysis::ReportAsText(report_));
}

void AnalysisWindow::CopyReport() {
    QGuiApplication::clipboard()->setText(ReportText());
    status_->setText(QStringLiteral("Текст разбора скопирован в буфер обмена."));
}

bool AnalysisWindow::SaveReportPdf(const QString& path) {
    if (!ShowsChart() || !whatIf_->View()) {
        status_->setText(QStringLiteral("Нечего сохранять: в таблице неверные данные."));
        return false;
    }
    ReportPage page;
    page.report = &report_;
    page.whatIf = &*whatIf_->View();
    page.chart = chart_;
    page.curve = whatIf_->Curve()->Chart();
    page.when = QDateTime::currentDateTime();
    page.separator = platform::CurrentFormatSettings().decimalSeparator;
    return WriteFile(path, page.Pdf());
}

void AnalysisWindow::AskAndSavePdf() {
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить отчёт"),
                                     QDir::home().filePath(QStringLiteral("разбор-расчёта.pdf")),
                                     QStringLiteral("Документ PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    SaveReportPdf(path);
}
