#pragma once

// One printable page of the analysis, for a manager: the date and the
// program's version, a headline in one sentence, the prices and the entries,
// the summary with how stable the best plan is, the chart with a short
// legend, the table of candidates (corners rounded), the departments' table
// and the curve, each section naming its prices; nothing cut short, on one
// A4 page. The page is painted with the same code as the screen (the chart
// and the curve render themselves into their part), so a PDF holds vectors
// and text; its words are those of the window's view, made at the chosen
// prices.

#include <QByteArray>
#include <QDateTime>
#include <QRectF>
#include <string>

#include "analysis/compare.h"
#include "analysis/view.h"

class CompareChartWidget;
class CurveChart;
class PlanChart;
class QPainter;

struct ReportPage {
    const analysis::View* view = nullptr;
    const PlanChart* chart = nullptr;
    const CurveChart* curve = nullptr;
    QDateTime when;
    // While two scenarios are compared: a second page for them.
    const analysis::Comparison* comparison = nullptr;
    const CompareChartWidget* compareChart = nullptr;

    // The page's size in the units Render draws in: A4 at 96 per inch.
    static QSizeF PageSize();

    // Paints the page into `page` (PageSize() or a scaled copy of it);
    // returns where the chart went, in the units of PageSize().
    QRectF Render(QPainter& painter, const QRectF& page) const;

    // The page as a one-page A4 PDF.
    QByteArray Pdf() const;
};
