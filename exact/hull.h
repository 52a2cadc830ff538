#pragma once

// Inside the engine: the convex hull of the whole plans a problem allows.
//
// The hull has few vertices (a number that grows with the logarithm of the
// entries per edge of the region), and the best whole plan at any prices is
// one of them. HullCandidates finds a small set of allowed whole plans that
// holds every vertex, ConvexHull keeps the vertices.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact/limits.h"

namespace exact {

struct Point {
    std::int64_t x, y;
};

// The candidates, kept in place: a best plan then allocates nothing. Two
// points a level of the recursion and under 33 levels make at most 66 a
// line, four departments' lines, two of the bounds and the two ends of the A
// axis at most 398.
class Points {
  public:
    void push_back(Point p);
    Point* begin() { return items_.data(); }
    Point* end() { return items_.data() + size_; }
    const Point* begin() const { return items_.data(); }
    const Point* end() const { return items_.data() + size_; }
    const Point& front() const { return items_.front(); }
    std::size_t size() const { return size_; }

    using Storage = std::array<Point, 400>;

  private:
    Storage items_;
    std::size_t size_ = 0;
};

// p -> m p + t, m integer with determinant +-1: it maps lattice points one to
// one and keeps convexity, so the hull of the image is the image of the hull.
struct Affine {
    Int128 m00 = 1, m01 = 0, m10 = 0, m11 = 1, t0 = 0, t1 = 0;
};

// Adds, mapped by `map`, a set of points of {(x, floor((A x + B) / C)) :
// 0 <= x <= N} that holds every vertex of its upper hull (C > 0, N >= 0):
// a number of points that grows with the logarithm of C.
void UpperCandidates(Int128 A, Int128 B, Int128 C, Int128 N, Affine map, Points& out);

// The same for inputs whose bounds nobody argued (the capacity search's
// guesses): false, with `out` holding part of the points, where a step
// would pass 128 bits or a point 64, instead of a throw.
bool TryUpperCandidates(Int128 A, Int128 B, Int128 C, Int128 N, Affine map, Points& out);

// The points of the upper boundary that can be hull vertices, together with
// (0, 0) and (xMax, 0); every one is an allowed whole plan. The problem must
// be bounded: some limit has a > 0 and some has b > 0.
Points HullCandidates(const Limits& limits);

// The vertices of the convex hull of `candidates` (which must hold (0, 0)),
// counter-clockwise from (0, 0), no three on one line.
std::vector<WholePlan> ConvexHull(const Points& candidates);

}  // namespace exact
