#include "exact/whatif.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace exact {

namespace {

using std::int64_t;

// GCC's 128-bit integer; __extension__ keeps -Wpedantic quiet about it.
__extension__ using I128 = __int128;

// The fractional optimum multiplies 73-bit right-hand sides by 69-bit
// determinants and those again by prices: up to 2^250 (see FractionalBest).
// The checked fixed-width type throws instead of wrapping if an argued bound
// were ever wrong, and needs no allocation.
using Wide = boost::multiprecision::checked_int256_t;
// Fraction's digits, which come from outside and have no bound; without
// expression templates, so that results are plain numbers.
using Big = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>,
                                          boost::multiprecision::et_off>;

[[noreturn]] void BoundBroken() {
    throw std::overflow_error("exact: a 128-bit bound does not hold");
}

bool Fits64(I128 v) {
    return v >= INT64_MIN && v <= INT64_MAX;
}

// The machine-integer fast path checks every step: the bounds argued at each
// use keep far inside 128 bits, and a check costs less than the proof of a
// change would.
I128 Add(I128 a, I128 b) {
    I128 r;
    if (__builtin_add_overflow(a, b, &r)) BoundBroken();
    return r;
}
I128 Sub(I128 a, I128 b) {
    I128 r;
    if (__builtin_sub_overflow(a, b, &r)) BoundBroken();
    return r;
}
I128 Mul(I128 a, I128 b) {
    I128 r;
    if (__builtin_mul_overflow(a, b, &r)) BoundBroken();
    return r;
}

// Rounded towards minus infinity; d != 0. Most operands fit 64 bits, whose
// division is several times cheaper than the 128-bit one of the run-time
// library (-1 as divisor goes the long way: INT64_MIN / -1 overflows).
I128 FloorDiv(I128 n, I128 d) {
    if (Fits64(n) && Fits64(d) && d != -1) {
        const int64_t n64 = static_cast<int64_t>(n);
        const int64_t d64 = static_cast<int64_t>(d);
        int64_t q = n64 / d64;
        if (n64 % d64 != 0 && ((n64 < 0) != (d64 < 0))) --q;
        return q;
    }
    I128 q = n / d;
    if (n % d != 0 && ((n < 0) != (d < 0))) --q;
    return q;
}
// The same for n >= 0, d > 0, where the quotient rounds down alike.
I128 DivNonNegative(I128 n, I128 d) {
    if (n <= UINT64_MAX && d <= UINT64_MAX)
        return static_cast<std::uint64_t>(n) / static_cast<std::uint64_t>(d);
    return n / d;
}
I128 CeilDiv(I128 n, I128 d) {
    return -FloorDiv(-n, d);
}

int64_t ToInt64(I128 v) {
    if (v > INT64_MAX || v < INT64_MIN) BoundBroken();
    return static_cast<int64_t>(v);
}

std::size_t Index(int i) {
    return static_cast<std::size_t>(i);
}

// Entries below 2^31 and capacity at most 1100 %: every bound below rests on these.
constexpr std::int32_t kMaxPercent = 1100;

void CheckProblem(const Problem& problem) {
    for (const std::int64_t cents : {problem.prices.centsA, problem.prices.centsB})
        if (cents < 1 || cents > kMaxPriceCents)
            throw std::invalid_argument("exact: a price outside 0.01 .. 1,000,000");
    for (const std::int32_t percent : problem.capacityPercent)
        if (percent < 1 || percent > kMaxPercent)
            throw std::invalid_argument("exact: a capacity outside 1 .. 1100 %");
}

// One department's limit on whole plans: a x + b y <= c, a, b >= 0 not both
// 0. Both entries positive: x / nA + y / nB <= P / 100 times nA nB, with the
// right-hand side rounded down since the left is whole: (nB, nA,
// floor(nA nB P / 100)), c below 2^62 * 11 < 2^66. One entry: x <= floor(nA P
// / 100) is (1, 0, ...), y alike. So a, b < 2^31.
struct Limit {
    I128 a, b, c;
};

struct Limits {
    std::array<Limit, kDepartments> items{};
    int count = 0;
};

Limits WholeLimits(const Problem& problem) {
    Limits limits;
    for (int d = 0; d < kDepartments; ++d) {
        const I128 nA = problem.entries[0][Index(d)];
        const I128 nB = problem.entries[1][Index(d)];
        const I128 percent = problem.capacityPercent[Index(d)];
        Limit& limit = limits.items[Index(limits.count)];
        // At today's capacity the rounding divides nothing off: no 128-bit
        // division, the commonest case.
        if (nA > 0 && nB > 0)
            limit = {nB, nA, percent == 100 ? nA * nB : DivNonNegative(nA * nB * percent, 100)};
        else if (nA > 0)
            limit = {1, 0, percent == 100 ? nA : DivNonNegative(nA * percent, 100)};
        else if (nB > 0)
            limit = {0, 1, percent == 100 ? nB : DivNonNegative(nB * percent, 100)};
        else
            continue;
        ++limits.count;
    }
    return limits;
}

struct Point {
    int64_t x, y;
};

// p -> m p + t, m integer with determinant +-1: it maps lattice points one to
// one and keeps convexity, so the hull of the image is the image of the hull.
struct Affine {
    I128 m00 = 1, m01 = 0, m10 = 0, m11 = 1, t0 = 0, t1 = 0;

