// The exact engine. Expected answers come from enumerating every whole plan
// of small grids, from the first exact solver kept as the oracle (at the
// program's prices it must agree on every grid, best plan and region), and
// from cases worked out by hand; never from the code under test.

#include "exact/whatif.h"
#include "tests/exact/printers.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "analysis/program_prices.h"
#include "exact/best.h"
#include "tests/oracle/best_plan.h"
#include "tests/oracle/enumeration.h"

namespace {

using exact::Department;
using exact::Entries;
using exact::Integer;
using Fraction = exact::Rational;
using exact::PriceError;
using exact::Prices;
using exact::Problem;
using exact::Solution;
using exact::Status;
using exact::WholePlan;

__extension__ using Int128 = __int128;

constexpr std::int32_t kMax = 2147483647;

Entries Grid(std::array<std::int32_t, 4> a, std::array<std::int32_t, 4> b) {
    return {a, b};
}

// ---------------------------------------------------------------------------
// Brute force over small grids.

using oracle::Cross;

// Exact rationals for the fractional optimum: 128 bits for small grids,
// unbounded ones for grids near the limits.
template <class I>
struct Rational {
    I n, d;  // d > 0
};
template <class I>
bool operator<(const Rational<I>& p, const Rational<I>& q) {
    return p.n * q.d < q.n * p.d;
}
template <class I>
bool operator==(const Rational<I>& p, const Rational<I>& q) {
    return p.n * q.d == q.n * p.d;
}
using Q = Rational<Int128>;
using BigInt = boost::multiprecision::cpp_int;
using BigQ = Rational<BigInt>;

// The fractional best by trying every corner: each pair of the lines of the
// limits and axes, kept when inside every limit.
template <class I>
void BruteFractional(const Problem& problem, Rational<I>* x, Rational<I>* y, Rational<I>* value) {
    using Line = oracle::Line<I>;
    const std::vector<Line> lines = oracle::LimitLines<I>(problem);
    bool found = false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& u = lines[i];
            const Line& v = lines[j];
            I det = u.a * v.b - v.a * u.b;
            if (det == 0) continue;
            I xn = u.c * v.b - v.c * u.b, yn = u.a * v.c - v.a * u.c;
            if (det < 0) det = -det, xn = -xn, yn = -yn;
            bool inside = true;
            for (const Line& l : lines) inside = inside && l.a * xn + l.b * yn <= l.c * det;
            if (!inside) continue;
            const Rational<I> cx{xn, det}, cy{yn, det};
            const Rational<I> cv{I(problem.prices.centsA) * xn + I(problem.prices.centsB) * yn,
                                 det * 100};
            if (!found || *value < cv || (cv == *value && *x < cx)) *x = cx, *y = cy, *value = cv;
            found = true;
        }
}

bool Same(const Fraction& f, Q q) {
    return Q{f.Numerator().ToInt128(), f.Denominator().ToInt128()} == q;
}
bool Same(const Fraction& f, const BigQ& q) {
    // The brute force counts in Boost's own integers; its digits are read
    // back only to compare.
    return BigQ{BigInt(f.Numerator().ToString()), BigInt(f.Denominator().ToString())} == q;
}

struct Random {
    std::mt19937 rng;
    explicit Random(unsigned seed) : rng(seed) {}
    std::int32_t Below(std::int32_t n) { return static_cast<std::int32_t>(rng() % n); }

    Problem SmallProblem() {
        Problem problem;
        for (auto& column : problem.entries)
            for (auto& entry : column) entry = Below(3) == 0 ? 0 : 1 + Below(15);
        for (auto& percent : problem.capacityPercent)
            percent = Below(3) == 0 ? 100 + 1 + Below(1000) : 100;
        // Small whole prices make ties common, so the tie rule is exercised.
        if (Below(2) == 0)
            problem.prices = {100 * (1 + Below(4)), 100 * (1 + Below(4))};
        else
            problem.prices = {1 + Below(100'000), 1 + Below(100'000)};
        return problem;
    }
};

