// The exact best whole plan and the region of allowed plans. Expected answers
// come from worked examples done by hand and from enumerating every whole
// plan of small grids, never from the code under test.

#include "analysis/best_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace analysis {

// Readable failure messages for the exact types.
void PrintTo(const Rational& value, std::ostream* out) {
    *out << value.ToString();
}
void PrintTo(const RationalPoint& point, std::ostream* out) {
    *out << "(" << point.unitsA.ToString() << ", " << point.unitsB.ToString() << ")";
}

}  // namespace analysis

namespace {

using analysis::Capacities;
using analysis::Int128;
using analysis::PlanStatus;
using analysis::Rational;
using analysis::RationalPoint;

constexpr std::int32_t kMax = 2147483647;

// Column A for departments 1..4, then column B, as the grid is read.
Capacities Grid(std::array<std::int32_t, 4> a, std::array<std::int32_t, 4> b) {
    return {a, b};
}

// Whether department d allows (x, y), straight from x/nA + y/nB <= 1 with
// the terms of zero entries dropped, cleared of fractions.
bool DepartmentAllows(Int128 nA, Int128 nB, Int128 x, Int128 y) {
    if (nA > 0 && nB > 0) return x * nB + y * nA <= nA * nB;
    if (nA > 0) return x <= nA;
    if (nB > 0) return y <= nB;
    return true;
}

bool Allows(const Capacities& grid, Int128 x, Int128 y) {
    if (x < 0 || y < 0) return false;
    for (std::size_t d = 0; d < 4; ++d)
        if (!DepartmentAllows(grid[0][d], grid[1][d], x, y)) return false;
    return true;
}

// The same for a point with rational coordinates p/q, r/s.
bool AllowsPoint(const Capacities& grid, const RationalPoint& point) {
    const Int128 p = point.unitsA.Numerator(), q = point.unitsA.Denominator();
    const Int128 r = point.unitsB.Numerator(), s = point.unitsB.Denominator();
    if (p < 0 || r < 0) return false;
    for (std::size_t d = 0; d < 4; ++d) {
        const Int128 nA = grid[0][d], nB = grid[1][d];
        if (nA > 0 && nB > 0 && p * s * nB + r * q * nA > nA * nB * q * s) return false;
        if (nA > 0 && nB == 0 && p > nA * q) return false;
        if (nA == 0 && nB > 0 && r > nB * s) return false;
    }
    return true;
}

// Entries 1 to 40, a third of them 0: small enough to enumerate every whole
// plan.
Capacities RandomSmallGrid(std::mt19937& random) {
    Capacities grid;
    for (auto& column : grid)
        for (auto& entry : column)
            entry = random() % 3 == 0 ? 0 : static_cast<std::int32_t>(1 + random() % 40);
    return grid;
}

// Entries anywhere below 2^31, a quarter of them 0.
Capacities RandomLargeGrid(std::mt19937& random) {
    Capacities grid;
    for (auto& column : grid)
        for (auto& entry : column)
            entry = random() % 4 == 0 ? 0 : static_cast<std::int32_t>(random() >> 1);
    return grid;
}

struct Plan {
    std::int64_t a;
    std::int64_t b;
    std::int64_t twiceValue;  // 30a + 25b
};

// Every whole plan of a bounded grid with small entries, the best kept: most
// value, then most A.
Plan BruteForceBest(const Capacities& grid) {
    std::int64_t maxA = INT64_MAX, maxB = INT64_MAX;
    for (std::size_t d = 0; d < 4; ++d) {
        if (grid[0][d] > 0) maxA = std::min<std::int64_t>(maxA, grid[0][d]);
        if (grid[1][d] > 0) maxB = std::min<std::int64_t>(maxB, grid[1][d]);
    }
    Plan best{-1, -1, -1};
    for (std::int64_t a = 0; a <= maxA; ++a)
        for (std::int64_t b = 0; b <= maxB; ++b) {
            const std::int64_t twice = 30 * a + 25 * b;
            if (Allows(grid, a, b) &&
                (twice > best.twiceValue || (twice == best.twiceValue && a > best.a)))
                best = {a, b, twice};
        }
    return best;
}

void ExpectPlan(const analysis::BestPlan& found, const Plan& expected) {
    ASSERT_EQ(found.status, PlanStatus::kOptimal);
    EXPECT_EQ(found.unitsA, expected.a);
    EXPECT_EQ(found.unitsB, expected.b);
    EXPECT_EQ(found.twiceValue, expected.twiceValue);
}

// Grids whose best plan is known, checked against the enumeration too.
struct KnownGrid {
    const char* name;  // the fault the row guards against
    Capacities grid;
    Plan best;
};

// The row's name, instead of its bytes, when a row fails.
void PrintTo(const KnownGrid& row, std::ostream* out) {
    *out << row.name;
}

class KnownBestPlan : public testing::TestWithParam<KnownGrid> {};

TEST_P(KnownBestPlan, MatchesHandWorkAndEnumeration) {
    const KnownGrid& row = GetParam();
    const Plan enumerated = BruteForceBest(row.grid);
    EXPECT_EQ(enumerated.a, row.best.a);
    EXPECT_EQ(enumerated.b, row.best.b);
    EXPECT_EQ(enumerated.twiceValue, row.best.twiceValue);
    ExpectPlan(analysis::FindBestPlan(row.grid), row.best);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, KnownBestPlan,
    testing::Values(
        // 6a + 5b = 230 at (0, 46) beats every plan with A in it.
        KnownGrid{"OnlyBPaysBest", Grid({59, 107, 85, 14}, {101, 115, 51, 46}), {0, 46, 1150}},
        // Value 537.5: an odd twice-value, the half must survive.
        KnownGrid{"HalfUnitValue", Grid({76, 25, 93, 86}, {0, 95, 25, 88}), {20, 19, 1075}},
        // The one-product departments bind, the others have room to spare.
        KnownGrid{"OneProductDepartmentsWithPairs",
                  Grid({22, 0, 50, 60}, {0, 10, 70, 80}),
                  {22, 10, 910}},
        KnownGrid{"OnlyOneProductDepartments", Grid({22, 0, 0, 0}, {0, 10, 0, 0}), {22, 10, 910}},
        // Fractional best (32, 1740/61) worth 6a+5b = 334.6; lines 334 and
        // 333 hold no allowed plan, 332 holds (32, 28).
        KnownGrid{
            "WorkedExampleBelowTheBound", Grid({61, 85, 32, 0}, {60, 51, 0, 37}), {32, 28, 1660}},
        // Fractional best (4.909, 11.912), 6a+5b = 89.01; the best whole plan
        // is its rounding down, (4, 11) worth 79: ten lines below, the
        // deepest any grid can need.
        KnownGrid{"EleventhLineDown", Grid({5, 721, 0, 667}, {653, 362, 0, 12}), {4, 11, 395}},
        // a/5 + b/6 <= 1 is the line 6a + 5b = 30 itself: (5, 0) and (0, 6)
        // are worth the same, and the one with more A wins.
        KnownGrid{"TieGoesToMoreA", Grid({5, 0, 0, 0}, {6, 0, 0, 0}), {5, 0, 150}},
        // Departments with both entries 0 limit nothing; a/3 + b/4 <= 1 alone
        // is best at its B end, 5 * 4 > 6 * 3.
        KnownGrid{"IdleDepartmentsIgnored", Grid({0, 3, 0, 0}, {0, 4, 0, 0}), {0, 4, 100}},
        // Three limits through (2, 2).
        KnownGrid{"ThreeLimitsMeet", Grid({4, 2, 0, 0}, {4, 0, 2, 0}), {2, 2, 110}}),
    [](const testing::TestParamInfo<KnownGrid>& info) { return std::string(info.param.name); });

TEST(BestPlanTest, RandomSmallGridsMatchEnumeration) {
    std::mt19937 random(20240611);
    int checked = 0;
    while (checked < 400) {
        const Capacities grid = RandomSmallGrid(random);
        const analysis::BestPlan found = analysis::FindBestPlan(grid);
        if (found.status != PlanStatus::kOptimal) continue;
        ++checked;
        SCOPED_TRACE(testing::PrintToString(grid));
        ExpectPlan(found, BruteForceBest(grid));
    }
}

// Entries at the top of the 32-bit range, where products of two entries pass
// 2^62 and the fractional bound's numerators pass 2^64.
TEST(BestPlanTest, ExtremeEntriesWorkedByHand) {
    constexpr std::int64_t M = kMax;
    constexpr std::int32_t Q = 1073741823;  // 3 * 357913941
    constexpr std::int64_t m = 715827882;   // 2Q / 3
    const struct {
        const char* name;
        Capacities grid;
        Plan best;
    } rows[] = {
        // Every department: a + b <= M. All A is worth most.
        {"AllEntriesMax", Grid({kMax, kMax, kMax, kMax}, {kMax, kMax, kMax, kMax}), {M, 0, 30 * M}},
        // a/M + b <= 1: either b = 0 or a = 0.
        {"MaxAgainstOne", Grid({kMax, 0, 0, 0}, {1, 0, 0, 0}), {M, 0, 30 * M}},
        {"SeparateMaxLimits", Grid({kMax, 0, 0, 0}, {0, kMax, 0, 0}), {M, M, 55 * M}},
        // a/2Q + b/Q <= 1 and a/Q + b/2Q <= 1 meet at the whole point (m, m);
        // moving along 6a + 5b by (+5, -6) or (-5, +6) breaks one of them.
        {"CrossingAtWholePoint", Grid({2 * Q, Q, 0, 0}, {Q, 2 * Q, 0, 0}), {m, m, 55 * m}},
        // With M = 2Q + 1 the crossing moves to m + 0.111 each way, 6a + 5b =
        // 11m + 1.22. The line 11m + 1 has (m+1, m-1) and its neighbours, all
        // outside; the line 11m has (m, m) and nothing else allowed.
        {"CrossingJustPastWholePoint", Grid({kMax, Q, 0, 0}, {Q, kMax, 0, 0}), {m, m, 55 * m}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectPlan(analysis::FindBestPlan(row.grid), row.best);
    }
}

// Large random grids have no enumeration; what must still hold is that the
// plan is allowed, that no whole plan beats the fractional best, and that the
// rounded-down fractional best is never more than ten lines below.
TEST(BestPlanTest, LargeRandomGridsAgreeWithFractionalBest) {
    std::mt19937 random(7);
    int checked = 0;
    while (checked < 300) {
        const Capacities grid = RandomLargeGrid(random);
        const analysis::BestPlan found = analysis::FindBestPlan(grid);
        if (found.status != PlanStatus::kOptimal) continue;
        ++checked;
        SCOPED_TRACE(testing::PrintToString(grid));
        EXPECT_TRUE(Allows(grid, found.unitsA, found.unitsB));
        EXPECT_EQ(found.twiceValue, 30 * found.unitsA + 25 * found.unitsB);
        const analysis::PlanRegion region = analysis::DescribeRegion(grid);
        ASSERT_TRUE(region.fractionalValue.has_value());
        const Rational fractional = *region.fractionalValue;
        EXPECT_LE(Rational(found.twiceValue, 2), fractional);
        // 15a + 12.5b is 2.5 per line of 6a + 5b: eleven lines are 27.5.
        EXPECT_LT(fractional, Rational(found.twiceValue + 55, 2));
    }
}

TEST(BestPlanTest, StatusPrecedenceAndReasons) {
    const struct {
        const char* name;
        Capacities grid;
        PlanStatus status;
        bool unboundedA;
        bool unboundedB;
        int negativeProduct;
        int negativeDepartment;
        const char* reason;
    } rows[] = {
        {"NegativeA", Grid({61, 85, -32, 0}, {60, 51, 0, 37}), PlanStatus::kNotApplicable, false,
         false, 0, 2, "отрицательная мощность: «Сборка \u0410», Кухни \u0410"},
        {"NegativeBLastDepartmentLatinB", Grid({1, 1, 1, 1}, {1, 1, 1, -1}),
         PlanStatus::kNotApplicable, false, false, 1, 3,
         "отрицательная мощность: «Сборка B», Кухни \u0412"},
        // The first negative in reading order: column A before column B.
        {"FirstNegativeInReadingOrder", Grid({5, 5, 5, -1}, {-1, 5, 5, 5}),
         PlanStatus::kNotApplicable, false, false, 0, 3,
         "отрицательная мощность: «Сборка B», Кухни \u0410"},
        {"MostNegativeEntry", Grid({1, 1, 1, 1}, {1, -2147483647 - 1, 1, 1}),
         PlanStatus::kNotApplicable, false, false, 1, 1,
         "отрицательная мощность: «Отделка», Кухни \u0412"},
        // With nothing limiting B the question is meaningless anyway, but a
        // negative entry is reported first.
        {"NegativeBeatsUnbounded", Grid({0, 0, -1, 0}, {0, 0, 0, 0}), PlanStatus::kNotApplicable,
         false, false, 0, 2, "отрицательная мощность: «Сборка \u0410», Кухни \u0410"},
        {"NothingLimitsA", Grid({0, 0, 0, 0}, {7, 3, 0, 0}), PlanStatus::kUnbounded, true, false,
         -1, -1, ""},
        {"NothingLimitsB", Grid({0, 4, 0, 9}, {0, 0, 0, 0}), PlanStatus::kUnbounded, false, true,
         -1, -1, ""},
        {"AllZero", Grid({0, 0, 0, 0}, {0, 0, 0, 0}), PlanStatus::kUnbounded, true, true, -1, -1,
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const analysis::BestPlan found = analysis::FindBestPlan(row.grid);
        EXPECT_EQ(found.status, row.status);
        EXPECT_EQ(found.unboundedA, row.unboundedA);
        EXPECT_EQ(found.unboundedB, row.unboundedB);
        EXPECT_EQ(found.negativeProduct, row.negativeProduct);
        EXPECT_EQ(found.negativeDepartment, row.negativeDepartment);
        EXPECT_EQ(found.reason, row.reason);
    }
}

TEST(BestPlanTest, NamesEndInTheLettersTheGridShows) {
    // Cyrillic А (D0 90) and В (D0 92) for the products and assembly A, a
    // Latin B for assembly B: they look alike and must not be swapped.
    EXPECT_EQ(analysis::ProductName(0), "Кухни \xD0\x90");
    EXPECT_EQ(analysis::ProductName(1), "Кухни \xD0\x92");
    EXPECT_EQ(analysis::DepartmentName(0), "Штамповка");
    EXPECT_EQ(analysis::DepartmentName(1), "Отделка");
    EXPECT_EQ(analysis::DepartmentName(2), "Сборка \xD0\x90");
    EXPECT_EQ(analysis::DepartmentName(3), "Сборка B");
}

TEST(FormatPlanValueTest, AtMostOneDecimalWithTheGivenSeparator) {
    const struct {
        std::int64_t twice;
        const char* separator;
        const char* text;
    } rows[] = {
        {0, ".", "0"},
        {1, ".", "0.5"},
        {1150, ".", "575"},  // no ".0" on whole values
        {1075, ".", "537.5"},
        {1075, ",", "537,5"},
        {1075, "\xC2\xA0",
         "537\xC2\xA0"
         "5"},  // a separator longer than one byte
        {30 * std::int64_t{kMax} + 25 * std::int64_t{kMax}, ".", "59055800292.5"},
        {-3, ".", "-1.5"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(analysis::FormatPlanValue(row.twice, row.separator), row.text) << row.twice;
}

TEST(RationalTest, NormalisedSoEqualNumbersAreEqual) {
    EXPECT_EQ(Rational(6, -4), Rational(-3, 2));
    EXPECT_EQ(Rational(6, -4).Denominator(), 2);
    EXPECT_EQ(Rational(0, -5), Rational(0));
    EXPECT_EQ(Rational(0, -5).Denominator(), 1);
    EXPECT_EQ(Rational(-7, 2).Floor(), -4);
    EXPECT_EQ(Rational(7, 2).Floor(), 3);
    EXPECT_EQ(Rational(-6, 3).Floor(), -2);
    EXPECT_EQ(Rational(-6, 4).ToString(), "-3/2");
    EXPECT_EQ(Rational(Int128{1} << 100).ToString(), "1267650600228229401496703205376");
    EXPECT_DOUBLE_EQ(Rational(1, 3).ToDouble(), 1.0 / 3.0);
}

TEST(RationalTest, OrdersExactlyWhereCrossProductsOverflow) {
    // n/d against (n+1)/(d+1) with n ~ 2^100 and d ~ 2^62: the cross products
    // are near 2^162, and the two differ by less than 2^-60.
    const Int128 n = (Int128{1} << 100) + 12345;
    const Int128 d = (Int128{1} << 62) + 1;
    const Rational left(n, d), right(n + 1, d + 1);
    // n/d > (n+1)/(d+1) exactly when n > d.
    EXPECT_GT(left, right);
    EXPECT_LT(right, left);
    EXPECT_EQ(left <=> left, std::strong_ordering::equal);
    const struct {
        Rational smaller;
        Rational larger;
    } rows[] = {
        {Rational(-1, 2), Rational(1, 3)},
        {Rational(-2, 3), Rational(-1, 2)},  // both negative: floors -1 equal
        {Rational(1, 3), Rational(1, 2)},
        {Rational(2), Rational(7, 3)},  // equal whole parts, one fraction zero
        // Ratios of Fibonacci numbers: the same continued-fraction terms for
        // several steps, so the comparison has to go deep.
        {Rational(21, 13), Rational(13, 8)},
        {Rational(21, 13), Rational(34, 21)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.smaller.ToString() + " < " + row.larger.ToString());
        EXPECT_LT(row.smaller, row.larger);
        EXPECT_GT(row.larger, row.smaller);
        EXPECT_NE(row.smaller, row.larger);
    }
}

RationalPoint Point(Rational a, Rational b) {
    return {a, b};
}

TEST(RegionTest, WorkedExampleCorners) {
    // 60a + 61b <= 3660, 3a + 5b <= 255 (51a + 85b <= 4335), a <= 32, b <= 37.
    const analysis::PlanRegion region =
        analysis::DescribeRegion(Grid({61, 85, 32, 0}, {60, 51, 0, 37}));
    EXPECT_EQ(region.status, PlanStatus::kOptimal);
    EXPECT_FALSE(region.extendsAlongA);
    EXPECT_FALSE(region.extendsAlongB);
    const std::vector<RationalPoint> expected = {
        Point(0, 0),
        Point(32, 0),
        Point(32, Rational(1740, 61)),                // a <= 32 meets department 1
        Point(Rational(305, 13), Rational(480, 13)),  // departments 1 and 2
        Point(Rational(70, 3), 37),                   // department 2 meets b <= 37
        Point(0, 37),
    };
    EXPECT_EQ(region.vertices, expected);
    ASSERT_TRUE(region.fractionalBest.has_value());
    EXPECT_EQ(*region.fractionalBest, Point(32, Rational(1740, 61)));
    EXPECT_EQ(*region.fractionalValue, Rational(51030, 61));  // 480 + 12.5 * 1740/61
}

TEST(RegionTest, ExtremeCrossingAndTies) {
    constexpr std::int32_t Q = 1073741823;
    const analysis::PlanRegion crossing =
        analysis::DescribeRegion(Grid({2 * Q, Q, 0, 0}, {Q, 2 * Q, 0, 0}));
    const std::vector<RationalPoint> crossingCorners = {Point(0, 0), Point(Q, 0),
                                                        Point(715827882, 715827882), Point(0, Q)};
    EXPECT_EQ(crossing.vertices, crossingCorners);
    EXPECT_EQ(*crossing.fractionalBest, Point(715827882, 715827882));
    EXPECT_EQ(*crossing.fractionalValue, Rational(Int128{55} * 715827882, 2));

    // The edge from (5, 0) to (0, 6) lies on 6a + 5b = 30: the end with
    // more A is the best point.
    const analysis::PlanRegion tie = analysis::DescribeRegion(Grid({5, 0, 0, 0}, {6, 0, 0, 0}));
    const std::vector<RationalPoint> tieCorners = {Point(0, 0), Point(5, 0), Point(0, 6)};
    EXPECT_EQ(tie.vertices, tieCorners);
    EXPECT_EQ(*tie.fractionalBest, Point(5, 0));
    EXPECT_EQ(*tie.fractionalValue, Rational(75));

    // Three limits through (2, 2): one corner, listed once.
    const analysis::PlanRegion meet = analysis::DescribeRegion(Grid({4, 2, 0, 0}, {4, 0, 2, 0}));
    const std::vector<RationalPoint> meetCorners = {Point(0, 0), Point(2, 0), Point(2, 2),
                                                    Point(0, 2)};
    EXPECT_EQ(meet.vertices, meetCorners);
}

TEST(RegionTest, UnboundedAndNotApplicable) {
    const analysis::PlanRegion strip = analysis::DescribeRegion(Grid({0, 0, 0, 0}, {7, 3, 0, 0}));
    EXPECT_EQ(strip.status, PlanStatus::kUnbounded);
    EXPECT_TRUE(strip.extendsAlongA);
    EXPECT_FALSE(strip.extendsAlongB);
    EXPECT_EQ(strip.vertices, (std::vector<RationalPoint>{Point(0, 0), Point(0, 3)}));
    EXPECT_FALSE(strip.fractionalBest.has_value());
    EXPECT_FALSE(strip.fractionalValue.has_value());

    const analysis::PlanRegion column = analysis::DescribeRegion(Grid({0, 4, 0, 9}, {0, 0, 0, 0}));
    EXPECT_FALSE(column.extendsAlongA);
    EXPECT_TRUE(column.extendsAlongB);
    EXPECT_EQ(column.vertices, (std::vector<RationalPoint>{Point(0, 0), Point(4, 0)}));

    const analysis::PlanRegion quadrant =
        analysis::DescribeRegion(Grid({0, 0, 0, 0}, {0, 0, 0, 0}));
    EXPECT_TRUE(quadrant.extendsAlongA);
    EXPECT_TRUE(quadrant.extendsAlongB);
    EXPECT_EQ(quadrant.vertices, (std::vector<RationalPoint>{Point(0, 0)}));

    const analysis::PlanRegion negative =
        analysis::DescribeRegion(Grid({0, 0, -1, 0}, {0, 0, 0, 0}));
    EXPECT_EQ(negative.status, PlanStatus::kNotApplicable);
    EXPECT_TRUE(negative.vertices.empty());
    EXPECT_FALSE(negative.extendsAlongA);
    EXPECT_FALSE(negative.extendsAlongB);
    EXPECT_FALSE(negative.fractionalBest.has_value());
}

// Twice the signed area of (o, p, q): positive for a left turn. Small grids
// only, where the products stay inside 128 bits.
Rational Cross(const RationalPoint& o, const RationalPoint& p, const RationalPoint& q) {
    auto sub = [](const Rational& x, const Rational& y) {
        return Rational(x.Numerator() * y.Denominator() - y.Numerator() * x.Denominator(),
                        x.Denominator() * y.Denominator());
    };
    auto mul = [](const Rational& x, const Rational& y) {
        return Rational(x.Numerator() * y.Numerator(), x.Denominator() * y.Denominator());
    };
    return sub(mul(sub(p.unitsA, o.unitsA), sub(q.unitsB, o.unitsB)),
               mul(sub(p.unitsB, o.unitsB), sub(q.unitsA, o.unitsA)));
}

// Whether some limit of the grid (an axis or a department) holds with
// equality at both points, so that the edge between them lies on it.
bool OnOneLimit(const Capacities& grid, const RationalPoint& p, const RationalPoint& q) {
    const Rational zero;
    if (p.unitsA == zero && q.unitsA == zero) return true;
    if (p.unitsB == zero && q.unitsB == zero) return true;
    for (std::size_t d = 0; d < 4; ++d) {
        const Int128 nA = grid[0][d], nB = grid[1][d];
        auto tight = [&](const RationalPoint& x) {
            const Int128 pa = x.unitsA.Numerator(), qa = x.unitsA.Denominator();
            const Int128 pb = x.unitsB.Numerator(), qb = x.unitsB.Denominator();
            if (nA > 0 && nB > 0) return pa * qb * nB + pb * qa * nA == nA * nB * qa * qb;
            if (nA > 0) return pa == nA * qa;
            if (nB > 0) return pb == nB * qb;
            return false;
        };
        if (tight(p) && tight(q)) return true;
    }
    return false;
}

// The polygon is the region exactly: its corners are allowed and turn left at
// every corner (so it lies inside the region, convex, counter-clockwise, no
// corner twice or in the middle of an edge), and every edge lies on a limit
// (so the region lies inside it). The fractional best is the corner of most
// value and, of equals, most A, and the best whole plan is worth no more.
TEST(RegionTest, RandomSmallGridsPolygonIsTheRegion) {
    std::mt19937 random(99);
    int checked = 0;
    while (checked < 300) {
        const Capacities grid = RandomSmallGrid(random);
        const analysis::PlanRegion region = analysis::DescribeRegion(grid);
        if (region.status != PlanStatus::kOptimal) continue;
        ++checked;
        SCOPED_TRACE(testing::PrintToString(grid));
        const std::vector<RationalPoint>& v = region.vertices;
        ASSERT_GE(v.size(), 3u);
        EXPECT_EQ(v.front(), Point(0, 0));
        const std::size_t n = v.size();
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_TRUE(AllowsPoint(grid, v[i])) << i;
            EXPECT_GT(Cross(v[i], v[(i + 1) % n], v[(i + 2) % n]), Rational(0)) << i;
            EXPECT_TRUE(OnOneLimit(grid, v[i], v[(i + 1) % n])) << i;
        }
        auto value = [](const RationalPoint& p) {
            return Rational(15 * 2 * p.unitsA.Numerator() * p.unitsB.Denominator() +
                                25 * p.unitsB.Numerator() * p.unitsA.Denominator(),
                            2 * p.unitsA.Denominator() * p.unitsB.Denominator());
        };
        const RationalPoint best = *std::max_element(
            v.begin(), v.end(), [&](const RationalPoint& x, const RationalPoint& y) {
                return value(x) < value(y) || (value(x) == value(y) && x.unitsA < y.unitsA);
            });
        EXPECT_EQ(*region.fractionalBest, best);
        EXPECT_EQ(*region.fractionalValue, value(best));
        EXPECT_LE(Rational(BruteForceBest(grid).twiceValue, 2), *region.fractionalValue);
    }
}

}  // namespace
