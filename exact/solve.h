#pragma once

// The best whole plan of a problem and what goes with it: how far each price
// may move before that plan stops being best, the convex hull of all whole
// plans and the best plan in fractional units; and the region of allowed
// plans itself, for a chart. Everything is decided in exact arithmetic, for
// every 32-bit entry, in a time that grows with the logarithm of the entries.

#include <optional>
#include <vector>

#include "exact/number.h"
#include "exact/problem.h"

namespace exact {

// The order of precedence is the order of the enumerators: a negative entry
// makes the question meaningless before anything else is looked at.
enum class Status {
    kNotApplicable,  // some entry is negative
    kUnbounded,      // some product is limited by no department
    kOptimal,        // a best whole plan exists
};

// The closed interval of one price, in currency units (not cents), over
// which the best whole plan stays a best plan (value ties allowed), the
// other price fixed. low may be 0; no high: no upper limit.
struct PriceRange {
    Rational low;
    std::optional<Rational> high;
};

struct FractionalOptimum {
    Rational x, y, value;  // value in currency units
};

struct Solution {
    Status status = Status::kOptimal;

    // kNotApplicable: the first negative entry, reading product A's four
    // departments and then product B's.
    Product negativeProduct = Product::kA;
    Department negativeDepartment = Department::kStamping;

    // kUnbounded: which products no department limits (one or both).
    bool unboundedA = false;
    bool unboundedB = false;

    // kOptimal: the whole plan of most value; of equal value, most units of A.
    WholePlan best;
    std::int64_t valueCents = 0;
    // Solve only, not SolveBest:
    PriceRange rangeA, rangeB;
    // The vertices of the convex hull of all whole plans, counter-clockwise
    // from (0, 0), no three on one line.
    std::vector<WholePlan> hull;
    // The best plan in fractional units (of equal value, the most A).
    FractionalOptimum fractional;
};

// Everything above for one problem.
Solution Solve(const Problem& problem);

// Only the status, the best whole plan and its value: what a sweep or an
// expansion needs. Allocates nothing.
Solution SolveBest(const Problem& problem);

struct RationalPoint {
    Rational x;  // units of A
    Rational y;  // units of B
    friend bool operator==(const RationalPoint&, const RationalPoint&) = default;
};

// The region of allowed plans in fractional units, at the problem's
// capacities.
//
// A convex polygon when both products are limited: its corners once each,
// counter-clockwise from the origin: (0, 0), the far end of the A axis, up
// the boundary to the far end of the B axis.
// Unbounded along every axis whose flag is set, and the corners of what is
// left in the same order: for A unlimited {(0, 0), (0, Bmax)}, the strip
// 0 <= y <= Bmax; for B unlimited {(0, 0), (Amax, 0)}; for both, {(0, 0)},
// the whole quadrant.
// Empty (no corners, no flags) when an entry is negative.
struct Region {
    std::vector<RationalPoint> vertices;
    bool unboundedA = false;
    bool unboundedB = false;
};

Region DescribeRegion(const Problem& problem);

}  // namespace exact