TEST(WhatIfBruteForce, BestPlanRangesHullAndFractionalOnSmallGrids) {
    Random random(20261201);
    int optimal = 0;
    for (int round = 0; round < 2500; ++round) {
        const Problem problem = random.SmallProblem();
        SCOPED_TRACE(::testing::PrintToString(problem.entries) + " P " +
                     ::testing::PrintToString(problem.capacityPercent) + " prices " +
                     std::to_string(problem.prices.centsA) + " " +
                     std::to_string(problem.prices.centsB));
        const Solution s = exact::Solve(problem);
        bool limitedA = false, limitedB = false;
        for (std::size_t d = 0; d < 4; ++d)
            limitedA |= problem.entries[0][d] > 0, limitedB |= problem.entries[1][d] > 0;
        if (!limitedA || !limitedB) {
            EXPECT_EQ(s.status, Status::kUnbounded);
            EXPECT_EQ(s.unboundedA, !limitedA);
            EXPECT_EQ(s.unboundedB, !limitedB);
            continue;
        }
        ++optimal;
        ASSERT_EQ(s.status, Status::kOptimal);
        const std::vector<WholePlan> plans = oracle::Plans(problem);
        const WholePlan best = *oracle::Best(problem, plans);
        ASSERT_EQ(s.best, best);
        ASSERT_EQ(s.valueCents, oracle::ValueOf(problem, best));
        EXPECT_EQ(exact::SolveBest(problem).best, best);

        oracle::ExpectPriceRanges(plans, best, problem.prices, s);

        EXPECT_EQ(s.hull, oracle::Hull(plans));

        Q fx{}, fy{}, fv{};
        BruteFractional(problem, &fx, &fy, &fv);
        EXPECT_TRUE(Same(s.fractional.x, fx)) << s.fractional.x.ToString();
        EXPECT_TRUE(Same(s.fractional.y, fy)) << s.fractional.y.ToString();
        EXPECT_TRUE(Same(s.fractional.value, fv)) << s.fractional.value.ToString();
    }
    EXPECT_GT(optimal, 1500);  // the loop above did check something
}

// Prices past the value lines' reach (p + q above kMaxValueLines) send the
// best whole plan through the hull's pieces, each searched only over the
// columns at the end its line favours. Small prices make plans of equal value
// common, prices in the ratio of a department's entries (or one cent off)
// make its line nearly level in value: the columns the search leaves out are
// those where a tie of more A, or a plan a cent better, would sit.
TEST(WhatIfBruteForce, BestPlanAtPricesPastTheValueLines) {
    Random random(2612);
    int searched = 0;
    for (int round = 0; round < 4000; ++round) {
        Problem problem = random.SmallProblem();
        const std::size_t d = static_cast<std::size_t>(random.Below(4));
        const std::int64_t nA = problem.entries[0][d], nB = problem.entries[1][d];
        std::int64_t pA = 1 + random.Below(60), pB = 1 + random.Below(60);
        if (round % 2 == 0 && nA > 0 && nB > 0) {
            // Level along department d's line: p_A nA = p_B nB, then nudged.
            const std::int64_t k = 1 + random.Below(4);
            pA = nB * k + random.Below(3) - 1;
            pB = nA * k + random.Below(3) - 1;
        }
        if (pA < 1 || pB < 1) continue;
        problem.prices = {pA, pB};
        const std::int64_t g = std::gcd(pA, pB);
        if (pA / g + pB / g <= exact::kMaxValueLines) continue;
        SCOPED_TRACE(::testing::PrintToString(problem.entries) + " P " +
                     ::testing::PrintToString(problem.capacityPercent) + " prices " +
                     std::to_string(pA) + " " + std::to_string(pB));
        const Solution s = exact::SolveBest(problem);
        if (s.status != Status::kOptimal) continue;
        ++searched;
        const std::vector<WholePlan> plans = oracle::Plans(problem);
        const WholePlan best = *oracle::Best(problem, plans);
        ASSERT_EQ(s.best, best);
        ASSERT_EQ(s.valueCents, oracle::ValueOf(problem, best));
    }
    EXPECT_GT(searched, 1500);
}

