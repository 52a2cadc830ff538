#pragma once

// The differential oracle of the exact engine: the first exact solver of
// the best whole-unit plan at the program's prices and of the region of
// allowed plans, written on a different method (the dual bound and the
// lines of equal value, every pair of lines for the region). The engine's
// tests hold the engine against it on random, nearly proportional and
// extreme 32-bit grids; no program links it.
//
// Department d allows the plan (x units of A, y units of B) when
// x / n_A(d) + y / n_B(d) <= 1, where a term whose entry is 0 is dropped: a
// department with both entries 0 allows everything. A plan is worth
// 15 x + 12.5 y. Every decision here is taken in integer or exact rational
// arithmetic, so the answer is right for every 32-bit entry; floating point
// appears only in Rational::ToDouble, for drawing.
//

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

// GCC's 128-bit integer; __extension__ keeps -Wpedantic quiet about it.
__extension__ using Int128 = __int128;

inline constexpr int kProductCount = 2;     // 0: kitchens A, 1: kitchens B
inline constexpr int kDepartmentCount = 4;  // stamping, finishing, assembly A, assembly B

inline constexpr int kProductA = 0;
inline constexpr int kProductB = 1;

// entries[product][department]: how many units of the product the department
// could handle if it made only that product; 0: it does not limit that
// product. Product A first, departments in grid order.
using Capacities = std::array<std::array<std::int32_t, kDepartmentCount>, kProductCount>;

// The order of precedence is the order of the enumerators: a negative entry
// makes the question meaningless before anything else is looked at.
enum class PlanStatus {
    kNotApplicable,  // some entry is negative: a capacity cannot be
    kUnbounded,      // some product is limited by no department
    kOptimal,        // a best whole plan exists and is given
};

struct BestPlan {
    PlanStatus status = PlanStatus::kOptimal;

    // kOptimal: the whole plan of most value; of plans of equal value, the
    // one with the most units of A. twiceValue is 2 * (15 a + 12.5 b) =
    // 30 a + 25 b, so that the value is held exactly; FormatPlanValue prints it.
    std::int64_t unitsA = 0;
    std::int64_t unitsB = 0;
    std::int64_t twiceValue = 0;

    // kUnbounded: which products no department limits (one or both is true).
    bool unboundedA = false;
    bool unboundedB = false;

    // kNotApplicable: the first negative entry, looking at product A in
    // departments 0..3 and then product B; -1 otherwise.
    int negativeProduct = -1;
    int negativeDepartment = -1;
};

// The best whole plan for the entries, in well under a microsecond. Throws
// std::logic_error only if its own reasoning were broken; no entries can
// make it do so.
BestPlan FindBestPlan(const Capacities& entries);

// Whether every department allows the whole plan (unitsA, unitsB), decided
// exactly: x/n_A + y/n_B <= 1 multiplied out, a term with entry 0 dropped.
// Entries must not be negative.
bool Allows(const Capacities& entries, std::int64_t unitsA, std::int64_t unitsB);

// The value 15 a + 12.5 b of a plan, from twiceValue = 30 a + 25 b, as a
// decimal with at most one digit after the separator: "575", "537.5".
// The separator is a parameter because the window uses the user's; nothing
// here depends on the locale.
std::string FormatPlanValue(std::int64_t twiceValue, std::string_view decimalSeparator);

// An exact rational number, always in lowest terms with a positive
// denominator, so equal numbers have equal members. Comparison is exact for
// every representable value (it never multiplies, so nothing overflows). The
// members stay far inside 128 bits for everything this file produces:
// denominators below 2^63, numerators below 2^101 in magnitude.
class Rational {
  public:
    constexpr Rational() = default;
    // denominator must not be 0; neither argument may be the most negative Int128.
    Rational(Int128 numerator, Int128 denominator = 1);

    Int128 Numerator() const { return numerator_; }
    Int128 Denominator() const { return denominator_; }

    // The largest integer not above the number.
    Int128 Floor() const;

    // The nearest double or one next to it: for drawing only, never for a decision.
    double ToDouble() const;

    // "7/3", "-5", "0": for messages and test output.
    std::string ToString() const;

    friend bool operator==(const Rational&, const Rational&) = default;
    friend std::strong_ordering operator<=>(const Rational& left, const Rational& right);

  private:
    Int128 numerator_ = 0;
    Int128 denominator_ = 1;
};

struct RationalPoint {
    Rational unitsA;
    Rational unitsB;

    friend bool operator==(const RationalPoint&, const RationalPoint&) = default;
};

// The region of allowed plans (fractional units), for a chart.
//
// kOptimal: the region is a convex polygon. vertices lists its corners once
//   each, counter-clockwise starting at the origin: (0, 0), the far end of the
//   A axis, up the boundary to the far end of the B axis. fractionalBest is
//   the corner of most value (of equal ones, the one with most A) and
//   fractionalValue its value 15 a + 12.5 b; no whole plan is worth more.
// kUnbounded: the region runs to infinity along every axis whose flag is set.
//   vertices are the corners of what is left, in the same order: for A
//   unlimited {(0, 0), (0, Bmax)}, the strip 0 <= b <= Bmax; for B unlimited
//   {(0, 0), (Amax, 0)}; for both, {(0, 0)}, the whole quadrant. There is no
//   best point.
// kNotApplicable: a negative entry leaves no meaningful region: no vertices,
//   no flags, no best point.
struct PlanRegion {
    PlanStatus status = PlanStatus::kOptimal;
    std::vector<RationalPoint> vertices;
    bool extendsAlongA = false;
    bool extendsAlongB = false;
    std::optional<RationalPoint> fractionalBest;
    std::optional<Rational> fractionalValue;
};

PlanRegion DescribeRegion(const Capacities& entries);

}  // namespace oracle
