#include "analysis/chart_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "analysis/report.h"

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

WorldPoint ToWorld(const RationalPoint& p) {
    return {p.unitsA.ToDouble(), p.unitsB.ToDouble()};
}

std::int32_t Entry(const ExplainedRun& run, int product, int department) {
    return static_cast<std::int32_t>(run.entries[product][department + 1]);
}

// Where a department's limit meets the axes, for each entry that is not 0.
std::vector<WorldPoint> Intercepts(const ExplainedRun& run) {
    std::vector<WorldPoint> points;
    for (int d = 0; d < kDepartmentCount; ++d) {
        if (const double a = Entry(run, plan::kProductA, d); a != 0) points.push_back({a, 0});
        if (const double b = Entry(run, plan::kProductB, d); b != 0) points.push_back({0, b});
    }
    return points;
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
WorldRect ChooseView(const Analysis& analysis, std::optional<WorldPoint> answer) {
    const ExplainedRun& run = analysis.run;
    const bool hasRegion = analysis.region && analysis.region->status != PlanStatus::kNotApplicable;
    Box core;
    core.Add({0, 0});
    if (hasRegion) {
        for (const RationalPoint& v : analysis.region->vertices) core.Add(ToWorld(v));
    } else {
        for (const WorldPoint& p : Intercepts(run)) core.Add(p);
    }
    // Where two departments ended the run, their lines are the story.
    for (const CandidateStep& step : run.candidates) {
        if (step.error.empty() || step.corner) continue;
        for (const int d : {step.departments.i, step.departments.j}) {
            if (const double a = Entry(run, plan::kProductA, d - 1); a != 0) core.Add({a, 0});
            if (const double b = Entry(run, plan::kProductB, d - 1); b != 0) core.Add({0, b});
        }
    }
    if (analysis.best && analysis.best->status == PlanStatus::kOptimal)
        core.Add({static_cast<double>(analysis.best->unitsA),
                  static_cast<double>(analysis.best->unitsB)});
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
    if (hasRegion && analysis.region->extendsAlongA) {
        width = 1.5 * std::max(width, height);
        box.maxX = box.minX + width;
    }
    if (hasRegion && analysis.region->extendsAlongB) {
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

std::vector<WorldPoint> RegionPolygon(const PlanRegion& region, const WorldRect& view) {
    std::vector<WorldPoint> polygon;
    if (region.status == PlanStatus::kNotApplicable) return polygon;
    if (!region.extendsAlongA && !region.extendsAlongB) {
        for (const RationalPoint& v : region.vertices) polygon.push_back(ToWorld(v));
        return polygon;
    }
    // A strip or the whole quadrant: cut off at the view's edge.
    const double maxA = region.extendsAlongA ? view.right : ToWorld(region.vertices.back()).x;
    const double maxB = region.extendsAlongB ? view.top : ToWorld(region.vertices.back()).y;
    return {{0, 0}, {maxA, 0}, {maxA, maxB}, {0, maxB}};
}

// The allowed whole plans inside the view, or none if there are too many
// to draw one by one. Only for entries without a negative one.
std::vector<WorldPoint> WholePlans(const ExplainedRun& run, const WorldRect& view) {
    std::vector<WorldPoint> plans;
    const double columns = std::floor(view.right) + 1;
    const double rows = std::floor(view.top) + 1;
    if (!(columns > 0 && rows > 0) || columns * rows > static_cast<double>(kMaxWholePlanDots) * 4)
        return plans;
    const Capacities entries = CapacitiesOf(run.entries);
    for (std::int64_t a = 0; a < static_cast<std::int64_t>(columns); ++a) {
        for (std::int64_t b = 0; b < static_cast<std::int64_t>(rows); ++b) {
            if (!Allows(entries, a, b)) continue;
            if (plans.size() == kMaxWholePlanDots) return {};
            plans.push_back({static_cast<double>(a), static_cast<double>(b)});
        }
    }
    return plans;
}

Mark MarkAt(WorldPoint p, const WorldRect& view) {
    return {p, view.Contains(p)};
}

std::string NumberList(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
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

std::string TickLabel(std::int64_t multiple, TickStep step, std::string_view decimalSeparator) {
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
            label += decimalSeparator;
            label += std::string(static_cast<std::size_t>(-whole), '0') + text;
        } else {
            label += text.substr(0, static_cast<std::size_t>(whole)) +
                     std::string(decimalSeparator) + text.substr(static_cast<std::size_t>(whole));
        }
    } else {
        // d,ddd·10ⁿ with superscript digits.
        static constexpr const char* kSuperscript[] = {"⁰", "¹", "²", "³", "⁴",
                                                       "⁵", "⁶", "⁷", "⁸", "⁹"};
        label += text.substr(0, 1);
        if (length > 1) label += std::string(decimalSeparator) + text.substr(1);
        const int power = exponent + length - 1;
        label += "·10";
        if (power < 0) label += "⁻";
        for (const char c : std::to_string(power < 0 ? -power : power))
            label += kSuperscript[c - '0'];
    }
    return label;
}

std::vector<Tick> TicksBetween(double low, double high, TickStep step,
                               std::string_view decimalSeparator) {
    std::vector<Tick> ticks;
    const double value = step.Value();
    const double first = std::ceil(low / value - 1e-9);
    const double last = std::floor(high / value + 1e-9);
    // Far beyond any view this file makes; it keeps the conversions defined.
    constexpr double kLimit = 1e15;
    if (!(first >= -kLimit && last <= kLimit) || last - first > 1000) return ticks;
    for (auto i = static_cast<std::int64_t>(first); i <= static_cast<std::int64_t>(last); ++i)
        ticks.push_back({static_cast<double>(i) * value, TickLabel(i, step, decimalSeparator)});
    return ticks;
}

ChartModel MakeChartModel(const Analysis& analysis, std::string_view decimalSeparator) {
    const ExplainedRun& run = analysis.run;
    ChartModel chart;

    std::optional<WorldPoint> answer;
    if (run.answerKind == ExplainedRun::AnswerKind::kMessage) {
        answer = run.chosen != 0
                     ? ToWorld(*run.candidates[static_cast<std::size_t>(run.chosen - 1)].whole)
                     : WorldPoint{0, 0};
    }
    chart.view = ChooseView(analysis, answer);
    const WorldRect& view = chart.view;

    const CandidateStep* failed = nullptr;
    for (const CandidateStep& step : run.candidates)
        if (!step.error.empty()) failed = &step;

    for (int d = 0; d < kDepartmentCount; ++d) {
        LimitLine& line = chart.lines[static_cast<std::size_t>(d)];
        line.department = d;
        line.entryA = Entry(run, plan::kProductA, d);
        line.entryB = Entry(run, plan::kProductB, d);
        line.idle = line.entryA == 0 && line.entryB == 0;
        line.visible = LimitSegment(line.entryA, line.entryB, view);
        line.endedRun = failed != nullptr && !failed->corner &&
                        (failed->departments.i == d + 1 || failed->departments.j == d + 1);
    }

    if (analysis.region) {
        chart.region = RegionPolygon(*analysis.region, view);
        chart.regionUnboundedA = analysis.region->extendsAlongA;
        chart.regionUnboundedB = analysis.region->extendsAlongB;
        if (analysis.region->status != PlanStatus::kNotApplicable)
            chart.wholePlans = WholePlans(run, view);
    }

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

    if (analysis.best && analysis.best->status == PlanStatus::kOptimal) {
        const BestPlan& best = *analysis.best;
        const WorldPoint at{static_cast<double>(best.unitsA), static_cast<double>(best.unitsB)};
        chart.best = MarkAt(at, view);
        // 15x + 12.5y = v runs along (-12.5, 15), or (-5, 6).
        chart.valueLine = ClipLine(at, {-5, 6}, view);
        chart.valueLineLabel = "15x + 12" + std::string(decimalSeparator) +
                               "5y = " + FormatPlanValue(best.twiceValue, decimalSeparator);
    }

    if (failed != nullptr) {
        chart.notes.push_back("Расчёт прерван на кандидате " + std::to_string(failed->k) + ": " +
                              StopReason(run, *failed) + ".");
    }
    if (analysis.best && analysis.best->status == PlanStatus::kNotApplicable) {
        chart.notes.push_back("Области допустимых планов нет: " + analysis.best->reason + ".");
    } else if (analysis.best && analysis.best->status == PlanStatus::kUnbounded) {
        chart.notes.push_back(
            analysis.best->unboundedA && analysis.best->unboundedB
                ? "Ни один отдел не ограничивает выпуск: область не имеет края."
                : "Выпуск «" + std::string(ProductName(analysis.best->unboundedA ? 0 : 1)) +
                      "» ничем не ограничен: область уходит за край графика.");
    }
    if (!cornersOutside.empty() || !wholeOutside.empty()) {
        std::string note = "За краем графика (числа в таблице):";
        if (!cornersOutside.empty()) note += " углы " + NumberList(cornersOutside);
        if (!wholeOutside.empty())
            note += std::string(cornersOutside.empty() ? "" : ";") + " целые планы " +
                    NumberList(wholeOutside);
        chart.notes.push_back(note + ".");
    }
    return chart;
}

WorldPoint ValueLineDirection(const exact::Prices& prices) {
    // Reduced by the common divisor, so that 15 and 12.5 give (-5, 6) as the
    // chart always drew it; the divisions are exact.
    const std::int64_t common = std::gcd(prices.centsA, prices.centsB);
    const std::int64_t alongA = -(prices.centsB / common);
    const std::int64_t alongB = prices.centsA / common;
    return {static_cast<double>(alongA), static_cast<double>(alongB)};
}

ChartModel MakeChartModel(const Analysis& analysis, std::string_view decimalSeparator,
                          const exact::Problem& problem, const exact::Solution& solution) {
    ChartModel chart = MakeChartModel(analysis, decimalSeparator);
    if (solution.status != exact::Status::kOptimal) return chart;
    for (const exact::WholePlan& v : solution.hull)
        chart.hull.push_back({static_cast<double>(v.x), static_cast<double>(v.y)});
    if (problem.prices == exact::kLegacyPrices) return chart;
    const WorldPoint at{static_cast<double>(solution.best.x), static_cast<double>(solution.best.y)};
    chart.best = MarkAt(at, chart.view);
    chart.valueLine = ClipLine(at, ValueLineDirection(problem.prices), chart.view);
    chart.valueLineLabel = exact::FormatCents(problem.prices.centsA, decimalSeparator) + "x + " +
                           exact::FormatCents(problem.prices.centsB, decimalSeparator) +
                           "y = " + exact::FormatCents(solution.valueCents, decimalSeparator);
    return chart;
}

}  // namespace analysis