// One department, prices past the value lines: the best plan sits exactly
// at the last column the search keeps from the end its line favours (right:
// x over nA plus y over nB at most P / 100; left: a plan on the line as
// good as the left end's, with more A).
TEST(WhatIfByHand, BestPlanAtTheEdgeOfTheColumnsSearched) {
    struct Case {
        std::int32_t nA, nB, percent;
        std::int64_t pA, pB;
        WholePlan best;
        std::int64_t value;
    };
    for (const Case& c : std::vector<Case>{
             {2, 3, 130, 16, 9, {1, 2}, 34},        // 3x + 2y <= 7
             {2, 5, 110, 20, 7, {1, 3}, 41},        // 5x + 2y <= 11
             {2, 9, 110, 24, 5, {1, 5}, 49},        // 9x + 2y <= 19
             {14, 13, 170, 12, 13, {13, 10}, 286},  // 13x + 14y <= 309: (0, 22) ties
         }) {
        Problem problem;
        problem.entries = Grid({c.nA, 0, 0, 0}, {c.nB, 0, 0, 0});
        problem.capacityPercent[0] = c.percent;
        problem.prices = {c.pA, c.pB};
        SCOPED_TRACE(::testing::PrintToString(problem.entries));
        const std::vector<WholePlan> plans = oracle::Plans(problem);
        ASSERT_EQ(*oracle::Best(problem, plans), c.best);
        const Solution s = exact::SolveBest(problem);
        EXPECT_EQ(s.best, c.best);
        EXPECT_EQ(s.valueCents, c.value);
    }
}

// Entries, capacities and prices near their limits carry the fractional
// optimum's arithmetic past 128 bits, where the engine goes over to 256.
TEST(WhatIfBruteForce, FractionalOnGridsNearTheLimits) {
    std::mt19937 rng(11);
    const auto below = [&](std::uint32_t n) { return static_cast<std::int32_t>(rng() % n); };
    int optimal = 0;
    for (int round = 0; round < 300; ++round) {
        Problem problem;
        for (auto& column : problem.entries)
            for (auto& entry : column)
                entry = below(3) == 0 ? 0 : 2'147'483'647 - below(below(2) == 0 ? 1000 : 1u << 30);
        for (auto& percent : problem.capacityPercent) percent = 1 + below(1100);
        problem.prices = {1 + below(99'999'999), 1 + below(99'999'999)};
        SCOPED_TRACE(::testing::PrintToString(problem.entries) + " P " +
                     ::testing::PrintToString(problem.capacityPercent) + " prices " +
                     std::to_string(problem.prices.centsA) + " " +
                     std::to_string(problem.prices.centsB));
        const Solution s = exact::Solve(problem);
        if (s.status != Status::kOptimal) continue;
        ++optimal;
        BigQ fx{}, fy{}, fv{};
        BruteFractional(problem, &fx, &fy, &fv);
        EXPECT_TRUE(Same(s.fractional.x, fx)) << s.fractional.x.ToString();
        EXPECT_TRUE(Same(s.fractional.y, fy)) << s.fractional.y.ToString();
        EXPECT_TRUE(Same(s.fractional.value, fv)) << s.fractional.value.ToString();
    }
    EXPECT_GT(optimal, 100);
}

TEST(WhatIfBruteForce, ExpansionOnSmallGrids) {
    Random random(7);
    for (int round = 0; round < 400; ++round) {
        Problem problem = random.SmallProblem();
        problem.capacityPercent = exact::kTodaysCapacity;
        const std::int32_t percent = 1 + random.Below(1000);
        SCOPED_TRACE(::testing::PrintToString(problem.entries) + " +" + std::to_string(percent));
        const auto expansion = exact::Expand(problem, percent);
        const Solution today = exact::SolveBest(problem);
        for (std::size_t d = 0; d < 4; ++d) {
            const bool limits = problem.entries[0][d] != 0 || problem.entries[1][d] != 0;
            if (today.status != Status::kOptimal || !limits) {
                EXPECT_FALSE(expansion[d].has_value()) << d;
                continue;
            }
            ASSERT_TRUE(expansion[d].has_value()) << d;
            Problem more = problem;
            more.capacityPercent[d] = 100 + percent;
            const WholePlan best = *oracle::Best(more, oracle::Plans(more));
            const Int128 value = oracle::ValueOf(more, best);
            EXPECT_EQ(expansion[d]->plan, best) << d;
            EXPECT_EQ(expansion[d]->valueCents, value) << d;
            EXPECT_EQ(expansion[d]->gainCents, value - today.valueCents) << d;
            EXPECT_EQ(static_cast<std::size_t>(expansion[d]->department), d);
            EXPECT_EQ(expansion[d]->percent, percent);
        }
    }
}

