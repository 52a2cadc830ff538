// Each department's load and capacity range. Expected answers come from
// enumerating the whole plans of small grids at the capacities in question,
// and from 32-bit grids worked out by hand; never from the code under test.

#include "exact/capacity.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/program_prices.h"
#include "tests/exact/printers.h"

namespace {

using exact::Department;
using exact::Int128;
using exact::Integer;
using exact::Problem;
using exact::Rational;
using exact::Status;
using exact::WholePlan;

constexpr std::int32_t kMax = 2147483647;

// Department d's load at (x, y) in percent, straight from x 100 / nA +
// y 100 / nB with the terms of zero entries dropped.
Rational LoadOf(const Problem& problem, std::size_t d, Int128 x, Int128 y) {
    const Int128 nA = problem.entries[0][d], nB = problem.entries[1][d];
    Rational load;
    if (nA > 0) load = load + Rational(Integer(x * 100), Integer(nA));
    if (nB > 0) load = load + Rational(Integer(y * 100), Integer(nB));
    return load;
}

// The best plan by enumeration over [0, box]^2 with department d at
// `capacity` percent and the others as the problem has them: most value,
// then most A.
std::optional<WholePlan> BruteBest(const Problem& problem, std::size_t d, const Rational& capacity,
                                   std::int64_t box) {
    std::optional<WholePlan> best;
    Int128 bestValue = -1;
    for (std::int64_t x = 0; x <= box; ++x)
        for (std::int64_t y = 0; y <= box; ++y) {
            bool fits = true;
            for (std::size_t j = 0; j < 4 && fits; ++j) {
                const Rational limit = j == d ? capacity : Rational(problem.capacityPercent[j]);
                fits = LoadOf(problem, j, x, y) <= limit;
            }
            if (!fits) continue;
            const Int128 value =
                Int128{problem.prices.centsA} * x + Int128{problem.prices.centsB} * y;
            if (value > bestValue || (value == bestValue && x > best->x)) {
                best = WholePlan{x, y};
                bestValue = value;
            }
        }
    return best;
}

bool Beats(const Problem& problem, WholePlan p, WholePlan best) {
    const auto value = [&problem](WholePlan q) {
        return Int128{problem.prices.centsA} * q.x + Int128{problem.prices.centsB} * q.y;
    };
    return value(p) > value(best) || (value(p) == value(best) && p.x > best.x);
}

// The least capacity of department d at which a plan beating `best` fits,
// the others as they are, by enumeration: over the plans the others allow in
// the box, the least load at d of those that beat it.
std::optional<Rational> BruteHigh(const Problem& problem, std::size_t d, WholePlan best,
                                  std::int64_t box) {
    std::optional<Rational> high;
    for (std::int64_t x = 0; x <= box; ++x)
        for (std::int64_t y = 0; y <= box; ++y) {
            bool others = true;
            for (std::size_t j = 0; j < 4 && others; ++j)
                others = j == d || LoadOf(problem, j, x, y) <= Rational(problem.capacityPercent[j]);
            if (!others || !Beats(problem, {x, y}, best)) continue;
            const Rational load = LoadOf(problem, d, x, y);
            if (!high || load < *high) high = load;
        }
    return high;
}

// A capacity a hair below `c`: below every load smaller than c on the
// grids of this file, whose loads have denominators below 2^20.
Rational JustBelow(const Rational& c) {
    return c - Rational(1, Integer(Int128{1} << 50));
}

struct Random {
    std::mt19937 rng;
    explicit Random(unsigned seed) : rng(seed) {}
    std::int32_t Below(std::int32_t n) { return static_cast<std::int32_t>(rng() % n); }

