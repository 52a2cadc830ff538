// The engine's fast paths and the slower ways they stand for: signs of
// products decided in machine integers or in 256 bits (held against Boost's
// unbounded integers), the best plan by the value lines held against the
// hull's candidates, and the hull recursion in 64 bits where a level may
// pass them. Operands sit at the edges of each path: products near 2^63 and
// 2^127, and differences of 1 between products of 250 bits.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "exact/best.h"
#include "exact/checked.h"
#include "exact/hull.h"
#include "exact/whatif.h"
#include "tests/exact/printers.h"

namespace {

using exact::Int128;
using exact::Problem;
using exact::Solution;
using exact::Status;
using Big = boost::multiprecision::cpp_int;

Big ToBig(Int128 v) {
    const bool negative = v < 0;
    const exact::U128 m = exact::Magnitude128(v);
    const Big magnitude =
        (Big(static_cast<std::uint64_t>(m >> 64)) << 64) | Big(static_cast<std::uint64_t>(m));
    return negative ? Big(-magnitude) : magnitude;
}

Int128 FromBig(const Big& v) {
    const Big magnitude = abs(v);
    const exact::U128 m = (exact::U128{static_cast<std::uint64_t>(magnitude >> 64)} << 64) |
                          static_cast<std::uint64_t>(magnitude & UINT64_MAX);
    return v < 0 ? -static_cast<Int128>(m) : static_cast<Int128>(m);
}

Big ToBig(const exact::Int256& v) {
    Big value = (Big(static_cast<std::uint64_t>(v.high >> 64)) << 192) |
                (Big(static_cast<std::uint64_t>(v.high)) << 128) |
                (Big(static_cast<std::uint64_t>(v.low >> 64)) << 64) |
                Big(static_cast<std::uint64_t>(v.low));
    if (static_cast<Int128>(v.high) < 0) value -= Big(1) << 256;
    return value;
}

int Sign(const Big& v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

constexpr Int128 kMax128 = static_cast<Int128>(~exact::U128{0} >> 1);
constexpr Int128 kMin128 = -kMax128 - 1;
constexpr Int128 k2to63 = Int128{1} << 63;

// Each operand of 64 bits or of more, on both sides of the edge.
TEST(ExactSigns, ProductsAtTheEdgesOfEachPath) {
    const std::vector<Int128> edges = {0,
                                       1,
                                       -1,
                                       INT64_MAX,
                                       INT64_MIN,
                                       k2to63,
                                       -k2to63 - 1,
                                       Int128{INT64_MAX} * 3,
                                       Int128{1} << 100,
                                       (Int128{1} << 126) + 12345,
                                       kMax128,
                                       kMin128,
                                       kMin128 + 1,
                                       (Int128{1} << 64) - 1,
                                       Int128{1} << 64};
    for (const Int128 a : edges)
        for (const Int128 b : edges) {
            SCOPED_TRACE(ToBig(a).str() + " * " + ToBig(b).str());
            EXPECT_EQ(ToBig(exact::ExactProduct(a, b)), ToBig(a) * ToBig(b));
            for (const Int128 c : edges)
                for (const Int128 d : {Int128{1}, Int128{-1}, kMax128, Int128{INT64_MIN}, k2to63}) {
                    EXPECT_EQ(exact::CompareProducts(a, b, c, d),
                              Sign(ToBig(a) * ToBig(b) - ToBig(c) * ToBig(d)))
                        << ToBig(c) << " * " << ToBig(d);
                }
        }
}

// Random operands of every width, so that one side may take the machine
// path while the other does not.
TEST(ExactSigns, RandomOperandsOfEveryWidth) {
    std::mt19937_64 rng(2612);
    const auto operand = [&rng]() {
        const int bits = static_cast<int>(rng() % 127);
        exact::U128 m = (exact::U128{rng()} << 64) | rng();
        m >>= 127 - bits;
        const auto v = static_cast<Int128>(m);
        return rng() % 2 == 0 ? v : -v;
    };
    for (int round = 0; round < 200000; ++round) {
        const Int128 a = operand(), b = operand(), c = operand(), d = operand();
        ASSERT_EQ(exact::CompareProducts(a, b, c, d),
                  Sign(ToBig(a) * ToBig(b) - ToBig(c) * ToBig(d)))
            << ToBig(a) << " " << ToBig(b) << " " << ToBig(c) << " " << ToBig(d);
    }
}

// a b - c d = 1 with products near 2^250: no double, nor any 128-bit
// product, tells them apart. (a, c) coprime and (b, d) from Euclid's
// algorithm on them.
TEST(ExactSigns, NearTiesOnlyWideIntegersDecide) {
    std::mt19937_64 rng(7);
    int checked = 0;
    for (int round = 0; round < 2000; ++round) {
        const Int128 a = static_cast<Int128>(((exact::U128{rng()} << 64) | rng()) >> 2) | 1;
        const Int128 c = static_cast<Int128>(((exact::U128{rng()} << 64) | rng()) >> 2);
        Big g, s, t;
        {
            // s a - t c = 1 by the extended Euclid in unbounded integers.
            Big r0 = ToBig(a), r1 = ToBig(c), s0 = 1, s1 = 0, t0 = 0, t1 = 1;
            while (r1 != 0) {
                const Big q = r0 / r1;
                r0 = std::exchange(r1, r0 - q * r1);
                s0 = std::exchange(s1, s0 - q * s1);
                t0 = std::exchange(t1, t0 - q * t1);
            }
            g = r0;
            s = s0;
            t = -t0;
        }
        if (g != 1) continue;
        const Int128 b = FromBig(s), d = FromBig(t);
        ASSERT_EQ(ToBig(a) * ToBig(b) - ToBig(c) * ToBig(d), 1);
        EXPECT_EQ(exact::CompareProducts(a, b, c, d), 1);
        EXPECT_EQ(exact::CompareProducts(c, d, a, b), -1);
        EXPECT_EQ(exact::CompareProducts(-a, b, -c, d), -1);
        EXPECT_EQ(exact::CompareProducts(a, b, a, b), 0);
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

// Prices in a small ratio take the value lines; Solve takes the hull's
// candidates at any prices: two ways to one best plan, on 32-bit grids the
// brute force cannot reach. Capacities up to 1100 % and entries at the top
// carry the hull's first levels past 64 bits.
TEST(ValueLines, AgreeWithTheHullOn32BitGrids) {
    std::mt19937 rng(26);
    const auto entry = [&rng]() -> std::int32_t {
        switch (rng() % 6) {
            case 0:
                return 0;
            case 1:
                return 2147483647 - static_cast<std::int32_t>(rng() % 1000);
            case 2:
                return static_cast<std::int32_t>(rng() % 200) + 1;
            default:
                return static_cast<std::int32_t>(rng() >> 1);
        }
    };
    int walked = 0;
    for (int round = 0; round < 30000; ++round) {
        Problem problem;
        for (auto& column : problem.entries)
            for (auto& e : column) e = entry();
        for (auto& percent : problem.capacityPercent)
            percent = rng() % 2 == 0 ? 100 : static_cast<std::int32_t>(rng() % 1100) + 1;
        // p + q up to one past the largest the value lines take.
        const std::int64_t p = rng() % 24 + 1;
        const std::int64_t q = rng() % (25 - p + 1) + 1;
        const std::int64_t scale = rng() % 3 == 0 ? 50 : rng() % 4'000'000 + 1;
        problem.prices = {p * scale, q * scale};
        if (round % 5 == 0) problem.prices = {1500, 1250};
        SCOPED_TRACE(::testing::PrintToString(problem.entries) + " P " +
                     ::testing::PrintToString(problem.capacityPercent) + " prices " +
                     std::to_string(problem.prices.centsA) + " " +
                     std::to_string(problem.prices.centsB));
        const Solution best = exact::SolveBest(problem);
        const Solution all = exact::Solve(problem);
        ASSERT_EQ(best.status, all.status);
        if (best.status != Status::kOptimal) continue;
        ASSERT_EQ(best.best, all.best);
        ASSERT_EQ(best.valueCents, all.valueCents);
        ASSERT_TRUE(exact::Allows(problem, best.best));
        walked += p + q <= exact::kMaxValueLines ? 1 : 0;
    }
    EXPECT_GT(walked, 10000);
}

// At prices past the value lines SolveBest searches each piece of the
// boundary only near the end its line favours; Solve takes the best of all
// the hull's candidates. On 32-bit grids, capacities up to 1100 % and half
// the time bounds, at random prices and at prices in the ratio of one
// department's entries or a cent off it, where the value along its line is
// level or nearly so and the columns searched are the most.
TEST(PieceEnds, BestPlanAgreesWithTheWholeHullOn32BitGrids) {
    std::mt19937 rng(2026);
    const auto entry = [&rng]() -> std::int32_t {
        switch (rng() % 5) {
            case 0:
                return 0;
            case 1:
                return 2147483647 - static_cast<std::int32_t>(rng() % 1000);
            case 2:
                return static_cast<std::int32_t>(rng() % 100'000'000) + 1;
            default:
                return static_cast<std::int32_t>(rng() >> 1);
        }
    };
    int compared = 0;
    for (int round = 0; round < 30000; ++round) {
        Problem problem;
        for (auto& column : problem.entries)
            for (auto& e : column) e = entry();
        for (auto& percent : problem.capacityPercent)
            percent = rng() % 2 == 0 ? 100 : static_cast<std::int32_t>(rng() % 1100) + 1;
        problem.prices = {1 + static_cast<std::int64_t>(rng() % exact::kMaxPriceCents),
                          1 + static_cast<std::int64_t>(rng() % exact::kMaxPriceCents)};
        if (round % 2 == 0) {
            // Department d's entries within the prices' range, its line level.
            const std::size_t d = rng() % 4;
            const std::int64_t nA = rng() % exact::kMaxPriceCents + 1;
            const std::int64_t nB = rng() % exact::kMaxPriceCents + 1;
            problem.entries[0][d] = static_cast<std::int32_t>(nA);
            problem.entries[1][d] = static_cast<std::int32_t>(nB);
            problem.prices = {std::max<std::int64_t>(1, nB + static_cast<int>(rng() % 3) - 1),
                              std::max<std::int64_t>(1, nA + static_cast<int>(rng() % 3) - 1)};
        }
        if (rng() % 2 == 0) {
            const Solution free = exact::SolveBest(problem);
            if (free.status == Status::kOptimal) {
                const auto around = [&](std::int64_t v) {
                    return static_cast<std::int32_t>(std::min<std::int64_t>(
                        static_cast<std::int64_t>(rng()) % (2 * v + 2), 2147483647));
                };
                if (rng() % 2 == 0) problem.bounds.minA = around(free.best.x) / 2;
                if (rng() % 2 == 0) problem.bounds.maxB = around(free.best.y);
            }
        }
        SCOPED_TRACE(::testing::PrintToString(problem.entries) + " P " +
                     ::testing::PrintToString(problem.capacityPercent) + " prices " +
                     std::to_string(problem.prices.centsA) + " " +
                     std::to_string(problem.prices.centsB));
        const Solution best = exact::SolveBest(problem);
        const Solution all = exact::Solve(problem);
        ASSERT_EQ(best.status, all.status);
        if (best.status != Status::kOptimal) continue;
        ASSERT_EQ(best.best, all.best);
        ASSERT_EQ(best.valueCents, all.valueCents);
        ++compared;
    }
    EXPECT_GT(compared, 20000);
}

// The recursion runs a level in int64 and, where one overflows, again in
// 128 bits. Coefficients near 2^62 over a short range make A x pass 64 bits
// on the first level while every input fits: the candidates must still be
// points of the set and hold every vertex of its upper hull, found here by
// enumeration.
TEST(HullLevels, OverflowingLevelsAreDoneAgainIn128Bits) {
    std::mt19937_64 rng(63);
    for (int round = 0; round < 300; ++round) {
        const Int128 C = (Int128{1} << 61) + static_cast<Int128>(rng() >> 3);
        const Int128 A = static_cast<Int128>(rng() >> 2) % C * (rng() % 2 == 0 ? 1 : -1);
        const Int128 B = static_cast<Int128>(rng() >> 2) + (A < 0 ? -A * 3000 : 0);
        const Int128 N = static_cast<Int128>(rng() % 3000);
        SCOPED_TRACE(ToBig(A).str() + " x + " + ToBig(B).str() + " over " + ToBig(C).str() +
                     " to " + ToBig(N).str());
        const auto at = [&](Int128 x) { return exact::FloorDiv128(A * x + B, C); };
        exact::Points candidates;
        exact::UpperCandidates(A, B, C, N, exact::Affine{}, candidates);
        for (const exact::Point p : candidates) {
            ASSERT_TRUE(p.x >= 0 && p.x <= N) << p.x;
            ASSERT_EQ(p.y, at(p.x)) << p.x;
        }
        // The upper hull by the monotone chain over every x.
        std::vector<exact::Point> hull;
        for (Int128 x = 0; x <= N; ++x) {
            const exact::Point p{static_cast<std::int64_t>(x), static_cast<std::int64_t>(at(x))};
            while (hull.size() >= 2) {
                const exact::Point o = hull[hull.size() - 2], a = hull.back();
                if (Int128{a.x - o.x} * (p.y - o.y) - Int128{a.y - o.y} * (p.x - o.x) < 0) break;
                hull.pop_back();
            }
            hull.push_back(p);
        }
        for (const exact::Point v : hull) {
            const bool held = std::any_of(candidates.begin(), candidates.end(),
                                          [&](exact::Point p) { return p.x == v.x && p.y == v.y; });
            EXPECT_TRUE(held) << v.x << ", " << v.y;
        }
    }
}

// The fractional optimum's value is an exact 256-bit sum over a 128-bit
// denominator, reduced by a gcd taken in 128 bits and a long division: held
// against the region's corner of most value (of equals, most A) in the
// numbers' own wide arithmetic, on 32-bit grids at random prices, with
// bounds half the time.
TEST(FractionalOptimum, CornerOfMostValueOn32BitGrids) {
    std::mt19937 random(127);
    int checked = 0;
    while (checked < 400) {
        Problem problem;
        for (auto& column : problem.entries)
            for (auto& entry : column)
                entry = random() % 4 == 0 ? 0 : static_cast<std::int32_t>(random() >> 1);
        problem.prices = {1 + static_cast<std::int64_t>(random() % exact::kMaxPriceCents),
                          1 + static_cast<std::int64_t>(random() % exact::kMaxPriceCents)};
        if (random() % 2 == 0) {
            problem.bounds.minA = static_cast<std::int32_t>(random() % 1000);
            problem.bounds.maxB = static_cast<std::int32_t>(random() >> 4);
        }
        const Solution solution = exact::Solve(problem);
        if (solution.status != Status::kOptimal) continue;
        ++checked;
        SCOPED_TRACE(testing::PrintToString(problem.entries) + " at " +
                     std::to_string(problem.prices.centsA) + ", " +
                     std::to_string(problem.prices.centsB));
        const auto value = [&](const exact::RationalPoint& p) {
            return exact::Rational(problem.prices.centsA, 100) * p.x +
                   exact::Rational(problem.prices.centsB, 100) * p.y;
        };
        const std::vector<exact::RationalPoint> corners = exact::DescribeRegion(problem).vertices;
        const exact::RationalPoint best =
            *std::max_element(corners.begin(), corners.end(),
                              [&](const exact::RationalPoint& p, const exact::RationalPoint& q) {
                                  return value(p) < value(q) || (value(p) == value(q) && p.x < q.x);
                              });
        EXPECT_EQ(solution.fractional.x, best.x);
        EXPECT_EQ(solution.fractional.y, best.y);
        EXPECT_EQ(solution.fractional.value, value(best));
    }
}

// Two limits meeting at the whole plan (2^28, 3 2^26) with a determinant of
// 2^58: the optimum's denominator 10^4 2^58 divides its value's numerator,
// a divisor past 64 bits.
TEST(FractionalOptimum, DivisorPast64Bits) {
    Problem problem;
    problem.entries = {{{1 << 29, 1 << 30, 0, 0}, {3 << 27, 1 << 28, 0, 0}}};
    problem.prices = {100, 200};
    const Solution solution = exact::Solve(problem);
    ASSERT_EQ(solution.status, Status::kOptimal);
    EXPECT_EQ(solution.fractional.x, exact::Rational(std::int64_t{1} << 28));
    EXPECT_EQ(solution.fractional.y, exact::Rational(std::int64_t{3} << 26));
    EXPECT_EQ(solution.fractional.value, exact::Rational(std::int64_t{5} << 27));
    EXPECT_EQ(solution.best, (exact::WholePlan{std::int64_t{1} << 28, std::int64_t{3} << 26}));
}

}  // namespace