// ---------------------------------------------------------------------------
// The oracle at the program's prices and today's capacity.

std::string Text(const exact::RationalPoint& p) {
    return p.x.ToString() + ", " + p.y.ToString();
}
std::string Text(const oracle::RationalPoint& p) {
    return p.unitsA.ToString() + ", " + p.unitsB.ToString();
}

void ExpectAgreesWithToday(const Entries& entries) {
    SCOPED_TRACE(::testing::PrintToString(entries));
    const oracle::BestPlan today = oracle::FindBestPlan(entries);
    Problem problem;
    problem.entries = entries;
    problem.prices = analysis::kProgramPrices;
    const Solution s = exact::Solve(problem);
    ASSERT_EQ(static_cast<int>(s.status), static_cast<int>(today.status));
    if (s.status == Status::kNotApplicable) {
        EXPECT_EQ(static_cast<int>(s.negativeProduct), today.negativeProduct);
        EXPECT_EQ(static_cast<int>(s.negativeDepartment), today.negativeDepartment);
        EXPECT_TRUE(exact::DescribeRegion(problem).vertices.empty());
        return;
    }
    if (s.status == Status::kUnbounded) {
        EXPECT_EQ(s.unboundedA, today.unboundedA);
        EXPECT_EQ(s.unboundedB, today.unboundedB);
        const oracle::PlanRegion region = oracle::DescribeRegion(entries);
        const exact::Region described = exact::DescribeRegion(problem);
        EXPECT_EQ(described.unboundedA, region.extendsAlongA);
        EXPECT_EQ(described.unboundedB, region.extendsAlongB);
        ASSERT_EQ(described.vertices.size(), region.vertices.size());
        for (std::size_t i = 0; i < region.vertices.size(); ++i)
            EXPECT_EQ(Text(described.vertices[i]), Text(region.vertices[i])) << i;
        return;
    }
    EXPECT_EQ(s.best, (WholePlan{today.unitsA, today.unitsB}));
    EXPECT_EQ(s.valueCents, 50 * today.twiceValue);  // 1500 a + 1250 b = 50 (30 a + 25 b)
    // The fractional optimum against the oracle's corner of most value, and
    // the region corner by corner.
    const oracle::PlanRegion region = oracle::DescribeRegion(entries);
    EXPECT_EQ(s.fractional.x.ToString(), region.fractionalBest->unitsA.ToString());
    EXPECT_EQ(s.fractional.y.ToString(), region.fractionalBest->unitsB.ToString());
    EXPECT_EQ(s.fractional.value.ToString(), region.fractionalValue->ToString());
    const exact::Region described = exact::DescribeRegion(problem);
    ASSERT_EQ(described.vertices.size(), region.vertices.size());
    for (std::size_t i = 0; i < region.vertices.size(); ++i)
        EXPECT_EQ(Text(described.vertices[i]), Text(region.vertices[i])) << i;
    // The hull: counter-clockwise from (0, 0), strictly convex, allowed
    // corners, and the best plan one of them.
    ASSERT_FALSE(s.hull.empty());
    EXPECT_EQ(s.hull.front(), (WholePlan{0, 0}));
    EXPECT_NE(std::find(s.hull.begin(), s.hull.end(), s.best), s.hull.end());
    const std::size_t n = s.hull.size();
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_TRUE(oracle::Allows(entries, s.hull[i].x, s.hull[i].y));
        EXPECT_TRUE(exact::Allows(problem, s.hull[i]));
        if (n >= 3) {
            EXPECT_GT(Cross(s.hull[i], s.hull[(i + 1) % n], s.hull[(i + 2) % n]), 0);
        }
    }
}

std::int32_t RandomEntry(std::mt19937& rng) {
    switch (rng() % 7) {
        case 0:
            return 0;
        case 1:
            return -static_cast<std::int32_t>(rng() % 120) - 1;
        case 2:
            return static_cast<std::int32_t>(rng());
        case 3:
        case 4:
            return static_cast<std::int32_t>(rng() % 2147483647u) + 1;
        default:
            return static_cast<std::int32_t>(rng() % 150) + 1;
    }
}

