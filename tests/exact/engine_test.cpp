// The engine at the program's prices on grids worked out by hand, and the
// region of allowed plans. Expected answers come from hand work and from
// enumerating every whole plan of small grids, never from the code under
// test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "analysis/program_prices.h"
#include "analysis/wording.h"
#include "exact/whatif.h"
#include "tests/exact/printers.h"

namespace {

using exact::Department;
using exact::Entries;
using exact::Int128;
using exact::Integer;
using exact::Problem;
using exact::Product;
using exact::Rational;
using exact::RationalPoint;
using exact::Status;
using exact::WholePlan;

constexpr std::int32_t kMax = 2147483647;

// Column A for departments 1..4, then column B, as the grid is read.
Problem Grid(std::array<std::int32_t, 4> a, std::array<std::int32_t, 4> b) {
    Problem problem;
    problem.entries = {a, b};
    problem.prices = analysis::kProgramPrices;
    return problem;
}

// Whether department d allows (x, y), straight from x/nA + y/nB <= 1 with
// the terms of zero entries dropped, cleared of fractions.
bool DepartmentAllows(Int128 nA, Int128 nB, Int128 x, Int128 y) {
    if (nA > 0 && nB > 0) return x * nB + y * nA <= nA * nB;
    if (nA > 0) return x <= nA;
    if (nB > 0) return y <= nB;
    return true;
}

bool Allows(const Entries& grid, Int128 x, Int128 y) {
    if (x < 0 || y < 0) return false;
    for (std::size_t d = 0; d < 4; ++d)
        if (!DepartmentAllows(grid[0][d], grid[1][d], x, y)) return false;
    return true;
}

// The same for a point with rational coordinates p/q, r/s; small grids only.
bool AllowsPoint(const Entries& grid, const RationalPoint& point) {
    const Int128 p = point.x.Numerator().ToInt128(), q = point.x.Denominator().ToInt128();
    const Int128 r = point.y.Numerator().ToInt128(), s = point.y.Denominator().ToInt128();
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
Problem RandomSmallGrid(std::mt19937& random) {
    Problem problem;
    problem.prices = analysis::kProgramPrices;
    for (auto& column : problem.entries)
        for (auto& entry : column)
            entry = random() % 3 == 0 ? 0 : static_cast<std::int32_t>(1 + random() % 40);
    return problem;
}

struct Plan {
    std::int64_t a;
    std::int64_t b;
    std::int64_t valueCents;  // 1500 a + 1250 b
};

// Every whole plan of a bounded grid with small entries, the best kept: most
// value, then most A.
Plan BruteForceBest(const Entries& grid) {
    std::int64_t maxA = INT64_MAX, maxB = INT64_MAX;
    for (std::size_t d = 0; d < 4; ++d) {
        if (grid[0][d] > 0) maxA = std::min<std::int64_t>(maxA, grid[0][d]);
        if (grid[1][d] > 0) maxB = std::min<std::int64_t>(maxB, grid[1][d]);
    }
    Plan best{-1, -1, -1};
    for (std::int64_t a = 0; a <= maxA; ++a)
        for (std::int64_t b = 0; b <= maxB; ++b) {
            const std::int64_t value = 1500 * a + 1250 * b;
            if (Allows(grid, a, b) &&
                (value > best.valueCents || (value == best.valueCents && a > best.a)))
                best = {a, b, value};
        }
    return best;
}

void ExpectPlan(const exact::Solution& found, const Plan& expected) {
    ASSERT_EQ(found.status, Status::kOptimal);
    EXPECT_EQ(found.best, (WholePlan{expected.a, expected.b}));
    EXPECT_EQ(found.valueCents, expected.valueCents);
}

// Grids whose best plan is known, checked against the enumeration too.
struct KnownGrid {
    const char* name;  // the fault the row guards against
    Problem grid;
    Plan best;
};

// The row's name, instead of its bytes, when a row fails.
void PrintTo(const KnownGrid& row, std::ostream* out) {
    *out << row.name;
}

class KnownBestPlan : public testing::TestWithParam<KnownGrid> {};

TEST_P(KnownBestPlan, MatchesHandWorkAndEnumeration) {
    const KnownGrid& row = GetParam();
    const Plan enumerated = BruteForceBest(row.grid.entries);
    EXPECT_EQ(enumerated.a, row.best.a);
    EXPECT_EQ(enumerated.b, row.best.b);
    EXPECT_EQ(enumerated.valueCents, row.best.valueCents);
    ExpectPlan(exact::Solve(row.grid), row.best);
    ExpectPlan(exact::SolveBest(row.grid), row.best);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, KnownBestPlan,
    testing::Values(
        // 6a + 5b = 230 at (0, 46) beats every plan with A in it.
        KnownGrid{"OnlyBPaysBest", Grid({59, 107, 85, 14}, {101, 115, 51, 46}), {0, 46, 57500}},
        // Value 537.5: the half must survive.
        KnownGrid{"HalfUnitValue", Grid({76, 25, 93, 86}, {0, 95, 25, 88}), {20, 19, 53750}},
        // The one-product departments bind, the others have room to spare.
        KnownGrid{"OneProductDepartmentsWithPairs",
                  Grid({22, 0, 50, 60}, {0, 10, 70, 80}),
                  {22, 10, 45500}},
        KnownGrid{"OnlyOneProductDepartments", Grid({22, 0, 0, 0}, {0, 10, 0, 0}), {22, 10, 45500}},
        // Fractional best (32, 1740/61) worth 6a+5b = 334.6; lines 334 and
        // 333 hold no allowed plan, 332 holds (32, 28).
        KnownGrid{
            "WorkedExampleBelowTheBound", Grid({61, 85, 32, 0}, {60, 51, 0, 37}), {32, 28, 83000}},
        // Fractional best (4.909, 11.912), 6a+5b = 89.01; the best whole plan
        // is its rounding down, (4, 11) worth 79: ten lines below.
        KnownGrid{"EleventhLineDown", Grid({5, 721, 0, 667}, {653, 362, 0, 12}), {4, 11, 19750}},
        // a/5 + b/6 <= 1 is the line 6a + 5b = 30 itself: (5, 0) and (0, 6)
        // are worth the same, and the one with more A wins.
        KnownGrid{"TieGoesToMoreA", Grid({5, 0, 0, 0}, {6, 0, 0, 0}), {5, 0, 7500}},
        // Departments with both entries 0 limit nothing; a/3 + b/4 <= 1 alone
        // is best at its B end, 5 * 4 > 6 * 3.
        KnownGrid{"IdleDepartmentsIgnored", Grid({0, 3, 0, 0}, {0, 4, 0, 0}), {0, 4, 5000}},
        // Three limits through (2, 2).
        KnownGrid{"ThreeLimitsMeet", Grid({4, 2, 0, 0}, {4, 0, 2, 0}), {2, 2, 5500}}),
    [](const testing::TestParamInfo<KnownGrid>& info) { return std::string(info.param.name); });

// Entries at the top of the 32-bit range, where products of two entries pass
// 2^62.
TEST(EngineByHand, ExtremeEntries) {
    constexpr std::int64_t M = kMax;
    constexpr std::int32_t Q = 1073741823;  // 3 * 357913941
    constexpr std::int64_t m = 715827882;   // 2Q / 3
    const struct {
        const char* name;
        Problem grid;
        Plan best;
    } rows[] = {
        // Every department: a + b <= M. All A is worth most.
        {"AllEntriesMax",
         Grid({kMax, kMax, kMax, kMax}, {kMax, kMax, kMax, kMax}),
         {M, 0, 1500 * M}},
        // a/M + b <= 1: either b = 0 or a = 0.
        {"MaxAgainstOne", Grid({kMax, 0, 0, 0}, {1, 0, 0, 0}), {M, 0, 1500 * M}},
        {"SeparateMaxLimits", Grid({kMax, 0, 0, 0}, {0, kMax, 0, 0}), {M, M, 2750 * M}},
        // a/2Q + b/Q <= 1 and a/Q + b/2Q <= 1 meet at the whole point (m, m);
        // moving along 6a + 5b by (+5, -6) or (-5, +6) breaks one of them.
        {"CrossingAtWholePoint", Grid({2 * Q, Q, 0, 0}, {Q, 2 * Q, 0, 0}), {m, m, 2750 * m}},
        // With M = 2Q + 1 the crossing moves to m + 0.111 each way; only
        // (m, m) is allowed near it.
        {"CrossingJustPastWholePoint", Grid({kMax, Q, 0, 0}, {Q, kMax, 0, 0}), {m, m, 2750 * m}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectPlan(exact::Solve(row.grid), row.best);
    }
}

TEST(EngineByHand, StatusPrecedenceAndReasons) {
    const struct {
        const char* name;
        Problem grid;
        Status status;
        bool unboundedA;
        bool unboundedB;
        Product negativeProduct;
        Department negativeDepartment;
        const char* reason;  // as --explain writes it
    } rows[] = {
        {"NegativeA", Grid({61, 85, -32, 0}, {60, 51, 0, 37}), Status::kNotApplicable, false, false,
         Product::kA, Department::kAssemblyA,
         "отрицательная мощность: «Сборка \u0410», Кухни \u0410"},
        {"NegativeBLastDepartmentLatinB", Grid({1, 1, 1, 1}, {1, 1, 1, -1}), Status::kNotApplicable,
         false, false, Product::kB, Department::kAssemblyB,
         "отрицательная мощность: «Сборка B», Кухни \u0412"},
        // The first negative in reading order: column A before column B.
        {"FirstNegativeInReadingOrder", Grid({5, 5, 5, -1}, {-1, 5, 5, 5}), Status::kNotApplicable,
         false, false, Product::kA, Department::kAssemblyB,
         "отрицательная мощность: «Сборка B», Кухни \u0410"},
        {"MostNegativeEntry", Grid({1, 1, 1, 1}, {1, -2147483647 - 1, 1, 1}),
         Status::kNotApplicable, false, false, Product::kB, Department::kFinishing,
         "отрицательная мощность: «Отделка», Кухни \u0412"},
        // With nothing limiting B the question is meaningless anyway, but a
        // negative entry is reported first.
        {"NegativeBeatsUnbounded", Grid({0, 0, -1, 0}, {0, 0, 0, 0}), Status::kNotApplicable, false,
         false, Product::kA, Department::kAssemblyA,
         "отрицательная мощность: «Сборка \u0410», Кухни \u0410"},
        {"NothingLimitsA", Grid({0, 0, 0, 0}, {7, 3, 0, 0}), Status::kUnbounded, true, false,
         Product::kA, Department::kStamping, ""},
        {"NothingLimitsB", Grid({0, 4, 0, 9}, {0, 0, 0, 0}), Status::kUnbounded, false, true,
         Product::kA, Department::kStamping, ""},
        {"AllZero", Grid({0, 0, 0, 0}, {0, 0, 0, 0}), Status::kUnbounded, true, true, Product::kA,
         Department::kStamping, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const exact::Solution found = exact::Solve(row.grid);
        EXPECT_EQ(found.status, row.status);
        EXPECT_EQ(found.unboundedA, row.unboundedA);
        EXPECT_EQ(found.unboundedB, row.unboundedB);
        if (found.status == Status::kNotApplicable) {
            EXPECT_EQ(found.negativeProduct, row.negativeProduct);
            EXPECT_EQ(found.negativeDepartment, row.negativeDepartment);
            EXPECT_EQ(analysis::words::NegativeEntryReason(found.negativeDepartment,
                                                           found.negativeProduct),
                      row.reason);
        }
    }
}

TEST(Names, EndInTheLettersTheGridShows) {
    // Cyrillic А (D0 90) and В (D0 92) for the products and assembly A, a
    // Latin B for assembly B: they look alike and must not be swapped.
    using analysis::words::DepartmentName;
    using analysis::words::ProductName;
    EXPECT_EQ(ProductName(Product::kA), "Кухни \xD0\x90");
    EXPECT_EQ(ProductName(Product::kB), "Кухни \xD0\x92");
    EXPECT_EQ(DepartmentName(Department::kStamping), "Штамповка");
    EXPECT_EQ(DepartmentName(Department::kFinishing), "Отделка");
    EXPECT_EQ(DepartmentName(Department::kAssemblyA), "Сборка \xD0\x90");
    EXPECT_EQ(DepartmentName(Department::kAssemblyB), "Сборка B");
}

RationalPoint Point(Rational a, Rational b) {
    return {a, b};
}

TEST(Region, WorkedExampleCorners) {
    // 60a + 61b <= 3660, 3a + 5b <= 255 (51a + 85b <= 4335), a <= 32, b <= 37.
    const Problem worked = Grid({61, 85, 32, 0}, {60, 51, 0, 37});
    const exact::Region region = exact::DescribeRegion(worked);
    EXPECT_FALSE(region.unboundedA);
    EXPECT_FALSE(region.unboundedB);
    const std::vector<RationalPoint> expected = {
        Point(0, 0),
        Point(32, 0),
        Point(32, Rational(1740, 61)),                // a <= 32 meets department 1
        Point(Rational(305, 13), Rational(480, 13)),  // departments 1 and 2
        Point(Rational(70, 3), 37),                   // department 2 meets b <= 37
        Point(0, 37),
    };
    EXPECT_EQ(region.vertices, expected);
    const exact::Solution solution = exact::Solve(worked);
    EXPECT_EQ(solution.fractional.x, Rational(32));
    EXPECT_EQ(solution.fractional.y, Rational(1740, 61));
    EXPECT_EQ(solution.fractional.value, Rational(51030, 61));  // 480 + 12.5 * 1740/61
}

TEST(Region, ExtremeCrossingAndTies) {
    constexpr std::int32_t Q = 1073741823;
    const Problem crossing = Grid({2 * Q, Q, 0, 0}, {Q, 2 * Q, 0, 0});
    const std::vector<RationalPoint> crossingCorners = {Point(0, 0), Point(Q, 0),
                                                        Point(715827882, 715827882), Point(0, Q)};
    EXPECT_EQ(exact::DescribeRegion(crossing).vertices, crossingCorners);
    const exact::Solution atCrossing = exact::Solve(crossing);
    EXPECT_EQ(atCrossing.fractional.x, Rational(715827882));
    EXPECT_EQ(atCrossing.fractional.value, Rational(Integer(Int128{55} * 715827882), 2));

    // The edge from (5, 0) to (0, 6) lies on 6a + 5b = 30: the end with
    // more A is the best point.
    const Problem tie = Grid({5, 0, 0, 0}, {6, 0, 0, 0});
    const std::vector<RationalPoint> tieCorners = {Point(0, 0), Point(5, 0), Point(0, 6)};
    EXPECT_EQ(exact::DescribeRegion(tie).vertices, tieCorners);
    EXPECT_EQ(exact::Solve(tie).fractional.x, Rational(5));
    EXPECT_EQ(exact::Solve(tie).fractional.value, Rational(75));

    // Three limits through (2, 2): one corner, listed once.
    const std::vector<RationalPoint> meetCorners = {Point(0, 0), Point(2, 0), Point(2, 2),
                                                    Point(0, 2)};
    EXPECT_EQ(exact::DescribeRegion(Grid({4, 2, 0, 0}, {4, 0, 2, 0})).vertices, meetCorners);

    // More capacity moves the corners: 110 % of a + b <= 10 is a + b <= 11.
    Problem grown = Grid({10, 0, 0, 0}, {10, 0, 0, 0});
    grown.capacityPercent[0] = 110;
    const std::vector<RationalPoint> grownCorners = {Point(0, 0), Point(11, 0), Point(0, 11)};
    EXPECT_EQ(exact::DescribeRegion(grown).vertices, grownCorners);
}

TEST(Region, UnboundedAndNotApplicable) {
    const exact::Region strip = exact::DescribeRegion(Grid({0, 0, 0, 0}, {7, 3, 0, 0}));
    EXPECT_TRUE(strip.unboundedA);
    EXPECT_FALSE(strip.unboundedB);
    EXPECT_EQ(strip.vertices, (std::vector<RationalPoint>{Point(0, 0), Point(0, 3)}));

    const exact::Region column = exact::DescribeRegion(Grid({0, 4, 0, 9}, {0, 0, 0, 0}));
    EXPECT_FALSE(column.unboundedA);
    EXPECT_TRUE(column.unboundedB);
    EXPECT_EQ(column.vertices, (std::vector<RationalPoint>{Point(0, 0), Point(4, 0)}));

    const exact::Region quadrant = exact::DescribeRegion(Grid({0, 0, 0, 0}, {0, 0, 0, 0}));
    EXPECT_TRUE(quadrant.unboundedA);
    EXPECT_TRUE(quadrant.unboundedB);
    EXPECT_EQ(quadrant.vertices, (std::vector<RationalPoint>{Point(0, 0)}));

    const exact::Region negative = exact::DescribeRegion(Grid({0, 0, -1, 0}, {0, 0, 0, 0}));
    EXPECT_TRUE(negative.vertices.empty());
    EXPECT_FALSE(negative.unboundedA);
    EXPECT_FALSE(negative.unboundedB);
}

// Twice the signed area of (o, p, q): positive for a left turn.
Rational Cross(const RationalPoint& o, const RationalPoint& p, const RationalPoint& q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

// Whether some limit of the grid (an axis or a department) holds with
// equality at both points, so that the edge between them lies on it.
bool OnOneLimit(const Entries& grid, const RationalPoint& p, const RationalPoint& q) {
    if (p.x == Rational() && q.x == Rational()) return true;
    if (p.y == Rational() && q.y == Rational()) return true;
    for (std::size_t d = 0; d < 4; ++d) {
        const std::int64_t nA = grid[0][d], nB = grid[1][d];
        const auto tight = [&](const RationalPoint& x) {
            if (nA > 0 && nB > 0)
                return x.x * Rational(nB) + x.y * Rational(nA) == Rational(nA * nB);
            if (nA > 0) return x.x == Rational(nA);
            if (nB > 0) return x.y == Rational(nB);
            return false;
        };
        if (tight(p) && tight(q)) return true;
    }
    return false;
}

// The polygon is the region exactly: its corners are allowed and turn left at
// every corner (so it lies inside the region, convex, counter-clockwise, no
// corner twice or in the middle of an edge), and every edge lies on a limit
// (so the region lies inside it). The fractional optimum is the corner of
// most value and, of equals, most A, and the best whole plan is worth no
// more.
TEST(Region, RandomSmallGridsPolygonIsTheRegion) {
    std::mt19937 random(99);
    int checked = 0;
    while (checked < 300) {
        const Problem grid = RandomSmallGrid(random);
        const exact::Solution solution = exact::Solve(grid);
        if (solution.status != Status::kOptimal) continue;
        ++checked;
        SCOPED_TRACE(testing::PrintToString(grid.entries));
        const std::vector<RationalPoint> v = exact::DescribeRegion(grid).vertices;
        ASSERT_GE(v.size(), 3u);
        EXPECT_EQ(v.front(), Point(0, 0));
        const std::size_t n = v.size();
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_TRUE(AllowsPoint(grid.entries, v[i])) << i;
            EXPECT_GT(Cross(v[i], v[(i + 1) % n], v[(i + 2) % n]), Rational(0)) << i;
            EXPECT_TRUE(OnOneLimit(grid.entries, v[i], v[(i + 1) % n])) << i;
        }
        const auto value = [](const RationalPoint& p) {
            return Rational(15) * p.x + Rational(25, 2) * p.y;
        };
        const RationalPoint best = *std::max_element(
            v.begin(), v.end(), [&](const RationalPoint& x, const RationalPoint& y) {
                return value(x) < value(y) || (value(x) == value(y) && x.x < y.x);
            });
        EXPECT_EQ(solution.fractional.x, best.x);
        EXPECT_EQ(solution.fractional.y, best.y);
        EXPECT_EQ(solution.fractional.value, value(best));
        EXPECT_LE(Rational(BruteForceBest(grid.entries).valueCents, 100),
                  solution.fractional.value);
    }
}

}  // namespace
