#pragma once

// What the analysis chart shows, in world coordinates (units of kitchens A
// across, units of kitchens B up), worked out without Qt so that the choice
// of view and every clipped line can be tested on their own. The window's
// chart widget only maps this to pixels and places the labels.
//
// Doubles appear here for drawing only; every decision about plans was taken
// by the calculation or in exact arithmetic before this point. A coordinate
// that is too far out to draw (or not finite) never reaches a line or
// polygon: such points are flagged as outside the view and the widget marks
// them at its edge.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/explain.h"
#include "analysis/numbers.h"
#include "exact/whatif.h"

namespace analysis {

struct WorldPoint {
    double x = 0;  // units of kitchens A
    double y = 0;  // units of kitchens B

    friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

struct WorldRect {
    double left = 0;
    double right = 1;
    double bottom = 0;
    double top = 1;

    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
    bool Contains(WorldPoint p) const;
    // The point moved onto the rectangle's border along each axis that it
    // overshoots; a point not finite goes to the nearest corner.
    WorldPoint Clamp(WorldPoint p) const;
};

struct WorldSegment {
    WorldPoint from;
    WorldPoint to;
};

// The part of the infinite line through `through` with direction
// `direction` that lies inside `rect`; empty when it misses it or the
// direction is zero.
std::optional<WorldSegment> ClipLine(WorldPoint through, WorldPoint direction,
                                     const WorldRect& rect);

// A round distance between axis ticks: mantissa (1, 2 or 5) times 10^exponent.
struct TickStep {
    int mantissa = 1;
    int exponent = 0;

