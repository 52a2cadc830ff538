#pragma once

// Where the charts' labels go, decided once for the window and the page:
// both draw the boxes they are given. Everything here is in pixels of the
// picture, y growing downwards, and measured in Liberation Sans (the face
// both front ends draw in) from its own advance widths.
//
// The chart's labels are the names of the answer and the best plan, each
// whole plan's candidates ("3, 5") and the number of a corner without a
// whole plan, the departments' names along their lines and the value line's
// equation. Each is queued with the places it may take, in order of
// preference, while the marks take their own room; then they are placed in
// that order (by kind, then as queued), each at its first place that is
// clear:
//
// - No label ever covers another label (they stay a pixel apart), the
//   answer's ring or the best plan's star; every label lies on the plot.
// - A name and a point's label stand beside their point, nearer to it than
//   to any other labelled point; where no place beside it is clear, on
//   rings ever farther out (kRings), with a leader line to the edge of the
//   point's mark. Where no place is clear of the marks, the one over the
//   least of them; where every place covers a label, the ring or the star,
//   the one over the least of everything (labels counting a hundred times
//   the marks): they are always placed.
// - A department's name is centred on its line at one of kLineFractions
//   along it: the first clear of everything that crosses no other
//   department's line, else the first clear of everything, else the one
//   over the least of the marks; where every place covers a label, the
//   ring or the star it is left out (the legend names every line by its
//   colour).
// - The value line's equation goes by the same rule, every department's
//   line counting as another, but only where it touches nothing: centred on
//   its line where that is clear, else just above or below it.
//
// The curve's labels: its current value's ("сейчас 61") beside the dashed
// line at the entry now, where it hides neither curve line nor a stretch's
// name; the names of the stretches where the program's run ends in an
// error, inside a stretch wide enough, else beside its dotted edge.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/chart_model.h"
#include "analysis/curve_model.h"
#include "analysis/numbers.h"
#include "analysis/palette.h"

namespace analysis {

struct PixelPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    PixelPoint Centre() const { return {left + width / 2, top + height / 2}; }
    // Whether the two share more than an edge.
    bool Intersects(const PixelRect& other) const;
    // Whether `other` lies inside, edges included.
    bool Contains(const PixelRect& other) const;
    PixelRect Adjusted(double dLeft, double dTop, double dRight, double dBottom) const {
        return {left + dLeft, top + dTop, width - dLeft + dRight, height - dTop + dBottom};
    }
    // The area shared with `other`.
    double Overlap(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// --- Text, in Liberation Sans --------------------------------------------

// The width of a UTF-8 text at `pixelSize` (the em), from the font's
// advances; a character the table lacks counts as the average letter.
double TextWidth(std::string_view text, double pixelSize);
// The font's line: ascent and descent.
double LineHeight(double pixelSize);
// A point's own label is drawn this much smaller than the other labels,
// at a whole number of pixels (a size every front end can draw).
inline constexpr double kSmallScale = 0.875;
double SmallPixelSize(double pixelSize);
// A label's box: the text with 3 pixels either side, one above and below.
double LabelWidth(std::string_view text, double pixelSize);
double LabelHeight(double pixelSize);

// --- Marks, as both front ends draw them ----------------------------------

inline constexpr double kMarkRadius = 4;     // a corner, a whole plan
inline constexpr double kAnswerRadius = 10;  // the answer's ring
inline constexpr double kBestRadius = 9;     // the best plan's star
// The room each takes from the labels: a small mark and the fractional
// optimum a box this far around their centre (covered where nothing else
// is left), the ring and the star a box no label ever covers.
inline constexpr double kMarkRoom = 5;
inline constexpr double kFractionalRoom = 6;
inline constexpr double kAnswerBlocked = kAnswerRadius + 2;
inline constexpr double kBestBlocked = kBestRadius;

// World to pixels for a plot rectangle showing `view`: x to the right, y
// upwards. A point outside the view goes to its border first.
class PixelTransform {
  public:
    PixelTransform(const PixelRect& plot, const WorldRect& view);
    PixelPoint ToPixel(WorldPoint p) const;
    WorldPoint ToWorld(PixelPoint p) const;
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }

  private:
    PixelRect plot_;
    WorldRect view_;
    double scaleX_ = 1;
    double scaleY_ = 1;
};

// --- Placing labels ----------------------------------------------------------

// How much farther out than beside its mark each ring of places around a
// point lies, in pixels; eight places on each, the corners first.
inline constexpr std::array<double, 6> kRings = {0, 10, 22, 36, 54, 76};

// The places along a line, as fractions of it from its start: every 5 %
// from 5 to 95 %, nearest the middle first, of two alike the nearer the
// start. Each is a whole number of twentieths, divided once.
inline constexpr std::array<double, 19> kLineFractions = [] {
    std::array<double, 19> fractions{};
    fractions[0] = 10.0 / 20;
    for (std::size_t step = 1; step <= 9; ++step) {
        fractions[2 * step - 1] = (10.0 - static_cast<double>(step)) / 20;
        fractions[2 * step] = (10.0 + static_cast<double>(step)) / 20;
    }
    return fractions;
}();

// The kinds of label, in the order they are placed.
enum class LabelKind {
    kMarkName,   // "ответ программы", "лучший целый план"
    kPoint,      // "3, 5"
    kLine,       // a department's name
    kValueLine,  // "15x + 12,5y = 830"
};

struct PlacedLabel {
    std::string text;
    PixelRect box;
    PixelPoint point;  // the point it names (a line's label: its line's middle)
    LabelKind kind = LabelKind::kPoint;
    bool small = false;  // drawn kSmallScale times the size
    palette::Colour colour;
    // Standing away from its point: the leader line from the box's edge to
    // the edge of the point's mark.
    std::optional<PixelPoint> leaderFrom;
    std::optional<PixelPoint> leaderTo;
};

class LabelPlacer {
  public:
    // Labels on `plot`, measured at `pixelSize`.
    LabelPlacer(const PixelRect& plot, double pixelSize);

