// Least and greatest quantities, capacity lost, and the plan below each
// capacity range. Expected answers come from enumerating every whole plan of
// small grids within the bounds, and from 32-bit grids worked out by hand;
// never from the code under test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/program_prices.h"
#include "exact/whatif.h"
#include "tests/exact/printers.h"
#include "tests/oracle/enumeration.h"

namespace {

using exact::Bounds;
using exact::Department;
using exact::Integer;
using exact::Problem;
using exact::Rational;
using exact::Solution;
using exact::Status;
using exact::WholePlan;

__extension__ using Int128 = __int128;

constexpr std::int32_t kMax = 2147483647;

// ---------------------------------------------------------------------------
// Enumeration.

using oracle::Best;
using oracle::Capacity;
using oracle::Hull;
using oracle::Plans;
using oracle::ValueOf;

// Whether department d carries (x, y) at capacity c.
bool Fits(const Problem& problem, std::size_t d, Capacity c, Int128 x, Int128 y) {
    return oracle::Carries(problem.entries[0][d], problem.entries[1][d], c, x, y);
}

// The corners of the fractional region within the bounds: every pair of the
// lines of the limits, the axes and the bounds, kept when inside all of them.
struct Corner {
    Rational x, y;
};
std::vector<Corner> Corners(const Problem& problem) {
    using Line = oracle::Line<Int128>;
    const std::vector<Line> lines = oracle::LimitLines<Int128>(problem);
    std::vector<Corner> corners;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& u = lines[i];
            const Line& v = lines[j];
            const Int128 det = u.a * v.b - v.a * u.b;
            if (det == 0) continue;
            const Int128 xn = u.c * v.b - v.c * u.b, yn = u.a * v.c - v.a * u.c;
            bool inside = true;
            for (const Line& l : lines)
                inside = inside && (det > 0 ? l.a * xn + l.b * yn <= l.c * det
                                            : l.a * xn + l.b * yn >= l.c * det);
            if (!inside) continue;
            const Corner c{Rational(Integer(xn), Integer(det)),
                           Rational(Integer(yn), Integer(det))};
            if (std::none_of(corners.begin(), corners.end(),
                             [&](const Corner& k) { return k.x == c.x && k.y == c.y; }))
                corners.push_back(c);
        }
    return corners;
}

// Department d's load at a plan, in percent.
Rational LoadOf(const Problem& problem, std::size_t d, WholePlan p) {
    const std::int64_t nA = problem.entries[0][d], nB = problem.entries[1][d];
    Rational load;
    if (nA > 0) load = load + Rational(Integer(p.x * 100), Integer(nA));
    if (nB > 0) load = load + Rational(Integer(p.y * 100), Integer(nB));
    return load;
}

Capacity Of(const Rational& r) {
    return {r.Numerator().ToInt128(), r.Denominator().ToInt128()};
}
// A hair below: below every load smaller than c on these grids.
Capacity JustBelow(const Rational& r) {
    const Capacity c = Of(r);
    return {c.num * (Int128{1} << 40) - 1, c.den * (Int128{1} << 40)};
}

std::string Describe(const Problem& p) {
    const auto bound = [](const std::optional<std::int32_t>& b) {
        return b ? std::to_string(*b) : std::string("-");
    };
    return ::testing::PrintToString(p.entries) + " P " +
           ::testing::PrintToString(p.capacityPercent) + " prices " +
           std::to_string(p.prices.centsA) + " " + std::to_string(p.prices.centsB) + " A [" +
           bound(p.bounds.minA) + ", " + bound(p.bounds.maxA) + "] B [" + bound(p.bounds.minB) +
           ", " + bound(p.bounds.maxB) + "]";
}

struct Random {
    std::mt19937 rng;
    explicit Random(unsigned seed) : rng(seed) {}
    std::int32_t Below(std::int32_t n) { return static_cast<std::int32_t>(rng() % n); }

