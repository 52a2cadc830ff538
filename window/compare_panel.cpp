/*
 * Sets a pinned analysis view against the current one and shows the result as sentences, a table
 * and a chart, on screen or on a printed page. Show must come first, since pinning does nothing
 * until there is a current view. A pinned view is either a copy of the current one or is worked
 * out from a scenario file; from then on each new current view rebuilds the stored comparison, and
 * the label, the table and the chart are filled from it. The chart keeps its own copy of its data
 * and draws through one routine for both the widget and the page. The section also writes the
 * current view's departments or curve as CSV, whether or not anything is pinned.
 */
#include "window/compare_panel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>
#include <string_view>

#include "plan/run.h"

#include "analysis/csv.h"
#include "analysis/palette.h"
#include "analysis/scenario.h"
#include "analysis/wording.h"
#include "window/analysis_files.h"
#include "window/palette.h"
#include "window/tab_chain.h"
#include "window/text.h"

namespace {

namespace palette = analysis::palette;
namespace words = analysis::words;

// The layout is given this same size that the painter's font gets, so the room it plans for the
// labels is for text of the size drawn.
constexpr double kPixelSize = 12;

// Ten corners, 36 degrees apart, lie in turn on the outer radius and on 0.45 of it. Pixels' y
// grows downwards, so the starting angle of -90 degrees is the top. With radius 10 the first
// corner is 10 above the centre, and the second, at -54 degrees on radius 4.5, is about 2.6 to the
// right and 3.6 above.
QPainterPath Star(QPointF centre, double radius) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// QFont takes whole pixels, so a fraction is cut off: 12.7 would give 12.
QFont PixelFont(const QFont& base, double pixelSize) {
    QFont font = base;
    font.setPixelSize(static_cast<int>(pixelSize));
    return font;
}

}  // namespace

CompareChartWidget::CompareChartWidget(QWidget* parent) : QWidget(parent) {
    setAccessibleName(Text(words::kCompareChartName));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The chart is copied, so the pointer need only be good during the call. Null clears both the
// picture and the description read to a screen reader, so that no words of an earlier chart are
// left behind.
void CompareChartWidget::SetChart(const analysis::CompareChart* chart,
                                  const analysis::Format& format) {
    chart_ = chart ? std::optional(*chart) : std::nullopt;
    format_ = format;
    setAccessibleDescription(chart ? Text(chart->description) : QString());
    update();
}

// The background is filled here because Render doesn't do it and returns at once when there is no
// chart.
void CompareChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(palette::kBackground));
    Render(painter, QRectF(rect()));
}

