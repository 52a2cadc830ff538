#pragma once

// The legend at the chart's right and the notes above its plot. A legend
// is a model's table of entries (analysis::ChartModel::legend, and the
// curve's, analysis::CurveModel::legend), measured and painted from that one
// table, so that what is painted always has its room.

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

#include "analysis/chart_model.h"

class QPainter;

namespace chart {

// The legend in one column, or in two side by side (the departments, then
// the symbols: split at its second heading) where the chart is short or
// narrow.
//
// The room the legend takes in `font` in `columns` columns: the widest line
// of each, symbol included, and the height of the taller.
QSizeF LegendSize(const std::vector<analysis::LegendEntry>& legend, const QFont& font,
                  int columns = 1);

// Paints the legend from the top left of `box`, in the painter's font.
void PaintLegend(QPainter& painter, const QRectF& box,
                 const std::vector<analysis::LegendEntry>& legend, int columns = 1);

// The notes, one a line.
QString NotesText(const std::vector<std::string>& notes);
// The height the notes take, wrapped to `width`; 0 without notes.
double NotesHeight(const QString& notes, double width, const QFont& font);
void PaintNotes(QPainter& painter, const QRectF& box, const QString& notes);
// The title above the plot, wrapped in the text's colour.
void PaintTitle(QPainter& painter, const QRectF& box, const QString& title);

}  // namespace chart