    std::optional<std::int32_t> Bound(std::int32_t low, std::int32_t span) {
        if (Below(3) == 0) return std::nullopt;
        return low + Below(span);
    }

    // Entries 0 to 15, each product limited by some department (a bound
    // alone limits one now and then); bounds at random, the least ones
    // sometimes past what the departments carry.
    Problem SmallProblem() {
        for (;;) {
            Problem problem;
            for (auto& column : problem.entries)
                for (auto& entry : column) entry = Below(3) == 0 ? 0 : 1 + Below(15);
            for (auto& percent : problem.capacityPercent)
                percent = Below(3) == 0 ? 1 + Below(1100) : 100;
            if (Below(2) == 0)
                problem.prices = {100 * (1 + Below(4)), 100 * (1 + Below(4))};
            else
                problem.prices = {1 + Below(100'000), 1 + Below(100'000)};
            Bounds& b = problem.bounds;
            b.minA = Bound(0, 14);
            b.minB = Bound(0, 14);
            b.maxA = Bound(b.minA.value_or(0), 16);
            b.maxB = Bound(b.minB.value_or(0), 16);
            bool limitedA = b.maxA.has_value(), limitedB = b.maxB.has_value();
            for (std::size_t d = 0; d < 4; ++d)
                limitedA |= problem.entries[0][d] > 0, limitedB |= problem.entries[1][d] > 0;
            if (limitedA && limitedB) return problem;
        }
    }
};

