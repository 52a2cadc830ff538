#include "exact/problem.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "exact/checked.h"
#include "exact/limits.h"

namespace exact {

namespace {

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
    if (negative || value < kMinPriceCents) return PriceError::kNotPositive;
    if (value > kMaxPriceCents) return PriceError::kTooLarge;
    *cents = value;
    return PriceError::kNone;
}

char* FormatCentsTo(char* out, std::int64_t cents, std::string_view separator) {
    // Through the magnitude, so that even INT64_MIN prints.
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    if (cents < 0) *out++ = '-';
    out = std::to_chars(out, out + kCentsChars, magnitude / 100).ptr;
    const std::uint64_t fraction = magnitude % 100;
    if (fraction != 0) {
        out = std::copy(separator.begin(), separator.end(), out);
        *out++ = static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) *out++ = static_cast<char>('0' + fraction % 10);
    }
    return out;
}

std::string FormatCents(std::int64_t cents, std::string_view separator) {
    std::string text(kCentsChars + separator.size(), '\0');
    text.resize(
        static_cast<std::size_t>(FormatCentsTo(text.data(), cents, separator) - text.data()));
    return text;
}

void CheckProblem(const Problem& problem) {
    for (const std::int64_t cents : {problem.prices.centsA, problem.prices.centsB})
        if (cents < kMinPriceCents || cents > kMaxPriceCents)
            throw std::invalid_argument("exact: a price outside kMinPriceCents .. kMaxPriceCents");
    for (const std::int32_t percent : problem.capacityPercent)
        if (percent < 1 || percent > kMaxCapacityPercent)
            throw std::invalid_argument("exact: a capacity outside 1 % .. kMaxCapacityPercent");
    if (CheckBounds(problem.bounds) != BoundsError::kNone)
        throw std::invalid_argument("exact: a bound below 0, or a least above the greatest");
}

Limits WholeLimits(const Problem& problem) {
    Limits limits;
    for (const Department d : kAllDepartments) {
        const Int128 nA = EntryOf(problem.entries, Product::kA, d);
        const Int128 nB = EntryOf(problem.entries, Product::kB, d);
        const Int128 percent = problem.capacityPercent[Index(d)];
        Limit& limit = limits.items[static_cast<std::size_t>(limits.count)];
        // At today's capacity the rounding divides nothing off: no 128-bit
        // division, the commonest case.
        if (nA > 0 && nB > 0) {
            const Int128 both = Mul(nA, nB);
            limit = {nB, nA,
                     percent == kTodaysPercent ? both : DivNonNegative(Mul(both, percent), 100), d};
        } else if (nA > 0) {
            limit = {1, 0, percent == kTodaysPercent ? nA : DivNonNegative(Mul(nA, percent), 100),
                     d};
        } else if (nB > 0) {
            limit = {0, 1, percent == kTodaysPercent ? nB : DivNonNegative(Mul(nB, percent), 100),
                     d};
        } else {
            continue;
        }
        ++limits.count;
    }
    limits.departments = limits.count;
    const Origin origin = OriginOf(problem);
    if (origin.x != 0 || origin.y != 0)
        for (int i = 0; i < limits.count; ++i) {
            Limit& limit = limits.items[static_cast<std::size_t>(i)];
            limit.c = Sub(limit.c, Add(Mul(limit.a, origin.x), Mul(limit.b, origin.y)));
        }
    const Bounds& bounds = problem.bounds;
    if (bounds.maxA)
        limits.items[static_cast<std::size_t>(limits.count++)] = {1, 0, *bounds.maxA - origin.x,
                                                                  Department::kStamping};
    if (bounds.maxB)
        limits.items[static_cast<std::size_t>(limits.count++)] = {0, 1, *bounds.maxB - origin.y,
                                                                  Department::kStamping};
    return limits;
}

Int128 XMax(const Limits& limits, int skip) {
    Int128 xMax = -1;
    for (int i = 0; i < limits.count; ++i) {
        const Limit& l = limits[i];
        if (i != skip && l.a > 0) {
            const Int128 x = DivNonNegative(l.c, l.a);  // c >= 0
            if (xMax < 0 || x < xMax) xMax = x;
        }
    }
    return xMax;
}

