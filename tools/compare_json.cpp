/*
 * Turns a finished comparison of two scenarios into JSON: its table, its sentences and, where
 * there is one, its chart in world coordinates. WriteComparison hands the chart to Chart, which
 * leaves pixels out. WriteCompareLayout gives the pixels separately, by laying the same chart out
 * for a given width, height and font size and passing the picture to WriteChartPicture.
 */
#include "tools/compare_json.h"

#include "tools/chart_json.h"

namespace batch {

namespace {

void Chart(Writer& w, const analysis::CompareChart& chart) {
    w.Open('{');
    w.Key("title").Text(chart.title);
    w.Key("view").Open('{');
    w.Key("left").Double(chart.view.left);
    w.Key("right").Double(chart.view.right);
    w.Key("bottom").Double(chart.view.bottom);
    w.Key("top").Double(chart.view.top);
    w.Close('}');
    w.Key("regions").Open('[');
    for (const analysis::CompareRegion& region : chart.regions) {
        w.Open('{');
        w.Key("name").Text(region.name);
        Colour(w.Key("fill"), region.fill);
        Colour(w.Key("outline"), region.outline);
        w.Key("polygon").Open('[');
        for (const analysis::WorldPoint& p : region.polygon) Point(w, p);
        w.Close(']');
        w.Key("unbounded").Bool(region.unbounded);
        w.Key("best");
        // A region without a best plan keeps the member as null; bestLabel is written either way,
        // so a reader should test best and not the label.
        if (region.best) {
            w.Open('{');
            Point(w.Key("at"), region.best->at);
            w.Key("inside").Bool(region.best->inside);
            w.Close('}');
        } else {
            w.Null();
        }
        w.Key("bestLabel").Text(region.bestLabel);
        w.Close('}');
    }
    w.Close(']');
    Texts(w.Key("notes"), chart.notes);
    w.Key("legend").Open('[');
    for (const analysis::LegendEntry& entry : chart.legend) {
        w.Open('{');
        // Two words cover the legend: any symbol other than kBest comes out as "region", so a new
        // symbol needs its own case here.
        w.Key("symbol").Text(entry.symbol == analysis::LegendSymbol::kBest ? "best" : "region");
        w.Key("text").Text(entry.text);
        w.Close('}');
    }
    w.Close(']');
    w.Key("description").Text(chart.description);
    w.Close('}');
}

}  // namespace

void WriteComparison(Writer& w, const analysis::Comparison& comparison) {
    w.Open('{');
    w.Key("title").Text(comparison.title);
    Texts(w.Key("headers"), comparison.headers);
    w.Key("rows").Open('[');
    for (const analysis::CompareRow& row : comparison.rows) {
        w.Open('{');
        w.Key("label").Text(row.label);
        Texts(w.Key("cells"), row.cells);
        w.Key("differs").Bool(row.differs);
        w.Close('}');
    }
    w.Close(']');
    w.Key("sentence").Text(comparison.sentence);
    Texts(w.Key("differences"), comparison.differences);
    // The key goes out before the test because both branches owe it a value: the chart's object or
    // null.
    w.Key("chart");
    if (comparison.chart)
        Chart(w, *comparison.chart);
    else
        w.Null();
    // The plain text is made from the same comparison as the members above, so the two agree.
    w.Key("text").Text(analysis::ComparisonAsText(comparison));
    w.Close('}');
}

void WriteCompareLayout(Writer& w, const analysis::CompareChart& chart, double width, double height,
                        double fontSize, const analysis::Format& format) {
    // One fontSize goes both to the layout, which places the boxes, and to the writer, which
    // reports the sizes; they must stay the same value.
    WriteChartPicture(w, analysis::LayOutCompareChart(chart, width, height, fontSize, format),
                      fontSize, LabelMembers::kPlain);
}

}  // namespace batch