    // Room a mark takes, which a label covers only where it finds no clear
    // place, least of all places.
    void Take(const PixelRect& rect) { taken_.push_back(rect); }
    // Room that no label covers (the answer's ring, the best plan's star).
    void TakeForGood(const PixelRect& rect) {
        taken_.push_back(rect);
        blocked_.push_back(rect);
    }

    // The name of the mark of radius `radius` at `at`.
    void ForMark(std::string text, palette::Colour colour, PixelPoint at, double radius);
    // A point's own label (small), for a mark of radius `radius` at `at`.
    void ForPoint(std::string text, palette::Colour colour, PixelPoint at, double radius);
    // A department's name on its line from `from` to `to`.
    void AlongLine(std::string text, palette::Colour colour, PixelPoint from, PixelPoint to);
    // The value line's equation.
    void ForValueLine(std::string text, palette::Colour colour, PixelPoint from, PixelPoint to);

    // Decides every label's place, in the order they are placed.
    std::vector<PlacedLabel> Place();

  private:
    struct Pending {
        std::string text;
        palette::Colour colour;
        LabelKind kind = LabelKind::kPoint;
        bool small = false;
        PixelPoint point;
        double radius = 0;  // of the mark a name or a point's label stands by
        std::vector<PixelRect> places;
        // From this place on, the label stands away from its point.
        std::size_t firstAway = 0;
        int line = -1;  // a department's name: its line among lines_
    };

    Pending AroundMark(std::string text, palette::Colour colour, LabelKind kind, PixelPoint at,
                       double radius, bool small) const;
    Pending OnLine(std::string text, palette::Colour colour, LabelKind kind, PixelPoint from,
                   PixelPoint to) const;
    std::optional<std::size_t> Choose(const Pending& label, const std::vector<PixelRect>& labels,
                                      const std::vector<PixelPoint>& points) const;

    PixelRect area_;
    double pixelSize_ = 12;
    std::vector<PixelRect> taken_;
    std::vector<PixelRect> blocked_;
    std::vector<Pending> labels_;
    std::vector<std::pair<PixelPoint, PixelPoint>> lines_;  // the departments' lines
};

// The chart's labels for `chart` drawn on `plot` at `pixelSize`: every mark
// takes its room as both front ends draw it.
std::vector<PlacedLabel> ChartLabels(const ChartModel& chart, const PixelRect& plot,
                                     double pixelSize);

// --- The curve -----------------------------------------------------------------

// How many ticks an axis of `pixels` gets, one per `spacing` pixels, and the
// ticks themselves: never a single label where the span has room for two.
int TickCount(double pixels, double spacing);
std::vector<Tick> AxisTicks(double low, double high, int count, const Format& format);
// The pixels between two of the curve's value ticks and entry ticks.
double CurveValueTickSpacing(double pixelSize);
inline constexpr double kCurveEntryTickSpacing = 80;
// The same for the chart of plans: kitchens B up, kitchens A across.
double ChartValueTickSpacing(double pixelSize);
inline constexpr double kChartEntryTickSpacing = 80;

// A stretch where the program's run ends in an error: its band, and where
// its name stands (inside the band where it fits, else beside its dotted
// left edge, where the plot has room).
struct GapLabel {
    PixelRect band;
    bool named = false;  // the name fits inside the band; else the edge is dotted
    PixelRect box;       // the name's box
    std::string text;
};

struct CurveLabels {
    std::vector<GapLabel> gaps;
    // The dashed line at the entry now, when it is in the view, and its
    // label's box; `clear`: the box hides neither line nor a name (where
    // none is, the front ends draw the text without its background).
    std::optional<double> currentX;
    PixelRect current;
    bool clear = false;
};

CurveLabels PlaceCurveLabels(const CurveModel& curve, const PixelRect& plot, double pixelSize);

// --- The page's layout ---------------------------------------------------------

// The page draws the chart and the curve into a picture `width` by `height`
// pixels at `pixelSize`: the plot's rectangle, its ticks and its labels.
struct ChartPicture {
    PixelRect plot;
    std::vector<Tick> xTicks;
    std::vector<Tick> yTicks;
    std::vector<PlacedLabel> labels;
};
ChartPicture LayOutChart(const ChartModel& chart, double width, double height, double pixelSize,
                         const Format& format);
// Its plot and ticks for `view`, without labels: the comparison's chart
// stands in the same frame.
ChartPicture ChartFrame(const WorldRect& view, double width, double height, double pixelSize,
                        const Format& format);

struct CurvePicture {
    PixelRect plot;
    std::vector<Tick> xTicks;
    std::vector<Tick> yTicks;
    CurveLabels labels;
};
CurvePicture LayOutCurve(const CurveModel& curve, double width, double height, double pixelSize,
                         const Format& format);

}  // namespace analysis