TEST(WhatIfAgainstToday, RandomGridsAgree) {
    std::mt19937 rng(424242);
    for (int round = 0; round < 20000; ++round) {
        Entries entries{};
        for (auto& column : entries)
            for (auto& entry : column) entry = RandomEntry(rng);
        ExpectAgreesWithToday(entries);
        if (HasFatalFailure()) return;
    }
}

// Expand skips the solve where more capacity provably changes nothing; on
// 32-bit grids, where the brute force cannot go, the long way is the oracle.
// Starting capacities other than today's and expansions to below them are in
// the mix: the shortcut must not take those.
TEST(WhatIfExpansion, AgreesWithSolvingTheGrownGrid) {
    std::mt19937 rng(515);
    int unchanged = 0;
    int changed = 0;
    for (int round = 0; round < 20000; ++round) {
        Problem problem;
        for (auto& column : problem.entries)
            for (auto& entry : column) entry = RandomEntry(rng);
        if (rng() % 4 == 0)
            for (auto& percent : problem.capacityPercent)
                percent = rng() % 2 == 0 ? 100 : static_cast<std::int32_t>(rng() % 1100) + 1;
        problem.prices = {static_cast<std::int64_t>(rng() % 100'000'000) + 1,
                          static_cast<std::int64_t>(rng() % 100'000'000) + 1};
        const std::int32_t percent =
            rng() % 2 == 0 ? 10 : static_cast<std::int32_t>(rng() % 1000) + 1;
        const Solution today = exact::SolveBest(problem);
        const auto expansion = exact::Expand(problem, percent, today);
        if (today.status != Status::kOptimal) continue;
        for (std::size_t d = 0; d < 4; ++d) {
            if (!expansion[d]) continue;
            SCOPED_TRACE(::testing::PrintToString(problem.entries) + " +" +
                         std::to_string(percent) + " d" + std::to_string(d));
            Problem more = problem;
            more.capacityPercent[d] = 100 + percent;
            const Solution grown = exact::SolveBest(more);
            ASSERT_EQ(expansion[d]->plan, grown.best);
            ASSERT_EQ(expansion[d]->valueCents, grown.valueCents);
            ASSERT_EQ(expansion[d]->gainCents, grown.valueCents - today.valueCents);
            (grown.best == today.best ? unchanged : changed) += 1;
        }
    }
    // Both kinds of department were met.
    EXPECT_GT(unchanged, 1000);
    EXPECT_GT(changed, 1000);
}

TEST(WhatIfAgainstToday, ExtremeGridsAgree) {
    const std::vector<Entries> grids = {
        Grid({kMax, kMax, kMax, kMax}, {kMax, kMax, kMax, kMax}),
        Grid({kMax, 1, kMax, 0}, {1, kMax, 0, kMax}),
        Grid({kMax, kMax - 1, 0, 0}, {kMax - 1, kMax, 0, 0}), Grid({1, 0, 0, 0}, {0, 1, 0, 0}),
        Grid({kMax, 0, 0, 0}, {kMax, 0, 0, 0}), Grid({kMax, 46341, 3, 0}, {2, 46340, 0, kMax}),
        // Nearly proportional stamping and finishing: their corner is far out.
        Grid({2999, 3000, 0, 0}, {2999 * 99999 + 1, 3000 * 99999, 0, 0}),
        Grid({1836311903, 1134903170, 0, 0},
             {1134903170, 701408733, 0, 0}),  // Fibonacci: deep Euclid
    };
    for (const Entries& grid : grids) ExpectAgreesWithToday(grid);
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; ++round) {
        // Nearly proportional pairs of large entries.
        const std::int32_t m = static_cast<std::int32_t>(rng() % 3000) + 1;
        const std::int32_t k = static_cast<std::int32_t>(rng() % 700000) + 2;
        ExpectAgreesWithToday(Grid({m, m + 1, RandomEntry(rng) & kMax, 0},
                                   {m * k + static_cast<std::int32_t>(rng() % 3) - 1, (m + 1) * k,
                                    0, RandomEntry(rng) & kMax}));
    }
}

// ---------------------------------------------------------------------------
// Worked out by hand.

