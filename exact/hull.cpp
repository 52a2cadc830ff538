#include "exact/hull.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace exact {

// Adds, mapped by `map`, a set of points of {(x, floor((A x + B) / C)) :
// 0 <= x <= N} that holds every vertex of its upper hull (C > 0). All of
// them are points of the set, so every one is an allowed whole plan.
//
// The Euclid-like recursion of floor sums: a vertical shear y -> y - q x - r
// (unimodular, keeps upper hulls) makes 0 <= A, B < C. Then the function
// rises by less than 1 a step, and besides the two ends only the first x of
// each level j = 1..M can be a vertex: x_j = ceil((j C - B) / A). Turned a
// quarter (x, y) -> (y, -x) those are (j, -x_j) = (j, floor((B - j C) / A)),
// and the original upper vertices are upper vertices of that set, a problem
// of the same kind with (C, A) in place of (A, C). A is first brought to at
// most C / 2 (by a mirror image where the slope is near 1), so C at least
// halves a level: the depth is below 32 for 31-bit entries.
//
// Bounds: the first call has |A| < 2^31, 0 <= B < 2^67, C < 2^31, N < 2^35;
// deeper |A|, B < C and N stays below the previous level's range. The map's
// matrix is a product of continued-fraction steps, entries below 2^64; its
// translation stays below the original coordinates' 2^67. Every step is
// checked all the same.
void UpperCandidates(Int128 A, Int128 B, Int128 C, Int128 N, Affine map, Points& out) {
    for (;;) {
        const Int128 q = FloorDiv128(A, C);
        A = Sub(A, Mul(q, C));
        map = map.ThenShear(q);  // y = y' + q x
        if (Mul(2, A) > C) {
            // A slope near 1 would shrink C by only C - A a level. One more
            // shear makes it A - C, near 0 from below, and the mirror image
            // x = N - x' turns that into C - A <= C / 2: C at least halves.
            A = Sub(A, C);
            map = map.ThenShear(1);
            map = map.ThenMirror(N);
            B = Add(B, Mul(A, N));
            A = -A;
        }
        const Int128 r = FloorDiv128(B, C);
        B = Sub(B, Mul(r, C));
        map = map.ThenLift(r);  // y = y' + r
        out.push_back(map.Apply(0, 0));
        if (N == 0) return;
        const Int128 M = FloorDiv128(Add(Mul(A, N), B), C);
        out.push_back(map.Apply(N, M));
        if (A == 0 || M == 0) return;
        // Level j = i + 1 for i = 0..M-1, the point (i, v) standing for (-v, i + 1).
        map = map.ThenTurn();
        const Int128 nextA = -C;
        const Int128 nextB = Sub(B, C);
        C = A;
        A = nextA;
        B = nextB;
        N = M - 1;
    }
}

namespace {

// 2 * (o, a, b)'s signed area: > 0 for a left turn. Coordinates below 2^35.
Int128 Cross(Point o, Point a, Point b) {
    return Sub(Mul(Int128{a.x} - o.x, Int128{b.y} - o.y),
               Mul(Int128{a.y} - o.y, Int128{b.x} - o.x));
}

}  // namespace

void Points::push_back(Point p) {
    if (size_ == items_.size()) throw std::logic_error("exact: more hull candidates than levels");
    items_[size_++] = p;
}

Points HullCandidates(const Limits& limits) {
    Points points;
    const Int128 xMax = XMax(limits);
    points.push_back({0, 0});
    points.push_back({ToInt64(xMax), 0});
    for (int i = 0; i < limits.count; ++i) {
        const Limit& li = limits[i];
        if (li.b == 0) continue;
        Int128 low = 0;
        Int128 high = 0;
        if (!PieceOf(limits, i, xMax, &low, &high)) continue;
        Affine shift;
        shift.t0 = low;
        UpperCandidates(-li.a, Sub(li.c, Mul(li.a, low)), li.b, high - low, shift, points);
    }
    return points;
}

// Andrew's monotone chain: counter-clockwise from the least (x, y), which
// is (0, 0) here, without collinear points.
std::vector<WholePlan> ConvexHull(const Points& candidates) {
    // On the stack, like the candidates: the hull itself is the only allocation.
    // Only the points in use: a copy of the whole store costs more than the sort.
    Points sorted;
    for (const Point p : candidates) sorted.push_back(p);
    Point* const first = sorted.begin();
    std::sort(first, sorted.end(),
              [](Point p, Point q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
    const auto n = static_cast<std::size_t>(
        std::unique(first, sorted.end(),
                    [](Point p, Point q) { return p.x == q.x && p.y == q.y; }) -
        first);
    if (n < 3) {
        std::vector<WholePlan> hull(n);
        std::transform(first, first + n, hull.begin(), [](Point p) { return WholePlan{p.x, p.y}; });
        return hull;
    }
    std::array<Point, 2 * std::tuple_size_v<Points::Storage>> chain;
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (k >= 2 && Cross(chain[k - 2], chain[k - 1], first[i]) <= 0) --k;
        chain[k++] = first[i];
    }
    for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(chain[k - 2], chain[k - 1], first[i]) <= 0) --k;
        chain[k++] = first[i];
    }
    std::vector<WholePlan> hull;
    hull.reserve(k - 1);
    for (std::size_t i = 0; i + 1 < k; ++i) hull.push_back({chain[i].x, chain[i].y});
    return hull;
}

}  // namespace exact