bool PieceOf(const Limits& limits, int i, Int128 xMax, Int128* low, Int128* high) {
    // Every search of the engine asks this of each line, so its steps are
    // plain machine arithmetic under bounds checked once here: a, b < 2^31
    // and |c| < 2^68 (what any allowed plan, below 2^36 a coordinate, can
    // need), and xMax < 2^37. Then k's products fit 64 bits, |k| < 2^62,
    // |m| < 2^100, and k times anything in [0, xMax] stays below 2^99.
    constexpr Int128 kMaxC = Int128{1} << 68;
    const auto checked = [&](const Limit& l) {
        if (l.a < 0 || l.a >= (Int128{1} << 31) || l.b < 0 || l.b >= (Int128{1} << 31) ||
            l.c <= -kMaxC || l.c >= kMaxC)
            BoundBroken();
    };
    if (xMax < 0 || xMax >= (Int128{1} << 37)) BoundBroken();
    const Limit& li = limits[i];
    checked(li);
    const auto ai = static_cast<std::int64_t>(li.a);
    const auto bi = static_cast<std::int64_t>(li.b);
    *low = 0;
    *high = xMax;
    for (int j = 0; j < limits.count; ++j) {
        const Limit& lj = limits[j];
        if (j == i || lj.b == 0) continue;
        checked(lj);
        const auto aj = static_cast<std::int64_t>(lj.a);
        const auto bj = static_cast<std::int64_t>(lj.b);
        // (c_i - a_i x) / b_i <= (c_j - a_j x) / b_j  <=>  k x <= m.
        const std::int64_t k = aj * bi - ai * bj;
        const Int128 m = lj.c * bi - li.c * bj;
        // A bound that cannot move low or high (m >= k high, m >= k low)
        // needs no division.
        if (k > 0) {
            if (m < *high * k) *high = FloorDiv128(m, k);
        } else if (k < 0) {
            if (m < *low * k) *low = CeilDiv128(m, k);
        } else if (m < 0 || (m == 0 && j < i))  // parallel: the lower one, or the first of equals
            return false;
        if (*low > *high) return false;
    }
    return true;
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
bool GrowingChangesNothing(const Limits& limits, int k, Int128 xMax) {
    const Limit& l = limits[k];
    if (l.a > 0) {
        const Int128 others = XMax(limits, k);
        if (others < 0 || others > DivNonNegative(l.c, l.a)) return false;
    }
    if (l.b == 0) return true;
    Int128 low = 0;
    Int128 high = 0;
    return !PieceOf(limits, k, xMax, &low, &high);
}

Lines FractionalLines(const Problem& problem) {
    Lines lines;
    for (const Department d : kAllDepartments) {
        const Int128 nA = EntryOf(problem.entries, Product::kA, d);
        const Int128 nB = EntryOf(problem.entries, Product::kB, d);
        const Int128 percent = problem.capacityPercent[Index(d)];
        Line& line = lines.items[static_cast<std::size_t>(lines.count)];
        if (nA > 0 && nB > 0)
            line = {nB, nA, Mul(Mul(nA, nB), percent)};
        else if (nA > 0)
            line = {1, 0, Mul(nA, percent)};
        else if (nB > 0)
            line = {0, 1, Mul(nB, percent)};
        else
            continue;
        ++lines.count;
    }
    const Origin origin = OriginOf(problem);
    if (origin.x != 0 || origin.y != 0)
        for (int i = 0; i < lines.count; ++i) {
            Line& line = lines.items[static_cast<std::size_t>(i)];
            line.c = Sub(line.c, Mul(100, Add(Mul(line.a, origin.x), Mul(line.b, origin.y))));
        }
    const Bounds& bounds = problem.bounds;
    if (bounds.maxA)
        lines.items[static_cast<std::size_t>(lines.count++)] = {1, 0,
                                                                Mul(100, *bounds.maxA - origin.x)};
    if (bounds.maxB)
        lines.items[static_cast<std::size_t>(lines.count++)] = {0, 1,
                                                                Mul(100, *bounds.maxB - origin.y)};
    return lines;
}

bool DepartmentAllows(const Problem& problem, Department department, WholePlan plan) {
    const Int128 nA = EntryOf(problem.entries, Product::kA, department);
    const Int128 nB = EntryOf(problem.entries, Product::kB, department);
    const Int128 percent = problem.capacityPercent[Index(department)];
    // x / nA + y / nB <= P / 100, cleared of fractions: x, y below 2^63 and
    // entries below 2^31 keep every term below 2^101.
    if (nA > 0 && nB > 0)
        return Mul(100, Add(Mul(plan.x, nB), Mul(plan.y, nA))) <= Mul(Mul(percent, nA), nB);
    if (nA > 0) return Mul(100, plan.x) <= Mul(percent, nA);
    if (nB > 0) return Mul(100, plan.y) <= Mul(percent, nB);
    return true;
}

BoundsError CheckBounds(const Bounds& bounds) {
    for (const auto& bound : {bounds.minA, bounds.maxA, bounds.minB, bounds.maxB})
        if (bound && *bound < 0) return BoundsError::kNegative;
    if (bounds.minA && bounds.maxA && *bounds.minA > *bounds.maxA)
        return BoundsError::kMinAboveMaxA;
    if (bounds.minB && bounds.maxB && *bounds.minB > *bounds.maxB)
        return BoundsError::kMinAboveMaxB;
    return BoundsError::kNone;
}

bool WithinBounds(const Bounds& bounds, WholePlan plan) {
    return plan.x >= LeastOf(bounds, Product::kA) && plan.y >= LeastOf(bounds, Product::kB) &&
           (!bounds.maxA || plan.x <= *bounds.maxA) && (!bounds.maxB || plan.y <= *bounds.maxB);
}

std::optional<std::int64_t> ValueCentsIfFits(const Prices& prices, WholePlan plan) {
    // Two products of 64-bit numbers and their sum stay within 128 bits.
    const Int128 cents = Mul(prices.centsA, plan.x) + Mul(prices.centsB, plan.y);
    if (!Fits64(cents)) return std::nullopt;
    return static_cast<std::int64_t>(cents);
}

bool Allows(const Problem& problem, WholePlan plan) {
    return std::all_of(kAllDepartments.begin(), kAllDepartments.end(),
                       [&](Department d) { return DepartmentAllows(problem, d, plan); });
}

}  // namespace exact
