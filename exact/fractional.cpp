// Plans in fractional units: the region of allowed plans and the best plan
// in it. Their numbers can pass 128 bits, so each search runs first in
// checked 128-bit integers and, where a step would overflow, again in
// Boost's checked 256-bit ones; the fractions they make do not depend on
// the type that found them.

#include <algorithm>
#include <optional>

#include "exact/fractional.h"
#include "exact/wide.h"

namespace exact {

namespace {

Rational MakeFraction(Checked numerator, Checked denominator) {
    return MakeRational(numerator.v, denominator.v);
}

Rational MakeFraction(const Wide& numerator, const Wide& denominator) {
    // The 128-bit path when both fit, as they nearly always do: the wide
    // type's gcd costs many times more.
    static const Wide kLimit = Wide(1) << 126;
    if (numerator > -kLimit && numerator < kLimit && denominator < kLimit)
        return MakeRational(numerator.convert_to<Int128>(), denominator.convert_to<Int128>());
    return {FromWide(numerator), FromWide(denominator)};
}

Checked Of(Int128 v, Checked) {
    return {v};
}
Wide Of(Int128 v, const Wide&) {
    return Wide{v};
}

// An exact nonnegative rational with a positive denominator, in the
// integer type N.
template <class N>
struct Ratio {
    N n, d;
};
template <class N>
bool Less(const Ratio<N>& p, const Ratio<N>& q) {
    return p.n * q.d < q.n * p.d;
}
template <class N>
bool Equal(const Ratio<N>& p, const Ratio<N>& q) {
    return !Less(p, q) && !Less(q, p);
}

// FractionalBest's search in the integer type N: Checked or Wide.
template <class N>
FractionalOptimum FractionalIn(const Lines& lines, Int128 pA, Int128 pB) {
    const auto wide = [](Int128 v) { return Of(v, N{}); };
    // The right end of the region on the A axis.
    std::optional<Ratio<N>> xEnd;
    for (const Line& l : lines) {
        if (l.a == 0) continue;
        const Ratio<N> end{wide(l.c), wide(Mul(l.a, 100))};
        if (!xEnd || Less(end, *xEnd)) xEnd = end;
    }

    // Line l rises along the boundary when it is no steeper than the price
    // ratio: a p_B <= p_A b, each side below 2^31 * 2^27.
    const auto falls = [pA, pB](const Line& l) { return Mul(l.a, pB) > Mul(pA, l.b); };
    std::optional<Ratio<N>> crossing;  // max over rising of min over falling
    bool anyRising = false;
    bool anyFalling = false;
    for (const Line& li : lines) {
        if (li.b == 0) continue;
        if (falls(li)) {
            anyFalling = true;
            continue;
        }
        anyRising = true;
        std::optional<Ratio<N>> least;
        for (const Line& lj : lines) {
            if (lj.b == 0 || !falls(lj)) continue;
            // Falling j is steeper than rising i, so the denominator is positive.
            const Ratio<N> meet{wide(Mul(lj.c, li.b)) - wide(Mul(li.c, lj.b)),
                                wide(Sub(Mul(lj.a, li.b), Mul(li.a, lj.b))) * wide(100)};
            if (!least || Less(meet, *least)) least = meet;
        }
        if (least && (!crossing || Less(*crossing, *least))) crossing = least;
    }
    Ratio<N> x{wide(0), wide(1)};
    if (anyRising && !anyFalling) {
        x = *xEnd;
    } else if (anyRising && crossing) {
        x = *crossing;
        if (x.n < wide(0)) x = {wide(0), wide(1)};
        if (Less(*xEnd, x)) x = *xEnd;
    }

    // y = g(x), the least of the lines with b > 0 there.
    std::optional<Ratio<N>> y;
    for (const Line& l : lines) {
        if (l.b == 0) continue;
        const Ratio<N> at{wide(l.c) * x.d - wide(Mul(l.a, 100)) * x.n, wide(Mul(l.b, 100)) * x.d};
        if (!y || Less(at, *y)) y = at;
    }

    FractionalOptimum result;
    result.x = MakeFraction(x.n, x.d);
    result.y = MakeFraction(y->n, y->d);
    // In currency units: cents / 100.
    result.value =
        MakeFraction(wide(pA) * x.n * y->d + wide(pB) * y->n * x.d, x.d * y->d * wide(100));
    return result;
}

// A corner of the region: where two lines meet.
template <class N>
struct Corner {
    Ratio<N> x, y;
};

// DescribeRegion's search in the integer type N: Checked or Wide. The lines
// of the departments' limits and of the two axes: in the plane a point where
// two independent lines meet and no limit is broken is a corner, and every
// corner is such a point, so trying every pair finds them all; with
// unlimited products this gives the corners of the unbounded region in the
// same way.
template <class N>
std::vector<RationalPoint> CornersIn(const Lines& limits) {
    const auto wide = [](Int128 v) { return Of(v, N{}); };
    std::array<Line, kDepartments + 2> lines{};
    std::size_t count = 0;
    for (const Line& l : limits) lines[count++] = l;
    lines[count++] = {1, 0, 0};  // x = 0
    lines[count++] = {0, 1, 0};  // y = 0

    std::vector<Corner<N>> corners;
    for (std::size_t i = 0; i < count; ++i) {
        const Line& li = lines[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            const Line& lj = lines[j];
            // Cramer's rule: (xn, yn) / (100 det), det < 2^62, |xn|, |yn| < 2^104.
            Int128 det = Sub(Mul(li.a, lj.b), Mul(lj.a, li.b));
            if (det == 0) continue;
            N xn = wide(Sub(Mul(li.c, lj.b), Mul(lj.c, li.b)));
            N yn = wide(Sub(Mul(li.a, lj.c), Mul(lj.a, li.c)));
            if (det < 0) {
                det = -det;
                xn = wide(0) - xn;
                yn = wide(0) - yn;
            }
            if (xn < wide(0) || yn < wide(0)) continue;
            // a x + b y <= c / 100 times 100 det, for every limit.
            const bool allowed = std::all_of(limits.begin(), limits.end(), [&](const Line& l) {
                return !(wide(l.c) * wide(det) < wide(l.a) * xn + wide(l.b) * yn);
            });
            if (!allowed) continue;
            const N d = wide(Mul(det, 100));
            const Corner<N> corner{{xn, d}, {yn, d}};
            // Three lines through one point give it more than once.
            const bool seen = std::any_of(corners.begin(), corners.end(), [&](const Corner<N>& c) {
                return Equal(c.x, corner.x) && Equal(c.y, corner.y);
            });
            if (!seen) corners.push_back(corner);
        }
    }

    // Counter-clockwise from the origin: along the A axis out to the largest
    // A, then up and to the left, the B coordinate growing as A shrinks. So
    // after the origin, most A first and, at equal A, least B first.
    const auto origin = [](const Corner<N>& c) { return c.x.n == N{} && c.y.n == N{}; };
    std::sort(corners.begin(), corners.end(), [&](const Corner<N>& p, const Corner<N>& q) {
        if (origin(p) != origin(q)) return origin(p);
        if (!Equal(p.x, q.x)) return Less(q.x, p.x);
        return Less(p.y, q.y);
    });
    std::vector<RationalPoint> vertices;
    vertices.reserve(corners.size());
    for (const Corner<N>& c : corners)
        vertices.push_back({MakeFraction(c.x.n, c.x.d), MakeFraction(c.y.n, c.y.d)});
    return vertices;
}

}  // namespace

// Bounds: x_ij = (c_j b_i - c_i b_j) / (100 (a_j b_i - a_i b_j)) has a
// numerator below 2^103.2 and a denominator below 2^68.7; y = (c_k xd -
// 100 a_k xn) / (100 b_k xd) below 2^141.8 over 2^106.3; comparing two of
// them cross-multiplies to 2^248.1 and the value's numerator stays below
// 2^238.1: all inside the 255 bits of Wide, which would throw otherwise.
FractionalOptimum FractionalBest(const Problem& problem) {
    const Lines lines = FractionalLines(problem);
    const Int128 pA = problem.prices.centsA;
    const Int128 pB = problem.prices.centsB;
    try {
        return FractionalIn<Checked>(lines, pA, pB);
    } catch (const Overflowed&) {
        return FractionalIn<Wide>(lines, pA, pB);
    }
}

// Bounds: a corner's coordinates are below 2^104 over 2^69; the test against
// a limit multiplies c < 2^73 by det < 2^62 and a, b < 2^31 by 2^104: 2^136
// at most, and sorting cross-multiplies two coordinates, 2^173.
Region DescribeRegion(const Problem& problem) {
    Region region;
    for (const auto& row : problem.entries)
        for (const std::int32_t entry : row)
            if (entry < 0) return region;
    bool limitedA = false;
    bool limitedB = false;
    for (const Department d : kAllDepartments) {
        limitedA = limitedA || EntryOf(problem.entries, Product::kA, d) > 0;
        limitedB = limitedB || EntryOf(problem.entries, Product::kB, d) > 0;
    }
    region.unboundedA = !limitedA;
    region.unboundedB = !limitedB;
    const Lines lines = FractionalLines(problem);
    try {
        region.vertices = CornersIn<Checked>(lines);
    } catch (const Overflowed&) {
        region.vertices = CornersIn<Wide>(lines);
    }
    return region;
}

}  // namespace exact
