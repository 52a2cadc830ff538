// Plans in fractional units: the region of allowed plans and the best plan
// in it. Their coordinates are fractions of two 128-bit integers, but
// comparing two of them cross-multiplies past 128 bits: each comparison
// takes its sign from the exact products of checked.h (one machine
// multiplication where the operands fit 64 bits, the 256-bit product
// otherwise), so nothing throws and nothing runs twice. The optimum's
// coordinates come from the two lines that meet there, within 128 bits; its
// value's numerator passes them and is made once as an exact 256-bit sum.

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "exact/fractional.h"
#include "exact/wide.h"

namespace exact {

namespace {

Rational MakeFraction(const Wide& numerator, const Wide& denominator) {
    // The 128-bit path when both fit, as they nearly always do: the wide
    // type's gcd costs many times more.
    static const Wide kLimit = Wide(1) << 126;
    if (numerator > -kLimit && numerator < kLimit && denominator < kLimit)
        return MakeRational(numerator.convert_to<Int128>(), denominator.convert_to<Int128>());
    return {FromWide(numerator), FromWide(denominator)};
}

// Whether line l lies below line k at x (both with b > 0): (c_l - 100 a_l x)
// / (100 b_l) against the same of k, times 100 b_l b_k x.d > 0:
// x.d (c_l b_k - c_k b_l) < 100 x.n (a_l b_k - a_k b_l). With x.n < 2^104
// and x.d < 2^69 (see FractionalBest) the factors stay below 2^111.
bool LowerAt(const Ratio& x, const Line& l, const Line& k) {
    return CompareProducts(x.d, Sub(Mul(l.c, k.b), Mul(k.c, l.b)), Mul(100, x.n),
                           Sub(Mul(l.a, k.b), Mul(k.a, l.b))) < 0;
}

// Where two lines meet by Cramer's rule, (xn, yn) / (100 det) with det >
// 0; empty for parallel lines.
struct Meeting {
    Int128 xn, yn, det;
};
std::optional<Meeting> Meet(const Line& l, const Line& m) {
    Int128 det = Sub(Mul(l.a, m.b), Mul(m.a, l.b));
    if (det == 0) return std::nullopt;
    Int128 xn = Sub(Mul(l.c, m.b), Mul(m.c, l.b));
    Int128 yn = Sub(Mul(l.a, m.c), Mul(m.a, l.c));
    if (det < 0) {
        det = -det;
        xn = -xn;
        yn = -yn;
    }
    return Meeting{xn, yn, det};
}

// The corner (x, g(x)) as the meeting point of `lowest` and another line
// through it, by Cramer's rule: both coordinates over one denominator 100
// det, all three within 128 bits (see DescribeRegion's bounds), so that the
// fractions need no wide integers. Empty where no line but `lowest` passes
// through it.
struct Vertex {
    Int128 xn, yn, d;
};
std::optional<Vertex> VertexAt(const Ratio& x, const Line& lowest, const Lines& lines) {
    const auto meet = [&](const Line& m) -> std::optional<Vertex> {
        const auto meeting = Meet(lowest, m);
        if (!meeting) return std::nullopt;
        const Ratio at{meeting->xn, Mul(meeting->det, 100)};
        if (!Equal(at, x)) return std::nullopt;
        return Vertex{meeting->xn, meeting->yn, at.d};
    };
    // The axes first: x = 0 and y = 0 end the region.
    for (const Line& axis : {Line{1, 0, 0}, Line{0, 1, 0}})
        if (const auto v = meet(axis)) return v;
    for (const Line& m : lines)
        if (&m != &lowest)
            if (const auto v = meet(m)) return v;
    return std::nullopt;
}

// The value (p_A X + p_B Y) / den in lowest terms, for X, Y >= 0 and den >
// 0 within 128 bits: the sum may pass them (p_A X below 2^27 2^105), so it is
// an exact 256-bit sum, reduced by gcd(sum mod den, den) with the remainder
// taken term by term in 128 bits (each product below 2^27 den).
Rational ValueFraction(Int128 pA, Int128 X, Int128 pB, Int128 Y, Int128 den) {
    const Int128 rest = Add(Mul(pA, X % den), Mul(pB, Y % den)) % den;
    const U128 g = Gcd128(static_cast<U128>(rest), static_cast<U128>(den));
    const Int256 sum = ExactProduct(pA, X) + ExactProduct(pB, Y);
    Integer::Limbs limbs{
        static_cast<std::uint64_t>(sum.low), static_cast<std::uint64_t>(sum.low >> 64),
        static_cast<std::uint64_t>(sum.high), static_cast<std::uint64_t>(sum.high >> 64)};
    if (g > UINT64_MAX) {
        // A divisor past 64 bits: once in wide integers.
        const Wide quotient = ToWide<Wide>(IntegerAccess::Make(limbs, false)) / Wide{g};
        return RationalAccess::Reduced(FromWide(quotient), Integer(den / static_cast<Int128>(g)));
    }
    if (g > 1) {
        // Long division by a 64-bit divisor, most significant limb first.
        U128 remainder = 0;
        for (std::size_t i = limbs.size(); i-- > 0;) {
            const U128 part = (remainder << 64) | limbs[i];
            limbs[i] = static_cast<std::uint64_t>(part / g);
            remainder = part % g;
        }
    }
    return RationalAccess::Reduced(IntegerAccess::Make(limbs, false),
                                   Integer(den / static_cast<Int128>(g)));
}

}  // namespace

// Bounds: x_ij = (c_j b_i - c_i b_j) / (100 (a_j b_i - a_i b_j)) has a
// numerator below 2^103.2 and a denominator below 2^68.7, the right end
// c / (100 a) below 2^73 over 2^38; comparing two of them cross-multiplies
// to 2^172, an exact 256-bit product. y = (c_k xd - 100 a_k xn) / (100 b_k
// xd) passes 128 bits (2^141.8 over 2^106.3), so the lowest line at x is
// chosen by LowerAt, and y and the value (numerator below 2^238.1) are made
// once in Wide.
FractionalOptimum FractionalBest(const Problem& problem) {
    const Lines lines = FractionalLines(problem);
    const Int128 pA = problem.prices.centsA;
    const Int128 pB = problem.prices.centsB;
    // The right end of the region on the A axis.
    std::optional<Ratio> xEnd;
    for (const Line& l : lines) {
        if (l.a == 0) continue;
        const Ratio end{l.c, Mul(l.a, 100)};
        if (!xEnd || Less(end, *xEnd)) xEnd = end;
    }

    // Line l rises along the boundary when it is no steeper than the price
    // ratio: a p_B <= p_A b, each side below 2^31 * 2^27.
    const auto falls = [pA, pB](const Line& l) { return Mul(l.a, pB) > Mul(pA, l.b); };
    std::optional<Ratio> crossing;  // max over rising of min over falling
    bool anyRising = false;
    bool anyFalling = false;
    for (const Line& li : lines) {
        if (li.b == 0) continue;
        if (falls(li)) {
            anyFalling = true;
            continue;
        }
        anyRising = true;
        std::optional<Ratio> least;
        for (const Line& lj : lines) {
            if (lj.b == 0 || !falls(lj)) continue;
            // Falling j is steeper than rising i, so the denominator is positive.
            const Ratio meet{Sub(Mul(lj.c, li.b), Mul(li.c, lj.b)),
                             Mul(Sub(Mul(lj.a, li.b), Mul(li.a, lj.b)), 100)};
            if (!least || Less(meet, *least)) least = meet;
        }
        if (least && (!crossing || Less(*crossing, *least))) crossing = least;
    }
    Ratio x{0, 1};
    if (anyRising && !anyFalling) {
        x = *xEnd;
    } else if (anyRising && crossing) {
        x = *crossing;
        if (x.n < 0) x = {0, 1};
        if (Less(*xEnd, x)) x = *xEnd;
    }

    // y = g(x), the least of the lines with b > 0 there.
    const Line* lowest = nullptr;
    for (const Line& l : lines) {
        if (l.b == 0) continue;
        if (!lowest || LowerAt(x, l, *lowest)) lowest = &l;
    }
    FractionalOptimum result;
    const Origin origin = OriginOf(problem);
    const auto v = VertexAt(x, *lowest, lines);
    // Back from the origin of the bounds: below 2^104 + 2^31 2^69.
    const Int128 X = v ? Add(v->xn, Mul(origin.x, v->d)) : -1;
    const Int128 Y = v ? Add(v->yn, Mul(origin.y, v->d)) : -1;
    if (X >= 0 && Y >= 0) {
        result.x = MakeRational(X, v->d);
        result.y = MakeRational(Y, v->d);
        // In currency units: cents / 100.
        result.value = ValueFraction(pA, X, pB, Y, Mul(v->d, 100));
        return result;
    }
    // The maximiser is a corner, so the above always finds it; should it
    // not, the same fractions from x and the lowest line in wide integers.
    const Wide xn{x.n};
    const Wide xd{x.d};
    const Wide yn = Wide{lowest->c} * xd - Wide{Mul(lowest->a, 100)} * xn;
    const Wide yd = Wide{Mul(lowest->b, 100)} * xd;

    if (origin.x == 0 && origin.y == 0) {
        result.x = MakeRational(x.n, x.d);
        result.y = MakeFraction(yn, yd);
        // In currency units: cents / 100.
        result.value = MakeFraction(Wide{pA} * xn * yd + Wide{pB} * yn * xd, xd * yd * 100);
        return result;
    }
    // Back from the origin of the bounds; the plan lies in the region
    // without them, so the bounds above hold for its parts.
    const Wide xBack = xn + Wide{origin.x} * xd;
    const Wide yBack = yn + Wide{origin.y} * yd;
    result.x = MakeFraction(xBack, xd);
    result.y = MakeFraction(yBack, yd);
    result.value = MakeFraction(Wide{pA} * xBack * yd + Wide{pB} * yBack * xd, xd * yd * 100);
    return result;
}

namespace {

// A corner of the region: where two lines meet.
struct Corner {
    Ratio x, y;
};

}  // namespace

// The lines of the departments' limits and of the two axes: in the plane a
// point where two independent lines meet and no limit is broken is a corner,
// and every corner is such a point, so trying every pair finds them all;
// with unlimited products this gives the corners of the unbounded region in
// the same way.
//
// Bounds: a corner's coordinates are below 2^104 over 2^69; the test against
// a limit multiplies c < 2^73 by det < 2^62 and a, b < 2^31 by 2^104: 2^136
// at most, and sorting cross-multiplies two coordinates, 2^173: exact 256-bit
// products.
Region DescribeRegion(const Problem& problem) {
    if (CheckBounds(problem.bounds) != BoundsError::kNone)
        throw std::invalid_argument("exact: a bound below 0, or a least above the greatest");
    Region region;
    for (const auto& row : problem.entries)
        for (const std::int32_t entry : row)
            if (entry < 0) return region;
    // The least plan the bounds allow is whole, so where no department
    // allows it no fractional plan within the bounds is allowed either.
    const Origin least = OriginOf(problem);
    if ((least.x != 0 || least.y != 0) && !Allows(problem, {least.x, least.y})) return region;
    bool limitedA = problem.bounds.maxA.has_value();
    bool limitedB = problem.bounds.maxB.has_value();
    for (const Department d : kAllDepartments) {
        limitedA = limitedA || EntryOf(problem.entries, Product::kA, d) > 0;
        limitedB = limitedB || EntryOf(problem.entries, Product::kB, d) > 0;
    }
    region.unboundedA = !limitedA;
    region.unboundedB = !limitedB;
    const Lines limits = FractionalLines(problem);

    std::array<Line, kMaxLimits + 2> lines{};
    std::size_t count = 0;
    for (const Line& l : limits) lines[count++] = l;
    lines[count++] = {1, 0, 0};  // x = 0 (minA)
    lines[count++] = {0, 1, 0};  // y = 0 (minB)

    // At most 28 pairs: kept in place.
    std::array<Corner, (kMaxLimits + 2) * (kMaxLimits + 1) / 2> corners;
    std::size_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Line& li = lines[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            const Line& lj = lines[j];
            // Cramer's rule: (xn, yn) / (100 det), det < 2^62, |xn|, |yn| < 2^104.
            const auto meet = Meet(li, lj);
            if (!meet) continue;
            // Named copies, not a structured binding: the lambda below takes
            // them, which clang before 16 refuses for bindings.
            const Int128 xn = meet->xn, yn = meet->yn, det = meet->det;
            if (xn < 0 || yn < 0) continue;
            // a x + b y <= c / 100 times 100 det, for every limit.
            const bool allowed = std::all_of(limits.begin(), limits.end(), [&](const Line& l) {
                return !(ExactProduct(l.c, det) < ExactProduct(l.a, xn) + ExactProduct(l.b, yn));
            });
            if (!allowed) continue;
            const Int128 d = Mul(det, 100);
            const Corner corner{{xn, d}, {yn, d}};
            // Three lines through one point give it more than once.
            const bool seen = std::any_of(
                corners.begin(), corners.begin() + found,
                [&](const Corner& c) { return Equal(c.x, corner.x) && Equal(c.y, corner.y); });
            if (!seen) corners[found++] = corner;
        }
    }

    // Counter-clockwise from the origin: along the A axis out to the largest
    // A, then up and to the left, the B coordinate growing as A shrinks. So
    // after the origin, most A first and, at equal A, least B first.
    const auto origin = [](const Corner& c) { return c.x.n == 0 && c.y.n == 0; };
    std::sort(corners.begin(), corners.begin() + found, [&](const Corner& p, const Corner& q) {
        if (origin(p) != origin(q)) return origin(p);
        if (!Equal(p.x, q.x)) return Less(q.x, p.x);
        return Less(p.y, q.y);
    });
    // Back from the origin of the bounds: n + origin d, below 2^104 + 2^31
    // 2^69.
    region.vertices.reserve(found);
    for (std::size_t k = 0; k < found; ++k) {
        const Corner& c = corners[k];
        region.vertices.push_back({MakeRational(Add(c.x.n, Mul(least.x, c.x.d)), c.x.d),
                                   MakeRational(Add(c.y.n, Mul(least.y, c.y.d)), c.y.d)});
    }
    return region;
}

}  // namespace exact