// Draws into any painter, offset and size, which is why the widget and the printed page can share
// it. The order matters: paper and grid lie under the regions, the frame, stars and labels over
// them. The outer save and restore give the caller its font, pen and brush back.
void CompareChartWidget::Render(QPainter& painter, const QRectF& bounds) const {
    if (!chart_) return;
    const analysis::CompareChart& chart = *chart_;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = PixelFont(painter.font(), kPixelSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The legend and the notes take lines under the plot.
    const int legendLines = static_cast<int>(chart.regions.size() + chart.notes.size());
    // Each line under the plot takes the font's height plus 2, with 6 to spare. With two regions,
    // one note and a font 15 high that is 3 * 17 + 6 = 57, so bounds 400 high leave 343 for the
    // picture. The picture keeps at least 120 however many lines there are.
    const double under = legendLines * (metrics.height() + 2) + 6;
    const double pictureHeight = std::max(120.0, bounds.height() - under);
    const analysis::ChartPicture picture =
        analysis::LayOutCompareChart(chart, bounds.width(), pictureHeight, kPixelSize, format_);
    // The layout counts from zero, so the plot, every mapped point and every label box must be
    // shifted by the corner of the bounds. On the widget the shift is zero; on a page it is not.
    const QPointF origin = bounds.topLeft();
    const analysis::PixelRect& p = picture.plot;
    const QRectF plot(origin.x() + p.left, origin.y() + p.top, p.width, p.height);
    const analysis::PixelTransform transform(p, chart.view);
    const auto map = [&](analysis::WorldPoint w) {
        const analysis::PixelPoint px = transform.ToPixel(w);
        return QPointF(origin.x() + px.x, origin.y() + px.y);
    };

    painter.setPen(ToQColor(palette::kText));
    painter.drawText(QRectF(bounds.left(), bounds.top(), bounds.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, Text(chart.title));
    painter.fillRect(plot, ToQColor(palette::kPaper));
    // Grid and ticks.
    painter.setPen(QPen(ToQColor(palette::kGrid), 1));
    for (const analysis::Tick& tick : picture.xTicks) {
        // Only x is used from the mapped point; the view's bottom edge just completes the pair.
        // The y ticks below do the same with the left edge.
        const double x = map({tick.value, chart.view.bottom}).x();
        painter.setPen(QPen(ToQColor(palette::kGrid), 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(ToQColor(palette::kMuted));
        // The box reaches 40 to each side of the grid line, which centres the label under it.
        painter.drawText(QRectF(x - 40, plot.bottom() + 2, 80, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, Text(tick.label));
    }
    for (const analysis::Tick& tick : picture.yTicks) {
        const double y = map({chart.view.left, tick.value}).y();
        painter.setPen(QPen(ToQColor(palette::kGrid), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(ToQColor(palette::kMuted));
        // The box ends 6 before the plot's left edge, and its middle is on the grid line, so the
        // labels line up on the right beside their ticks.
        painter.drawText(
            QRectF(bounds.left(), y - metrics.height() / 2, p.left - 6 + 0, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, Text(tick.label));
    }
    painter.setPen(ToQColor(palette::kMuted));
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + metrics.height() + 2, plot.width(), metrics.height()),
        Qt::AlignRight | Qt::AlignTop, Text(words::kAxisA));
    // Both regions, each filled and outlined in its colour.
    painter.save();
    // The clip keeps the fills and their 2 wide outlines inside the plot. The inner restore lifts
    // it again before the frame, the stars and the labels are drawn, so those are not cut at the
    // border.
    painter.setClipRect(plot);
    for (const analysis::CompareRegion& region : chart.regions) {
        // A region without a polygon draws nothing here but still gets its line in the legend.
        if (region.polygon.empty()) continue;
        QPolygonF polygon;
        for (const analysis::WorldPoint& w : region.polygon) polygon << map(w);
        painter.setBrush(ToQColor(region.fill));
        painter.setPen(QPen(ToQColor(region.outline), 2));
        painter.drawPolygon(polygon);
    }
    painter.restore();
    painter.setPen(QPen(ToQColor(palette::kFrame), 1));
    // drawRect fills with the current brush, and a caller's painter may bring one; without this
    // the frame could paint over the regions.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.setPen(ToQColor(palette::kMuted));
    painter.drawText(QRectF(plot.left() + 4, plot.top() + 2, plot.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, Text(words::kAxisB));
    // The best plans: a star in the scenario's colour.
    for (const analysis::CompareRegion& region : chart.regions) {
        // A best plan that is missing or not marked as inside gets no star. The stars have a loop
        // of their own, after all the polygons, so that the second region's fill can't cover the
        // first one's star.
        if (!region.best || !region.best->inside) continue;
        painter.setPen(QPen(ToQColor(palette::kPaper), 1.5));
        painter.setBrush(ToQColor(region.outline));
        painter.drawPath(Star(map(region.best->at), analysis::kBestRadius));
    }
    for (const analysis::PlacedLabel& label : picture.labels) {
        const QRectF box(origin.x() + label.box.left, origin.y() + label.box.top, label.box.width,
                         label.box.height);
        // The box is filled before its text so that the words stay readable over outlines and grid
        // lines.
        painter.fillRect(box, ToQColor(palette::kLabelBackground));
        painter.setPen(ToQColor(label.colour));
        painter.drawText(box, Qt::AlignCenter, Text(label.text));
    }
    // The legend: a swatch of each region, then the notes.
    double y = bounds.top() + pictureHeight + 4;
    for (const analysis::CompareRegion& region : chart.regions) {
        const QRectF swatch(bounds.left() + 4, y + 2, 18, metrics.height() - 4);
        painter.setBrush(ToQColor(region.fill));
        painter.setPen(QPen(ToQColor(region.outline), 2));
        painter.drawRect(swatch);
        QString text = Text(words::CompareLegendRegion(region.name));
        // The best plan's words follow the name after a semicolon; with no such words the name
        // stands alone, without a trailing mark.
        if (!region.bestLabel.empty()) text += QStringLiteral("; ") + Text(region.bestLabel);
        painter.setPen(ToQColor(palette::kText));
        painter.drawText(QRectF(swatch.right() + 8, y, bounds.width() - 40, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        y += metrics.height() + 2;
    }
    painter.setPen(ToQColor(palette::kWarning));
    for (const std::string& note : chart.notes) {
        painter.drawText(QRectF(bounds.left() + 4, y, bounds.width() - 8, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, Text(note));
        y += metrics.height() + 2;
    }
    painter.restore();
}

// The section is a QObject owned by the window, not a widget. `panel_`, `compare_` and `csv_` get
// no parent here, so they must be placed in a layout or given a parent by the code that builds the
// window. The null actions are made by the menus in the body and must exist before the connections
// at its end.
CompareSection::CompareSection(QWidget* window)
    : QObject(window),
      window_(window),
      panel_(new QWidget),
      title_(new QLabel),
      sentences_(new QLabel),
      table_(new QTableWidget),
      chart_(new CompareChartWidget),
      end_(new QPushButton(Text(words::kCompareEnd))),
      compare_(new QPushButton(Text(words::kCompare))),
      pinGrid_(nullptr),
      pinFile_(nullptr),
      csv_(new QPushButton(Text(words::kSaveCsv))),
      departmentsCsv_(nullptr),
      curveCsv_(nullptr) {
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setText(Text(words::kCompareTitle));
    sentences_->setWordWrap(true);
    sentences_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sentences_->setAccessibleName(Text(words::kCompareTitle));
    // One column for the row labels, then one for each scenario; Update relies on this when it
    // puts scenario `s` into column `s + 1`.
    table_->setColumnCount(static_cast<int>(1 + analysis::kScenarios));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAccessibleName(Text(words::kCompareTitle));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // No scroll bar is needed because Update fixes the table's height to the sum of its rows.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setWordWrap(true);

    // The table and the chart side by side where there is room.
    auto* sideBySide = new QHBoxLayout;
    // The widgets have no parent yet; they become children of `panel_` when these inner layouts
    // are added to its own layout.
    sideBySide->addWidget(table_, 1);
    sideBySide->addWidget(chart_, 1);
    auto* heading = new QHBoxLayout;
    heading->addWidget(title_, 1);
    heading->addWidget(end_);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addLayout(heading);
    layout->addWidget(sentences_);
    layout->addLayout(sideBySide);
    panel_->hide();

    compare_->setToolTip(Text(words::kComparePinTip));
    auto* compareMenu = new QMenu(compare_);
    pinGrid_ = compareMenu->addAction(Text(words::kComparePinGrid));
    pinFile_ = compareMenu->addAction(Text(words::kComparePinFile));
    // With a menu set, a press on the button opens it, so only the actions are connected and not
    // the button's click.
    compare_->setMenu(compareMenu);
    // Both files from one button: the row of buttons keeps to one line.
    auto* menu = new QMenu(csv_);
    departmentsCsv_ = menu->addAction(Text(words::kSaveDepartmentsCsv));
    curveCsv_ = menu->addAction(Text(words::kSaveCurveCsv));
    csv_->setMenu(menu);

    connect(pinGrid_, &QAction::triggered, this, &CompareSection::Pin);
    connect(pinFile_, &QAction::triggered, this, &CompareSection::AskAndPinFile);
    connect(end_, &QPushButton::clicked, this, &CompareSection::End);
    connect(departmentsCsv_, &QAction::triggered, this,
            [this] { AskAndSaveCsv(CsvFile::kDepartments); });
    connect(curveCsv_, &QAction::triggered, this, [this] { AskAndSaveCsv(CsvFile::kCurve); });
}

// The order follows the panel from top to bottom. The buttons have a method of their own, so the
// caller can put other controls between the two groups.
void CompareSection::ChainPanel(TabChain& chain) const {
    chain.Add({end_, table_});
}

void CompareSection::ChainControls(TabChain& chain) const {
    chain.Add({compare_, csv_});
}

// Only the address is kept: the view must stay alive and in place until the next call, since
// pinning, saving and Update read it later. The two CSV actions are enabled by the same conditions
// that SaveCsv checks.
void CompareSection::Show(const analysis::View& current) {
    current_ = &current;
    departmentsCsv_->setEnabled(!current.departments.rows.empty());
    curveCsv_->setEnabled(current.curve.defined);
    Update();
}

void CompareSection::Pin() {
    if (current_ == nullptr) return;
    // A full copy, so the pinned side stays as it is while the current view changes. The name is
    // cleared so that one left from a file pinned earlier isn't given to this view.
    pinned_ = *current_;
    pinnedName_.clear();
    ShowPanel();
}

// The panel is filled before it is shown, so it doesn't appear with the contents of an earlier
// comparison. The keyboard focus then moves to the button that ends the comparison.
void CompareSection::ShowPanel() {
    Update();
    panel_->show();
    end_->setFocus(Qt::OtherFocusReason);
}

// Returns true only when the file has been pinned. Each failure returns before `pinned_` is
// touched, so a comparison already on show stays as it was. An unreadable or refused file is
// reported through StatusChanged; a missing current view is not reported.
bool CompareSection::PinFile(const QString& path) {
    if (current_ == nullptr) return false;
    const std::string fileName = QFileInfo(path).fileName().toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        emit StatusChanged(
            ::Text(analysis::ScenarioUnreadable(fileName, file.errorString().toStdString())));
        return false;
    }
    // One byte past the limit is enough for the reader to refuse the size.
    const QByteArray data = file.read(static_cast<qint64>(analysis::kScenarioMaxBytes) + 1);
    // The reader gets a view into `data` with an explicit length, so a zero byte doesn't end the
    // text early. `data` must outlive the call.
    const analysis::ScenarioRead read = analysis::ReadScenario(
        std::string_view(data.constData(), static_cast<std::size_t>(data.size())), fileName);
    if (!read.scenario) {
        emit StatusChanged(::Text(read.refusal));
        return false;
    }
    const analysis::Scenario& scenario = *read.scenario;
    analysis::Settings settings;
    // The number format comes from the current view and not from the file, so that both sides are
    // written alike.
    settings.format = current_->settings.format;
    // The reader has refused any price that is not one.
    std::int64_t cents = 0;
    // `cents` serves both prices, so it is taken over only after a successful parse; otherwise the
    // price keeps the default of Settings.
    if (exact::ParsePrice(scenario.priceA, &cents) == exact::PriceError::kNone)
        settings.prices.centsA = cents;
    if (exact::ParsePrice(scenario.priceB, &cents) == exact::PriceError::kNone)
        settings.prices.centsB = cents;
    settings.expandPercent = scenario.expandPercent;
    settings.curve = scenario.curve;
    // Unlike Pin, which copies a finished view, this works one out from the file's cells and
    // settings.
    pinned_ = analysis::MakeView(plan::ReaderOf(scenario.cells), settings);
    pinnedName_ = scenario.name.empty() ? fileName : scenario.name;
    // An empty status clears the message of an earlier failed attempt.
    emit StatusChanged({});
    ShowPanel();
    return true;
}

void CompareSection::AskAndPinFile() {
    const QString path =
        QFileDialog::getOpenFileName(window_, ::Text(words::kCompareFileTitle), QDir::homePath(),
                                     ::Text(words::kScenarioFilter));
    // A cancelled dialog gives an empty path and changes nothing. The result of PinFile can be
    // ignored, as it reports its own failures.
    if (!path.isEmpty()) PinFile(path);
}

// Dropping `pinned_` makes Update do nothing when later views arrive, and dropping `comparison_`
// makes AsText empty again. The focus is moved because the button that held it may be hidden with
// the panel.
void CompareSection::End() {
    pinned_.reset();
    comparison_.reset();
    panel_->hide();
    compare_->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the comparison and all that shows it. It runs for each new current view and each new
// pin, and does nothing until both sides exist.
void CompareSection::Update() {
    if (!pinned_ || current_ == nullptr) return;
    comparison_ = analysis::Compare(*pinned_, *current_, pinnedName_);
    const analysis::Comparison& c = *comparison_;
    QString sentences = Text(c.sentence);
    for (const std::string& line : c.differences) sentences += QLatin1Char('\n') + Text(line);
    sentences_->setText(sentences);
    // Clearing deletes the items and the header texts but keeps the number of columns, so the
    // headers must be set after it.
    table_->clear();
    QStringList headers;
    for (const std::string& header : c.headers) headers << Text(header);
    table_->setHorizontalHeaderLabels(headers);
    table_->setRowCount(static_cast<int>(c.rows.size()));
    for (int r = 0; r < static_cast<int>(c.rows.size()); ++r) {
        const analysis::CompareRow& row = c.rows[static_cast<std::size_t>(r)];
        auto* label = new QTableWidgetItem(Text(row.label));
        table_->setItem(r, 0, label);
        for (int s = 0; s < static_cast<int>(analysis::kScenarios); ++s) {
            auto* item = new QTableWidgetItem(Text(row.cells[static_cast<std::size_t>(s)]));
            // What differs stands out in bold, not by colour alone.
            if (row.differs) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            table_->setItem(r, s + 1, item);
        }
    }
    // The row heights depend on how the text wraps, so they are settled after all the cells are
    // filled and before they are added up. A header of 25, a frame of 1 and six rows of 30 give 25
    // + 2 + 180 = 207.
    table_->resizeRowsToContents();
    int height = table_->horizontalHeader()->height() + 2 * table_->frameWidth();
    for (int r = 0; r < table_->rowCount(); ++r) height += table_->rowHeight(r);
    table_->setFixedHeight(height);
    // The pointer leads into `comparison_`, which the next Update replaces; that is harmless
    // because SetChart copies.
    chart_->SetChart(c.chart ? &*c.chart : nullptr, current_->settings.format);
    chart_->setVisible(c.chart.has_value());
    // The chart is at least as tall as the table beside it, up to 460: a table of 207 asks for
    // 207, one of 600 for 460.
    chart_->setMinimumHeight(std::min(height, 460));
}

std::string CompareSection::AsText() const {
    return comparison_ ? analysis::ComparisonAsText(*comparison_) : std::string();
}

// Returns whether the file was written, and sends a status in every case, also when there is
// nothing to save. The null check comes first in each condition because the others read through
// the pointer.
bool CompareSection::SaveCsv(CsvFile kind, const QString& path) {
    QString status;
    bool written = false;
    if (current_ == nullptr || (kind == CsvFile::kDepartments ? current_->departments.rows.empty()
                                                              : !current_->curve.defined)) {
        // Why the view has none (a bad entry, no best plan), as its tab says.
        const std::string why = current_ == nullptr             ? std::string()
                                : kind == CsvFile::kDepartments ? current_->departments.unavailable
                                                                : current_->curveModel.unavailable;
        status = ::Text(why.empty() ? std::string(words::kNothingToSave) : why);
    } else {
        const analysis::Format& format = current_->settings.format;
        std::string csv;
        if (kind == CsvFile::kDepartments) {
            csv = analysis::DepartmentsCsv(current_->departments, format);
        } else if (current_->curve.swept) {
            csv = analysis::CurveCsv(current_->curve, format);
        } else {
            // The curve's tab was not shown: its points are swept for the
            // file alone.
            analysis::View swept = *current_;
            // The current view is held as const and belongs to the caller, so the points are added
            // to a copy. The copy is dropped afterwards, and another save in the same state sweeps
            // again.
            analysis::AddCurve(swept);
            csv = analysis::CurveCsv(swept.curve, format);
        }
        written =
            WriteFile(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), &status);
    }
    emit StatusChanged(status);
    return written;
}

void CompareSection::AskAndSaveCsv(CsvFile kind) {
    const QString name =
        ::Text(kind == CsvFile::kDepartments ? words::kDepartmentsFileName : words::kCurveFileName);
    QString path = QFileDialog::getSaveFileName(
        window_,
        ::Text(words::MnemonicFree(kind == CsvFile::kDepartments ? words::kSaveDepartmentsCsv
                                                                 : words::kSaveCurveCsv)),
        QDir::home().filePath(name + QStringLiteral(".csv")), ::Text(words::kCsvFilter));
    if (path.isEmpty()) return;
    // The ending is compared without regard to case: "plan" becomes "plan.csv", "PLAN.CSV" stays,
    // and "plan.txt" becomes "plan.txt.csv".
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    SaveCsv(kind, path);
}

// Fills one page from top to bottom, with `y` as the next free position that every block moves on.
// `chart` must already hold this comparison's chart, since `comparison` only decides whether one
// is drawn. Margins and font sizes are in the painter's units, so the caller sets the scale.
void RenderComparePage(QPainter& painter, const QRectF& page,
                       const analysis::Comparison& comparison, const CompareChartWidget& chart) {
    constexpr double kMargin = 36;
    const QRectF area = page.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(11);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(15);
    double y = area.top();
    const auto paragraph = [&](const QString& text, const QFont& f) {
        painter.setFont(f);
        painter.setPen(ToQColor(palette::kText));
        // The great height leaves the width as the only limit on wrapping. The text is measured
        // and drawn with the same box and font, and `y` then moves by the height really used plus
        // 4.
        const QRectF box(area.left(), y, area.width(), 10000);
        const QRectF used = QFontMetricsF(f).boundingRect(box, Qt::TextWordWrap, text);
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        y += used.height() + 4;
    };
    paragraph(Text(comparison.title), bold);
    paragraph(Text(comparison.sentence), font);
    for (const std::string& line : comparison.differences) paragraph(Text(line), font);
    y += 6;
    // The table: the label column, then А and Б.
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // On a page 595 wide the area is 523, which gives about 178 to the labels and 173 to each of
    // the two scenarios.
    const double labelWidth = area.width() * 0.34;
    const double cellWidth = (area.width() - labelWidth) / 2;
    // Works in two passes: the first finds the tallest wrapped cell, the second draws all three
    // cells at that height, so the next row starts below the longest. Both take 8 off the width as
    // a gap between columns; if they differed, the text would wrap otherwise than measured. The
    // pen is the one set before the call.
    const auto row = [&](const std::array<QString, 3>& cells, bool strong) {
        QFont f = font;
        f.setBold(strong);
        painter.setFont(f);
        double height = metrics.height();
        for (int c = 0; c < 3; ++c) {
            const double w = (c == 0 ? labelWidth : cellWidth) - 8;
            height = std::max(height, QFontMetricsF(f)
                                          .boundingRect(QRectF(0, 0, w, 10000), Qt::TextWordWrap,
                                                        cells[static_cast<std::size_t>(c)])
                                          .height());
        }
        double x = area.left();
        for (int c = 0; c < 3; ++c) {
            const double w = c == 0 ? labelWidth : cellWidth;
            painter.drawText(QRectF(x, y, w - 8, height),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                             cells[static_cast<std::size_t>(c)]);
            x += w;
        }
        y += height + 3;
    };
    painter.setPen(ToQColor(palette::kText));
    row({Text(comparison.headers[0]), Text(comparison.headers[1]), Text(comparison.headers[2])},
        true);
    painter.setPen(ToQColor(palette::kRule));
    // The rule runs inside the gap of 3 that the header row leaves below itself. The text pen has
    // to be set again after it, as the rows draw with the current one.
    painter.drawLine(QPointF(area.left(), y - 1), QPointF(area.right(), y - 1));
    painter.setPen(ToQColor(palette::kText));
    for (const analysis::CompareRow& r : comparison.rows)
        row({Text(r.label), Text(r.cells[0]), Text(r.cells[1])}, false);
    y += 10;
    if (comparison.chart) {
        // The chart takes the room left, up to three quarters of the width: 523 wide allows about
        // 392, and with 200 left it gets 200. At 120 or less it is left out, since Render gives
        // the picture alone at least 120 and the legend comes below that.
        const double height = std::min(area.bottom() - y, area.width() * 0.75);
        if (height > 120) chart.Render(painter, QRectF(area.left(), y, area.width(), height));
    }
    painter.restore();
}
