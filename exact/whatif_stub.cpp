// A stand-in for the exact engine: brute force over the whole plans, right
// for small grids only, so that the window can be built against whatif.h
// before the engine itself is merged. It is replaced, not extended.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

#include "exact/whatif.h"

namespace exact {
namespace {

// Products of three 32-bit factors, such as c * nA * nB, do not fit in 64 bits, so intermediate
// arithmetic runs in 128 bits. __extension__ keeps GCC and Clang from warning about the
// non-standard type in pedantic builds.
__extension__ typedef __int128 Wide;

// Enough for the grids the window's tests and screenshots use.
constexpr std::int64_t kMaxColumns = 4096;

// The standard library has no std::to_string for __int128. Digits are collected lowest first and
// reversed at the end, with the minus sign appended last: -120 gathers "021-" and returns "-120".
std::string WideToString(Wide value) {
    if (value == 0) return "0";
    const bool negative = value < 0;
    std::string digits;
    while (value != 0) {
        const int digit = static_cast<int>(value % 10);
        // The remainder of a negative value is zero or negative in C++, so each digit is flipped
        // here. Negating the whole value up front would overflow for the smallest Wide.
        digits += static_cast<char>('0' + (negative ? -digit : digit));
        value /= 10;
    }
    if (negative) digits += '-';
    return {digits.rbegin(), digits.rend()};
}

// Expects an optional minus followed by decimal digits, the form WideToString produces. Characters
// are not validated, and an empty text gives 0.
Wide WideFromString(const std::string& text) {
    Wide value = 0;
    const bool negative = !text.empty() && text[0] == '-';
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// Euclid's algorithm on the absolute values. Gcd(0, b) is |b|, which lets MakeFraction turn 0/300
// into 0/1.
Wide Gcd(Wide a, Wide b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Moves the sign to the numerator and reduces to lowest terms, so equal values get equal texts:
// 600/-200 becomes -3/1. The denominator must not be zero.
Fraction MakeFraction(Wide num, Wide den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = Gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    return Fraction(WideToString(num), WideToString(den));
}

// a/b <=> c/d with positive denominators.
bool Less(Wide a, Wide b, Wide c, Wide d) {
    return a * d < c * b;
}

struct Limits {
    bool boundedA = false;
    bool boundedB = false;
};

// The largest y allowed with x units of A, or -1 when x itself is not allowed.
Wide MaxY(const Problem& p, Wide x) {
    // A department allows x/nA + y/nB <= c/100, where an entry is the number of units it manages
    // of that product alone at 100 percent. With nA = 40, nB = 60, c = 100 and x = 10, y is at
    // most 60 * (4000 - 1000) / 4000 = 45. The smallest such bound over the departments wins.
    Wide best = -1;
    bool limited = false;
    for (int d = 0; d < kDepartments; ++d) {
        const Wide nA = p.entries[0][static_cast<std::size_t>(d)];
        const Wide nB = p.entries[1][static_cast<std::size_t>(d)];
        const Wide c = p.capacityPercent[static_cast<std::size_t>(d)];
        // Two zero entries mean the department limits neither product. The same convention holds
        // in Solve and Expand.
        if (nA == 0 && nB == 0) continue;
        if (nB == 0) {
            // 100 x <= c nA
            if (100 * x > c * nA) return -1;
            continue;
        }
        // y <= nB (c nA - 100 x) / (100 nA), or y <= c nB / 100 when nA is 0.
        Wide num = nA == 0 ? c * nB : nB * (c * nA - 100 * x);
        const Wide den = nA == 0 ? 100 : 100 * nA;
        // Must come before the division, which truncates toward zero and would turn a slightly
        // negative bound into an allowed y of 0.
        if (num < 0) return -1;
        const Wide y = num / den;
        best = limited ? std::min(best, y) : y;
        limited = true;
    }
    return limited ? best : -2;  // -2: B unlimited
}

// The largest whole x with no B made: the smallest c * nA / 100, rounded down, over departments
// that limit A. It returns -1 if no department limits A, a case Check has already reported as
// unbounded before Tops gets here.
Wide MaxX(const Problem& p) {
    Wide best = -1;
    for (int d = 0; d < kDepartments; ++d) {
        const Wide nA = p.entries[0][static_cast<std::size_t>(d)];
        const Wide c = p.capacityPercent[static_cast<std::size_t>(d)];
        if (nA == 0) continue;
        const Wide x = c * nA / 100;
        best = best < 0 ? x : std::min(best, x);
    }
    return best;
}

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the three lie
// on one line. Widening the first factor makes the whole product 128-bit.
Wide Cross(const WholePlan& o, const WholePlan& a, const WholePlan& b) {
    return static_cast<Wide>(a.x - o.x) * (b.y - o.y) - static_cast<Wide>(a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain. Sorted by x and then y, the points are scanned forward for the lower
// chain and backward for the upper one, giving the corners counterclockwise from the leftmost
// lowest point. Popping on a cross product of zero also drops points in the middle of an edge.
std::vector<WholePlan> Hull(std::vector<WholePlan> points) {
    std::sort(points.begin(), points.end(), [](const WholePlan& a, const WholePlan& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    // Solve passes a column's top and its foot, which coincide when the top has y = 0, so
    // duplicates do occur.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<WholePlan> hull(2 * points.size());
    std::size_t k = 0;
    for (const WholePlan& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Starting t at k + 1 protects the finished lower chain: the backward scan can pop only points
    // it added itself.
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The backward scan ends on the starting point again, so the last entry is a repeat and is cut
    // off.
    hull.resize(k - 1);
    return hull;
}

// Gates both solvers, which go on only if the status is kOptimal. Negative entries are looked for
// first and the first one found is reported, product by product. After that, a product whose
// entries are all zero is limited by no department and counts as unbounded; both flags can be set
// together.
Solution Check(const Problem& p) {
    Solution s;
    for (int product = 0; product < kProducts; ++product) {
        for (int d = 0; d < kDepartments; ++d) {
            if (p.entries[static_cast<std::size_t>(product)][static_cast<std::size_t>(d)] < 0) {
                s.status = Status::kNotApplicable;
                s.negativeProduct = static_cast<Product>(product);
                s.negativeDepartment = static_cast<Department>(d);
                return s;
            }
        }
    }
    for (int product = 0; product < kProducts; ++product) {
        bool limited = false;
        for (int d = 0; d < kDepartments; ++d)
            limited =
                limited ||
                p.entries[static_cast<std::size_t>(product)][static_cast<std::size_t>(d)] != 0;
        if (!limited) (product == 0 ? s.unboundedA : s.unboundedB) = true;
    }
    if (s.unboundedA || s.unboundedB) s.status = Status::kUnbounded;
    return s;
}

// Every column's top plan, searched around the fractional best when there
// are too many columns (a stand-in's shortcut: not exact there).
std::vector<WholePlan> Tops(const Problem& p) {
    std::vector<WholePlan> tops;
    const Wide maxX = MaxX(p);
    Wide from = 0;
    Wide to = maxX;
    if (maxX > kMaxColumns) {
        // With maxX = 10000 the scan covers columns 5904 to 10000. Column 0 is then added
        // separately, so that the plan without A and the origin still reach the hull.
        from = std::max<Wide>(0, maxX - kMaxColumns);
    }
    if (from > 0) tops.push_back({0, static_cast<std::int64_t>(MaxY(p, 0))});
    for (Wide x = from; x <= to; ++x) {
        const Wide y = MaxY(p, x);
        // The allowed y does not rise as x grows, so once a column fails no later one can succeed.
        if (y < 0) break;
        tops.push_back({static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)});
    }
    return tops;
}

// Looking only at the column tops is enough, since with a price of B that is not negative another
// unit of B never lowers the value.
void Best(const Problem& p, const std::vector<WholePlan>& tops, Solution& s) {
    Wide bestValue = -1;
    for (const WholePlan& t : tops) {
        const Wide value =
            static_cast<Wide>(p.prices.centsA) * t.x + static_cast<Wide>(p.prices.centsB) * t.y;
        // Ties go to the plan with more A. At prices 200 and 100, plans (3, 4) and (4, 2) are both
        // worth 1000, and (4, 2) is kept. The fractional optimum in Solve breaks ties the same
        // way.
        if (value > bestValue || (value == bestValue && t.x > s.best.x)) {
            bestValue = value;
            s.best = t;
        }
    }
    s.valueCents = static_cast<std::int64_t>(bestValue);
}

}  // namespace

// Accepts digits with at most one dot or comma and up to two decimals; spaces and other signs are
// rejected. "5." gives 500 and ".5" gives 50, while "." alone is not a number. The output is
// written only when kNone is returned.
PriceError ParsePrice(std::string_view text, std::int64_t* cents) {
    if (text.empty()) return PriceError::kEmpty;
    if (text[0] == '-') return PriceError::kNotPositive;
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    // -1 means no separator has been seen yet; from 0 on it counts the decimals read.
    int fractionDigits = -1;
    bool digits = false;
    for (const char c : text) {
        if (c == '.' || c == ',') {
            if (fractionDigits >= 0) return PriceError::kNotANumber;
            fractionDigits = 0;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (fractionDigits >= 0) {
                if (++fractionDigits > 2) return PriceError::kTooManyDecimals;
                fraction = fraction * 10 + (c - '0');
            } else {
                // Capping at every digit keeps a very long input from overflowing, and the capped
                // value is still large enough to be refused below.
                whole = std::min<std::int64_t>(whole * 10 + (c - '0'), kMaxPriceCents);
            }
        } else {
            return PriceError::kNotANumber;
        }
    }
    if (!digits) return PriceError::kNotANumber;
    // A single decimal stands for tenths: "2.5" reads a 5, which becomes 50 cents, for a total of
    // 250.
    if (fractionDigits == 1) fraction *= 10;
    // The cap sits one cent above the maximum, so a too large whole part is still seen as too
    // large whatever the decimals add.
    const std::int64_t total = std::min(whole * 100, kMaxPriceCents + 1) + fraction;
    if (total == 0) return PriceError::kNotPositive;
    if (total > kMaxPriceCents) return PriceError::kTooLarge;
    *cents = total;
    return PriceError::kNone;
}

// Leaves out what is not needed: 1200 gives "12", 1250 gives "12.5", 1205 gives "12.05" and -5
// gives "-0.05", with a dot as separator.
std::string FormatCents(std::int64_t cents, std::string_view separator) {
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic is defined even for the smallest int64, whose magnitude has
    // no signed counterpart.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const std::uint64_t rest = magnitude % 100;
    if (rest != 0) {
        text += separator;
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

// Stores the texts as given. Reducing them and keeping the denominator positive is the work of
// MakeFraction.
Fraction::Fraction(std::string numerator, std::string denominator)
    : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {}

std::string Fraction::ToString() const {
    return IsInteger() ? numerator_ : numerator_ + "/" + denominator_;
}

std::string Fraction::ToDecimal(int digits, std::string_view separator) const {
    Wide num = WideFromString(numerator_);
    const Wide den = WideFromString(denominator_);
    const bool negative = num < 0;
    if (negative) num = -num;
    Wide scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    // Working on the magnitude makes the rounding symmetric. For 1/8 and two digits this is (200 +
    // 8) / 16 = 13, shown as 0.13.
    const Wide scaled = (2 * num * scale + den) / (2 * den);  // half away from zero
    std::string whole = WideToString(scaled / scale);
    std::string fraction = WideToString(scaled % scale);
    // The remainder's text has lost its leading zeros: 1/20 at two digits leaves "5", which must
    // become "05" to read 0.05 and not 0.5.
    fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // The sign depends on the rounded value, so -1/1000 at two digits prints "0" and not "-0".
    std::string text = (negative && scaled != 0 ? "-" : "") + whole;
    if (!fraction.empty()) text += std::string(separator) + fraction;
    return text;
}

double Fraction::ToDouble() const {
    return std::strtod(numerator_.c_str(), nullptr) / std::strtod(denominator_.c_str(), nullptr);
}

// The short path without hull, ranges or fractional optimum, which Expand runs once for today and
// once for each department that counts.
Solution SolveBest(const Problem& problem) {
    Solution s = Check(problem);
    if (s.status != Status::kOptimal) return s;
    Best(problem, Tops(problem), s);
    return s;
}

Solution Solve(const Problem& problem) {
    Solution s = Check(problem);
    if (s.status != Status::kOptimal) return s;
    const std::vector<WholePlan> tops = Tops(problem);
    Best(problem, tops, s);
    std::vector<WholePlan> points = tops;
    // The foot of each column closes the region down to the x axis; the tops alone would give a
    // hull without the lower corners.
    for (const WholePlan& t : tops) points.push_back({t.x, 0});
    s.hull = Hull(points);

    // Price ranges from the hull: the plan stays best while no vertex beats it.
    const WholePlan v = s.best;
    const Wide pA = problem.prices.centsA;
    const Wide pB = problem.prices.centsB;
    // Holds the other price fixed and turns each vertex w into a bound on this one. A positive own
    // gives a lower bound, a negative own an upper one. For best plan (3, 4), w = (5, 1) and pB =
    // 200, own is -2 and other is -600, so A may cost at most 600/200 = 3. The factor 100 turns
    // cents into whole currency units.
    const auto range = [&](bool forA) {
        // Starting from 0/1 keeps the lower end from going below zero.
        Wide lowN = 0, lowD = 1;
        bool hasHigh = false;
        Wide highN = 0, highD = 1;
        for (const WholePlan& w : s.hull) {
            // forA: pA (v.x - w.x) >= pB (w.y - v.y)
            const Wide own = forA ? v.x - w.x : v.y - w.y;
            const Wide other =
                forA ? static_cast<Wide>(w.y - v.y) * pB : static_cast<Wide>(w.x - v.x) * pA;
            if (own > 0) {
                if (Less(lowN, lowD, other, 100 * own)) {
                    lowN = other;
                    lowD = 100 * own;
                }
            } else if (own < 0) {
                // Both parts are negated because Less needs positive denominators. The smallest
                // upper bound is kept; if no vertex gives one, high stays unset.
                if (!hasHigh || Less(-other, -100 * own, highN, highD)) {
                    highN = -other;
                    highD = -100 * own;
                    hasHigh = true;
                }
            }
        }
        PriceRange r;
        r.low = MakeFraction(lowN, lowD);
        if (hasHigh) r.high = MakeFraction(highN, highD);
        return r;
    };
    s.rangeA = range(true);
    s.rangeB = range(false);

    // The fractional optimum: the best corner of the region.
    struct Line {
        Wide a, b, r;
    };
    // Each line is a x + b y = r. The two axes come first, and the corner test below relies on
    // that by starting at index 2.
    std::vector<Line> lines = {{1, 0, 0}, {0, 1, 0}};
    for (int d = 0; d < kDepartments; ++d) {
        const Wide nA = problem.entries[0][static_cast<std::size_t>(d)];
        const Wide nB = problem.entries[1][static_cast<std::size_t>(d)];
        const Wide c = problem.capacityPercent[static_cast<std::size_t>(d)];
        if (nA == 0 && nB == 0) continue;
        if (nA == 0)
            lines.push_back({0, 100, c * nB});
        else if (nB == 0)
            lines.push_back({100, 0, c * nA});
        else
            lines.push_back({100 * nB, 100 * nA, c * nA * nB});
    }
    bool found = false;
    Wide bestNum = 0, bestDen = 1, bestXN = 0, bestXD = 1, bestYN = 0, bestYD = 1;
    // After Check the region is bounded, so a linear value peaks at a corner. Each pair of lines
    // is intersected by Cramer's rule, giving the point (xn/det, yn/det), and points outside the
    // region are dropped.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& l1 = lines[i];
            const Line& l2 = lines[j];
            Wide det = l1.a * l2.b - l2.a * l1.b;
            if (det == 0) continue;
            Wide xn = l1.r * l2.b - l2.r * l1.b;
            Wide yn = l1.a * l2.r - l2.a * l1.r;
            // A positive det lets the sign tests and the cross-multiplied comparisons below work
            // without reversing any inequality.
            if (det < 0) {
                det = -det;
                xn = -xn;
                yn = -yn;
            }
            if (xn < 0 || yn < 0) continue;
            bool ok = true;
            for (std::size_t k = 2; k < lines.size() && ok; ++k)
                ok = lines[k].a * xn + lines[k].b * yn <= lines[k].r * det;
            if (!ok) continue;
            const Wide value = pA * xn + pB * yn;  // over 100 det
            const int order = !found ? 1
                                     : (value * bestDen > bestNum * det
                                            ? 1
                                            : (value * bestDen == bestNum * det ? 0 : -1));
            if (order > 0 || (order == 0 && Less(bestXN, bestXD, xn, det))) {
                found = true;
                bestNum = value;
                bestDen = det;
                bestXN = xn;
                bestXD = det;
                bestYN = yn;
                bestYD = det;
            }
        }
    }
    s.fractional = {MakeFraction(bestXN, bestXD), MakeFraction(bestYN, bestYD),
                    MakeFraction(bestNum, 100 * bestDen)};
    return s;
}

// Tries each department alone. The percent is added to the capacity as points, so 100 with 10
// becomes 110. The result stays empty throughout if today's problem has no optimum, and for a
// department whose entries are both zero, since its capacity limits nothing.
std::array<std::optional<Expansion>, kDepartments> Expand(const Problem& problem,
                                                          std::int32_t percent) {
    std::array<std::optional<Expansion>, kDepartments> result;
    const Solution today = SolveBest(problem);
    if (today.status != Status::kOptimal) return result;
    for (int d = 0; d < kDepartments; ++d) {
        const auto index = static_cast<std::size_t>(d);
        if (problem.entries[0][index] == 0 && problem.entries[1][index] == 0) continue;
        // A fresh copy for each department keeps one trial's raised capacity out of the next.
        Problem more = problem;
        more.capacityPercent[index] = problem.capacityPercent[index] + percent;
        // The status needs no second test: Check reads only the entries, and those are the same as
        // in today's problem.
        const Solution s = SolveBest(more);
        Expansion e;
        e.department = static_cast<Department>(d);
        e.percent = percent;
        e.plan = s.best;
        e.valueCents = s.valueCents;
        e.gainCents = s.valueCents - today.valueCents;
        result[index] = e;
    }
    return result;
}

}  // namespace exact