    Point Apply(I128 u, I128 v) const {
        return {ToInt64(Add(Add(Mul(m00, u), Mul(m01, v)), t0)),
                ToInt64(Add(Add(Mul(m10, u), Mul(m11, v)), t1))};
    }
    // this after one of the steps below, composed by hand: most of a
    // general product's terms are multiplications by 0 or 1.
    // (u, v) -> (u, v + q u).
    Affine ThenShear(I128 q) const {
        return {Add(m00, Mul(m01, q)), m01, Add(m10, Mul(m11, q)), m11, t0, t1};
    }
    // (u, v) -> (u, v + r).
    Affine ThenLift(I128 r) const {
        return {m00, m01, m10, m11, Add(Mul(m01, r), t0), Add(Mul(m11, r), t1)};
    }
    // (u, v) -> (n - u, v).
    Affine ThenMirror(I128 n) const {
        return {Sub(0, m00), m01, Sub(0, m10), m11, Add(Mul(m00, n), t0), Add(Mul(m10, n), t1)};
    }
    // (u, v) -> (-v, u + 1).
    Affine ThenTurn() const {
        return {m01, Sub(0, m00), m11, Sub(0, m10), Add(m01, t0), Add(m11, t1)};
    }
};

// The candidates, kept in place: SolveBest then allocates nothing. Two
// points a level of UpperCandidates and under 33 levels make at most 66 a
// line, four lines and the two ends of the A axis at most 266.
class Points {
  public:
    void push_back(Point p) {
        if (size_ == items_.size())
            throw std::logic_error("exact: more hull candidates than levels");
        items_[size_++] = p;
    }
    Point* begin() { return items_.data(); }
    Point* end() { return items_.data() + size_; }
    const Point* begin() const { return items_.data(); }
    const Point* end() const { return items_.data() + size_; }
    const Point& front() const { return items_.front(); }
    std::size_t size() const { return size_; }

    using Storage = std::array<Point, 272>;