    double Value() const;
    friend bool operator==(const TickStep&, const TickStep&) = default;
};

// The smallest round step that puts at most `maxTicks` steps into `span`
// (both positive; a span that is not finite gets the step for 10^300).
// Plans come in whole units, so a span of 2 or more gets a step of at least 1.
TickStep ChooseTickStep(double span, int maxTicks);

struct Tick {
    double value = 0;
    std::string label;
};

// The multiples of `step` from `low` to `high`, at most 1000 of them, with
// their labels: plain digits up to six figures ("150", "0,5", "250000"),
// beyond that a power of ten ("1,5·10⁹").
std::vector<Tick> TicksBetween(double low, double high, TickStep step, const Format& format);

// `multiple` times the step, as TicksBetween labels it.
std::string TickLabel(std::int64_t multiple, TickStep step, const Format& format);

// One department's limit: x / entryA + y / entryB = 1, a term with entry 0
// dropped. An idle department (both entries 0) has no line.
struct LimitLine {
    exact::Department department = exact::Department::kStamping;
    std::int32_t entryA = 0;
    std::int32_t entryB = 0;
    bool idle = false;
    // Part of the line inside the view; empty for an idle department or a
    // line that misses the view.
    std::optional<WorldSegment> visible;
    // One of the two departments whose lines ended the run (parallel,
    // coinciding, or idle).
    bool endedRun = false;
};

// A bound of the orders or demand: x = quantity (product A) or y = quantity
// (product B), drawn as a line of its own and named on it ("Кухни А ≥ 5").
struct BoundLine {
    exact::Product product = exact::Product::kA;
    bool least = true;
    std::int32_t quantity = 0;
    std::string label;
    std::optional<WorldSegment> visible;  // the part inside the view
};

// A point the chart marks, and whether it lies in the view; one outside is
// marked at the view's edge, where Clamp puts it.
struct Mark {
    WorldPoint at;
    bool inside = false;
};

struct CandidateMarks {
    int k = 0;
    std::optional<Mark> corner;  // as the calculation stored it
    std::optional<Mark> whole;   // after truncation
    bool kept = false;           // the whole plan passed the test
    // What pointing at the corner tells: "Угол кандидата 1 (Штамповка и
    // Отделка): 23,46; 36,92".
    std::string cornerInfo;
};

// One whole plan that candidates were cut to, with the candidates that give
// it (several can give the same), so that it is labelled once, by its own
// point, with exactly the numbers the table lists for it.
struct PlanPoint {
    Mark at;
    std::vector<int> candidates;  // increasing
    std::string label;            // "3, 5"
    bool kept = false;            // the run kept it
    // What pointing at it tells: the plan, its value at the analysis's
    // prices, the candidates it comes from, the departments it overloads.
    std::string info;
};

inline constexpr std::size_t kMaxWholePlanDots = 2500;

// What a legend shows, one entry a line; the same table is measured and
// painted, on screen and on paper, for the chart and for the curve.
enum class LegendSymbol {
    kHeading,         // a heading, no symbol
    kDepartmentLine,  // a department's line in its colour
    kIdleDepartment,  // a department that works on nothing: no line
    kRegion,
    kBoundLine,  // the orders' and demand's bounds, dashed
    kHull,
    kWholePlans,
    kCorner,
    kKept,
    kDropped,
    kAnswer,
    kBest,
    kValueLine,
    kFractional,
    kOutside,
    kAnswerCurve,  // the curve of the program's answer's value
    kBestCurve,    // the curve of the best whole plan's value
};

struct LegendEntry {
    LegendSymbol symbol = LegendSymbol::kHeading;
    std::string text;
    exact::Department department = exact::Department::kStamping;  // department lines
    bool thick = false;  // a department line that ended the run
};

struct ChartModel {
    // Above the plot: at which prices the value line and the best plan are.
    std::string title;
    WorldRect view;
    std::array<LimitLine, exact::kDepartments> lines{};
    // The bounds the analysis keeps to (a least quantity of 0 is none: it is
    // the axis); the region, the dots and the hull lie within them.
    std::vector<BoundLine> boundLines;
    // The region of allowed plans cut to the view, corners counter-clockwise;
    // empty when there is none to show (a negative entry).
    std::vector<WorldPoint> region;
    bool regionUnboundedA = false;
    bool regionUnboundedB = false;
    // Every allowed whole plan in the view, decided in integers, when there
    // are few enough of them to draw as dots (at most kMaxWholePlanDots);
    // otherwise empty.
    std::vector<WorldPoint> wholePlans;
    std::array<CandidateMarks, plan::kCandidates> candidates{};
    // The distinct whole plans of the candidates, in the order of their
    // first candidate.
    std::vector<PlanPoint> plans;
    // The plan the program's box shows ("0  0" is the origin); empty after
    // an error.
    std::optional<Mark> answer;
    // The best whole plan at the analysis's prices and the value line
    // p_A x + p_B y = v through it, cut to the view.
    std::optional<Mark> best;
    // The answer is the best whole plan, decided on the exact plans: one
    // mark, one name.
    bool answerIsBest = false;
    std::string answerInfo;  // what pointing at the program's answer tells
    std::string bestInfo;    // and at the best plan
    // The best plan in fractional units at those prices, and its words.
    std::optional<Mark> fractional;
    std::string fractionalInfo;
    std::optional<WorldSegment> valueLine;
    std::string valueLineLabel;  // "15x + 12,5y = 830"
    // The convex hull of every allowed whole plan, counter-clockwise; empty
    // without a best plan.
    std::vector<WorldPoint> hull;
    // Short notes the chart shows above the plot: where the run ended, why
    // there is no best plan, which points lie outside the view.
    std::vector<std::string> notes;
    std::vector<LegendEntry> legend;
};

// The legend for paper, for a reader who has the table beside it: the
// departments with their entries, the program's answer, the best whole plan,
// the value line and, where it is marked, the fractional optimum.
std::vector<LegendEntry> PaperLegend(const ChartModel& chart);

// The chart of an analysis whose entries were all read (no bad cell), at the
// analysis's prices.
ChartModel MakeChartModel(const Analysis& analysis, const Format& format);

// Zooming and panning the chart, the same for any front end. A view is
// never wider or taller than the whole chart's, never outside it, and never
// narrower than a millionth of it (nor than one unit where the whole is
// wider): the whole chart's view is what Home shows again.
//
// The view `factor` times as wide and tall (below 1: closer), the point `at`
// staying where it was on the screen.
WorldRect ZoomAround(const WorldRect& current, WorldPoint at, double factor,
                     const WorldRect& whole);
// The view moved by (dx, dy) world units, stopping at the whole's edges.
WorldRect PanBy(const WorldRect& current, double dx, double dy, const WorldRect& whole);

// The chart as seen through `view`, a part of the whole chart's view: lines
// and polygons cut to it, and each mark inside it or not. What does not
// depend on the view (the labels, the words, the legend) stays as it is.
ChartModel ZoomedChart(const ChartModel& whole, const WorldRect& view);

// The direction of the value line p_A x + p_B y = v in lowest terms, as
// (-p_B, p_A): (-5, 6) at the program's prices.
WorldPoint ValueLineDirection(const exact::Prices& prices);

}  // namespace analysis
