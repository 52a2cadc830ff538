#pragma once

// What the analysis window saves: the chart as PNG or SVG and the report's
// page as PDF, each made in memory and written in one go, so that a failed
// write leaves any old file alone; and the dialog that asks where.

#include <QByteArray>
#include <QSize>
#include <QString>

#include "analysis/report.h"

class PlanChart;
class QWidget;

enum class SavedFile { kPng, kSvg, kPdf };

// Asks where to save, starting in the home folder; the name gets its
// suffix when the user left it out. Empty when the user cancelled.
QString AskWhereToSave(QWidget* parent, SavedFile kind);

// The chart painted at `size`, PNG at twice its pixels so that it stays
// sharp when printed or zoomed.
QByteArray ChartPng(const PlanChart& chart, QSize size);
// The same as vectors and text; its description holds the summary's lines
// whole, for a search of the file.
QByteArray ChartSvg(const PlanChart& chart, QSize size, const analysis::Report& report);

// Writes `data` to `path`; `status` says what came of it, in words for the
// status line.
bool WriteFile(const QString& path, const QByteArray& data, QString* status);
