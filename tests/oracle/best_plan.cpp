#include "tests/oracle/best_plan.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

namespace oracle {

namespace {

using std::int64_t;

__extension__ using UInt128 = unsigned __int128;

// One department's limit in integer form: alpha * a + beta * b <= gamma, with
// a, b the units of A and B. Both entries positive: a/nA + b/nB <= 1 times
// nA * nB, that is (nB, nA, nA * nB); one entry positive: a <= nA is (1, 0, nA)
// and b <= nB is (0, 1, nB). Entries below 2^31 keep alpha, beta below 2^31
// and gamma below 2^62.
struct Limit {
    int64_t alpha;
    int64_t beta;
    int64_t gamma;
};

struct Limits {
    std::array<Limit, kDepartmentCount> items;
    int count = 0;
};

// The departments that limit anything; one with both entries 0 allows every
// plan and contributes nothing. Entries must not be negative.
Limits CollectLimits(const Capacities& entries) {
    Limits limits;
    for (int d = 0; d < kDepartmentCount; ++d) {
        const int64_t nA = entries[kProductA][static_cast<std::size_t>(d)];
        const int64_t nB = entries[kProductB][static_cast<std::size_t>(d)];
        if (nA > 0 && nB > 0)
            limits.items[static_cast<std::size_t>(limits.count++)] = {nB, nA, nA * nB};
        else if (nA > 0)
            limits.items[static_cast<std::size_t>(limits.count++)] = {1, 0, nA};
        else if (nB > 0)
            limits.items[static_cast<std::size_t>(limits.count++)] = {0, 1, nB};
    }
    return limits;
}

// Fills status and the fields that go with it for a negative entry or a
// product nobody limits; returns false when neither applies.
bool ClassifyEntries(const Capacities& entries, PlanStatus& status, int& negativeProduct,
                     int& negativeDepartment, bool& unboundedA, bool& unboundedB) {
    for (int p = 0; p < kProductCount; ++p)
        for (int d = 0; d < kDepartmentCount; ++d)
            if (entries[static_cast<std::size_t>(p)][static_cast<std::size_t>(d)] < 0) {
                status = PlanStatus::kNotApplicable;
                negativeProduct = p;
                negativeDepartment = d;
                return true;
            }
    bool limitedA = false;
    bool limitedB = false;
    for (int d = 0; d < kDepartmentCount; ++d) {
        limitedA = limitedA || entries[kProductA][static_cast<std::size_t>(d)] > 0;
        limitedB = limitedB || entries[kProductB][static_cast<std::size_t>(d)] > 0;
    }
    if (limitedA && limitedB) return false;
    status = PlanStatus::kUnbounded;
    unboundedA = !limitedA;
    unboundedB = !limitedB;
    return true;
}

// floor(6a + 5b) over the fractional region, which must be bounded.
//
// Taken from the dual problem, min sum(lambda_i * gamma_i) subject to
// sum(lambda_i * alpha_i) >= 6, sum(lambda_i * beta_i) >= 5, lambda >= 0:
// every dual-feasible lambda bounds 6a + 5b from above, and the least of them
// equals the fractional optimum. That least is reached at a basic solution,
// which has at most two nonzero lambdas, so trying every single department
// and every pair finds it without building the polygon or comparing
// fractions: the floor of the least candidate is the least candidate floor.
int64_t FloorOfFractionalBound(const Limits& limits) {
    int64_t best = INT64_MAX;
    for (int i = 0; i < limits.count; ++i) {
        const Limit& l = limits.items[static_cast<std::size_t>(i)];
        // One department alone: lambda = max(6/alpha, 5/beta), worth
        // max(6 gamma/alpha, 5 gamma/beta) = max(6 nA, 5 nB), a whole number.
        if (l.alpha > 0 && l.beta > 0) best = std::min(best, std::max(6 * l.beta, 5 * l.alpha));
    }
    for (int i = 0; i < limits.count; ++i) {
        const Limit& li = limits.items[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < limits.count; ++j) {
            const Limit& lj = limits.items[static_cast<std::size_t>(j)];
            // Both dual constraints tight: lambda_i = ni / det, lambda_j = nj / det.
            int64_t det = li.alpha * lj.beta - lj.alpha * li.beta;
            int64_t ni = 6 * lj.beta - 5 * lj.alpha;
            int64_t nj = 5 * li.alpha - 6 * li.beta;
            if (det == 0) continue;
            if (det < 0) {
                det = -det;
                ni = -ni;
                nj = -nj;
            }
            if (ni < 0 || nj < 0) continue;
            // Below 2^97: gamma < 2^62 times a multiplier below 2^34, twice.
            const Int128 numerator = Int128{li.gamma} * ni + Int128{lj.gamma} * nj;
            // floor(numerator / det) < best exactly when numerator < best * det;
            // checking first saves most 128-bit divisions.
            if (numerator < Int128{best} * det)
                best = static_cast<int64_t>(static_cast<UInt128>(numerator) /
                                            static_cast<UInt128>(det));
        }
    }
    assert(best != INT64_MAX);
    return best;
}

struct WholePoint {
    int64_t a;
    int64_t b;
};

// The allowed whole plan with 6a + 5b == c and the most A, if there is one.
//
// The whole solutions of 6a + 5b = c with a >= 0 are a = a0 + 5t, b = b0 - 6t,
// t >= 0, where a0 = c mod 5 (6 = 1 mod 5). Each limit cuts t to a half-line,
// so the allowed t form an interval [lo, hi] and the most A is at hi.
bool MostAOnLine(const Limits& limits, int64_t c, WholePoint& found) {
    const int64_t a0 = c % 5;
    const int64_t b0 = (c - 6 * a0) / 5;
    if (b0 < 0) return false;
    int64_t lo = 0;
    int64_t hi = b0 / 6;  // b >= 0
    for (int i = 0; i < limits.count; ++i) {
        const Limit& l = limits.items[static_cast<std::size_t>(i)];
        // alpha (a0 + 5t) + beta (b0 - 6t) <= gamma  <=>  k t <= r.
        const int64_t k = 5 * l.alpha - 6 * l.beta;
        // beta * b0 comes near 2^63 (beta < 2^31, b0 up to 1.2 * 2^31): 128 bits.
        const Int128 r = Int128{l.gamma} - Int128{l.alpha} * a0 - Int128{l.beta} * b0;
        if (k > 0) {
            // t <= floor(r / k); skipped when it cannot lower hi.
            if (r < 0) return false;  // then the bound is negative and lo >= 0
            if (r < Int128{k} * (hi + 1)) hi = static_cast<int64_t>(r / k);
        } else if (k < 0) {
            // t >= ceil(-r / -k); only a positive -r can raise lo above 0.
            if (r < 0) {
                const Int128 need = -r;
                const int64_t step = -k;
                if (need > Int128{step} * hi) return false;  // ceil would pass hi
                lo = std::max(lo, static_cast<int64_t>((need + step - 1) / step));
            }
        } else if (r < 0) {
            return false;  // the line runs parallel to this limit, outside it
        }
        if (lo > hi) return false;
    }
    found = {a0 + 5 * hi, b0 - 6 * hi};
    return true;
}

// Euclid's algorithm on magnitudes, so the most negative values cannot trap.
UInt128 Gcd(UInt128 x, UInt128 y) {
    while (y != 0) x = std::exchange(y, x % y);
    return x;
}

UInt128 Magnitude(Int128 v) {
    return v < 0 ? UInt128{0} - static_cast<UInt128>(v) : UInt128(v);
}

// Floor division and the remainder that goes with it, 0 <= remainder < d, for d > 0.
std::pair<Int128, Int128> FloorDivMod(Int128 n, Int128 d) {
    Int128 q = n / d;
    Int128 r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    return {q, r};
}

std::string Int128ToString(Int128 v) {
    UInt128 m = Magnitude(v);
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m != 0);
    if (v < 0) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// A corner of the region: where two lines meet, kept with its value 6a + 5b
// for picking the fractional best.
struct Corner {
    RationalPoint point;
    Rational value6a5b;
};

}  // namespace

BestPlan FindBestPlan(const Capacities& entries) {
    BestPlan result;
    if (ClassifyEntries(entries, result.status, result.negativeProduct, result.negativeDepartment,
                        result.unboundedA, result.unboundedB)) {
        return result;
    }

    const Limits limits = CollectLimits(entries);
    const int64_t bound = FloorOfFractionalBound(limits);
    // Rounding the fractional optimum (a*, b*) down gives an allowed whole
    // plan, since no limit tightens as a or b shrink, worth 6 floor(a*) +
    // 5 floor(b*) > 6a* + 5b* - 11: a whole number at least bound - 10. So
    // the best whole 6a + 5b is one of these eleven values, and the first c
    // from the top with an allowed plan on its line is it.
    constexpr int kCandidateLines = 11;
    for (int64_t c = bound; c > bound - kCandidateLines && c >= 0; --c) {
        WholePoint point;
        if (MostAOnLine(limits, c, point)) {
            result.unitsA = point.a;
            result.unitsB = point.b;
            result.twiceValue = 5 * c;  // 30a + 25b
            return result;
        }
    }
    // The argument above rules this out; reaching it means a broken invariant.
    throw std::logic_error("FindBestPlan: no whole plan near the fractional optimum");
}

bool Allows(const Capacities& entries, int64_t unitsA, int64_t unitsB) {
    const Limits limits = CollectLimits(entries);
    for (int i = 0; i < limits.count; ++i) {
        const Limit& limit = limits.items[static_cast<std::size_t>(i)];
        if (Int128{limit.alpha} * unitsA + Int128{limit.beta} * unitsB > limit.gamma) return false;
    }
    return true;
}

std::string FormatPlanValue(int64_t twiceValue, std::string_view decimalSeparator) {
    // Through the magnitude, so that even INT64_MIN prints.
    const std::uint64_t magnitude = twiceValue < 0 ? 0 - static_cast<std::uint64_t>(twiceValue)
                                                   : static_cast<std::uint64_t>(twiceValue);
    std::string text = twiceValue < 0 ? "-" : "";
    text += std::to_string(magnitude / 2);
    if (magnitude % 2 != 0) {
        text += decimalSeparator;
        text += '5';
    }
    return text;
}

Rational::Rational(Int128 numerator, Int128 denominator) {
    if (denominator == 0) throw std::invalid_argument("Rational: zero denominator");
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const UInt128 g = Gcd(Magnitude(numerator), static_cast<UInt128>(denominator));
    numerator_ = numerator / static_cast<Int128>(g);
    denominator_ = denominator / static_cast<Int128>(g);
}

Int128 Rational::Floor() const {
    return FloorDivMod(numerator_, denominator_).first;
}

double Rational::ToDouble() const {
    return static_cast<double>(numerator_) / static_cast<double>(denominator_);
}

std::string Rational::ToString() const {
    std::string text = Int128ToString(numerator_);
    if (denominator_ != 1) {
        // Appended in two steps: g++ 12 at -O3 warns, wrongly, of overlapping
        // copies in "/" + std::string.
        text += '/';
        text += Int128ToString(denominator_);
    }
    return text;
}

std::strong_ordering operator<=>(const Rational& left, const Rational& right) {
    // Cross-multiplying could overflow, so compare the continued-fraction
    // terms instead: whole parts first; if they agree, p/q < r/s for the
    // fractional parts exactly when q/p > s/r, which repeats the comparison
    // one term deeper with the sides swapped.
    Int128 ln = left.numerator_;
    Int128 ld = left.denominator_;
    Int128 rn = right.numerator_;
    Int128 rd = right.denominator_;
    bool swapped = false;
    for (;;) {
        const auto [lq, lr] = FloorDivMod(ln, ld);
        const auto [rq, rr] = FloorDivMod(rn, rd);
        std::strong_ordering order = lq <=> rq;
        if (std::is_eq(order)) {
            if (lr == 0 || rr == 0) {
                order = lr <=> rr;  // a zero fraction is the smaller one
            } else {
                ln = ld;
                ld = lr;
                rn = rd;
                rd = rr;
                swapped = !swapped;
                continue;
            }
        }
        if (!swapped) return order;
        // The comparison against a literal 0 reads to clang-tidy as a null
        // pointer, so the order is turned round by name.
        if (std::is_lt(order)) return std::strong_ordering::greater;
        return std::is_gt(order) ? std::strong_ordering::less : order;
    }
}

PlanRegion DescribeRegion(const Capacities& entries) {
    PlanRegion region;
    int negativeProduct = -1;
    int negativeDepartment = -1;
    if (ClassifyEntries(entries, region.status, negativeProduct, negativeDepartment,
                        region.extendsAlongA, region.extendsAlongB) &&
        region.status == PlanStatus::kNotApplicable)
        return region;

    // The lines of the departments' limits and of the two axes. In the plane
    // a point where two independent limits hold with equality and no limit is
    // broken is a corner, and every corner is such a point, so trying every
    // pair finds them all; with unlimited products this gives the corners of
    // the unbounded region in the same way.
    const Limits limits = CollectLimits(entries);
    std::array<Limit, kDepartmentCount + 2> lines{};
    int lineCount = 0;
    for (int i = 0; i < limits.count; ++i)
        lines[static_cast<std::size_t>(lineCount++)] = limits.items[static_cast<std::size_t>(i)];
    lines[static_cast<std::size_t>(lineCount++)] = {1, 0, 0};  // a = 0
    lines[static_cast<std::size_t>(lineCount++)] = {0, 1, 0};  // b = 0

    std::vector<Corner> corners;
    for (int i = 0; i < lineCount; ++i) {
        const Limit& li = lines[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < lineCount; ++j) {
            const Limit& lj = lines[static_cast<std::size_t>(j)];
            // Cramer's rule; the point is (an / det, bn / det) with det > 0.
            // |an|, |bn| < 2^94 and det < 2^62, so every product below stays
            // under 2^127.
            Int128 det = Int128{li.alpha} * lj.beta - Int128{lj.alpha} * li.beta;
            if (det == 0) continue;
            Int128 an = Int128{li.gamma} * lj.beta - Int128{lj.gamma} * li.beta;
            Int128 bn = Int128{li.alpha} * lj.gamma - Int128{lj.alpha} * li.gamma;
            if (det < 0) {
                det = -det;
                an = -an;
                bn = -bn;
            }
            if (an < 0 || bn < 0) continue;
            bool allowed = true;
            for (int k = 0; k < limits.count && allowed; ++k) {
                const Limit& l = limits.items[static_cast<std::size_t>(k)];
                allowed = Int128{l.alpha} * an + Int128{l.beta} * bn <= Int128{l.gamma} * det;
            }
            if (!allowed) continue;
            Corner corner{{Rational(an, det), Rational(bn, det)}, Rational(6 * an + 5 * bn, det)};
            // Three lines through one point give it more than once.
            const bool seen = std::any_of(corners.begin(), corners.end(),
                                          [&](const Corner& c) { return c.point == corner.point; });
            if (!seen) corners.push_back(corner);
        }
    }

    // Counter-clockwise from the origin: along the A axis out to the largest
    // A, then up and to the left, the B coordinate growing as A shrinks. So
    // after the origin, most A first and, at equal A, least B first.
    const Rational zero;
    std::sort(corners.begin(), corners.end(), [&zero](const Corner& x, const Corner& y) {
        const bool xOrigin = x.point.unitsA == zero && x.point.unitsB == zero;
        const bool yOrigin = y.point.unitsA == zero && y.point.unitsB == zero;
        if (xOrigin != yOrigin) return xOrigin;
        if (x.point.unitsA != y.point.unitsA) return x.point.unitsA > y.point.unitsA;
        return x.point.unitsB < y.point.unitsB;
    });

    for (const Corner& corner : corners) region.vertices.push_back(corner.point);

    if (region.status == PlanStatus::kOptimal) {
        // Sorted by A descending, so the first corner of the largest value
        // has the most A among equals.
        const Corner* best = &corners.front();
        for (const Corner& corner : corners)
            if (corner.value6a5b > best->value6a5b) best = &corner;
        region.fractionalBest = best->point;
        // 15a + 12.5b = 5/2 (6a + 5b).
        region.fractionalValue =
            Rational(5 * best->value6a5b.Numerator(), 2 * best->value6a5b.Denominator());
    }
    return region;
}

}  // namespace oracle
