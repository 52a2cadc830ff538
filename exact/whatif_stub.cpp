// STAND-IN for the exact engine until it lands: prices are read and written
// properly, but Solve and Expand enumerate whole plans along the shorter axis
// and give up (best (0, 0), hull of one point) beyond 200,000 steps. Good
// enough to build and test what sits on top; drop this file with the merge.

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "exact/whatif.h"

namespace exact {
namespace {

__extension__ typedef __int128 Int;

std::string ToText(Int v) {
    if (v == 0) return "0";
    const bool negative = v < 0;
    std::string digits;
    for (; v != 0; v /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + std::abs(static_cast<int>(v % 10))));
    return negative ? "-" + digits : digits;
}

Int FromText(const std::string& text) {
    Int v = 0;
    const bool negative = !text.empty() && text[0] == '-';
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) v = v * 10 + (text[i] - '0');
    return negative ? -v : v;
}

Int Gcd(Int a, Int b) {
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const Int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Fraction MakeFraction(Int n, Int d) {
    if (d < 0) n = -n, d = -d;
    const Int g = Gcd(n, d);
    if (g > 1) n /= g, d /= g;
    return Fraction(ToText(n), ToText(d));
}

Int FloorDiv(Int n, Int d) {
    Int q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
    return q;
}

struct Line {  // alpha x + beta y <= gamma
    Int alpha, beta, gamma;
};

std::vector<Line> Lines(const Problem& p) {
    std::vector<Line> lines;
    for (std::size_t d = 0; d < kDepartments; ++d) {
        const Int a = p.entries[0][d];
        const Int b = p.entries[1][d];
        const Int c = p.capacityPercent[d];
        if (a > 0 && b > 0)
            lines.push_back({100 * b, 100 * a, c * a * b});
        else if (a > 0)
            lines.push_back({100, 0, c * a});
        else if (b > 0)
            lines.push_back({0, 100, c * b});
    }
    return lines;
}

// Most units along the second axis for `first` units along the first.
Int MostOf(const std::vector<Line>& lines, bool swap, Int first) {
    Int most = -1;
    for (const Line& l : lines) {
        const Int along = swap ? l.beta : l.alpha;
        const Int across = swap ? l.alpha : l.beta;
        if (across == 0) {
            if (along * first > l.gamma) return -1;
            continue;
        }
        const Int m = FloorDiv(l.gamma - along * first, across);
        if (m < 0) return -1;
        if (most < 0 || m < most) most = m;
    }
    return most;
}

Int Cross(const WholePlan& o, const WholePlan& a, const WholePlan& b) {
    return static_cast<Int>(a.x - o.x) * (b.y - o.y) - static_cast<Int>(a.y - o.y) * (b.x - o.x);
}

std::vector<WholePlan> Hull(std::vector<WholePlan> points) {
    std::sort(points.begin(), points.end(), [](const WholePlan& a, const WholePlan& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 2) return points;
    std::vector<WholePlan> hull(2 * points.size());
    std::size_t k = 0;
    for (const WholePlan& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    // Counter-clockwise from (0, 0), which is always a whole plan.
    const auto origin = std::find(hull.begin(), hull.end(), WholePlan{0, 0});
    std::rotate(hull.begin(), origin, hull.end());
    return hull;
}

bool Classify(const Problem& p, Solution& s) {
    for (std::size_t q = 0; q < kProducts; ++q)
        for (std::size_t d = 0; d < kDepartments; ++d)
            if (p.entries[q][d] < 0) {
                s.status = Status::kNotApplicable;
                s.negativeProduct = static_cast<Product>(q);
                s.negativeDepartment = static_cast<Department>(d);
                return true;
            }
    bool limitedA = false, limitedB = false;
    for (std::size_t d = 0; d < kDepartments; ++d) {
        limitedA = limitedA || p.entries[0][d] > 0;
        limitedB = limitedB || p.entries[1][d] > 0;
    }
    if (limitedA && limitedB) return false;
    s.status = Status::kUnbounded;
    s.unboundedA = !limitedA;
    s.unboundedB = !limitedB;
    return true;
}

struct RationalPoint {
    Int xn, yn, d;
};

std::optional<FractionalOptimum> Fractional(const Problem& p) {
    // Products of three large entries and a price outgrow 128 bits here.
    for (const auto& product : p.entries)
        for (const std::int32_t entry : product)
            if (entry > 1'000'000) return std::nullopt;
    std::vector<Line> lines = Lines(p);
    lines.push_back({-1, 0, 0});
    lines.push_back({0, -1, 0});
    bool found = false;
    RationalPoint best{0, 0, 1};
    Int bestValueN = 0;  // value * d * 100 of best, compared by cross-multiplying
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& a = lines[i];
            const Line& b = lines[j];
            Int det = a.alpha * b.beta - a.beta * b.alpha;
            if (det == 0) continue;
            Int xn = a.gamma * b.beta - a.beta * b.gamma;
            Int yn = a.alpha * b.gamma - a.gamma * b.alpha;
            if (det < 0) det = -det, xn = -xn, yn = -yn;
            bool ok = true;
            for (const Line& l : lines) ok = ok && l.alpha * xn + l.beta * yn <= l.gamma * det;
            if (!ok) continue;
            const Int valueN = p.prices.centsA * xn + p.prices.centsB * yn;
            const Int left = valueN * best.d;
            const Int right = bestValueN * det;
            if (!found || left > right || (left == right && xn * best.d > best.xn * det)) {
                found = true;
                best = {xn, yn, det};
                bestValueN = valueN;
            }
        }
    return FractionalOptimum{MakeFraction(best.xn, best.d), MakeFraction(best.yn, best.d),
                             MakeFraction(bestValueN, best.d * 100)};
}

}  // namespace

PriceError ParsePrice(std::string_view text, std::int64_t* cents) {
    if (text.empty()) return PriceError::kEmpty;
    if (text[0] == '-') return PriceError::kNotPositive;
    const std::size_t separator = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    const auto digits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(whole) || !digits(fraction) || (whole.empty() && fraction.empty()) ||
        (separator != std::string_view::npos && fraction.empty()))
        return PriceError::kNotANumber;
    if (fraction.size() > 2) return PriceError::kTooManyDecimals;
    std::int64_t value = 0;
    for (const char c : whole) {
        value = value * 10 + (c - '0');
        if (value > kMaxPriceCents) return PriceError::kTooLarge;
    }
    value *= 100;
    if (!fraction.empty()) value += (fraction[0] - '0') * 10;
    if (fraction.size() == 2) value += fraction[1] - '0';
    if (value == 0) return PriceError::kNotPositive;
    if (value > kMaxPriceCents) return PriceError::kTooLarge;
    *cents = value;
    return PriceError::kNone;
}

