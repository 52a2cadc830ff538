/*
 * Paints the plan chart into PNG or SVG bytes in memory, asks the user for a path, and puts
 * finished bytes on disk. Both image functions call the same PlanChart::Render with a rectangle of
 * the requested logical size, so the formats differ in the paint device and not in the call that
 * draws. Nothing is kept between calls: the caller gets a path, makes the bytes and hands both to
 * WriteFile, which reports through its status text.
 */
#include "window/analysis_files.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "analysis/palette.h"
#include "analysis/wording.h"
#include "window/palette.h"
#include "window/plan_chart.h"
#include "window/text.h"

namespace {

namespace words = analysis::words;

constexpr int kPngScale = 2;

QString Suffix(SavedFile kind) {
    switch (kind) {
        case SavedFile::kPng:
            return QStringLiteral(".png");
        case SavedFile::kSvg:
            return QStringLiteral(".svg");
        case SavedFile::kPdf:
            // PDF leaves the switch for the return below it, so the function returns a suffix on
            // every path without needing a default case.
            break;
    }
    return QStringLiteral(".pdf");
}

std::string_view Filter(SavedFile kind) {
    switch (kind) {
        case SavedFile::kPng:
            return words::kPngFilter;
        case SavedFile::kSvg:
            return words::kSvgFilter;
        case SavedFile::kPdf:
            break;
    }
    return words::kPdfFilter;
}

}  // namespace

QString AskWhereToSave(QWidget* parent, SavedFile kind) {
    const QString suffix = Suffix(kind);
    QString path = QFileDialog::getSaveFileName(
        parent, Text(kind == SavedFile::kPdf ? words::kSaveReportTitle : words::kSaveChartTitle),
        QDir::home().filePath(Text(words::kDefaultFileName) + suffix), Text(Filter(kind)));
    // For a PNG, "plan" becomes "plan.png" and "plan.PNG" stays as typed. A cancelled dialog's
    // empty path must stay empty, because callers test for that.
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    return path;
}

QByteArray ChartPng(const PlanChart& chart, QSize size) {
    QImage image(size * kPngScale, QImage::Format_ARGB32_Premultiplied);
    // With this ratio the painter works in logical units: a size of 800 by 500 gives 1600 by 1000
    // pixels, yet Render still gets an 800 by 500 rectangle.
    image.setDevicePixelRatio(kPngScale);
    image.fill(ToQColor(analysis::palette::kBackground));
    QPainter painter(&image);
    chart.Render(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QByteArray ChartSvg(const PlanChart& chart, QSize size, const analysis::Report& report) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // Points become the same pixels as on screen, so that the text fits the
    // layout measured for it.
    svg.setResolution(chart.logicalDpiX());
    svg.setTitle(Text(words::kTitle));
    // The texts a search of the file should find, whole: the drawn ones are
    // split where Latin and Cyrillic letters meet ("Сборка B").
    svg.setDescription(
        Text(report.entriesLine + "\n" + report.answerLine + "\n" + report.bestLine));
    QPainter painter(&svg);
    chart.Render(painter, QRectF(QPointF(0, 0), size));
    // The generator completes its document when painting ends, so the bytes are whole only after
    // this call.
    painter.end();
    return data;
}

bool WriteFile(const QString& path, const QByteArray& data, QString* status) {
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *status = Text(words::CannotOpenFile(shown));
        return false;
    }
    // A short write skips commit(), and QSaveFile then drops its temporary file, leaving what was
    // at the path before.
    if (file.write(data) != data.size() || !file.commit()) {
        *status = Text(words::CannotWriteFile(shown));
        return false;
    }
    *status = Text(words::Saved(shown));
    return true;
}
