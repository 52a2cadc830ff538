#pragma once

// Inside the engine: the departments' limits in integer form, and the bounds
// every other file of the engine argues from.
//
// Entries lie below 2^31 and capacities at most kMaxCapacityPercent (1100 %);
// prices at most kMaxPriceCents (10^8 < 2^27). Each product below names its
// bound; the helpers of checked.h throw if one were ever wrong.

#include <array>

#include "exact/checked.h"
#include "exact/problem.h"

namespace exact {

// Throws std::invalid_argument for prices or capacities out of range.
void CheckProblem(const Problem& problem);

// One department's limit on whole plans: a x + b y <= c, a, b >= 0 not both
// 0. Both entries positive: x / nA + y / nB <= P / 100 times nA nB, with the
// right-hand side rounded down since the left is whole: (nB, nA,
// floor(nA nB P / 100)), c below 2^62 * 11 < 2^66. One entry: x <= floor(nA P
// / 100) is (1, 0, ...), y alike. So a, b < 2^31.
struct Limit {
    Int128 a, b, c;
    Department department;  // for a bound's limit: kStamping, unused
};

// Plans inside the engine are counted from the least plan the bounds allow,
// (minA, minB): every limit keeps its form a x + b y <= c over x, y >= 0,
// with c less a minA + b minB (which leaves c >= 0 unless no plan meets the
// bounds, and below its bound), and a greatest quantity is one more limit,
// x <= maxA - minA or y <= maxB - minB. Without bounds the origin is (0, 0)
// and nothing moves.
struct Origin {
    std::int64_t x = 0, y = 0;
};
inline Origin OriginOf(const Problem& problem) {
    return {LeastOf(problem.bounds, Product::kA), LeastOf(problem.bounds, Product::kB)};
}

// The departments' limits and at most two of the bounds.
inline constexpr int kMaxLimits = kDepartments + 2;

// The limits of the departments that limit anything, in grid order, then
// those of the greatest quantities, A's first.
struct Limits {
    std::array<Limit, kMaxLimits> items{};
    int count = 0;
    int departments = 0;  // the first `departments` items

    const Limit& operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
    const Limit* begin() const { return items.data(); }
    const Limit* end() const { return items.data() + count; }
};

// Entries must not be negative; counted from OriginOf(problem), which must be
// an allowed plan (or some c is negative).
Limits WholeLimits(const Problem& problem);

// The largest whole x allowed at y = 0 by the limits other than `skip`
// (-1: by all of them); -1 when none of those has a > 0.
Int128 XMax(const Limits& limits, int skip = -1);

// Above each whole x the highest whole y is the least floor over the lines
// with b > 0; line i (b_i > 0) gives it where it is least of all: the whole x
// of [0, xMax] in [*low, *high]. False when there is none: at every whole x
// of [0, xMax] another line is at most as high (strictly lower, or the same
// line listed earlier).
bool PieceOf(const Limits& limits, int i, Int128 xMax, Int128* low, Int128* high);

// Whether any amount of more capacity in the department of limit k leaves
// the set of whole plans as it is; xMax is XMax(limits).
bool GrowingChangesNothing(const Limits& limits, int k, Int128 xMax);

// A department's limit on fractional plans, cleared of the percent:
// a x + b y <= c / 100 with (nB, nA, nA nB P), or (1, 0, nA P) and
// (0, 1, nB P) for one entry. a, b < 2^31, c < 2^31 * 2^31 * 1100 < 2^73.
struct Line {
    Int128 a, b, c;
};

// The departments' lines, then the greatest quantities' (x <= 100 (maxA -
// minA) / 100), counted from the origin as Limits are.
struct Lines {
    std::array<Line, kMaxLimits> items{};
    int count = 0;

    const Line& operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
    const Line* begin() const { return items.data(); }
    const Line* end() const { return items.data() + count; }
};

// Entries must not be negative; the origin an allowed plan.
Lines FractionalLines(const Problem& problem);

}  // namespace exact