std::string FormatCents(std::int64_t cents, std::string_view separator) {
    const bool negative = cents < 0;
    const Int magnitude = negative ? -static_cast<Int>(cents) : cents;
    std::string text = (negative ? "-" : "") + ToText(magnitude / 100);
    const int rest = static_cast<int>(magnitude % 100);
    if (rest != 0) {
        text += separator;
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

Fraction::Fraction(std::string numerator, std::string denominator)
    : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {}

std::string Fraction::ToString() const {
    return IsInteger() ? numerator_ : numerator_ + "/" + denominator_;
}

std::string Fraction::ToDecimal(int digits, std::string_view separator) const {
    Int scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    const Int n = FromText(numerator_);
    const Int d = FromText(denominator_);
    const Int magnitude = ((n < 0 ? -n : n) * scale * 2 + d) / (2 * d);
    std::string text = ToText(magnitude / scale);
    std::string rest = ToText(magnitude % scale);
    rest.insert(0, static_cast<std::size_t>(digits) - rest.size(), '0');
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
    if (!rest.empty()) text += std::string(separator) + rest;
    return (n < 0 && magnitude != 0 ? "-" : "") + text;
}

double Fraction::ToDouble() const {
    return static_cast<double>(static_cast<long double>(FromText(numerator_)) /
                               static_cast<long double>(FromText(denominator_)));
}

Solution Solve(const Problem& problem) {
    Solution s;
    if (Classify(problem, s)) return s;
    const std::vector<Line> lines = Lines(problem);
    const Int mostA = MostOf(lines, true, 0);
    const Int mostB = MostOf(lines, false, 0);
    const bool swap = mostB < mostA;  // walk the shorter axis
    const Int steps = swap ? mostB : mostA;
    constexpr Int kGiveUp = 200000;
    if (steps > kGiveUp) {
        s.hull = {{0, 0}};
        s.rangeA.low = Fraction();
        s.rangeB.low = Fraction();
        s.fractional = Fractional(problem).value_or(FractionalOptimum{});
        return s;
    }
    std::vector<WholePlan> points{{0, 0}};
    Int bestValue = -1;
    for (Int t = 0; t <= steps; ++t) {
        const Int other = MostOf(lines, swap, t);
        if (other < 0) break;
        const WholePlan plan =
            swap ? WholePlan{static_cast<std::int64_t>(other), static_cast<std::int64_t>(t)}
                 : WholePlan{static_cast<std::int64_t>(t), static_cast<std::int64_t>(other)};
        points.push_back(plan);
        points.push_back(swap ? WholePlan{0, plan.y} : WholePlan{plan.x, 0});
        const Int value = problem.prices.centsA * plan.x + problem.prices.centsB * plan.y;
        if (value > bestValue || (value == bestValue && plan.x > s.best.x)) {
            bestValue = value;
            s.best = plan;
        }
    }
    s.valueCents = static_cast<std::int64_t>(bestValue);
    s.hull = Hull(points);
    // p_A (cents) keeps the best plan best while p_A dx + p_B dy >= 0 for
    // every hull vertex, dx, dy from the vertex to the best plan.
    const auto range = [&](bool forA) {
        const Int other = forA ? problem.prices.centsB : problem.prices.centsA;
        bool haveLow = false, haveHigh = false;
        Int lowN = 0, lowD = 1, highN = 0, highD = 1;
        for (const WholePlan& v : s.hull) {
            const Int dOwn = forA ? s.best.x - v.x : s.best.y - v.y;
            const Int dOther = forA ? s.best.y - v.y : s.best.x - v.x;
            if (dOwn > 0) {  // own >= -other dOther / dOwn
                const Int n = -other * dOther, d = dOwn;
                if (!haveLow || n * lowD > lowN * d) lowN = n, lowD = d, haveLow = true;
            } else if (dOwn < 0) {  // own <= other dOther / -dOwn
                const Int n = other * dOther, d = -dOwn;
                if (!haveHigh || n * highD < highN * d) highN = n, highD = d, haveHigh = true;
            }
        }
        PriceRange r;
        r.low = haveLow && lowN > 0 ? MakeFraction(lowN, lowD * 100) : Fraction();
        if (haveHigh) r.high = MakeFraction(highN, highD * 100);
        return r;
    };
    s.rangeA = range(true);
    s.rangeB = range(false);
    // Beyond what the stand-in can compute, the best whole plan stands in.
    s.fractional = Fractional(problem).value_or(FractionalOptimum{
        MakeFraction(s.best.x, 1), MakeFraction(s.best.y, 1), MakeFraction(bestValue, 100)});
    return s;
}

Solution SolveBest(const Problem& problem) {
    return Solve(problem);
}

std::array<std::optional<Expansion>, kDepartments> Expand(const Problem& problem,
                                                          std::int32_t percent) {
    std::array<std::optional<Expansion>, kDepartments> out;
    const Solution today = SolveBest(problem);
    if (today.status != Status::kOptimal) return out;
    for (std::size_t d = 0; d < kDepartments; ++d) {
        if (problem.entries[0][d] == 0 && problem.entries[1][d] == 0) continue;
        Problem more = problem;
        more.capacityPercent[d] = 100 + percent;
        const Solution s = SolveBest(more);
        out[d] = Expansion{static_cast<Department>(d), percent, s.best, s.valueCents,
                           s.valueCents - today.valueCents};
    }
    return out;
}

}  // namespace exact
