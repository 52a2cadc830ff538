#pragma once

// The pieces of a chart in the page's documents, and a picture laid out in
// pixels (analysis/placement.h) as the page's layout request answers it:
// the plot's rectangle, its ticks and its placed labels. The chart of plans,
// the curve and the comparison's chart are all written here, so that the
// page reads one shape.

#include <vector>

#include "analysis/palette.h"
#include "analysis/placement.h"
#include "tools/json_writer.h"

namespace batch {

// An array of texts.
void Texts(Writer& w, const auto& texts) {
    w.Open('[');
    for (const auto& text : texts) w.Text(text);
    w.Close(']');
}
// [x, y]
void Point(Writer& w, const analysis::WorldPoint& p);
// [red, green, blue, alpha]
void Colour(Writer& w, const analysis::palette::Colour& c);
// [left, top, width, height] in pixels
void Box(Writer& w, const analysis::PixelRect& r);

// The members "plot" and "ticks": {"x": [{"value", "label"}], "y"} of a
// picture's object, which the caller opens and closes.
void PlotAndTicks(Writer& w, const analysis::PixelRect& plot,
                  const std::vector<analysis::Tick>& xTicks,
                  const std::vector<analysis::Tick>& yTicks);

// What a placed label tells the page. The comparison's chart has only the
// best plans' names and has always been sent without their kind and leader
// line.
enum class LabelMembers { kPlain, kWithKindAndLeader };

// {"plot", "ticks", "labels": [{"text", "kind", "size", "colour", "box",
//  "leader": null | [x1, y1, x2, y2]}]}, without "kind" and "leader" when
// plain.
void WriteChartPicture(Writer& w, const analysis::ChartPicture& picture, double fontSize,
                       LabelMembers members);

}  // namespace batch