    // Entries 0 to 9; each product limited somewhere. `othersBound`: every
    // department's removal leaves both products limited, so that each
    // range's plans lie within the entries.
    Problem SmallProblem(bool othersBound) {
        for (;;) {
            Problem problem;
            for (auto& column : problem.entries)
                for (auto& entry : column) entry = Below(3) == 0 ? 0 : 1 + Below(9);
            if (Below(2) == 0)
                problem.prices = {100 * (1 + Below(4)), 100 * (1 + Below(4))};
            else
                problem.prices = {1 + Below(10'000), 1 + Below(10'000)};
            std::array<int, 2> limiting{};
            for (std::size_t d = 0; d < 4; ++d)
                for (std::size_t p = 0; p < 2; ++p) limiting[p] += problem.entries[p][d] > 0;
            if (limiting[0] == 0 || limiting[1] == 0) continue;
            if (othersBound != (limiting[0] >= 2 && limiting[1] >= 2)) continue;
            return problem;
        }
    }
};

// low: the plan fits at its load and is best there, and fits no lower.
// high: just below it the best plan is unchanged, at it `next` is the best
// plan and beats it; and no plan beating it that the others allow needs
// less. All by enumeration.
void ExpectRangesHold(const Problem& problem, std::int64_t box) {
    SCOPED_TRACE(::testing::PrintToString(problem.entries) + " prices " +
                 std::to_string(problem.prices.centsA) + " " +
                 std::to_string(problem.prices.centsB));
    const exact::Solution today = exact::Solve(problem);
    ASSERT_EQ(today.status, Status::kOptimal);
    const exact::CapacityRanges ranges = exact::RangeCapacities(problem, today);
    for (std::size_t d = 0; d < 4; ++d) {
        SCOPED_TRACE("department " + std::to_string(d + 1));
        const bool idle = problem.entries[0][d] == 0 && problem.entries[1][d] == 0;
        ASSERT_EQ(ranges[d].has_value(), !idle);
        if (idle) continue;
        const exact::CapacityRange& range = *ranges[d];
        EXPECT_EQ(static_cast<std::size_t>(range.department), d);
        EXPECT_EQ(range.low, LoadOf(problem, d, today.best.x, today.best.y));
        EXPECT_EQ(range.low, exact::Load(problem.entries, range.department, today.best));
        EXPECT_EQ(BruteBest(problem, d, range.low, box), today.best);
        const std::optional<WholePlan> below = BruteBest(problem, d, JustBelow(range.low), box);
        EXPECT_NE(below, today.best);

        const std::optional<Rational> high = BruteHigh(problem, d, today.best, box);
        ASSERT_EQ(range.high.has_value(), high.has_value());
        if (!high) continue;
        EXPECT_EQ(*range.high, *high);
        EXPECT_GT(*range.high, range.low);
        EXPECT_EQ(BruteBest(problem, d, JustBelow(*high), box), today.best);
        const std::optional<WholePlan> at = BruteBest(problem, d, *high, box);
        ASSERT_TRUE(at);
        EXPECT_EQ(range.next, *at);
        EXPECT_TRUE(Beats(problem, range.next, today.best));
        EXPECT_EQ(range.nextValueCents,
                  problem.prices.centsA * range.next.x + problem.prices.centsB * range.next.y);
    }
}

TEST(CapacityRanges, SmallGridsAgreeWithEnumeration) {
    Random random(31);
    // The others bound both products: every plan in question lies within
    // the largest entry.
    for (int round = 0; round < 300; ++round) {
        ExpectRangesHold(random.SmallProblem(true), 9);
        if (HasFatalFailure()) return;
    }
}

TEST(CapacityRanges, DepartmentsThatAloneLimitAProduct) {
    // With the department gone a product is unlimited, so a range always
    // has a high; the plans in question lie within twice the entries'
    // product of one more unit, well inside the box.
    Random random(37);
    for (int round = 0; round < 60; ++round) {
        ExpectRangesHold(random.SmallProblem(false), 60);
        if (HasFatalFailure()) return;
    }
}

TEST(CapacityRanges, WorkedExample) {
    Problem problem;
    problem.entries = {{{61, 85, 32, 0}, {60, 51, 0, 37}}};
    problem.prices = analysis::kProgramPrices;
    const exact::CapacityRanges ranges = exact::RangeCapacities(problem, exact::Solve(problem));
    // 32  28: stamping 32/61 + 28/60 = 3628/3660, 99.13 %. Of the plans
    // worth more that the others allow, 32  29 (842,5) needs the least of
    // stamping: 32/61 + 29/60 = 3689/3660; 31  30 (840) needs 3690/3660,
    // 30  31 (837,5) 3691/3660.
    ASSERT_TRUE(ranges[0] && ranges[0]->high);
    EXPECT_EQ(ranges[0]->low, Rational(3628 * 100, 3660));
    EXPECT_EQ(*ranges[0]->high, Rational(368900, 3660));
    EXPECT_EQ(ranges[0]->next, (WholePlan{32, 29}));
    EXPECT_EQ(ranges[0]->nextValueCents, 84250);
    // Assembly A, full at 32: 33 kitchens A fit at 33/32.
    ASSERT_TRUE(ranges[2] && ranges[2]->high);
    EXPECT_EQ(ranges[2]->low, Rational(100));
    EXPECT_EQ(*ranges[2]->high, Rational(3300, 32));
    // Assembly B has room: 28 of 37. More of it alone never helps, the
    // others already stop every better plan.
    ASSERT_TRUE(ranges[3]);
    EXPECT_EQ(ranges[3]->low, Rational(2800, 37));
    EXPECT_FALSE(ranges[3]->high);
}

TEST(CapacityRanges, ExtremeEntriesByHand) {
    constexpr std::int32_t Q = 1073741823;  // 3 * 357913941
    constexpr std::int64_t m = 715827882;   // 2Q / 3
    // Separate limits at the top of the range: x <= M in stamping, y <= M in
    // finishing. Each is full; one more unit needs (M + 1) / M of it.
    {
        Problem problem;
        problem.entries = {{{kMax, 0, 0, 0}, {0, kMax, 0, 0}}};
        problem.prices = analysis::kProgramPrices;
        const exact::CapacityRanges r = exact::RangeCapacities(problem, exact::Solve(problem));
        ASSERT_TRUE(r[0] && r[0]->high && r[1] && r[1]->high);
        EXPECT_EQ(r[0]->low, Rational(100));
        EXPECT_EQ(*r[0]->high, Rational(Integer(Int128{kMax + 1LL} * 100), kMax));
        EXPECT_EQ(r[0]->next, (WholePlan{kMax + 1LL, kMax}));
        EXPECT_EQ(*r[1]->high, *r[0]->high);
        EXPECT_EQ(r[1]->next, (WholePlan{kMax, kMax + 1LL}));
        EXPECT_EQ(r[1]->nextValueCents, 1500 * std::int64_t{kMax} + 1250 * (kMax + 1LL));
    }
    // x + 2y <= 2Q (stamping) and 2x + y <= 2Q (finishing) meet at the
    // whole point (m, m), the best plan, both full. Plans near it are
    // (m + i, m + j): they beat it when 6i + 5j > 0.
    {
        Problem problem;
        problem.entries = {{{2 * Q, Q, 0, 0}, {Q, 2 * Q, 0, 0}}};
        problem.prices = analysis::kProgramPrices;
        const exact::Solution today = exact::Solve(problem);
        ASSERT_EQ(today.best, (WholePlan{m, m}));
        const exact::CapacityRanges r = exact::RangeCapacities(problem, today);
        ASSERT_TRUE(r[0] && r[0]->high && r[1] && r[1]->high);
        EXPECT_EQ(r[0]->low, Rational(100));
        EXPECT_EQ(r[1]->low, Rational(100));
        // Stamping grows, finishing stays: 2i + j <= 0 and 6i + 5j > 0 need
        // i < 0 and j in (-6i/5, -2i]; stamping's x + 2y = 3m + i + 2j is
        // least at i = -1, j = 2: (m - 1, m + 2), worth 10 more, at
        // (2Q + 3) / 2Q.
        EXPECT_EQ(*r[0]->high, Rational(Integer((2 * Int128{Q} + 3) * 100), 2 * std::int64_t{Q}));
        EXPECT_EQ(r[0]->next, (WholePlan{m - 1, m + 2}));
        EXPECT_EQ(r[0]->nextValueCents, 2750 * m + 1000);
        // Finishing grows, stamping stays: i + 2j <= 0 and 6i + 5j > 0;
        // finishing's 2x + y = 3m + 2i + j is least at i = 1, j = -1:
        // (m + 1, m - 1), worth 2,5 more, at (2Q + 1) / 2Q.
        EXPECT_EQ(*r[1]->high, Rational(Integer((2 * Int128{Q} + 1) * 100), 2 * std::int64_t{Q}));
        EXPECT_EQ(r[1]->next, (WholePlan{m + 1, m - 1}));
        EXPECT_EQ(r[1]->nextValueCents, 2750 * m + 250);
    }
}

}  // namespace
