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

// Precedence: a negative entry makes the question meaningless before
// anything else is looked at; then bounds that no plan meets, then a region
// without end. kInfeasible comes last only so that the others keep their
// numbers.
enum class Status {
    kNotApplicable,  // some entry is negative
    kUnbounded,      // some product is limited by no department and no greatest quantity
    kOptimal,        // a best whole plan exists
    kInfeasible,     // no whole plan meets the bounds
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

    // kInfeasible: the first department, in grid order, that cannot carry
    // the committed orders, and its load there in percent: at the least plan
    // the bounds allow, (minA, minB), above its capacity, by
    // overload - capacityPercent. Every plan within the bounds loads it at
    // least as much, so no plan meets them.
    Department overloadedDepartment = Department::kStamping;
    Rational overload;

    // kUnbounded: which products no department limits (one or both).
    bool unboundedA = false;
    bool unboundedB = false;

    // kOptimal: the whole plan of most value within the bounds; of equal
    // value, most units of A. Everything below holds within the bounds.
    WholePlan best;
    std::int64_t valueCents = 0;
    // Solve only, not SolveBest:
    PriceRange rangeA, rangeB;
    // The vertices of the convex hull of all whole plans within the bounds,
    // counter-clockwise from (minA, minB), no three on one line.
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
// capacities and within its bounds (the least quantities move the origin O
// to (minA, minB); without bounds O is (0, 0)).
//
// A convex polygon when both products are limited: its corners once each,
// counter-clockwise from O: O, the far end of the line y = minB, up the
// boundary to the far end of the line x = minA. A region cut to a segment or
// a point has those two or one.
// Unbounded along every axis whose flag is set, and the corners of what is
// left in the same order: for A unlimited {O, (minA, Bmax)}, the strip
// minB <= y <= Bmax; for B unlimited {O, (Amax, minB)}; for both, {O}.
// Empty (no corners, no flags) when an entry is negative or no plan meets
// the bounds.
struct Region {
    std::vector<RationalPoint> vertices;
    bool unboundedA = false;
    bool unboundedB = false;
};

Region DescribeRegion(const Problem& problem);

}  // namespace exact
