/*
 * Writes the parts of a chart as JSON, from bare arrays for points, colours and rectangles up to
 * the whole object of a laid-out picture. WriteChartPicture opens that object, has PlotAndTicks
 * add its first members, then writes one object per label. A helper that writes a value is handed
 * w.Key(...), which returns the writer, so the key is already out when the helper opens its
 * bracket. The writer carries the comma state, so the order of calls is the order of the text.
 */
#include "tools/chart_json.h"

#include <string_view>

namespace batch {

namespace {

void Ticks(Writer& w, const std::vector<analysis::Tick>& ticks) {
    w.Open('[');
    for (const analysis::Tick& tick : ticks) {
        w.Open('{');
        w.Key("value").Double(tick.value);
        w.Key("label").Text(tick.label);
        w.Close('}');
    }
    w.Close(']');
}

std::string_view KindName(analysis::LabelKind kind) {
    switch (kind) {
        case analysis::LabelKind::kMarkName:
            return "name";
        case analysis::LabelKind::kPoint:
            return "point";
        case analysis::LabelKind::kLine:
            return "line";
        case analysis::LabelKind::kValueLine:
            return "value";
    }
    // Reached by a value that no case names; the member then still gets a string.
    return "";
}

}  // namespace

// A coordinate that is not finite is written as null, so the array keeps two elements and y stays
// second.
void Point(Writer& w, const analysis::WorldPoint& p) {
    w.Open('[');
    w.Double(p.x);
    w.Double(p.y);
    w.Close(']');
}

void Colour(Writer& w, const analysis::palette::Colour& c) {
    w.Open('[');
    w.Int(c.red);
    w.Int(c.green);
    w.Int(c.blue);
    w.Int(c.alpha);
    w.Close(']');
}

void Box(Writer& w, const analysis::PixelRect& r) {
    w.Open('[');
    w.Double(r.left);
    w.Double(r.top);
    w.Double(r.width);
    w.Double(r.height);
    w.Close(']');
}

void PlotAndTicks(Writer& w, const analysis::PixelRect& plot,
                  const std::vector<analysis::Tick>& xTicks,
                  const std::vector<analysis::Tick>& yTicks) {
    Box(w.Key("plot"), plot);
    w.Key("ticks").Open('{');
    Ticks(w.Key("x"), xTicks);
    Ticks(w.Key("y"), yTicks);
    w.Close('}');
}

void WriteChartPicture(Writer& w, const analysis::ChartPicture& picture, double fontSize,
                       LabelMembers members) {
    const bool full = members == LabelMembers::kWithKindAndLeader;
    w.Open('{');
    PlotAndTicks(w, picture.plot, picture.xTicks, picture.yTicks);
    w.Key("labels").Open('[');
    for (const analysis::PlacedLabel& label : picture.labels) {
        w.Open('{');
        w.Key("text").Text(label.text);
        if (full) w.Key("kind").Text(KindName(label.kind));
        // The label carries a flag, not a size, so fontSize should be the one the picture was laid
        // out with, or the text will not match its box.
        w.Key("size").Double(label.small ? analysis::SmallPixelSize(fontSize) : fontSize);
        Colour(w.Key("colour"), label.colour);
        Box(w.Key("box"), label.box);
        if (full) {
            w.Key("leader");
            // A leader needs both ends; with either missing the member is null. From (10, 20) to
            // (30, 40) it reads [10.0,20.0,30.0,40.0].
            if (label.leaderFrom && label.leaderTo) {
                w.Open('[');
                w.Double(label.leaderFrom->x);
                w.Double(label.leaderFrom->y);
                w.Double(label.leaderTo->x);
                w.Double(label.leaderTo->y);
                w.Close(']');
            } else {
                w.Null();
            }
        }
        w.Close('}');
    }
    w.Close(']');
    w.Close('}');
}

}  // namespace batch
