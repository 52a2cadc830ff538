#pragma once

// The question the engine answers: eight entries, two prices and each
// department's capacity.
//
// Department d allows the plan (x units of A, y units of B) when
// x / n_A(d) + y / n_B(d) <= capacityPercent(d) / 100, a term whose entry is
// 0 dropped: a department with both entries 0 allows everything. A plan is
// worth p_A x + p_B y. Entries are the grid's 32-bit integers as typed.
//
// Indices count from 0 in the grid's order: product A is the grid's column 1,
// stamping its row 1. The calculation's own tables count from 1;
// analysis::EntriesOf converts between the two, in one place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace exact {

enum class Product { kA = 0, kB = 1 };
enum class Department { kStamping = 0, kFinishing = 1, kAssemblyA = 2, kAssemblyB = 3 };
inline constexpr int kProducts = 2;
inline constexpr int kDepartments = 4;
inline constexpr std::array<Product, kProducts> kAllProducts{Product::kA, Product::kB};
inline constexpr std::array<Department, kDepartments> kAllDepartments{
    Department::kStamping, Department::kFinishing, Department::kAssemblyA, Department::kAssemblyB};

constexpr std::size_t Index(Product product) {
    return static_cast<std::size_t>(product);
}
constexpr std::size_t Index(Department department) {
    return static_cast<std::size_t>(department);
}

// entries[product][department]: how many units of the product the department
// could handle alone, as typed; 0: it does not limit that product.
using Entries = std::array<std::array<std::int32_t, kDepartments>, kProducts>;

constexpr std::int32_t EntryOf(const Entries& entries, Product product, Department department) {
    return entries[Index(product)][Index(department)];
}
// A department with both entries 0 works on nothing and limits nothing.
constexpr bool Idle(const Entries& entries, Department department) {
    return EntryOf(entries, Product::kA, department) == 0 &&
           EntryOf(entries, Product::kB, department) == 0;
}

// Prices in hundredths (cents): from 0.01 to 1,000,000.00. None by default:
// the engine takes whatever it is asked about, and refuses the 0 of prices
// never set (the program's own are analysis::kProgramPrices).
struct Prices {
    std::int64_t centsA = 0;
    std::int64_t centsB = 0;
    friend bool operator==(const Prices&, const Prices&) = default;
};
inline constexpr std::int64_t kMinPriceCents = 1;
inline constexpr std::int64_t kMaxPriceCents = 100'000'000;

constexpr std::int64_t CentsOf(const Prices& prices, Product product) {
    return product == Product::kA ? prices.centsA : prices.centsB;
}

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
// The same text written at `out`, which has room for kCentsChars and the
// separator; returns the end. For writers that keep their own buffer.
inline constexpr std::size_t kCentsChars = 24;  // "-92233720368547758.08"
char* FormatCentsTo(char* out, std::int64_t cents, std::string_view separator);

// Capacity of each department in percent of today's: 100, or 100 + E for a
// department given E % more.
using CapacityPercent = std::array<std::int32_t, kDepartments>;
inline constexpr std::int32_t kTodaysPercent = 100;
inline constexpr CapacityPercent kTodaysCapacity{kTodaysPercent, kTodaysPercent, kTodaysPercent,
                                                 kTodaysPercent};
// The extra capacity an expansion may give one department, in percent.
inline constexpr std::int32_t kMinExpandPercent = 1;
inline constexpr std::int32_t kMaxExpandPercent = 1000;
inline constexpr std::int32_t kDefaultExpandPercent = 10;
// Every capacity the engine takes lies in 1 .. this.
inline constexpr std::int32_t kMaxCapacityPercent = kTodaysPercent + kMaxExpandPercent;
// A change of one department's capacity may also be a loss: down to -99 %,
// the department keeping 1 % (the least capacity above). 0 changes nothing
// and is no question.
inline constexpr std::int32_t kMinChangePercent = kMinExpandPercent - kTodaysPercent;
static_assert(kMinChangePercent == -99);
constexpr bool IsChangePercent(std::int32_t percent) {
    return percent >= kMinChangePercent && percent <= kMaxExpandPercent && percent != 0;
}

// Committed orders and what the market takes: per product the least and the
// greatest quantity of a plan, in whole units from 0 to kMaxQuantity; none:
// no bound. A least of 0 is the same as none.
struct Bounds {
    std::optional<std::int32_t> minA, maxA, minB, maxB;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};
inline constexpr std::int32_t kMaxQuantity = 2147483647;

// Why bounds were refused; kNone: they can be asked about (they may still
// leave no plan, which Solve says as Status::kInfeasible).
enum class BoundsError { kNone, kNegative, kMinAboveMaxA, kMinAboveMaxB };
BoundsError CheckBounds(const Bounds& bounds);

// The least plan the bounds allow: (minA, minB), none read as 0.
constexpr std::int64_t LeastOf(const Bounds& bounds, Product product) {
    return product == Product::kA ? bounds.minA.value_or(0) : bounds.minB.value_or(0);
}

struct Problem {
    Entries entries{};
    Prices prices;
    CapacityPercent capacityPercent = kTodaysCapacity;
    // None by default: the question the program itself answers.
    Bounds bounds;
};

struct WholePlan {
    std::int64_t x = 0;  // units of A
    std::int64_t y = 0;  // units of B
    friend bool operator==(const WholePlan&, const WholePlan&) = default;
};

// p_A x + p_B y in cents. Fits 64 bits for every allowed plan of a problem
// without negative entries (see ValueCents in solve.cpp); the caller vouches
// for plans of its own.
constexpr std::int64_t ValueCents(const Prices& prices, WholePlan plan) {
    return prices.centsA * plan.x + prices.centsB * plan.y;
}

// The same for a plan the engine did not bound (the program's answer, a
// corner's whole plan): empty where the value does not fit 64 bits.
std::optional<std::int64_t> ValueCentsIfFits(const Prices& prices, WholePlan plan);

// Whether every department allows the whole plan at its capacity, decided
// exactly (the bounds are not looked at: see WithinBounds); x and y must not
// be negative, nor any entry.
bool Allows(const Problem& problem, WholePlan plan);

// Whether department d alone allows the plan (the others ignored).
bool DepartmentAllows(const Problem& problem, Department department, WholePlan plan);

// Whether the plan keeps every bound (each one closed: a least of 5 allows 5).
bool WithinBounds(const Bounds& bounds, WholePlan plan);

}  // namespace exact