// Everything Solve, DescribeRegion, RangeCapacities and Expand say about a
// small grid, against enumeration. Returns the status.
Status ExpectAgreesWithEnumeration(const Problem& problem, std::int32_t percent) {
    SCOPED_TRACE(Describe(problem) + " E " + std::to_string(percent));
    const Solution s = exact::Solve(problem);
    const std::vector<WholePlan> plans = Plans(problem);
    const exact::Region region = exact::DescribeRegion(problem);
    if (plans.empty()) {
        EXPECT_EQ(s.status, Status::kInfeasible);
        EXPECT_EQ(exact::SolveBest(problem).status, Status::kInfeasible);
        EXPECT_TRUE(region.vertices.empty());
        // The first department that cannot carry (minA, minB), and its load.
        const WholePlan least{problem.bounds.minA.value_or(0), problem.bounds.minB.value_or(0)};
        std::size_t d = 0;
        while (d < 4 && Fits(problem, d, {problem.capacityPercent[d]}, least.x, least.y)) ++d;
        EXPECT_EQ(static_cast<std::size_t>(s.overloadedDepartment), d);
        if (d < 4) {
            EXPECT_EQ(s.overload, LoadOf(problem, d, least));
            EXPECT_GT(s.overload, Rational(problem.capacityPercent[d]));
        }
        EXPECT_FALSE(exact::RangeCapacities(problem, s)[0].has_value());
        EXPECT_FALSE(exact::Expand(problem, percent, s)[0].has_value());
        return s.status;
    }
    EXPECT_EQ(s.status, Status::kOptimal);
    if (s.status != Status::kOptimal) return s.status;
    const WholePlan best = *Best(problem, plans);
    EXPECT_EQ(s.best, best);
    EXPECT_EQ(s.valueCents, ValueOf(problem, best));
    EXPECT_EQ(exact::SolveBest(problem).best, best);

    oracle::ExpectPriceRanges(plans, best, problem.prices, s);
    EXPECT_EQ(s.hull, Hull(plans));

    // The region: the same corners, from (minA, minB); the fractional
    // optimum the corner of most value, then most A.
    const std::vector<Corner> corners = Corners(problem);
    EXPECT_EQ(region.vertices.size(), corners.size());
    for (const Corner& c : corners)
        EXPECT_TRUE(
            std::any_of(region.vertices.begin(), region.vertices.end(),
                        [&](const exact::RationalPoint& v) { return v.x == c.x && v.y == c.y; }))
            << c.x.ToString() << ", " << c.y.ToString();
    if (!region.vertices.empty()) {
        EXPECT_EQ(region.vertices.front(),
                  (exact::RationalPoint{Rational(std::int64_t{problem.bounds.minA.value_or(0)}),
                                        Rational(std::int64_t{problem.bounds.minB.value_or(0)})}));
    }
    const Rational priceA(problem.prices.centsA, 100), priceB(problem.prices.centsB, 100);
    const Corner* top = nullptr;
    for (const Corner& c : corners) {
        const auto value = [&](const Corner& k) { return priceA * k.x + priceB * k.y; };
        if (!top || value(c) > value(*top) || (value(c) == value(*top) && c.x > top->x)) top = &c;
    }
    EXPECT_EQ(s.fractional.x, top->x);
    EXPECT_EQ(s.fractional.y, top->y);
    EXPECT_EQ(s.fractional.value, priceA * top->x + priceB * top->y);

    // Capacity ranges: low, `below` just under it and at it, high and next.
    const exact::CapacityRanges ranges = exact::RangeCapacities(problem, s);
    for (std::size_t d = 0; d < 4; ++d) {
        SCOPED_TRACE("department " + std::to_string(d + 1));
        const bool idle = problem.entries[0][d] == 0 && problem.entries[1][d] == 0;
        EXPECT_EQ(ranges[d].has_value(), !idle);
        if (!ranges[d]) continue;
        const exact::CapacityRange& range = *ranges[d];
        EXPECT_EQ(range.low, LoadOf(problem, d, best));
        const int k = static_cast<int>(d);
        EXPECT_EQ(Best(problem, Plans(problem, k, Of(range.low))), best);
        const std::optional<WholePlan> below =
            Best(problem, Plans(problem, k, JustBelow(range.low)));
        EXPECT_EQ(range.below.has_value(), below.has_value());
        if (range.below && below) {
            EXPECT_EQ(range.below->plan, *below);
            EXPECT_EQ(range.below->valueCents, ValueOf(problem, *below));
            EXPECT_NE(range.below->plan, best);
        }
        // The least load here of the plans the others and the bounds allow
        // that beat the best plan.
        std::optional<Rational> high;
        for (const WholePlan p : Plans(problem, k, {Int128{1} << 40})) {
            if (ValueOf(problem, p) < ValueOf(problem, best) ||
                (ValueOf(problem, p) == ValueOf(problem, best) && p.x <= best.x))
                continue;
            const Rational load = LoadOf(problem, d, p);
            if (!high || load < *high) high = load;
        }
        EXPECT_EQ(range.high.has_value(), high.has_value());
        if (range.high && high) {
            EXPECT_EQ(*range.high, *high);
            const std::optional<WholePlan> at = Best(problem, Plans(problem, k, Of(*high)));
            EXPECT_EQ(range.next, at);
            EXPECT_EQ(range.nextValueCents, ValueOf(problem, *at));
        }
    }

    // More or less capacity in one department alone.
    const exact::Expansions expansion = exact::Expand(problem, percent, s);
    for (std::size_t d = 0; d < 4; ++d) {
        SCOPED_TRACE("expanded " + std::to_string(d + 1));
        if (!expansion[d]) continue;
        const std::optional<WholePlan> changed =
            Best(problem, Plans(problem, static_cast<int>(d), {100 + percent}));
        EXPECT_EQ(expansion[d]->percent, percent);
        EXPECT_EQ(expansion[d]->feasible, changed.has_value());
        if (!changed || !expansion[d]->feasible) continue;
        EXPECT_EQ(expansion[d]->plan, *changed);
        EXPECT_EQ(expansion[d]->valueCents, ValueOf(problem, *changed));
        EXPECT_EQ(expansion[d]->gainCents, ValueOf(problem, *changed) - ValueOf(problem, best));
        // Below today's capacity, a loss.
        if (percent < 0 && problem.capacityPercent[d] >= 100) {
            EXPECT_LE(expansion[d]->gainCents, 0);
        }
    }
    return s.status;
}

