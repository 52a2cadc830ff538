#include "exact/hull.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace exact {

namespace {

// The recursion's arithmetic in two widths. Below its first level every
// number nearly always fits 64 bits, whose steps cost a fraction of checked
// 128-bit ones (a run-time call per product in WebAssembly), so a level runs
// in int64 with each overflow noted, not thrown, and a level that overflows
// is done again in 128 bits, where a broken bound throws as everywhere.
struct Narrow {
    using T = std::int64_t;
    bool overflow = false;
    T Add(T a, T b) {
        T r;
        overflow |= __builtin_add_overflow(a, b, &r);
        return r;
    }
    T Sub(T a, T b) {
        T r;
        overflow |= __builtin_sub_overflow(a, b, &r);
        return r;
    }
    T Mul(T a, T b) {
        T r;
        overflow |= __builtin_mul_overflow(a, b, &r);
        return r;
    }
    // d > 0.
    static T FloorDiv(T n, T d) {
        const T q = n / d;
        return n % d != 0 && n < 0 ? q - 1 : q;
    }
    static Point ToPoint(T x, T y) { return {x, y}; }
};

// 128 bits whose overflow is noted, for TryUpperCandidates.
struct Guarded128 : Guarded {
    using T = Int128;
    static T FloorDiv(T n, T d) { return FloorDiv128(n, d); }
    Point ToPoint(T x, T y) { return {ToInt64(x), ToInt64(y)}; }
};

struct Wide128 {
    using T = Int128;
    static constexpr bool overflow = false;
    static T Add(T a, T b) { return exact::Add(a, b); }
    static T Sub(T a, T b) { return exact::Sub(a, b); }
    static T Mul(T a, T b) { return exact::Mul(a, b); }
    static T FloorDiv(T n, T d) { return FloorDiv128(n, d); }
    static Point ToPoint(T x, T y) { return {ToInt64(x), ToInt64(y)}; }
};

// One level's problem and the map back to the plane, as in Affine.
template <class T>
struct Level {
    T A, B, C, N;
    T m00, m01, m10, m11, t0, t1;
};

enum class Step { kDone, kNext, kOverflow };

// One level of the recursion described at UpperCandidates: its points go to
// `out` and `level` becomes the next one (kNext). Everything is computed
// before anything is added, so that a level that overflows in int64 adds
// nothing and leaves `level` as it was.
template <class Ops>
Step OneLevel(Ops& ops, Level<typename Ops::T>& level, Points& out) {
    using T = typename Ops::T;
    auto [A, B, C, N, m00, m01, m10, m11, t0, t1] = level;
    // Shear y = y' + q x: 0 <= A < C.
    const T q = Ops::FloorDiv(A, C);
    A = ops.Sub(A, ops.Mul(q, C));
    m00 = ops.Add(m00, ops.Mul(m01, q));
    m10 = ops.Add(m10, ops.Mul(m11, q));
    if (A > C - A) {
        // A slope near 1 would shrink C by only C - A a level. One more
        // shear makes it A - C, near 0 from below, and the mirror image
        // x = N - x' turns that into C - A <= C / 2: C at least halves.
        A = A - C;
        m00 = ops.Add(m00, m01);
        m10 = ops.Add(m10, m11);
        t0 = ops.Add(ops.Mul(m00, N), t0);
        t1 = ops.Add(ops.Mul(m10, N), t1);
        m00 = ops.Sub(0, m00);
        m10 = ops.Sub(0, m10);
        B = ops.Add(B, ops.Mul(A, N));
        A = -A;
    }
    // Lift y = y' + r: 0 <= B < C.
    const T r = Ops::FloorDiv(B, C);
    B = ops.Sub(B, ops.Mul(r, C));
    t0 = ops.Add(ops.Mul(m01, r), t0);
    t1 = ops.Add(ops.Mul(m11, r), t1);
    const T M = Ops::FloorDiv(ops.Add(ops.Mul(A, N), B), C);
    const T x1 = ops.Add(ops.Add(ops.Mul(m00, N), ops.Mul(m01, M)), t0);
    const T y1 = ops.Add(ops.Add(ops.Mul(m10, N), ops.Mul(m11, M)), t1);
    // Level j = i + 1 for i = 0..M-1, the point (i, v) standing for (-v, i + 1):
    // the map turned a quarter, and (C, A) in place of (A, C).
    const Level<T> next{ops.Sub(0, C),
                        ops.Sub(B, C),
                        A,
                        ops.Sub(M, 1),
                        m01,
                        ops.Sub(0, m00),
                        m11,
                        ops.Sub(0, m10),
                        ops.Add(m01, t0),
                        ops.Add(m11, t1)};
    const Point first = ops.ToPoint(t0, t1);
    const Point last = ops.ToPoint(x1, y1);
    if (ops.overflow) return Step::kOverflow;
    out.push_back(first);
    if (N == 0) return Step::kDone;
    out.push_back(last);
    if (A == 0 || M == 0) return Step::kDone;
    level = next;
    return Step::kNext;
}

}  // namespace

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
// translation stays below the original coordinates' 2^67. So a level runs in
// int64 whenever its numbers fit, which below the first level they nearly
// always do, and in checked 128 bits otherwise.
namespace {

// The recursion from its first level: each level in int64 where its numbers
// fit, else in the 128-bit Wide (Wide128 throws on overflow, Guarded128
// gives up: false).
template <class Wide>
bool Candidates(Int128 A, Int128 B, Int128 C, Int128 N, Affine map, Points& out) {
    Level<Int128> wide{A, B, C, N, map.m00, map.m01, map.m10, map.m11, map.t0, map.t1};
    for (;;) {
        const auto [a, b, c, n, m00, m01, m10, m11, t0, t1] = wide;
        if (Fits64(a) && Fits64(b) && Fits64(c) && Fits64(n) && Fits64(m00) && Fits64(m01) &&
            Fits64(m10) && Fits64(m11) && Fits64(t0) && Fits64(t1)) {
            const auto narrow = [](Int128 v) { return static_cast<std::int64_t>(v); };
            Level<std::int64_t> level{narrow(a),   narrow(b),   narrow(c),   narrow(n),
                                      narrow(m00), narrow(m01), narrow(m10), narrow(m11),
                                      narrow(t0),  narrow(t1)};
            Step step;
            do {
                Narrow ops;
                step = OneLevel(ops, level, out);
            } while (step == Step::kNext);
            if (step == Step::kDone) return true;
            wide = {level.A,   level.B,   level.C,   level.N,  level.m00,
                    level.m01, level.m10, level.m11, level.t0, level.t1};
        }
        Wide ops;
        const Step step = OneLevel(ops, wide, out);
        if (step == Step::kOverflow) return false;
        if (step == Step::kDone) return true;
    }
}

}  // namespace