TEST(WhatIfByHand, WorkedExample) {
    Problem problem;
    problem.entries = Grid({61, 85, 32, 0}, {60, 51, 0, 37});
    problem.prices = analysis::kProgramPrices;
    const Solution s = exact::Solve(problem);
    ASSERT_EQ(s.status, Status::kOptimal);
    EXPECT_EQ(s.best, (WholePlan{32, 28}));
    EXPECT_EQ(s.valueCents, 83000);
    EXPECT_EQ(s.rangeA.low, Fraction(25, 2));
    EXPECT_FALSE(s.rangeA.high.has_value());
    EXPECT_EQ(s.rangeB.low, Fraction());
    EXPECT_EQ(s.rangeB.high, Fraction(15, 1));

    const auto more = exact::Expand(problem, 10);
    struct Expected {
        WholePlan plan;
        std::int64_t gain;
    };
    const std::array<Expected, 4> expected = {
        {{{32, 31}, 3750}, {{32, 28}, 0}, {{35, 25}, 750}, {{32, 28}, 0}}};
    for (std::size_t d = 0; d < 4; ++d) {
        ASSERT_TRUE(more[d].has_value());
        EXPECT_EQ(more[d]->gainCents, expected[d].gain) << d;
        if (expected[d].gain != 0) {
            EXPECT_EQ(more[d]->plan, expected[d].plan) << d;
        }
    }
}