TEST(Bounds, SmallGridsAgreeWithEnumeration) {
    Random random(28);
    int optimal = 0, infeasible = 0, losses = 0;
    for (int round = 0; round < 1500; ++round) {
        const Problem problem = random.SmallProblem();
        // Losses down to -99 % as often as gains.
        const std::int32_t percent =
            random.Below(2) == 0 ? -1 - random.Below(99) : 1 + random.Below(1000);
        losses += percent < 0;
        const Status status = ExpectAgreesWithEnumeration(problem, percent);
        optimal += status == Status::kOptimal;
        infeasible += status == Status::kInfeasible;
        if (HasFailure()) return;
    }
    // The loop did check both kinds.
    EXPECT_GT(optimal, 500);
    EXPECT_GT(infeasible, 100);
    EXPECT_GT(losses, 500);
}

// Bounds that leave a line or a single plan, and bounds exactly at what the
// departments carry: each bound is closed, so the plan on it is allowed.
TEST(Bounds, RegionCutToALineOrAPoint) {
    Random random(2028);
    for (int round = 0; round < 600; ++round) {
        Problem problem = random.SmallProblem();
        problem.bounds = {};
        // The departments alone limit both products: a row or column of
        // bounds leaves the other product to them.
        if (exact::Solve(problem).status != Status::kOptimal) continue;
        const std::vector<WholePlan> plans = Plans(problem);
        const WholePlan p =
            plans[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(plans.size())))];
        const auto x = static_cast<std::int32_t>(p.x), y = static_cast<std::int32_t>(p.y);
        switch (round % 4) {
            case 0:  // the point itself
                problem.bounds = {x, x, y, y};
                break;
            case 1:  // a column
                problem.bounds = {x, x, std::nullopt, std::nullopt};
                break;
            case 2:  // a row from y up
                problem.bounds = {std::nullopt, std::nullopt, y, y};
                break;
            default:  // the plan as the least of both
                problem.bounds = {x, std::nullopt, y, std::nullopt};
                break;
        }
        const Status status = ExpectAgreesWithEnumeration(problem, -1 - random.Below(99));
        EXPECT_EQ(status, Status::kOptimal);
        if (round % 4 == 0) {
            const Solution s = exact::Solve(problem);
            EXPECT_EQ(s.best, p);
            EXPECT_EQ(s.hull, std::vector<WholePlan>{p});
            EXPECT_EQ(exact::DescribeRegion(problem).vertices.size(), 1u);
        }
        if (HasFailure()) return;
    }
}

// The worked example: 32  28 at 830; the table reads "от 99,13 до 100,79 %;
// ниже — 32  27 (−12,5)".
TEST(Bounds, WorkedExampleBelowEachRange) {
    Problem problem;
    problem.entries = {{{61, 85, 32, 0}, {60, 51, 0, 37}}};
    problem.prices = analysis::kProgramPrices;
    const Solution s = exact::Solve(problem);
    ASSERT_EQ(s.best, (WholePlan{32, 28}));
    const exact::CapacityRanges r = exact::RangeCapacities(problem, s);
    ASSERT_TRUE(r[0] && r[0]->below);
    // Stamping just below 3628/3660: 32  27 needs 3567/3660 and is worth
    // 817,5; 31  28 (3568/3660) only 815.
    EXPECT_EQ(r[0]->below->plan, (WholePlan{32, 27}));
    EXPECT_EQ(r[0]->below->valueCents, 81750);
    // Assembly A full at 32: below it 31 A, and then 29 B (finishing 31/85 +
    // 29/51 < 1, stamping 31/61 + 29/60 < 1; 30 B breaks stamping).
    ASSERT_TRUE(r[2] && r[2]->below);
    EXPECT_EQ(r[2]->below->plan, (WholePlan{31, 29}));
    // With 5 kitchens B committed and at most 30 A the same questions hold
    // within them; at 31 A committed assembly A has no room below 31/32.
    problem.bounds = {31, std::nullopt, 5, std::nullopt};
    const Solution committed = exact::Solve(problem);
    const exact::CapacityRanges rc = exact::RangeCapacities(problem, committed);
    ASSERT_TRUE(rc[2]);
    EXPECT_EQ(rc[2]->low, Rational(100));
    ASSERT_TRUE(rc[2]->below);
    EXPECT_EQ(rc[2]->below->plan, (WholePlan{31, 29}));
    problem.bounds = {32, std::nullopt, std::nullopt, std::nullopt};
    const exact::CapacityRanges full = exact::RangeCapacities(problem, exact::Solve(problem));
    ASSERT_TRUE(full[2]);
    EXPECT_FALSE(full[2]->below);
}