void UpperCandidates(Int128 A, Int128 B, Int128 C, Int128 N, Affine map, Points& out) {
    Candidates<Wide128>(A, B, C, N, map, out);
}

bool TryUpperCandidates(Int128 A, Int128 B, Int128 C, Int128 N, Affine map, Points& out) {
    return Candidates<Guarded128>(A, B, C, N, map, out);
}

namespace {

// 2 * (o, a, b)'s signed area: > 0 for a left turn. Coordinates of allowed
// plans lie in [0, 2^36), so the differences fit 64 bits and their products
// (below 2^72) and the difference of two cannot overflow 128.
Int128 Cross(Point o, Point a, Point b) {
    return Int128{a.x - o.x} * (b.y - o.y) - Int128{a.y - o.y} * (b.x - o.x);
}

}  // namespace

void Points::push_back(Point p) {
    if (size_ == items_.size()) throw std::logic_error("exact: more hull candidates than levels");
    items_[size_++] = p;
}

Points HullCandidates(const Limits& limits) {
    const Int128 xMax = XMax(limits);
    // Each piece's points, in the order the recursion gives them.
    struct Piece {
        Int128 low;
        Points::Storage::size_type first, last;
    };
    std::array<Piece, kMaxLimits> pieces;
    int count = 0;
    Points raw;
    for (int i = 0; i < limits.count; ++i) {
        const Limit& li = limits[i];
        if (li.b == 0) continue;
        Int128 low = 0;
        Int128 high = 0;
        if (!PieceOf(limits, i, xMax, &low, &high)) continue;
        Affine shift;
        shift.t0 = low;
        const std::size_t first = raw.size();
        UpperCandidates(-li.a, Sub(li.c, Mul(li.a, low)), li.b, high - low, shift, raw);
        pieces[static_cast<std::size_t>(count++)] = {low, first, raw.size()};
    }
    // Sorted by x, as ConvexHull wants them, without a sort: the pieces
    // from left to right, and within a piece each level's two points lie
    // inside the previous level's, one towards either end, so the nearer
    // of each pair to the left end read forwards and the other read
    // backwards run from left to right. ConvexHull checks the order.
    for (int i = 1; i < count; ++i)  // at most six: insertion
        for (auto j = static_cast<std::size_t>(i); j > 0 && pieces[j].low < pieces[j - 1].low; --j)
            std::swap(pieces[j], pieces[j - 1]);
    Points points;
    points.push_back({0, 0});
    for (auto piece = pieces.begin(); piece != pieces.begin() + count; ++piece) {
        std::array<Point, std::tuple_size_v<Points::Storage>> right;
        std::size_t rights = 0;
        const Point* p = raw.begin() + piece->first;
        const Point* const end = raw.begin() + piece->last;
        for (; p + 1 < end; p += 2) {
            const bool swap = p[1].x < p[0].x;
            points.push_back(p[swap ? 1 : 0]);
            right[rights++] = p[swap ? 0 : 1];
        }
        if (p != end) points.push_back(*p);
        while (rights > 0) points.push_back(right[--rights]);
    }
    // (xMax, 0) before the boundary's point at xMax, as (x, y) order has it.
    const Point end{ToInt64(xMax), 0};
    points.push_back(end);
    Point* at = points.end() - 1;
    while (at - 1 > points.begin() && at[-1].x == end.x && at[-1].y > 0) {
        std::swap(at[-1], at[0]);
        --at;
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
    // HullCandidates gives them in order, nearly always: a check costs a
    // fraction of a sort of points in no order.
    const auto before = [](Point p, Point q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
    if (!std::is_sorted(first, sorted.end(), before)) std::sort(first, sorted.end(), before);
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
