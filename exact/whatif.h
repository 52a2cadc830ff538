#pragma once

// What-if questions about a plan, answered exactly for whole units: the best
// whole plan at any prices, how far each price may move before that plan
// stops being best, the convex hull of all whole plans, the fractional
// optimum, and what more capacity in one department would bring.
//
// Department d allows the plan (x units of A, y units of B) when
// x / n_A(d) + y / n_B(d) <= capacityPercent(d) / 100, a term whose entry is
// 0 dropped: a department with both entries 0 allows everything. A plan is
// worth p_A x + p_B y. Every decision is taken in integer arithmetic (machine
// integers where the bounds allow, big integers beyond), so the answers hold
// for every 32-bit entry; doubles appear only in Fraction::ToDouble, for
// drawing.
//
// No Qt and nothing of the calculation (plan::) here: the analysis, the
// window and the batch tool all build on this.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace exact {

// Column order of the grid (kA is its column 1) and row order of its
// departments (kStamping is its row 1). Array indices count from 0.
enum class Product { kA = 0, kB = 1 };
enum class Department { kStamping = 0, kFinishing = 1, kAssemblyA = 2, kAssemblyB = 3 };
inline constexpr int kProducts = 2;
inline constexpr int kDepartments = 4;

// entries[product][department]: how many units of the product the department
// could handle alone, as typed; 0: it does not limit that product.
using Entries = std::array<std::array<std::int32_t, kDepartments>, kProducts>;

// Prices in hundredths (cents): positive, at most 1,000,000.00.
struct Prices {
    std::int64_t centsA = 1500;
    std::int64_t centsB = 1250;
    friend bool operator==(const Prices&, const Prices&) = default;
};
inline constexpr Prices kLegacyPrices{1500, 1250};
inline constexpr std::int64_t kMaxPriceCents = 100'000'000;

// Why a price text was refused; kNone: it was read.
enum class PriceError { kNone, kEmpty, kNotANumber, kTooManyDecimals, kNotPositive, kTooLarge };

// Reads a price: digits with at most one decimal point or comma and at most
// two digits after it ("20", "10.5", "10,50", "0.01", ".5"). No sign (a
// leading '-' is kNotPositive), no spaces, no exponent. On kNone *cents holds
// the price; otherwise it is left alone.
PriceError ParsePrice(std::string_view text, std::int64_t* cents);

// A value in cents as a decimal with the given separator, trailing zeros of
// the fraction dropped: 83000 -> "830", 53750 -> "537,5", 1005 -> "10,05".
std::string FormatCents(std::int64_t cents, std::string_view separator);

// Capacity of each department in percent of today's: 100, or 100 + E for a
// department given E % more (E from 1 to 1000).
using CapacityPercent = std::array<std::int32_t, kDepartments>;
inline constexpr CapacityPercent kTodaysCapacity{100, 100, 100, 100};

struct Problem {
    Entries entries{};
    Prices prices = kLegacyPrices;
    CapacityPercent capacityPercent = kTodaysCapacity;
};

// An exact rational number as the engine computed it, in lowest terms with a
// positive denominator; immutable. Its digits may outgrow every machine
// integer, so it keeps them as decimal text.
class Fraction {
  public:
    Fraction() = default;  // 0
    // Decimal digits with an optional leading '-'; the denominator is
    // positive, "1" for a whole number.
    Fraction(std::string numerator, std::string denominator);

    const std::string& Numerator() const { return numerator_; }
    const std::string& Denominator() const { return denominator_; }
    bool IsInteger() const { return denominator_ == "1"; }

    // "n" or "n/d".
    std::string ToString() const;
    // Rounded half away from zero to at most `digits` digits after the
    // separator, trailing zeros dropped: "12,5", "0,333", "7".
    std::string ToDecimal(int digits, std::string_view separator) const;
    // The nearest double or one next to it: for drawing, never for a decision.
    double ToDouble() const;

    friend bool operator==(const Fraction&, const Fraction&) = default;

  private:
    // For the engine's own results, already in lowest terms: skips reading
    // the digits back and reducing them again.
    struct LowestTerms {};
    Fraction(LowestTerms, std::string numerator, std::string denominator)
        : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {}
    friend struct FractionMaker;

    std::string numerator_ = "0";
    std::string denominator_ = "1";
};

struct WholePlan {
    std::int64_t x = 0;  // units of A
    std::int64_t y = 0;  // units of B
    friend bool operator==(const WholePlan&, const WholePlan&) = default;
};

// The order of precedence is the order of the enumerators: a negative entry
// makes the question meaningless before anything else is looked at.
enum class Status {
    kNotApplicable,  // some entry is negative
    kUnbounded,      // some product is limited by no department
    kOptimal,        // a best whole plan exists
};

// The closed interval of one price, in currency units (not cents), over
// which the best whole plan stays a best plan (value ties allowed), the
// other price fixed. low may be 0; no high: no upper limit.
struct PriceRange {
    Fraction low;
    std::optional<Fraction> high;
};

struct FractionalOptimum {
    Fraction x, y, value;  // value in currency units
};

struct Solution {
    Status status = Status::kOptimal;

    // kNotApplicable: the first negative entry, reading product A's four
    // departments and then product B's.
    Product negativeProduct = Product::kA;
    Department negativeDepartment = Department::kStamping;

    // kUnbounded: which products no department limits (one or both).
    bool unboundedA = false;
    bool unboundedB = false;

    // kOptimal: the whole plan of most value; of equal value, most units of A.
    WholePlan best;
    std::int64_t valueCents = 0;
    PriceRange rangeA, rangeB;
    // The vertices of the convex hull of all whole plans, counter-clockwise
    // from (0, 0), no three on one line.
    std::vector<WholePlan> hull;
    // The best plan in fractional units (of equal value, the most A).
    FractionalOptimum fractional;
};

// Everything above for one problem. Cost grows with the logarithm of the
// entries, not with the entries.
Solution Solve(const Problem& problem);

// Only the status, the best whole plan and its value: what a sweep needs.
Solution SolveBest(const Problem& problem);

// What +percent % capacity in one department alone would bring.
struct Expansion {
    Department department = Department::kStamping;
    std::int32_t percent = 10;
    WholePlan plan;
    std::int64_t valueCents = 0;
    std::int64_t gainCents = 0;  // over today's best; 0 when it changes nothing
};
// One entry a department, grid order; empty for a department with both
// entries 0 (it limits nothing) and all four empty unless the problem is
// kOptimal. percent from 1 to 1000.
std::array<std::optional<Expansion>, kDepartments> Expand(const Problem& problem,
                                                          std::int32_t percent = 10);
// The same with today's answer already at hand: Solve's or SolveBest's for
// `problem` (only its status, best plan and value are read).
std::array<std::optional<Expansion>, kDepartments> Expand(const Problem& problem,
                                                          std::int32_t percent,
                                                          const Solution& today);

}  // namespace exact