// A least quantity nothing meets: the first department that cannot carry
// it, and by how much.
TEST(Bounds, CommittedOrdersNothingMeets) {
    Problem problem;
    problem.entries = {{{61, 85, 32, 0}, {60, 51, 0, 37}}};
    problem.prices = analysis::kProgramPrices;
    // 33 A: stamping carries it (33/61), assembly A does not: 33/32.
    problem.bounds.minA = 33;
    Solution s = exact::Solve(problem);
    ASSERT_EQ(s.status, Status::kInfeasible);
    EXPECT_EQ(s.overloadedDepartment, Department::kAssemblyA);
    EXPECT_EQ(s.overload, Rational(3300, 32));
    EXPECT_TRUE(exact::DescribeRegion(problem).vertices.empty());
    // 31 A and 30 B: stamping 31/61 + 30/60 = 100.8 %, finishing 31/85 +
    // 30/51 = 95.3 %: stamping is first, and the only one.
    problem.bounds = {31, std::nullopt, 30, std::nullopt};
    s = exact::Solve(problem);
    ASSERT_EQ(s.status, Status::kInfeasible);
    EXPECT_EQ(s.overloadedDepartment, Department::kStamping);
    EXPECT_EQ(s.overload, Rational(3100, 61) + Rational(3000, 60));
    // Exactly full is allowed: 32 A is assembly A's 100 %.
    problem.bounds = {32, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(exact::Solve(problem).status, Status::kOptimal);
    // With no department limiting B the committed orders still come first.
    problem.entries = {{{61, 0, 0, 0}, {0, 0, 0, 0}}};
    problem.bounds = {62, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(exact::Solve(problem).status, Status::kInfeasible);
    problem.bounds = {61, std::nullopt, std::nullopt, std::nullopt};
    s = exact::Solve(problem);
    EXPECT_EQ(s.status, Status::kUnbounded);
    EXPECT_TRUE(s.unboundedB);
    // A greatest quantity limits a product no department does.
    problem.bounds.maxB = 7;
    s = exact::Solve(problem);
    ASSERT_EQ(s.status, Status::kOptimal);
    EXPECT_EQ(s.best, (WholePlan{61, 7}));
}

// Hand-worked 32-bit grids: x + 2y <= 2Q and 2x + y <= 2Q meet at the whole
// plan (m, m).
TEST(Bounds, ExtremeGridsByHand) {
    constexpr std::int32_t Q = 1073741823;  // 3 * 357913941
    constexpr std::int64_t m = 715827882;   // 2Q / 3
    Problem problem;
    problem.entries = {{{2 * Q, Q, 0, 0}, {Q, 2 * Q, 0, 0}}};
    problem.prices = analysis::kProgramPrices;
    // The single plan (m, m).
    problem.bounds = {m, m, m, m};
    Solution s = exact::Solve(problem);
    ASSERT_EQ(s.status, Status::kOptimal);
    EXPECT_EQ(s.best, (WholePlan{m, m}));
    EXPECT_EQ(s.hull, std::vector<WholePlan>{s.best});
    EXPECT_EQ(s.fractional.x, Rational(m));
    EXPECT_EQ(s.fractional.y, Rational(m));
    EXPECT_EQ(s.fractional.value, Rational(2750 * m, 100));
    EXPECT_EQ(exact::DescribeRegion(problem).vertices,
              (std::vector<exact::RationalPoint>{{Rational(m), Rational(m)}}));
    // Only there, so no price moves it.
    EXPECT_EQ(s.rangeA.low, Rational(0));
    EXPECT_FALSE(s.rangeA.high);
    // The column x = m - 1: stamping allows y <= (2Q - m + 1) / 2 = m +
    // 1/2, finishing m + 2: the segment up to (m - 1, m + 1/2).
    problem.bounds = {m - 1, m - 1, std::nullopt, std::nullopt};
    s = exact::Solve(problem);
    ASSERT_EQ(s.status, Status::kOptimal);
    EXPECT_EQ(s.best, (WholePlan{m - 1, m}));
    EXPECT_EQ(s.valueCents, 1500 * (m - 1) + 1250 * m);
    EXPECT_EQ(s.hull, (std::vector<WholePlan>{{m - 1, 0}, {m - 1, m}}));
    EXPECT_EQ(s.fractional.y, Rational(Integer(2 * m + 1), Integer(2)));
    EXPECT_EQ(exact::DescribeRegion(problem).vertices,
              (std::vector<exact::RationalPoint>{
                  {Rational(m - 1), Rational(0)},
                  {Rational(m - 1), Rational(Integer(2 * m + 1), Integer(2))}}));
    // Stamping just below its load at (m - 1, m): (m - 1 + 2m) / 2Q = (3m -
    // 1) / 3m. Below it y = m - 1 at x = m - 1.
    exact::CapacityRanges r = exact::RangeCapacities(problem, s);
    ASSERT_TRUE(r[0] && r[0]->below);
    EXPECT_EQ(r[0]->low, Rational(Integer(Int128{3 * m - 1} * 100), Integer(3 * m)));
    EXPECT_EQ(r[0]->below->plan, (WholePlan{m - 1, m - 1}));
    EXPECT_EQ(r[0]->below->valueCents, 2750 * (m - 1));
    // More stamping: y up to m + 2 where finishing stops it; the first plan
    // beyond is (m - 1, m + 1) at (3m + 1) / 3m.
    ASSERT_TRUE(r[0]->high);
    EXPECT_EQ(*r[0]->high, Rational(Integer(Int128{3 * m + 1} * 100), Integer(3 * m)));
    EXPECT_EQ(r[0]->next, (WholePlan{m - 1, m + 1}));
    // A loss of 99 % in finishing: 2x + y <= floor(2Q / 100) = 21474836
    // cannot carry x = m - 1.
    const exact::Expansions lost = exact::Expand(problem, -99, s);
    ASSERT_TRUE(lost[1]);
    EXPECT_FALSE(lost[1]->feasible);
    // Greatest quantities at the top of the range: separate limits of kMax
    // in stamping and finishing, at most 7 B sold.
    problem.entries = {{{kMax, 0, 0, 0}, {0, kMax, 0, 0}}};
    problem.bounds = {kMax - 5, std::nullopt, std::nullopt, 7};
    s = exact::Solve(problem);
    ASSERT_EQ(s.status, Status::kOptimal);
    EXPECT_EQ(s.best, (WholePlan{kMax, 7}));
    EXPECT_EQ(s.hull, (std::vector<WholePlan>{{kMax - 5, 0}, {kMax, 0}, {kMax, 7}, {kMax - 5, 7}}));
    r = exact::RangeCapacities(problem, s);
    ASSERT_TRUE(r[0] && r[0]->below && r[1] && r[1]->below);
    EXPECT_EQ(r[0]->below->plan, (WholePlan{kMax - 1, 7}));
    EXPECT_EQ(r[1]->below->plan, (WholePlan{kMax, 6}));
    // Stamping 20 % down: x <= floor(0.8 kMax) = 1717986917, below the 2147483642 committed.
    const exact::Expansions down = exact::Expand(problem, -20, s);
    ASSERT_TRUE(down[0] && down[1]);
    EXPECT_FALSE(down[0]->feasible);
    // Finishing 99 % down: y <= 21474836, more than the 7 sold: nothing lost.
    EXPECT_TRUE(down[1]->feasible);
    EXPECT_EQ(down[1]->gainCents, 0);
    problem.bounds.minA = std::nullopt;
    const exact::Expansions loss = exact::Expand(problem, -20, exact::Solve(problem));
    ASSERT_TRUE(loss[0] && loss[0]->feasible);
    EXPECT_EQ(loss[0]->plan, (WholePlan{1717986917, 7}));
    EXPECT_EQ(loss[0]->gainCents, 1500 * (1717986917 - std::int64_t{kMax}));
}

// On random 32-bit grids, where enumeration cannot go, the answers hold
// together: the two best-plan paths agree, every plan named is allowed and
// within the bounds, and nothing overflows near the top of the range.
TEST(Bounds, ExtremeGridsHoldTogether) {
    std::mt19937 rng(2807);
    const auto entry = [&rng]() -> std::int32_t {
        switch (rng() % 4) {
            case 0:
                return 0;
            case 1:
                return kMax - static_cast<std::int32_t>(rng() % 1000);
            default:
                return static_cast<std::int32_t>(rng() >> 1);
        }
    };
    int optimal = 0, infeasible = 0;
    for (int round = 0; round < 3000; ++round) {
        Problem problem;
        for (auto& column : problem.entries)
            for (auto& e : column) e = entry();
        for (auto& percent : problem.capacityPercent)
            percent = rng() % 2 == 0 ? 100 : 1 + static_cast<std::int32_t>(rng() % 1100);
        problem.prices = {1 + static_cast<std::int64_t>(rng() % 100'000'000),
                          1 + static_cast<std::int64_t>(rng() % 100'000'000)};
        const Solution free = exact::SolveBest(problem);
        // Bounds around the best plan without them, or anywhere.
        const auto around = [&](std::int64_t v) {
            const std::int64_t span = free.status == Status::kOptimal ? 2 * v + 2 : kMax;
            return static_cast<std::int32_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(rng()) % span, kMax));
        };
        Bounds& b = problem.bounds;
        if (rng() % 2 == 0) b.minA = around(free.best.x) / (rng() % 2 == 0 ? 1 : 2);
        if (rng() % 2 == 0) b.minB = around(free.best.y) / (rng() % 2 == 0 ? 1 : 2);
        if (rng() % 2 == 0) b.maxA = std::max(b.minA.value_or(0), around(free.best.x));
        if (rng() % 2 == 0) b.maxB = std::max(b.minB.value_or(0), around(free.best.y));
        SCOPED_TRACE(Describe(problem));
        const Solution s = exact::Solve(problem);
        const WholePlan least{b.minA.value_or(0), b.minB.value_or(0)};
        if (s.status == Status::kInfeasible) {
            ++infeasible;
            EXPECT_FALSE(exact::Allows(problem, least));
            EXPECT_FALSE(exact::DepartmentAllows(problem, s.overloadedDepartment, least));
            EXPECT_GT(
                s.overload,
                Rational(
                    problem.capacityPercent[static_cast<std::size_t>(s.overloadedDepartment)]));
            continue;
        }
        if (s.status != Status::kOptimal) continue;
        ++optimal;
        EXPECT_EQ(exact::SolveBest(problem).best, s.best);
        EXPECT_TRUE(exact::Allows(problem, s.best));
        EXPECT_TRUE(exact::WithinBounds(b, s.best));
        ASSERT_FALSE(s.hull.empty());
        EXPECT_EQ(s.hull.front(), least);
        for (const WholePlan v : s.hull)
            EXPECT_TRUE(exact::Allows(problem, v) && exact::WithinBounds(b, v))
                << v.x << " " << v.y;
        EXPECT_GE(s.fractional.value, Rational(s.valueCents, 100));
        const exact::Region region = exact::DescribeRegion(problem);
        ASSERT_FALSE(region.vertices.empty());
        EXPECT_EQ(region.vertices.front(),
                  (exact::RationalPoint{Rational(least.x), Rational(least.y)}));
        const exact::CapacityRanges ranges = exact::RangeCapacities(problem, s);
        for (const auto& range : ranges) {
            if (!range || !range->below) continue;
            const WholePlan p = range->below->plan;
            EXPECT_TRUE(exact::Allows(problem, p) && exact::WithinBounds(b, p));
            EXPECT_LT(exact::Load(problem.entries, range->department, p), range->low);
            EXPECT_LE(range->below->valueCents, s.valueCents);
        }
        const auto percent = static_cast<std::int32_t>(rng() % 1100) - 99;
        if (percent == 0) continue;
        for (const auto& e : exact::Expand(problem, percent, s))
            if (e && e->feasible) {
                EXPECT_TRUE(exact::WithinBounds(b, e->plan));
                EXPECT_EQ(e->gainCents, e->valueCents - s.valueCents);
            }
    }
    EXPECT_GT(optimal, 1000);
    EXPECT_GT(infeasible, 100);
}

