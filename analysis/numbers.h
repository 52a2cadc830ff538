#pragma once

// How the analysis writes numbers: whole numbers of five digits and more
// grouped by thousands with a thin space (U+2009), money in currency units,
// plans as the box writes them, exact fractions rounded for a sentence, and
// loads in percent, each with the decimal separator of one Format that the
// view carries. The main window's box keeps its own format; these are for
// the analysis only. And how it reads the whole numbers typed into its own
// fields.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exact/whatif.h"
#include "platform/runtime/arithmetic.h"

namespace analysis {

inline constexpr std::string_view kThinSpace = "\u2009";
inline constexpr std::string_view kNoBreakSpace = "\u00A0";

// The one grouping rule: a whole number's digits grouped by thousands with
// `space`, when it has at least `fromDigits` of them. A leading '-' and
// anything after the first character that is not a digit (a separator, a
// fraction) are kept as they stand.
std::string GroupDigits(std::string_view number, std::string_view space, std::size_t fromDigits);

// As the analysis groups: "32212254705" -> "32 212 254 705" (thin spaces),
// "-12345,5" -> "-12 345,5"; "1234" and "0,125" stay as they are.
std::string Grouped(std::string_view number);

// A whole plan as the box writes one, grouped: "32  28", "715 827 882  715 827 882".
std::string PlanText(const exact::WholePlan& plan);
// The box's own text of a plan ("1887058669  121269830", or with an
// exponent) with each quantity grouped; the box itself keeps it as it is.
std::string GroupedPlan(std::string_view boxText);

// How one view writes its numbers: the decimal separator (the user's, as
// the result box has it, or the page's), with the grouping above.
struct Format {
    std::string separator = ".";

    // A value in cents, grouped: "830", "537,5", "1 000 000".
    std::string Money(std::int64_t cents) const;
    // Two prices, A's first: "15 и 12,5".
    std::string Prices(const exact::Prices& prices) const;
    // A fraction for a sentence: exact when it has at most three decimals
    // ("12,5"), else rounded to three with "≈" before it ("≈28,525").
    std::string Fraction(const exact::Rational& value) const;
    // A share of capacity in percent, without the sign: two decimals
    // ("99,13", "100"), or as many as it takes to show that a load above 100
    // is above it.
    std::string Percent(const exact::Rational& percent) const;
    // The shortest text that reads back to the same number, grouped:
    // "23,461538461538463", "1e+16".
    std::string Shortest(double value) const;
    std::string Shortest(platform::Extended value) const;

    friend bool operator==(const Format&, const Format&) = default;
};

// Spaces and tabs at either end dropped; and at the end only.
std::string_view TrimSpaces(std::string_view text);
std::string_view TrimTrailingSpaces(std::string_view text);
// Decimal digits and nothing else, of value at most `limit` (not negative):
// that value. Empty for an empty text, any other character or a larger
// value; refused as soon as it passes `limit`, so any length is safe.
std::optional<std::int64_t> DigitsUpTo(std::string_view digits, std::int64_t limit);

}  // namespace analysis
