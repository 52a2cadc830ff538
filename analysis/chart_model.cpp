#include "analysis/chart_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "analysis/numbers.h"
#include "analysis/orders.h"
#include "analysis/report.h"
#include "analysis/whatif_report.h"
#include "analysis/wording.h"

namespace analysis {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool Finite(WorldPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The smallest rectangle around the points added so far.
struct Box {
    double minX = kInfinity;
    double maxX = -kInfinity;
    double minY = kInfinity;
    double maxY = -kInfinity;

    void Add(WorldPoint p) {
        if (!Finite(p)) return;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

WorldPoint ToWorld(plan::Point p) {
    return {p.x, p.y};
}

WorldPoint ToWorld(const exact::RationalPoint& p) {
    return {p.x.ToDouble(), p.y.ToDouble()};
}

WorldPoint ToWorld(const exact::WholePlan& p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// Where a department's limit meets the axes, for each entry that is not 0.
void AddIntercepts(const exact::Entries& entries, exact::Department d, Box& box) {
    if (const double a = exact::EntryOf(entries, exact::Product::kA, d); a != 0) box.Add({a, 0});
    if (const double b = exact::EntryOf(entries, exact::Product::kB, d); b != 0) box.Add({0, b});
}

// The view: everything that decides the answer, with room around it.
//
// The core is what a reader must see: the origin, the region's corners, the
// best plan, the program's answer and the lines of two departments that
// ended the run (without a region, where all limit lines meet the axes).
// The candidates join it when they lie within three
// times the core's size of it; farther ones (nearly parallel lines
// put corners at 10^15 and beyond) would shrink everything else to a dot, so
// they are marked at the edge instead.
WorldRect ChooseView(const Analysis& analysis, const exact::Region& region,
                     std::optional<WorldPoint> answer) {
    const ExplainedRun& run = analysis.run;
    const exact::Entries& entries = analysis.problem.entries;
    const bool hasRegion = !region.vertices.empty();
    Box core;
    core.Add({0, 0});
    // The committed orders: where the region starts, or the plan that no
    // department can carry when there is none.
    const exact::Bounds& bounds = analysis.problem.bounds;
    core.Add({static_cast<double>(exact::LeastOf(bounds, exact::Product::kA)),
              static_cast<double>(exact::LeastOf(bounds, exact::Product::kB))});
    if (hasRegion) {
        for (const exact::RationalPoint& v : region.vertices) core.Add(ToWorld(v));
    } else {
        for (const exact::Department d : exact::kAllDepartments) AddIntercepts(entries, d, core);
    }
    // Where two departments ended the run, their lines are the story.
    for (const CandidateStep& step : run.candidates) {
        if (step.error.empty() || step.corner) continue;
        for (const int d : {step.departments.i, step.departments.j})
            AddIntercepts(entries, DepartmentOf(d), core);
    }
    if (const exact::Solution* solution = analysis.Optimal()) core.Add(ToWorld(solution->best));
    if (answer) core.Add(*answer);

    // A core that is a point or a segment borrows its size from the other axis.
    double spanX = core.maxX - core.minX;
    double spanY = core.maxY - core.minY;
    const double larger = std::max(spanX, spanY) > 0 ? std::max(spanX, spanY) : 10;
    spanX = std::max(spanX, larger / 4);
    spanY = std::max(spanY, larger / 4);

    Box box = core;
    const auto near = [&](WorldPoint p) {
        return Finite(p) && p.x >= core.minX - 3 * spanX && p.x <= core.maxX + 3 * spanX &&
               p.y >= core.minY - 3 * spanY && p.y <= core.maxY + 3 * spanY;
    };
    // Where a region is drawn its edges say enough of the lines; without one
    // the intercepts are in the core already.
    std::vector<WorldPoint> extra;
    for (const CandidateStep& step : run.candidates) {
        if (step.corner) extra.push_back(ToWorld(*step.corner));
        if (step.whole) extra.push_back(ToWorld(*step.whole));
    }
    for (const WorldPoint& p : extra)
        if (near(p)) box.Add(p);

    double width = std::max(box.maxX - box.minX, spanX);
    double height = std::max(box.maxY - box.minY, spanY);
    // An unlimited product: show the strip running on past everything else.
    if (hasRegion && region.unboundedA) {
        width = 1.5 * std::max(width, height);
        box.maxX = box.minX + width;
    }
    if (hasRegion && region.unboundedB) {
        height = 1.5 * std::max(width, height);
        box.maxY = box.minY + height;
    }

    WorldRect view;
    view.left = std::min(box.minX, 0.0) - 0.05 * width;
    // More room at the far ends, where the corners and their labels crowd.
    view.right = std::max(box.maxX, box.minX + width) + 0.12 * width;
    view.bottom = std::min(box.minY, 0.0) - 0.05 * height;
    view.top = std::max(box.maxY, box.minY + height) + 0.12 * height;
    return view;
}

std::optional<WorldSegment> LimitSegment(std::int32_t entryA, std::int32_t entryB,
                                         const WorldRect& view) {
    const double a = entryA;
    const double b = entryB;
    if (a != 0 && b != 0) return ClipLine({a, 0}, {-a, b}, view);
    if (a != 0) return ClipLine({a, 0}, {0, 1}, view);
    if (b != 0) return ClipLine({0, b}, {1, 0}, view);
    return std::nullopt;
}

std::vector<WorldPoint> RegionPolygon(const exact::Region& region, const WorldRect& view) {
    std::vector<WorldPoint> polygon;
    if (region.vertices.empty()) return polygon;
    if (!region.unboundedA && !region.unboundedB) {
        for (const exact::RationalPoint& v : region.vertices) polygon.push_back(ToWorld(v));
        return polygon;
    }
    // A strip or the whole quadrant from its first corner (the least plan
    // the bounds allow): cut off at the view's edge.
    const WorldPoint origin = ToWorld(region.vertices.front());
    const double maxA = region.unboundedA ? view.right : ToWorld(region.vertices.back()).x;
    const double maxB = region.unboundedB ? view.top : ToWorld(region.vertices.back()).y;
    return {origin, {maxA, origin.y}, {maxA, maxB}, {origin.x, maxB}};
}

// The allowed whole plans inside the view, or none if there are too many
// to draw one by one. Only for entries without a negative one.
std::vector<WorldPoint> WholePlans(const exact::Problem& problem, const WorldRect& view) {
    std::vector<WorldPoint> plans;
    const double columns = std::floor(view.right) + 1;
    const double rows = std::floor(view.top) + 1;
    if (!(columns > 0 && rows > 0) || columns * rows > static_cast<double>(kMaxWholePlanDots) * 4)
        return plans;
    for (std::int64_t a = 0; a < static_cast<std::int64_t>(columns); ++a) {
        for (std::int64_t b = 0; b < static_cast<std::int64_t>(rows); ++b) {
            if (!exact::WithinBounds(problem.bounds, {a, b}) || !exact::Allows(problem, {a, b}))
                continue;
            if (plans.size() == kMaxWholePlanDots) return {};
            plans.push_back({static_cast<double>(a), static_cast<double>(b)});
        }
    }
    return plans;
}

Mark MarkAt(WorldPoint p, const WorldRect& view) {
    return {p, view.Contains(p)};
}

// The whole plans of the candidates, each once with the candidates that give
// it, and what pointing at a point tells.
void AddPointInfo(const Analysis& analysis, const Format& format, ChartModel& chart) {
    const ExplainedRun& run = analysis.run;
    const exact::Problem& problem = analysis.problem;
    const std::string prices = format.Prices(problem.prices);
    const bool applicable =
        analysis.solution && analysis.solution->status != exact::Status::kNotApplicable;
    const auto value = [&](const exact::WholePlan& plan) {
        const std::optional<std::int64_t> cents = exact::ValueCentsIfFits(problem.prices, plan);
        return cents ? format.Money(*cents) : std::string(words::kNothing);
    };
    for (std::size_t index = 0; index < run.candidates.size(); ++index) {
        const CandidateStep& step = run.candidates[index];
        CandidateMarks& marks = chart.candidates[index];
        if (step.corner) {
            marks.cornerInfo = words::CornerInfo(
                step.k,
                words::DepartmentPair(DepartmentOf(step.departments.i),
                                      DepartmentOf(step.departments.j)),
                format.Shortest(step.corner->x) + "; " + format.Shortest(step.corner->y));
        }
        if (!step.whole || !marks.whole) continue;
        const auto same =
            std::find_if(chart.plans.begin(), chart.plans.end(),
                         [&](const PlanPoint& p) { return p.at.at == marks.whole->at; });
        if (same != chart.plans.end()) {
            same->candidates.push_back(step.k);
            continue;
        }
        PlanPoint point;
        point.at = *marks.whole;
        point.candidates = {step.k};
        point.kept = marks.kept;
        chart.plans.push_back(point);
    }
    // The departments a plan overloads, in exact arithmetic; none where
    // there is no region (a negative entry) or the plan is negative.
    const auto overloads = [&](const exact::WholePlan& plan) {
        std::vector<exact::Department> over;
        if (!applicable || plan.x < 0 || plan.y < 0) return over;
        for (const exact::Department d : exact::kAllDepartments)
            if (!exact::Idle(problem.entries, d) &&
                exact::Load(problem.entries, d, plan) > exact::Rational(100))
                over.push_back(d);
        return over;
    };
    for (PlanPoint& point : chart.plans) {
        std::string label;
        for (const int k : point.candidates)
            label += (label.empty() ? "" : ", ") + std::to_string(k);
        point.label = label;
        const exact::WholePlan plan{static_cast<std::int64_t>(point.at.at.x),
                                    static_cast<std::int64_t>(point.at.at.y)};
        point.info = words::PlanInfo(PlanText(plan), point.candidates, value(plan), prices,
                                     overloads(plan), plan.x < 0 || plan.y < 0);
    }
    // The ring and the star name the candidates of their plan as its own
    // point does.
    const auto candidatesAt = [&chart](const exact::WholePlan& plan) {
        const auto same =
            std::find_if(chart.plans.begin(), chart.plans.end(),
                         [&](const PlanPoint& p) { return p.at.at == ToWorld(plan); });
        return same == chart.plans.end() ? std::vector<int>{} : same->candidates;
    };
    if (const std::optional<exact::WholePlan> answer = analysis.Answer())
        chart.answerInfo = words::AnswerInfo(PlanText(*answer), candidatesAt(*answer),
                                             value(*answer), prices, overloads(*answer));
    if (const exact::Solution* solution = analysis.Optimal())
        chart.bestInfo =
            words::BestInfo(PlanText(solution->best), candidatesAt(solution->best),
                            format.Money(solution->valueCents), prices, overloads(solution->best));
}

// The legend: the departments with their entries, then a symbol for each
// kind of mark that the chart can show.
std::vector<LegendEntry> MakeLegend(const ChartModel& chart) {
    using Symbol = LegendSymbol;
    std::vector<LegendEntry> legend;
    legend.push_back({Symbol::kHeading, std::string(words::kLegendDepartments)});
    for (const LimitLine& line : chart.lines) {
        legend.push_back({line.idle ? Symbol::kIdleDepartment : Symbol::kDepartmentLine,
                          words::LegendDepartment(line.department, line.entryA, line.entryB),
                          line.department, line.endedRun});
    }
    legend.push_back({Symbol::kHeading, std::string(words::kLegendSymbols)});
    const auto add = [&legend](Symbol symbol, std::string_view text) {
        legend.push_back({symbol, std::string(text)});
    };
    add(Symbol::kRegion, words::kLegendRegion);
    // Only where a bound draws a line: a least quantity of 0 is the axis.
    if (!chart.boundLines.empty()) add(Symbol::kBoundLine, words::kLegendBoundLine);
    if (!chart.hull.empty()) add(Symbol::kHull, words::kLegendHull);
    if (!chart.wholePlans.empty()) add(Symbol::kWholePlans, words::kLegendWholePlans);
    add(Symbol::kCorner, words::kLegendCorner);
    add(Symbol::kKept, words::kLegendKept);
    add(Symbol::kDropped, words::kLegendDropped);
    add(Symbol::kAnswer, words::kLegendAnswer);
    add(Symbol::kBest, words::kLegendBest);
    add(Symbol::kValueLine, words::kLegendValueLine);
    if (chart.fractional) add(Symbol::kFractional, words::kLegendFractional);
    add(Symbol::kOutside, words::kLegendOutside);
    return legend;
}

}  // namespace

bool WorldRect::Contains(WorldPoint p) const {
    return Finite(p) && p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
}

WorldPoint WorldRect::Clamp(WorldPoint p) const {
    const auto clamp = [](double v, double low, double high) {
        if (std::isnan(v)) return low;
        return std::clamp(v, low, high);
    };
    return {clamp(p.x, left, right), clamp(p.y, bottom, top)};
}

std::optional<WorldSegment> ClipLine(WorldPoint through, WorldPoint direction,
                                     const WorldRect& rect) {
    if (!Finite(through) || !Finite(direction) || (direction.x == 0 && direction.y == 0))
        return std::nullopt;
    // Liang and Barsky: the line is through + t * direction; each pair of
    // borders narrows the range of t.
    double tMin = -kInfinity;
    double tMax = kInfinity;
    const auto narrow = [&](double start, double step, double low, double high) {
        if (step == 0) return start >= low && start <= high;
        double t1 = (low - start) / step;
        double t2 = (high - start) / step;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        return tMin <= tMax;
    };
    if (!narrow(through.x, direction.x, rect.left, rect.right) ||
        !narrow(through.y, direction.y, rect.bottom, rect.top))
        return std::nullopt;
    // Rounding may leave an end a hair outside; it is drawn, so clamp it.
    return WorldSegment{
        rect.Clamp({through.x + tMin * direction.x, through.y + tMin * direction.y}),
        rect.Clamp({through.x + tMax * direction.x, through.y + tMax * direction.y})};
}

double TickStep::Value() const {
    return mantissa * std::pow(10.0, exponent);
}

TickStep ChooseTickStep(double span, int maxTicks) {
    if (!(span > 0) || !std::isfinite(span)) span = 1e300;
    double least = span / std::max(maxTicks, 1);
    if (span >= 2) least = std::max(least, 1.0);
    // One decade below the estimate, in case log10 rounded up.
    int exponent = static_cast<int>(std::floor(std::log10(least))) - 1;
    for (;; ++exponent) {
        for (const int mantissa : {1, 2, 5}) {
            const TickStep step{mantissa, exponent};
            if (step.Value() >= least * (1 - 1e-12)) return step;
        }
    }
}

std::string TickLabel(std::int64_t multiple, TickStep step, const Format& format) {
    if (multiple == 0) return "0";
    const bool negative = multiple < 0;
    // |multiple| stays far below 2^62 (see TicksBetween), so this cannot overflow.
    std::int64_t digits = (negative ? -multiple : multiple) * step.mantissa;
    int exponent = step.exponent;
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    const std::string text = std::to_string(digits);
    const int length = static_cast<int>(text.size());
    std::string label = negative ? "-" : "";
    if (exponent >= 0 && length + exponent <= 6) {
        label += text + std::string(static_cast<std::size_t>(exponent), '0');
    } else if (exponent < 0 && -exponent <= 6) {
        const int whole = length + exponent;  // digits before the separator
        if (whole <= 0) {
            label += '0';
            label += format.separator;
            label += std::string(static_cast<std::size_t>(-whole), '0') + text;
        } else {
            label += text.substr(0, static_cast<std::size_t>(whole)) + format.separator +
                     text.substr(static_cast<std::size_t>(whole));
        }
    } else {
        // d,ddd·10ⁿ with superscript digits.
        static constexpr const char* kSuperscript[] = {"⁰", "¹", "²", "³", "⁴",
                                                       "⁵", "⁶", "⁷", "⁸", "⁹"};
        label += text.substr(0, 1);
        if (length > 1) label += format.separator + text.substr(1);
        const int power = exponent + length - 1;
        label += "·10";
        if (power < 0) label += "⁻";
        for (const char c : std::to_string(power < 0 ? -power : power))
            label += kSuperscript[c - '0'];
    }
    return label;
}

std::vector<Tick> TicksBetween(double low, double high, TickStep step, const Format& format) {
    std::vector<Tick> ticks;
    const double value = step.Value();
    const double first = std::ceil(low / value - 1e-9);
    const double last = std::floor(high / value + 1e-9);
    // Far beyond any view this file makes; it keeps the conversions defined.
    constexpr double kLimit = 1e15;
    if (!(first >= -kLimit && last <= kLimit) || last - first > 1000) return ticks;
    for (auto i = static_cast<std::int64_t>(first); i <= static_cast<std::int64_t>(last); ++i)
        ticks.push_back({static_cast<double>(i) * value, TickLabel(i, step, format)});
    return ticks;
}

ChartModel MakeChartModel(const Analysis& analysis, const Format& format) {
    const ExplainedRun& run = analysis.run;
    const exact::Problem& problem = analysis.problem;
    const exact::Region region = exact::DescribeRegion(problem);
    ChartModel chart;

    // The frame: the view, the departments' lines and the region.
    std::optional<WorldPoint> answer;
    if (const std::optional<exact::WholePlan> plan = analysis.Answer()) answer = ToWorld(*plan);
    chart.view = ChooseView(analysis, region, answer);
    chart.title = words::ChartTitle(format.Prices(problem.prices));
    const WorldRect& view = chart.view;

    const CandidateStep* failed = nullptr;
    for (const CandidateStep& step : run.candidates)
        if (!step.error.empty()) failed = &step;

    for (const exact::Department d : exact::kAllDepartments) {
        LimitLine& line = chart.lines[exact::Index(d)];
        line.department = d;
        line.entryA = exact::EntryOf(problem.entries, exact::Product::kA, d);
        line.entryB = exact::EntryOf(problem.entries, exact::Product::kB, d);
        line.idle = exact::Idle(problem.entries, d);
        line.visible = LimitSegment(line.entryA, line.entryB, view);
        line.endedRun =
            failed != nullptr && !failed->corner &&
            (DepartmentOf(failed->departments.i) == d || DepartmentOf(failed->departments.j) == d);
    }
    for (const OrderField field : kAllOrderFields) {
        const std::optional<std::int32_t>& bound = BoundOf(problem.bounds, field);
        if (!bound || (IsLeast(field) && *bound == 0)) continue;
        BoundLine line;
        line.product = ProductOf(field);
        line.least = IsLeast(field);
        line.quantity = *bound;
        line.label = words::BoundLabel(line.product, line.least, Grouped(std::to_string(*bound)));
        const double q = *bound;
        line.visible = line.product == exact::Product::kA ? ClipLine({q, 0}, {0, 1}, view)
                                                          : ClipLine({0, q}, {1, 0}, view);
        chart.boundLines.push_back(std::move(line));
    }
    chart.region = RegionPolygon(region, view);
    chart.regionUnboundedA = region.unboundedA;
    chart.regionUnboundedB = region.unboundedB;
    if (!region.vertices.empty()) chart.wholePlans = WholePlans(problem, view);

    // The run: its candidates and its answer.
    std::vector<int> cornersOutside;
    std::vector<int> wholeOutside;
    for (std::size_t index = 0; index < run.candidates.size(); ++index) {
        const CandidateStep& step = run.candidates[index];
        CandidateMarks& marks = chart.candidates[index];
        marks.k = step.k;
        if (step.corner) {
            marks.corner = MarkAt(ToWorld(*step.corner), view);
            if (!marks.corner->inside) cornersOutside.push_back(step.k);
        }
        if (step.whole) {
            marks.whole = MarkAt(ToWorld(*step.whole), view);
            if (!marks.whole->inside) wholeOutside.push_back(step.k);
        }
        marks.kept = step.verdict && step.verdict->kind == plan::Verdict::Kind::kAdmissible;
    }
    if (answer) chart.answer = MarkAt(*answer, view);
    AddPointInfo(analysis, format, chart);

    // The exact solution at the analysis's prices: the best plan, its value
    // line and the integer hull.
    if (const exact::Solution* solution = analysis.Optimal()) {
        const WorldPoint at = ToWorld(solution->best);
        chart.best = MarkAt(at, view);
        chart.answerIsBest = analysis.Answer() == std::optional<exact::WholePlan>(solution->best);
        chart.valueLine = ClipLine(at, ValueLineDirection(problem.prices), view);
        chart.valueLineLabel = words::ValueLineLabel(format.Money(problem.prices.centsA),
                                                     format.Money(problem.prices.centsB),
                                                     format.Money(solution->valueCents));
        for (const exact::WholePlan& v : solution->hull) chart.hull.push_back(ToWorld(v));
        const std::string prices = format.Prices(problem.prices);
        const exact::FractionalOptimum& f = solution->fractional;
        chart.fractional = MarkAt({f.x.ToDouble(), f.y.ToDouble()}, view);
        chart.fractionalInfo = words::FractionalInfo(
            format.Fraction(f.x) + "; " + format.Fraction(f.y), format.Fraction(f.value), prices);
    }

    if (failed != nullptr)
        chart.notes.push_back(words::NoteRunStopped(failed->k, StopReason(run, *failed)));
    if (analysis.solution) {
        const exact::Solution& solution = *analysis.solution;
        if (solution.status == exact::Status::kNotApplicable) {
            chart.notes.push_back(words::NoteNoRegion(
                words::NegativeEntryReason(solution.negativeDepartment, solution.negativeProduct)));
        } else if (solution.status == exact::Status::kInfeasible) {
            chart.notes.push_back(words::NoteNoRegion(InfeasibleReason(analysis, format)));
        } else if (solution.status == exact::Status::kUnbounded) {
            chart.notes.push_back(words::NoteUnbounded(
                solution.unboundedA && solution.unboundedB
                    ? std::nullopt
                    : std::optional(solution.unboundedA ? exact::Product::kA
                                                        : exact::Product::kB)));
        }
    }
    if (!cornersOutside.empty() || !wholeOutside.empty())
        chart.notes.push_back(words::NoteOutside(cornersOutside, wholeOutside));
    chart.legend = MakeLegend(chart);
    return chart;
}

namespace {

// The smallest span a view may have within `whole` along one axis.
double SmallestSpan(double whole) {
    return std::min(whole, std::max(whole * 1e-6, 1.0));
}

// [low, high] moved to lie within [lowest, highest] without changing its
// length (which is at most the whole's).
std::pair<double, double> Within(double low, double high, double lowest, double highest) {
    const double span = std::min(high - low, highest - lowest);
    low = std::clamp(low, lowest, highest - span);
    return {low, low + span};
}

// The part of the segment inside `rect` (Liang and Barsky, as ClipLine).
std::optional<WorldSegment> ClipSegment(const WorldSegment& segment, const WorldRect& rect) {
    const WorldPoint d{segment.to.x - segment.from.x, segment.to.y - segment.from.y};
    double t0 = 0;
    double t1 = 1;
    const auto narrow = [&](double start, double step, double low, double high) {
        if (step == 0) return start >= low && start <= high;
        double a = (low - start) / step;
        double b = (high - start) / step;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!narrow(segment.from.x, d.x, rect.left, rect.right) ||
        !narrow(segment.from.y, d.y, rect.bottom, rect.top))
        return std::nullopt;
    return WorldSegment{{segment.from.x + t0 * d.x, segment.from.y + t0 * d.y},
                        {segment.from.x + t1 * d.x, segment.from.y + t1 * d.y}};
}

// A convex polygon cut to `rect` (Sutherland and Hodgman), one border at a
// time.
std::vector<WorldPoint> ClipPolygon(std::vector<WorldPoint> polygon, const WorldRect& rect) {
    struct Border {
        bool x;        // a border across x (left, right) or across y
        double value;  // where it lies
        bool keepAbove;
    };
    const Border borders[] = {{true, rect.left, true},
                              {true, rect.right, false},
                              {false, rect.bottom, true},
                              {false, rect.top, false}};
    for (const Border& border : borders) {
        if (polygon.empty()) break;
        const auto inside = [&border](WorldPoint p) {
            const double v = border.x ? p.x : p.y;
            return border.keepAbove ? v >= border.value : v <= border.value;
        };
        const auto cross = [&border](WorldPoint a, WorldPoint b) {
            const double av = border.x ? a.x : a.y;
            const double bv = border.x ? b.x : b.y;
            const double t = (border.value - av) / (bv - av);
            WorldPoint p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            (border.x ? p.x : p.y) = border.value;
            return p;
        };
        std::vector<WorldPoint> out;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const WorldPoint a = polygon[i];
            const WorldPoint b = polygon[(i + 1) % polygon.size()];
            if (inside(a)) {
                out.push_back(a);
                if (!inside(b)) out.push_back(cross(a, b));
            } else if (inside(b)) {
                out.push_back(cross(a, b));
            }
        }
        polygon = std::move(out);
    }
    return polygon;
}

void Remark(std::optional<Mark>& mark, const WorldRect& view) {
    if (mark) mark->inside = view.Contains(mark->at);
}

}  // namespace

WorldRect ZoomAround(const WorldRect& current, WorldPoint at, double factor,
                     const WorldRect& whole) {
    if (!(factor > 0) || !Finite(at)) return current;
    const double width =
        std::clamp(current.Width() * factor, SmallestSpan(whole.Width()), whole.Width());
    const double height =
        std::clamp(current.Height() * factor, SmallestSpan(whole.Height()), whole.Height());
    // The point keeps its share of the view on each side.
    const double shareX = (at.x - current.left) / current.Width();
    const double shareY = (at.y - current.bottom) / current.Height();
    const auto [left, right] =
        Within(at.x - shareX * width, at.x - shareX * width + width, whole.left, whole.right);
    const auto [bottom, top] =
        Within(at.y - shareY * height, at.y - shareY * height + height, whole.bottom, whole.top);
    return {left, right, bottom, top};
}

WorldRect PanBy(const WorldRect& current, double dx, double dy, const WorldRect& whole) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return current;
    const auto [left, right] =
        Within(current.left + dx, current.right + dx, whole.left, whole.right);
    const auto [bottom, top] =
        Within(current.bottom + dy, current.top + dy, whole.bottom, whole.top);
    return {left, right, bottom, top};
}

ChartModel ZoomedChart(const ChartModel& whole, const WorldRect& view) {
    ChartModel chart = whole;
    chart.view = view;
    for (LimitLine& line : chart.lines)
        if (line.visible) line.visible = ClipSegment(*line.visible, view);
    // A bound line runs across the whole chart: cut anew, not from the
    // part the whole view showed.
    for (BoundLine& line : chart.boundLines) {
        const double q = line.quantity;
        line.visible = line.product == exact::Product::kA ? ClipLine({q, 0}, {0, 1}, view)
                                                          : ClipLine({0, q}, {1, 0}, view);
    }
    if (chart.valueLine) chart.valueLine = ClipSegment(*chart.valueLine, view);
    chart.region = ClipPolygon(whole.region, view);
    chart.hull = ClipPolygon(whole.hull, view);
    std::erase_if(chart.wholePlans, [&view](WorldPoint p) { return !view.Contains(p); });
    for (CandidateMarks& marks : chart.candidates) {
        Remark(marks.corner, view);
        Remark(marks.whole, view);
    }
    for (PlanPoint& plan : chart.plans) plan.at.inside = view.Contains(plan.at.at);
    Remark(chart.answer, view);
    Remark(chart.best, view);
    Remark(chart.fractional, view);
    return chart;
}

std::vector<LegendEntry> PaperLegend(const ChartModel& chart) {
    std::vector<LegendEntry> legend;
    for (const LegendEntry& entry : chart.legend) {
        switch (entry.symbol) {
            case LegendSymbol::kDepartmentLine:
            case LegendSymbol::kIdleDepartment:
            // The bounds cut the plans the reader sees: their dashes need a name.
            case LegendSymbol::kBoundLine:
            // The candidates' circles, dots and crosses are on the printed
            // chart as on the screen: the reader needs their names too.
            case LegendSymbol::kCorner:
            case LegendSymbol::kKept:
            case LegendSymbol::kDropped:
            case LegendSymbol::kAnswer:
            case LegendSymbol::kBest:
            case LegendSymbol::kValueLine:
                legend.push_back(entry);
                break;
            // Where it is marked, the diamond needs its name on paper too.
            case LegendSymbol::kFractional:
                if (chart.fractional && chart.fractional->inside) legend.push_back(entry);
                break;
            default:
                break;
        }
    }
    return legend;
}

WorldPoint ValueLineDirection(const exact::Prices& prices) {
    // Reduced by the common divisor, so that 15 and 12.5 give (-5, 6) as the
    // chart always drew it; the divisions are exact.
    const std::int64_t common = std::gcd(prices.centsA, prices.centsB);
    const std::int64_t alongA = -(prices.centsB / common);
    const std::int64_t alongB = prices.centsA / common;
    return {static_cast<double>(alongA), static_cast<double>(alongB)};
}

}  // namespace analysis