  private:
    Storage items_;
    std::size_t size_ = 0;
};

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
void UpperCandidates(I128 A, I128 B, I128 C, I128 N, Affine map, Points& out) {
    for (;;) {
        const I128 q = FloorDiv(A, C);
        A = Sub(A, Mul(q, C));
        map = map.ThenShear(q);  // y = y' + q x
        if (2 * A > C) {
            // A slope near 1 would shrink C by only C - A a level. One more
            // shear makes it A - C, near 0 from below, and the mirror image
            // x = N - x' turns that into C - A <= C / 2: C at least halves.
            A -= C;
            map = map.ThenShear(1);
            map = map.ThenMirror(N);
            B = Add(B, Mul(A, N));
            A = -A;
        }
        const I128 r = FloorDiv(B, C);
        B = Sub(B, Mul(r, C));
        map = map.ThenLift(r);  // y = y' + r
        out.push_back(map.Apply(0, 0));
        if (N == 0) return;
        const I128 M = FloorDiv(Add(Mul(A, N), B), C);
        out.push_back(map.Apply(N, M));
        if (A == 0 || M == 0) return;
        // Level j = i + 1 for i = 0..M-1, the point (i, v) standing for (-v, i + 1).
        map = map.ThenTurn();
        const I128 nextA = -C;
        const I128 nextB = Sub(B, C);
        C = A;
        A = nextA;
        B = nextB;
        N = M - 1;
    }
}

// The largest whole x allowed at y = 0, the lines that bound y, and the
// candidate points from under each of them.
struct Candidates {
    int64_t xMax = 0;
    Points points;
};

// The largest whole x allowed at y = 0 by the limits other than `skip`
// (-1: by all of them); -1 when none of those has a > 0.
I128 XMax(const Limits& limits, int skip = -1) {
    I128 xMax = -1;
    for (int i = 0; i < limits.count; ++i) {
        const Limit& l = limits.items[Index(i)];
        if (i != skip && l.a > 0) {
            const I128 x = DivNonNegative(l.c, l.a);  // c >= 0
            if (xMax < 0 || x < xMax) xMax = x;
        }
    }
    return xMax;
}

// Above each whole x the highest whole y is the least floor over the lines
// with b > 0; line i (b_i > 0) gives it where it is least of all: the whole x
// of [0, xMax] in [*low, *high]. False when there is none: at every whole x
// of [0, xMax] another line is at most as high (strictly lower, or the same
// line listed earlier).
bool PieceOf(const Limits& limits, int i, I128 xMax, I128* low, I128* high) {
    const Limit& li = limits.items[Index(i)];
    *low = 0;
    *high = xMax;
    for (int j = 0; j < limits.count; ++j) {
        const Limit& lj = limits.items[Index(j)];
        if (j == i || lj.b == 0) continue;
        // (c_i - a_i x) / b_i <= (c_j - a_j x) / b_j  <=>  k x <= m;
        // |k| < 2^62, |m| < 2^97.
        const I128 k = lj.a * li.b - li.a * lj.b;
        const I128 m = lj.c * li.b - li.c * lj.b;
        if (k > 0)
            *high = std::min(*high, FloorDiv(m, k));
        else if (k < 0)
            *low = std::max(*low, CeilDiv(m, k));
        else if (m < 0 || (m == 0 && j < i))  // parallel: the lower one, or the first of equals
            return false;
        if (*low > *high) return false;
    }
    return true;
}

// The points of the upper boundary that can be hull vertices, together with
// (0, 0) and (xMax, 0). The problem must be bounded: some limit has a > 0 and
// some has b > 0.
Candidates HullCandidates(const Limits& limits) {
    Candidates result;
    const I128 xMax = XMax(limits);
    result.xMax = ToInt64(xMax);
    result.points.push_back({0, 0});
    result.points.push_back({result.xMax, 0});
    for (int i = 0; i < limits.count; ++i) {
        const Limit& li = limits.items[Index(i)];
        if (li.b == 0) continue;
        I128 low = 0;
        I128 high = 0;
        if (!PieceOf(limits, i, xMax, &low, &high)) continue;
        Affine shift;
        shift.t0 = low;
        UpperCandidates(-li.a, li.c - li.a * low, li.b, high - low, shift, result.points);
    }
    return result;
}

// Whether more capacity in the department of limit k leaves the set of whole
// plans as it is, so that today's best plan stays best. More capacity only
// raises c_k (a_k and b_k stay), so it can only add plans, and only through
// the two places where limit k bounds the set: the highest whole y above some
// whole x, or the largest whole x. If line k is nowhere the least of the
// lines with b > 0 over the whole x of [0, xMax] (no piece of the upper
// boundary), another line stays at most as high there once it is raised; and
// if another limit allows at most as much x as limit k does, the largest x
// stays where it is. Both together: the very same whole plans.
bool GrowingChangesNothing(const Limits& limits, int k, I128 xMax) {
    const Limit& l = limits.items[Index(k)];
    if (l.a > 0) {
        const I128 others = XMax(limits, k);
        if (others < 0 || others > DivNonNegative(l.c, l.a)) return false;
    }
    if (l.b == 0) return true;
    I128 low = 0;
    I128 high = 0;
    return !PieceOf(limits, k, xMax, &low, &high);
}

// Values in cents fit 64 bits: every allowed x is at most nA P / 100 <
// 2^31 * 11 < 2.37e10, y alike, and prices at most 1e8 cents, so
// p_A x + p_B y < 2 * 2.37e18 < 2^63.
static_assert(kMaxPriceCents <= 100'000'000);
int64_t ValueCents(const Prices& prices, Point p) {
    return prices.centsA * p.x + prices.centsB * p.y;
}

// Of equal value the most A.
bool Better(int64_t value, Point p, int64_t bestValue, Point best) {
    return value > bestValue || (value == bestValue && p.x > best.x);
}

// 2 * (o, a, b)'s signed area: > 0 for a left turn. Coordinates below 2^35.
I128 Cross(Point o, Point a, Point b) {
    return I128{a.x - o.x} * (b.y - o.y) - I128{a.y - o.y} * (b.x - o.x);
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
    const std::size_t n = static_cast<std::size_t>(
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

// Status before anything else; false for a problem with a best plan.
bool Classify(const Entries& entries, Solution& solution) {
    for (int p = 0; p < kProducts; ++p)
        for (int d = 0; d < kDepartments; ++d)
            if (entries[Index(p)][Index(d)] < 0) {
                solution.status = Status::kNotApplicable;
                solution.negativeProduct = static_cast<Product>(p);
                solution.negativeDepartment = static_cast<Department>(d);
                return true;
            }
    bool limitedA = false;
    bool limitedB = false;
    for (int d = 0; d < kDepartments; ++d) {
        limitedA = limitedA || entries[0][Index(d)] > 0;
        limitedB = limitedB || entries[1][Index(d)] > 0;
    }
    if (limitedA && limitedB) return false;
    solution.status = Status::kUnbounded;
    solution.unboundedA = !limitedA;
    solution.unboundedB = !limitedB;
    return true;
}

__extension__ using U128 = unsigned __int128;

U128 Magnitude(I128 v) {
    return v < 0 ? U128{0} - static_cast<U128>(v) : static_cast<U128>(v);
}

U128 Gcd(U128 a, U128 b) {
    while (b != 0) {
        // 64-bit remainders cost a fraction of 128-bit ones.
        if (a <= UINT64_MAX && b <= UINT64_MAX) {
            std::uint64_t a64 = static_cast<std::uint64_t>(a);
            std::uint64_t b64 = static_cast<std::uint64_t>(b);
            while (b64 != 0) a64 = std::exchange(b64, a64 % b64);
            return a64;
        }
        a = std::exchange(b, a % b);
    }
    return a;
}

std::string Digits(I128 v) {
    if (Fits64(v)) {
        char text[24];
        return {text, std::to_chars(text, text + sizeof text, static_cast<int64_t>(v)).ptr};
    }
    U128 m = Magnitude(v);
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m != 0);
    if (v < 0) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

// Builds the engine's fractions in lowest terms, with one reduction each.
struct FractionMaker {
    // The denominator must be positive, as every caller's is.
    static Fraction Make(I128 numerator, I128 denominator) {
        if (denominator <= 0)
            throw std::logic_error("exact: a fraction without a positive denominator");
        const I128 g = static_cast<I128>(Gcd(Magnitude(numerator), Magnitude(denominator)));
        if (g > 1) {
            numerator /= g;
            denominator /= g;
        }
        return Fraction(Fraction::LowestTerms{}, Digits(numerator), Digits(denominator));
    }
    static Fraction Make(Wide numerator, Wide denominator) {
        // The 128-bit path when both fit, as they nearly always do: the wide
        // type's gcd and decimal conversion cost many times more.
        static const Wide kLimit = Wide(1) << 126;
        if (numerator > -kLimit && numerator < kLimit && denominator < kLimit)
            return Make(numerator.convert_to<I128>(), denominator.convert_to<I128>());
        if (denominator <= 0)
            throw std::logic_error("exact: a fraction without a positive denominator");
        const Wide g = boost::multiprecision::gcd(numerator, denominator);
        if (g > 1) {
            numerator /= g;
            denominator /= g;
        }
        return Fraction(Fraction::LowestTerms{}, numerator.str(), denominator.str());
    }
};

namespace {

// A nonnegative fraction n / d (d > 0) for comparisons; < 2^128 each.
struct Ratio {
    I128 n, d;
};
bool Less(Ratio p, Ratio q) {
    return p.n * q.d < q.n * p.d;  // both below 2^63 * 2^36 here
}

// The range of the price of one product over which `best` stays a best plan:
// the other's price fixed, with `toward` the neighbours' offsets from it in
// (this product, other product) order. Best stays best while
// p dx + other dy <= 0 for both neighbours.
PriceRange RangeOf(int64_t otherCents, const std::array<std::pair<int64_t, int64_t>, 2>& toward,
                   int neighbours) {
    // Bounds in cents: numerators below 2^27 * 2^36, denominators below 2^36.
    Ratio low{0, 1};
    std::optional<Ratio> high;
    for (int i = 0; i < neighbours; ++i) {
        const auto [dx, dy] = toward[Index(i)];
        if (dx > 0) {
            const Ratio bound{-I128{otherCents} * dy, dx};  // p <= -other dy / dx
            if (!high || Less(bound, *high)) high = bound;
        } else if (dx < 0) {
            const Ratio bound{I128{otherCents} * dy, -I128{dx}};  // p >= other dy / -dx
            if (Less(low, bound)) low = bound;
        }
    }
    PriceRange range;
    range.low = FractionMaker::Make(low.n, Mul(low.d, 100));
    if (high) range.high = FractionMaker::Make(high->n, Mul(high->d, 100));
    return range;
}

// A 128-bit integer whose every step is checked: on overflow it throws
// Overflowed, and the fractional optimum starts again in 256 bits. Nearly
// all problems keep far inside 128 bits, where the wide type costs several
// times more.
struct Overflowed {};
struct Checked {
    I128 v;
    friend Checked operator+(Checked a, Checked b) {
        Checked r;
        if (__builtin_add_overflow(a.v, b.v, &r.v)) throw Overflowed{};
        return r;
    }
    friend Checked operator-(Checked a, Checked b) {
        Checked r;
        if (__builtin_sub_overflow(a.v, b.v, &r.v)) throw Overflowed{};
        return r;
    }
    friend Checked operator*(Checked a, Checked b) {
        Checked r;
        if (__builtin_mul_overflow(a.v, b.v, &r.v)) throw Overflowed{};
        return r;
    }
    friend bool operator<(Checked a, Checked b) { return a.v < b.v; }
};

Fraction MakeFraction(Checked numerator, Checked denominator) {
    return FractionMaker::Make(numerator.v, denominator.v);
}
Fraction MakeFraction(const Wide& numerator, const Wide& denominator) {
    return FractionMaker::Make(numerator, denominator);
}

// An exact nonnegative rational with a positive denominator, for the
// fractional optimum.
template <class N>
struct WideRatio {
    N n, d;
};
template <class N>
bool Less(const WideRatio<N>& p, const WideRatio<N>& q) {
    return p.n * q.d < q.n * p.d;
}

struct Line {
    I128 a, b, c;  // a x + b y <= c / 100
};

// FractionalBest's search in the integer type N: Checked or Wide.
template <class N>
FractionalOptimum FractionalIn(const std::array<Line, kDepartments>& lines, int count, I128 pA,
                               I128 pB) {
    const auto wide = [](I128 v) { return N{v}; };
    // The right end of the region on the A axis.
    std::optional<WideRatio<N>> xEnd;
    for (int i = 0; i < count; ++i) {
        const Line& l = lines[Index(i)];
        if (l.a == 0) continue;
        const WideRatio<N> end{wide(l.c), wide(l.a * 100)};
        if (!xEnd || Less(end, *xEnd)) xEnd = end;
    }

    std::optional<WideRatio<N>> crossing;  // max over rising of min over falling
    bool anyRising = false;
    bool anyFalling = false;
    for (int i = 0; i < count; ++i) {
        const Line& li = lines[Index(i)];
        if (li.b == 0) continue;
        if (li.a * pB > pA * li.b) {
            anyFalling = true;
            continue;
        }
        anyRising = true;
        std::optional<WideRatio<N>> least;
        for (int j = 0; j < count; ++j) {
            const Line& lj = lines[Index(j)];
            if (lj.b == 0 || lj.a * pB <= pA * lj.b) continue;
            // Falling j is steeper than rising i, so the denominator is positive.
            const WideRatio<N> meet{wide(lj.c * li.b) - wide(li.c * lj.b),
                                    wide(lj.a * li.b - li.a * lj.b) * wide(100)};
            if (!least || Less(meet, *least)) least = meet;
        }
        if (least && (!crossing || Less(*crossing, *least))) crossing = least;
    }
    WideRatio<N> x{wide(0), wide(1)};
    if (anyRising && !anyFalling) {
        x = *xEnd;
    } else if (anyRising && crossing) {
        x = *crossing;
        if (x.n < wide(0)) x = {wide(0), wide(1)};
        if (Less(*xEnd, x)) x = *xEnd;
    }

    // y = g(x), the least of the lines with b > 0 there.
    std::optional<WideRatio<N>> y;
    for (int k = 0; k < count; ++k) {
        const Line& l = lines[Index(k)];
        if (l.b == 0) continue;
        const WideRatio<N> at{wide(l.c) * x.d - wide(l.a * 100) * x.n, wide(l.b * 100) * x.d};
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

// The fractional best plan: of equal value the most A.
//
// Department limits as a x + b y <= c / 100: (nB, nA, nA nB P) with c below
// 2^72.2, or (1, 0, nA P) and (0, 1, nB P) for one entry. Along the upper boundary y = g(x) = min
// over lines with b > 0, the value p_A x + p_B g(x) is the least of one linear function per line,
// rising for lines no steeper than the price ratio (a p_B <= p_A b) and falling for the others.
// With I the least of the rising and D of the falling ones, the value is I up to the first x where
// I >= D and D after it, so the largest maximiser is that x, max over rising i of min over falling
// j of the lines' meeting point x_ij, kept within [0, xEnd].
//
// Bounds: x_ij = (c_j b_i - c_i b_j) / (100 (a_j b_i - a_i b_j)) has a
// numerator below 2^103.2 and a denominator below 2^68.7; y = (c_k xd -
// 100 a_k xn) / (100 b_k xd) below 2^141.8 over 2^106.3; comparing two of
// them cross-multiplies to 2^248.1 and the value's numerator stays below
// 2^238.1: all inside the 255 bits of Wide, which would throw otherwise.
// The checked 128-bit search runs first and gives way to Wide on overflow;
// the Fractions it makes do not depend on the type that found them.
FractionalOptimum FractionalBest(const Problem& problem) {
    std::array<Line, kDepartments> lines{};
    int count = 0;
    for (int d = 0; d < kDepartments; ++d) {
        const I128 nA = problem.entries[0][Index(d)];
        const I128 nB = problem.entries[1][Index(d)];
        const I128 percent = problem.capacityPercent[Index(d)];
        if (nA > 0 && nB > 0)
            lines[Index(count++)] = {nB, nA, nA * nB * percent};
        else if (nA > 0)
            lines[Index(count++)] = {1, 0, nA * percent};
        else if (nB > 0)
            lines[Index(count++)] = {0, 1, nB * percent};
    }
    const I128 pA = problem.prices.centsA;
    const I128 pB = problem.prices.centsB;
    try {
        return FractionalIn<Checked>(lines, count, pA, pB);
    } catch (const Overflowed&) {
        return FractionalIn<Wide>(lines, count, pA, pB);
    }
}

Solution Best(const Problem& problem, bool withHull) {
    CheckProblem(problem);
    Solution solution;
    if (Classify(problem.entries, solution)) return solution;
    const Limits limits = WholeLimits(problem);
    const Candidates candidates = HullCandidates(limits);
    Point best = candidates.points.front();
    int64_t bestValue = ValueCents(problem.prices, best);
    for (const Point p : candidates.points) {
        const int64_t value = ValueCents(problem.prices, p);
        if (Better(value, p, bestValue, best)) {
            best = p;
            bestValue = value;
        }
    }
    solution.best = {best.x, best.y};
    solution.valueCents = bestValue;
    if (!withHull) return solution;

    solution.hull = ConvexHull(candidates.points);
    const std::vector<WholePlan>& hull = solution.hull;
    const auto at = std::find(hull.begin(), hull.end(), solution.best);
    if (at == hull.end()) throw std::logic_error("exact: the best plan is not a hull vertex");
    const std::size_t n = hull.size();
    const std::size_t i = static_cast<std::size_t>(at - hull.begin());
    std::array<std::pair<int64_t, int64_t>, 2> forA{};
    std::array<std::pair<int64_t, int64_t>, 2> forB{};
    int neighbours = 0;
    if (n > 1) {
        for (const WholePlan& w : {hull[(i + n - 1) % n], hull[(i + 1) % n]}) {
            const int64_t dx = w.x - best.x;
            const int64_t dy = w.y - best.y;
            forA[Index(neighbours)] = {dx, dy};
            forB[Index(neighbours)] = {dy, dx};
            ++neighbours;
        }
    }
    solution.rangeA = RangeOf(problem.prices.centsB, forA, neighbours);
    solution.rangeB = RangeOf(problem.prices.centsA, forB, neighbours);
    solution.fractional = FractionalBest(problem);
    return solution;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

PriceError ParsePrice(std::string_view text, std::int64_t* cents) {
    if (text.empty()) return PriceError::kEmpty;
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::size_t whole = 0;
    std::size_t decimals = 0;
    bool separator = false;
    // Kept no higher than just over the largest price, so it cannot overflow.
    std::int64_t value = 0;
    constexpr std::int64_t kCap = kMaxPriceCents * 10;
    for (const char c : text) {
        if (c == '.' || c == ',') {
            if (separator) return PriceError::kNotANumber;
            separator = true;
        } else if (IsDigit(c)) {
            (separator ? decimals : whole) += 1;
            if (decimals <= 2) value = std::min(kCap, value * 10 + (c - '0'));
        } else {
            return PriceError::kNotANumber;
        }
    }
    if (whole + decimals == 0) return PriceError::kNotANumber;
    if (decimals > 2) return PriceError::kTooManyDecimals;
    for (std::size_t i = decimals; i < 2; ++i) value = std::min(kCap, value * 10);
    if (negative || value == 0) return PriceError::kNotPositive;
    if (value > kMaxPriceCents) return PriceError::kTooLarge;
    *cents = value;
    return PriceError::kNone;
}

std::string FormatCents(std::int64_t cents, std::string_view separator) {
    // Through the magnitude, so that even INT64_MIN prints.
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;
    if (fraction != 0) {
        text += separator;
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

namespace {

Big ParseInteger(const std::string& text) {
    std::size_t start = !text.empty() && text.front() == '-' ? 1 : 0;
    if (start == text.size() ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), IsDigit))
        throw std::invalid_argument("Fraction: not an integer: " + text);
    return Big(text);
}

}  // namespace

// The texts are taken by value in the interface so that a caller may move
// them in; here they are only read.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
Fraction::Fraction(std::string numerator, std::string denominator) {
    Big n = ParseInteger(numerator);
    Big d = ParseInteger(denominator);
    if (d == 0) throw std::invalid_argument("Fraction: zero denominator");
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const Big g = boost::multiprecision::gcd(n, d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    numerator_ = n.str();
    denominator_ = d.str();
}

std::string Fraction::ToString() const {
    if (IsInteger()) return numerator_;
    std::string text = numerator_;
    text += '/';
    text += denominator_;
    return text;
}

std::string Fraction::ToDecimal(int digits, std::string_view separator) const {
    if (digits < 0) throw std::invalid_argument("Fraction::ToDecimal: negative digits");
    const Big n(numerator_);
    const Big d(denominator_);
    Big scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    // round(|n| scale / d), halves away from zero.
    const Big magnitude = (2 * abs(n) * scale + d) / (2 * d);
    std::string text = (magnitude / scale).str();
    std::string fraction = (magnitude % scale).str();
    if (digits > 0) {
        fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) {
            text += separator;
            text += fraction;
        }
    }
    if (n < 0 && magnitude != 0) text.insert(0, 1, '-');
    return text;
}

double Fraction::ToDouble() const {
    const Big n(numerator_);
    const Big d(denominator_);
    if (n == 0) return 0;
    // Scale so that the whole quotient has at least 64 significant bits: it
    // then converts with a single rounding of a truncated value, within one
    // step of the nearest double.
    const long shift = static_cast<long>(msb(d)) - static_cast<long>(msb(abs(n))) + 64;
    const Big q = shift >= 0 ? (abs(n) << shift) / d : abs(n) / (d << -shift);
    const double magnitude = std::ldexp(q.convert_to<double>(), static_cast<int>(-shift));
    return n < 0 ? -magnitude : magnitude;
}

Solution Solve(const Problem& problem) {
    return Best(problem, true);
}

Solution SolveBest(const Problem& problem) {
    return Best(problem, false);
}

std::array<std::optional<Expansion>, kDepartments> Expand(const Problem& problem,
                                                          std::int32_t percent) {
    if (percent < 1 || percent > 1000)
        throw std::invalid_argument("exact::Expand: percent outside 1 .. 1000");
    return Expand(problem, percent, SolveBest(problem));
}

std::array<std::optional<Expansion>, kDepartments> Expand(const Problem& problem,
                                                          std::int32_t percent,
                                                          const Solution& today) {
    if (percent < 1 || percent > 1000)
        throw std::invalid_argument("exact::Expand: percent outside 1 .. 1000");
    std::array<std::optional<Expansion>, kDepartments> result;
    if (today.status != Status::kOptimal) return result;
    CheckProblem(problem);
    const Limits limits = WholeLimits(problem);
    const I128 xMax = XMax(limits);
    int k = -1;  // the limit of department d, as WholeLimits numbers them
    for (int d = 0; d < kDepartments; ++d) {
        if (problem.entries[0][Index(d)] == 0 && problem.entries[1][Index(d)] == 0) continue;
        ++k;
        Expansion expansion;
        expansion.department = static_cast<Department>(d);
        expansion.percent = percent;
        // Today's capacities are what the shortcut argues from; any other
        // starting point takes the long way.
        if (problem.capacityPercent[Index(d)] <= 100 + percent &&
            GrowingChangesNothing(limits, k, xMax)) {
            expansion.plan = today.best;
            expansion.valueCents = today.valueCents;
        } else {
            Problem more = problem;
            more.capacityPercent[Index(d)] = 100 + percent;
            const Solution expanded = SolveBest(more);
            expansion.plan = expanded.best;
            expansion.valueCents = expanded.valueCents;
        }
        expansion.gainCents = expansion.valueCents - today.valueCents;
        result[Index(d)] = expansion;
    }
    return result;
}

}  // namespace exact
