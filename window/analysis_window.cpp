#include "window/analysis_window.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QChildEvent>
#include <QClipboard>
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
#include <QScrollBar>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>

#include "analysis/chart_model.h"
#include "analysis/explain.h"
#include "platform/gui/string_grid.h"
#include "platform/runtime/float_format.h"
#include "window/plan_chart.h"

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

// PNG files are drawn at twice the window's pixels, so that they stay sharp
// when printed or zoomed.
constexpr int kPngScale = 2;

}  // namespace

AnalysisWindow::AnalysisWindow(platform::TStringGrid* grid, QWidget* parent)
    : QWidget(parent, Qt::Window),
      grid_(grid),
      summary_(new QLabel(this)),
      pages_(new QStackedWidget(this)),
      chart_(new PlanChart(this)),
      badEntry_(new QLabel(this)),
      table_(new QTableWidget(6, analysis::kReportColumns, this)),
      savePng_(new QPushButton(QStringLiteral("Сохранить PNG…"), this)),
      saveSvg_(new QPushButton(QStringLiteral("Сохранить SVG…"), this)),
      status_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Разбор расчёта"));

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

    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Read only, and copied with its own button: no focus frame on a cell.
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int rowHeight = table_->fontMetrics().height() + 8;
    table_->verticalHeader()->setDefaultSectionSize(rowHeight);
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() + 6 * rowHeight +
                           2 * table_->frameWidth() +
                           table_->horizontalScrollBar()->sizeHint().height());

    table_->viewport()->installEventFilter(this);

    auto* copy = new QPushButton(QStringLiteral("Копировать текст"), this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(savePng_);
    buttons->addWidget(saveSvg_);
    buttons->addWidget(copy);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(pages_, 1);
    layout->addWidget(table_);
    layout->addLayout(buttons);

    connect(savePng_, &QPushButton::clicked, this, [this] { AskAndSave(false); });
    connect(saveSvg_, &QPushButton::clicked, this, [this] { AskAndSave(true); });
    connect(copy, &QPushButton::clicked, this, &AnalysisWindow::CopyReport);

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

    // Room for the chart, the table and the legend, but never more than the
    // screen has: the buttons at the bottom must stay in
    const QRect screen = this->screen()->availableGeometry();
    // reach.
    resize(std::min(1100, screen.width() * 9 / 10), std::min(780, screen.height() * 9 / 10));
    Refresh();
}

void AnalysisWindow::Follow(QLineEdit* editor) {
    connect(editor, &QLineEdit::textChanged, this, &AnalysisWindow::Refresh, Qt::UniqueConnection);
    editor->installEventFilter(this);
}

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::ChildPolished) {
        if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
            Follow(editor);
    } else if (watched == table_->viewport() && event->type() == QEvent::Resize) {
        FitColumns();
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
        const analysis::Analysis result = analysis::Analyze(
            [this](int column, int row) { return grid_->Cells(column, row).toStdString(); });
        report_ = analysis::MakeReport(result, separator);
        if (report_.badEntry) {
            chart_->SetModel(std::nullopt, separator);
        } else {
            chart_->SetModel(analysis::MakeChartModel(result, separator), separator);
        }
    } catch (const std::exception& error) {
        // Nothing the user can type leads here; should the analysis fail
        // anyway, it says so here rather than in a box.
        report_ = {};
        chart_->SetModel(std::nullopt, separator);
        status_->setText(QStringLiteral("Разбор не удался: ") + QString::fromUtf8(error.what()));
    }
    ShowReport(report_);
}

void AnalysisWindow::ShowReport(const analysis::Report& report) {
    if (report.badEntry) {
        badEntry_->setText(Text(report.badEntryText));
        pages_->setCurrentWidget(badEntry_);
        QString cell = Text(report.badCellText);
        if (report.badCell) {
            cell += QStringLiteral(" В ней сейчас: «%1».")
                        .arg(grid_->Cells(report.badCell->column, report.badCell->row));
        }
        summary_->setText(
            QStringLiteral("<div style='white-space:pre-wrap'>%1</div>").arg(cell.toHtmlEscaped()));
        table_->hide();
        savePng_->setEnabled(false);
        saveSvg_->setEnabled(false);
        return;
    }
    pages_->setCurrentWidget(chart_);
    table_->show();
    savePng_->setEnabled(true);
    saveSvg_->setEnabled(true);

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
            if (column == 4) item->setForeground(VerdictColour(candidate.outcome));
            if (column == 0 || column == 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    FitColumns();
}

void AnalysisWindow::FitColumns() {
    // Texts are never cut: a narrow window scrolls the table sideways.
    table_->resizeColumnsToContents();
    int total = 0;
    for (int column = 0; column < analysis::kReportColumns; ++column)
        total += table_->columnWidth(column);
    const int slack = table_->viewport()->width() - total;
    if (slack > 0) table_->setColumnWidth(4, table_->columnWidth(4) + slack);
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