TEST(Bounds, RefusedBoundsAndChanges) {
    struct Row {
        const char* name;
        Bounds bounds;
        exact::BoundsError error;
    };
    const Row rows[] = {
        {"none", {}, exact::BoundsError::kNone},
        {"least_equal_to_greatest", {5, 5, 0, 0}, exact::BoundsError::kNone},
        {"whole_range", {0, kMax, kMax, kMax}, exact::BoundsError::kNone},
        {"negative_least",
         {-1, std::nullopt, std::nullopt, std::nullopt},
         exact::BoundsError::kNegative},
        {"negative_greatest",
         {std::nullopt, std::nullopt, std::nullopt, -1},
         exact::BoundsError::kNegative},
        {"least_a_above_greatest",
         {6, 5, std::nullopt, std::nullopt},
         exact::BoundsError::kMinAboveMaxA},
        {"least_b_above_greatest",
         {std::nullopt, std::nullopt, kMax, kMax - 1},
         exact::BoundsError::kMinAboveMaxB},
    };
    Problem problem;
    problem.entries = {{{61, 85, 32, 0}, {60, 51, 0, 37}}};
    problem.prices = analysis::kProgramPrices;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(exact::CheckBounds(row.bounds), row.error);
        problem.bounds = row.bounds;
        if (row.error == exact::BoundsError::kNone) {
            EXPECT_NO_THROW(exact::Solve(problem));
        } else {
            EXPECT_THROW(exact::Solve(problem), std::invalid_argument);
            EXPECT_THROW(exact::DescribeRegion(problem), std::invalid_argument);
        }
    }
    problem.bounds = {};
    for (const std::int32_t percent : {-100, 0, 1001})
        EXPECT_THROW(exact::Expand(problem, percent), std::invalid_argument) << percent;
    for (const std::int32_t percent : {-99, -1, 1, 1000})
        EXPECT_NO_THROW(exact::Expand(problem, percent)) << percent;
    EXPECT_TRUE(exact::WithinBounds({5, 5, 0, 0}, {5, 0}));
    EXPECT_FALSE(exact::WithinBounds({5, 5, 0, 0}, {5, 1}));
    EXPECT_FALSE(exact::WithinBounds({5, std::nullopt, 0, 0}, {4, 0}));
}

}  // namespace
