#pragma once

// The engine's second oracle, for small grids only: every whole plan
// enumerated, the best of them, the hull of them all by gift wrapping, and
// the price ranges checked plan by plan. Plain and slow on purpose; it
// shares nothing with the engine but its types.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "exact/solve.h"

namespace oracle {

__extension__ using Int128 = __int128;

// A capacity in percent as a fraction num / den (den > 0), so that a
// capacity just below a load can be asked about.
struct Capacity {
    Int128 num, den = 1;
};

// Whether a department of entries nA, nB carries (x, y) at `capacity`:
// x 100 / nA + y 100 / nB <= num / den, zero terms dropped, cleared of
// fractions.
inline bool Carries(Int128 nA, Int128 nB, Capacity c, Int128 x, Int128 y) {
    if (nA > 0 && nB > 0) return 100 * (x * nB + y * nA) * c.den <= c.num * nA * nB;
    if (nA > 0) return 100 * x * c.den <= c.num * nA;
    if (nB > 0) return 100 * y * c.den <= c.num * nB;
    return true;
}

inline bool InBounds(const exact::Bounds& b, Int128 x, Int128 y) {
    return x >= b.minA.value_or(0) && y >= b.minB.value_or(0) && (!b.maxA || x <= *b.maxA) &&
           (!b.maxB || y <= *b.maxB);
}

// A limit of the region as a line: a x + b y <= c.
template <class I>
struct Line {
    I a, b, c;
};

// The region's limits, cleared of fractions: the least quantities (the
// axes where there are none), the greatest ones, and each department that
// limits a product. Counted in I: 128 bits for small grids, unbounded
// integers near the limits.
template <class I>
std::vector<Line<I>> LimitLines(const exact::Problem& problem) {
    const exact::Bounds& bounds = problem.bounds;
    std::vector<Line<I>> lines{{-1, 0, -I(bounds.minA.value_or(0))},
                               {0, -1, -I(bounds.minB.value_or(0))}};
    if (bounds.maxA) lines.push_back({1, 0, I(*bounds.maxA)});
    if (bounds.maxB) lines.push_back({0, 1, I(*bounds.maxB)});
    for (std::size_t d = 0; d < 4; ++d) {
        const I nA = problem.entries[0][d], nB = problem.entries[1][d];
        const I p = problem.capacityPercent[d];
        if (nA > 0 && nB > 0)
            lines.push_back({100 * nB, 100 * nA, p * nA * nB});
        else if (nA > 0)
            lines.push_back({100, 0, p * nA});
        else if (nB > 0)
            lines.push_back({0, 100, p * nB});
    }
    return lines;
}

// Beyond any allowed plan of entries up to 15 at 1100 %.
inline constexpr std::int64_t kPlansBox = 170;

// Every whole plan within the bounds that the departments allow, department
// `changed` (if any) at `capacity` instead of its own.
inline std::vector<exact::WholePlan> Plans(const exact::Problem& problem, int changed = -1,
                                           Capacity capacity = {}) {
    std::vector<exact::WholePlan> plans;
    for (std::int64_t x = 0; x <= kPlansBox; ++x)
        for (std::int64_t y = 0; y <= kPlansBox; ++y) {
            if (!InBounds(problem.bounds, x, y)) continue;
            bool fits = true;
            for (std::size_t d = 0; d < 4 && fits; ++d)
                fits =
                    Carries(problem.entries[0][d], problem.entries[1][d],
                            static_cast<int>(d) == changed ? capacity
                                                           : Capacity{problem.capacityPercent[d]},
                            x, y);
            if (fits) plans.push_back({x, y});
        }
    return plans;
}

inline Int128 ValueOf(const exact::Problem& problem, exact::WholePlan p) {
    return Int128{problem.prices.centsA} * p.x + Int128{problem.prices.centsB} * p.y;
}

// Most value, then most A.
inline std::optional<exact::WholePlan> Best(const exact::Problem& problem,
                                            const std::vector<exact::WholePlan>& plans) {
    std::optional<exact::WholePlan> best;
    for (const exact::WholePlan p : plans)
        if (!best || ValueOf(problem, p) > ValueOf(problem, *best) ||
            (ValueOf(problem, p) == ValueOf(problem, *best) && p.x > best->x))
            best = p;
    return best;
}

inline Int128 Cross(exact::WholePlan o, exact::WholePlan a, exact::WholePlan b) {
    return Int128{a.x - o.x} * (b.y - o.y) - Int128{a.y - o.y} * (b.x - o.x);
}

// Gift wrapping from the least plan (least A, then least B): the next
// vertex is the one every other plan lies left of, the farthest of
// collinear ones.
inline std::vector<exact::WholePlan> Hull(const std::vector<exact::WholePlan>& plans) {
    const auto less = [](exact::WholePlan p, exact::WholePlan q) {
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    };
    std::vector<exact::WholePlan> hull{*std::min_element(plans.begin(), plans.end(), less)};
    for (;;) {
        const exact::WholePlan from = hull.back();
        std::optional<exact::WholePlan> next;
        for (const exact::WholePlan p : plans) {
            if (p == from) continue;
            if (!next) {
                next = p;
                continue;
            }
            const Int128 turn = Cross(from, *next, p);
            const auto far = [&](exact::WholePlan q) {
                return Int128{q.x - from.x} * (q.x - from.x) +
                       Int128{q.y - from.y} * (q.y - from.y);
            };
            if (turn < 0 || (turn == 0 && far(p) > far(*next))) next = p;
        }
        if (!next || *next == hull.front()) return hull;
        hull.push_back(*next);
    }
}

// A price in cents as an exact fraction n / d.
struct Price {
    Int128 n, d;
};

inline Price InCents(const exact::Rational& currency) {
    return {currency.Numerator().ToInt128() * 100, currency.Denominator().ToInt128()};
}

// Whether `plan` is worth at least as much as every plan at the prices.
inline bool TiesForBest(const std::vector<exact::WholePlan>& plans, exact::WholePlan plan, Price pA,
                        Price pB) {
    return std::all_of(plans.begin(), plans.end(), [&](exact::WholePlan p) {
        return pA.n * pB.d * (p.x - plan.x) + pB.n * pA.d * (p.y - plan.y) <= 0;
    });
}

// The solution's price ranges against every plan: at each end `best` still
// ties for best; a millionth of a cent beyond, it does not.
inline void ExpectPriceRanges(const std::vector<exact::WholePlan>& plans, exact::WholePlan best,
                              const exact::Prices& prices, const exact::Solution& s) {
    const Price pA{prices.centsA, 1}, pB{prices.centsB, 1};
    constexpr Int128 kBeyond = 1'000'000;
    const Price lowA = InCents(s.rangeA.low), lowB = InCents(s.rangeB.low);
    EXPECT_TRUE(TiesForBest(plans, best, lowA, pB));
    EXPECT_TRUE(TiesForBest(plans, best, pA, lowB));
    if (lowA.n > 0) {
        EXPECT_FALSE(TiesForBest(plans, best, {lowA.n * kBeyond - lowA.d, lowA.d * kBeyond}, pB));
    }
    if (lowB.n > 0) {
        EXPECT_FALSE(TiesForBest(plans, best, pA, {lowB.n * kBeyond - lowB.d, lowB.d * kBeyond}));
    }
    if (s.rangeA.high) {
        const Price h = InCents(*s.rangeA.high);
        EXPECT_TRUE(TiesForBest(plans, best, h, pB));
        EXPECT_FALSE(TiesForBest(plans, best, {h.n * kBeyond + h.d, h.d * kBeyond}, pB));
    } else {
        EXPECT_TRUE(TiesForBest(plans, best, {Int128{1} << 60, 1}, pB));
    }
    if (s.rangeB.high) {
        const Price h = InCents(*s.rangeB.high);
        EXPECT_TRUE(TiesForBest(plans, best, pA, h));
        EXPECT_FALSE(TiesForBest(plans, best, pA, {h.n * kBeyond + h.d, h.d * kBeyond}));
    } else {
        EXPECT_TRUE(TiesForBest(plans, best, pA, {Int128{1} << 60, 1}));
    }
}

}  // namespace oracle