TEST(WhatIfByHand, LargestEntriesAndPrices) {
    constexpr std::int64_t n = kMax;
    {
        // A box: (n, n) is best at any prices; both ranges are [0, no limit).
        Problem problem;
        problem.entries = Grid({n, 0, 0, 0}, {0, n, 0, 0});
        problem.prices = {99'999'999, 99'999'999};
        const Solution s = exact::Solve(problem);
        EXPECT_EQ(s.best, (WholePlan{n, n}));
        EXPECT_EQ(s.valueCents, 429'496'725'105'032'706);  // 2 * 99,999,999 * n
        EXPECT_EQ(exact::FormatCents(s.valueCents, "."), "4294967251050327.06");
        EXPECT_EQ(s.rangeA.low, Fraction());
        EXPECT_FALSE(s.rangeA.high.has_value());
        EXPECT_EQ(s.hull, (std::vector<WholePlan>{{0, 0}, {n, 0}, {n, n}, {0, n}}));
    }
    {
        // x + y <= n: A is dearer by a cent, so (n, 0), which stays best
        // while p_A >= p_B and while p_B <= p_A.
        Problem problem;
        problem.entries = Grid({n, 0, 0, 0}, {n, 0, 0, 0});
        problem.prices = {99'999'999, 99'999'998};
        const Solution s = exact::Solve(problem);
        EXPECT_EQ(s.best, (WholePlan{n, 0}));
        EXPECT_EQ(s.rangeA.low, Fraction(49999999, 50));
        EXPECT_FALSE(s.rangeA.high.has_value());
        EXPECT_EQ(s.rangeB.low, Fraction());
        EXPECT_EQ(s.rangeB.high, Fraction(99999999, 100));
        EXPECT_EQ(s.fractional.value.ToString(), "214748362552516353/100");
    }
    {
        // At 1100 % the same department allows x + y <= 11 n: the values
        // reach 2.36e18 cents, near the top of 64 bits.
        Problem problem;
        problem.entries = Grid({n, 0, 0, 0}, {n, 0, 0, 0});
        problem.prices = {99'999'999, 99'999'999};
        problem.capacityPercent = {1100, 100, 100, 100};
        const Solution s = exact::Solve(problem);
        EXPECT_EQ(s.best, (WholePlan{11 * n, 0}));
        EXPECT_EQ(s.valueCents, 99'999'999 * 11 * n);
        EXPECT_EQ(s.rangeA.low, Fraction(99999999, 100));
        EXPECT_EQ(s.rangeB.high, Fraction(99999999, 100));
    }
    {
        // x / 2m + y / 3m <= 1 is 3x + 2y <= 6m: the triangle's corners are
        // whole, and 3m = 2,147,483,646 just fits.
        constexpr std::int32_t m = 715'827'882;
        Problem problem;
        problem.entries = Grid({2 * m, 0, 0, 0}, {3 * m, 0, 0, 0});
        problem.prices = {100'000'000, 1};
        const Solution s = exact::Solve(problem);
        EXPECT_EQ(s.best, (WholePlan{2 * std::int64_t{m}, 0}));
        EXPECT_EQ(s.hull, (std::vector<WholePlan>{
                              {0, 0}, {2 * std::int64_t{m}, 0}, {0, 3 * std::int64_t{m}}}));
        // Best while 2m p_A >= 3m p_B: p_A >= 1.5 cents.
        EXPECT_EQ(s.rangeA.low, Fraction(3, 200));
    }
}

TEST(WhatIf, StatusesComeBeforeAnswers) {
    Problem problem;
    problem.entries = Grid({61, 85, 32, 0}, {60, -1, 0, -5});
    problem.prices = analysis::kProgramPrices;
    Solution s = exact::Solve(problem);
    EXPECT_EQ(s.status, Status::kNotApplicable);
    EXPECT_EQ(s.negativeProduct, exact::Product::kB);
    EXPECT_EQ(s.negativeDepartment, Department::kFinishing);
    for (const auto& e : exact::Expand(problem)) EXPECT_FALSE(e.has_value());
    problem.entries = Grid({0, 0, 0, 0}, {60, 51, 0, 37});
    s = exact::Solve(problem);
    EXPECT_EQ(s.status, Status::kUnbounded);
    EXPECT_TRUE(s.unboundedA);
    EXPECT_FALSE(s.unboundedB);
}

TEST(WhatIf, RefusesOutOfRangeArguments) {
    Problem problem;
    problem.entries = Grid({61, 85, 32, 0}, {60, 51, 0, 37});
    problem.prices = {0, 1250};
    EXPECT_THROW(exact::Solve(problem), std::invalid_argument);
    problem.prices = {exact::kMaxPriceCents + 1, 1250};
    EXPECT_THROW(exact::SolveBest(problem), std::invalid_argument);
    problem.prices = analysis::kProgramPrices;
    EXPECT_THROW(exact::Expand(problem, 0), std::invalid_argument);
    EXPECT_THROW(exact::Expand(problem, 1001), std::invalid_argument);
    EXPECT_NO_THROW(exact::Expand(problem, 1000));
}

// ---------------------------------------------------------------------------
// Texts.

struct PriceCase {
    const char* name;
    const char* text;
    PriceError error;
    std::int64_t cents;
};

class ParsePriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(ParsePriceTest, ReadsOrRefuses) {
    const PriceCase& c = GetParam();
    std::int64_t cents = -7;
    EXPECT_EQ(exact::ParsePrice(c.text, &cents), c.error);
    EXPECT_EQ(cents, c.error == PriceError::kNone ? c.cents : -7);  // untouched on refusal
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParsePriceTest,
    ::testing::Values(
        PriceCase{"whole", "20", PriceError::kNone, 2000},
        PriceCase{"one_decimal", "10.5", PriceError::kNone, 1050},
        PriceCase{"comma_two_decimals", "10,50", PriceError::kNone, 1050},
        PriceCase{"one_cent", "0.01", PriceError::kNone, 1},
        PriceCase{"no_whole_part", ".5", PriceError::kNone, 50},
        PriceCase{"no_decimals_after_point", "7.", PriceError::kNone, 700},
        PriceCase{"leading_zeros", "007.25", PriceError::kNone, 725},
        PriceCase{"largest", "1000000", PriceError::kNone, 100'000'000},
        PriceCase{"largest_with_decimals", "1000000.00", PriceError::kNone, 100'000'000},
        PriceCase{"just_below_largest", "999999.99", PriceError::kNone, 99'999'999},
        PriceCase{"empty", "", PriceError::kEmpty, 0},
        PriceCase{"point_alone", ".", PriceError::kNotANumber, 0},
        PriceCase{"two_separators", "1.2,3", PriceError::kNotANumber, 0},
        PriceCase{"letters", "12a", PriceError::kNotANumber, 0},
        PriceCase{"plus_sign", "+5", PriceError::kNotANumber, 0},
        PriceCase{"space", " 5", PriceError::kNotANumber, 0},
        PriceCase{"exponent", "1e3", PriceError::kNotANumber, 0},
        PriceCase{"three_decimals", "1.005", PriceError::kTooManyDecimals, 0},
        PriceCase{"trailing_zero_third_decimal", "1.500", PriceError::kTooManyDecimals, 0},
        PriceCase{"zero", "0", PriceError::kNotPositive, 0},
        PriceCase{"zero_cents", "0.00", PriceError::kNotPositive, 0},
        PriceCase{"negative", "-5", PriceError::kNotPositive, 0},
        PriceCase{"one_cent_too_much", "1000000.01", PriceError::kTooLarge, 0},
        PriceCase{"huge_does_not_wrap", "99999999999999999999999", PriceError::kTooLarge, 0}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

TEST(FormatCents, DropsTrailingZerosAndUsesTheSeparator) {
    EXPECT_EQ(exact::FormatCents(83000, ","), "830");
    EXPECT_EQ(exact::FormatCents(53750, ","), "537,5");
    EXPECT_EQ(exact::FormatCents(1005, "."), "10.05");
    EXPECT_EQ(exact::FormatCents(7, "."), "0.07");
    EXPECT_EQ(exact::FormatCents(0, "."), "0");
    EXPECT_EQ(exact::FormatCents(-1250, "."), "-12.5");
    // The extremes of 64 bits, and a separator of more than one byte.
    EXPECT_EQ(exact::FormatCents(INT64_MIN, "."), "-92233720368547758.08");
    EXPECT_EQ(exact::FormatCents(INT64_MAX, "\u066B"), "92233720368547758\u066B07");
}

// Plans the engine did not bound: the program's answer, a corner's whole
// plan. Their value is given where it fits 64 bits, even when a product
// alone would not.
TEST(ValueCentsIfFits, GivesTheValueExactlyWhereItFits) {
    const exact::Prices most{exact::kMaxPriceCents, exact::kMaxPriceCents};
    constexpr std::int64_t n = kMax;
    EXPECT_EQ(exact::ValueCentsIfFits(most, {11 * n, n}), 12 * n * exact::kMaxPriceCents);
    EXPECT_EQ(exact::ValueCentsIfFits(analysis::kProgramPrices, {INT64_MAX / 1500, 0}),
              INT64_MAX / 1500 * 1500);
    EXPECT_EQ(exact::ValueCentsIfFits(analysis::kProgramPrices, {INT64_MAX / 1500 + 1, 0}),
              std::nullopt);
    EXPECT_EQ(exact::ValueCentsIfFits(most, {INT64_MAX, -INT64_MAX}), 0);
    EXPECT_EQ(exact::ValueCentsIfFits(most, {INT64_MIN, INT64_MIN}), std::nullopt);
}

TEST(RationalText, LowestTermsAndRounding) {
    EXPECT_EQ(Fraction(10, -4).ToString(), "-5/2");
    EXPECT_EQ(Fraction(6, 3).ToString(), "2");
    EXPECT_EQ(Fraction(0, 7).ToString(), "0");
    EXPECT_THROW(Fraction(1, 0), std::domain_error);
    EXPECT_THROW(Integer::Parse("1x"), std::invalid_argument);
    // Halves away from zero, trailing zeros dropped.
    EXPECT_EQ(Fraction(25, 2).ToDecimal(2, ","), "12,5");
    EXPECT_EQ(Fraction(1, 3).ToDecimal(3, ","), "0,333");
    EXPECT_EQ(Fraction(2, 3).ToDecimal(3, "."), "0.667");
    EXPECT_EQ(Fraction(5, 2).ToDecimal(0, "."), "3");
    EXPECT_EQ(Fraction(-5, 2).ToDecimal(0, "."), "-3");
    EXPECT_EQ(Fraction(-1, 1000).ToDecimal(2, "."), "0");
    EXPECT_EQ(Fraction(1, 8).ToDecimal(2, "."), "0.13");
    EXPECT_EQ(Fraction(7, 1).ToDecimal(3, "."), "7");
    EXPECT_EQ(Fraction(199, 200).ToDecimal(2, "."), "1");
    // Beyond every machine integer.
    const Fraction huge(Integer::Parse("123456789012345678901234567890123456789"), 10);
    EXPECT_EQ(huge.ToDecimal(0, "."), "12345678901234567890123456789012345679");
    EXPECT_DOUBLE_EQ(huge.ToDouble(), 1.2345678901234567890e37);
    EXPECT_EQ(Fraction(1, 3).ToDouble(), 1.0 / 3);
    EXPECT_EQ(Fraction(-25, 2).ToDouble(), -12.5);
    EXPECT_EQ(Fraction().ToDouble(), 0.0);
}

}  // namespace
