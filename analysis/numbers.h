#pragma once

// How the analysis writes numbers: whole numbers of five digits and more
// grouped by thousands with a thin space (U+2009), money in currency units,
// plans as the box writes them, exact fractions rounded for a sentence, and
// loads in percent. The main window's box keeps its own format; these are
// for the analysis only. The decimal separator is passed in. And how it
// reads the whole numbers typed into its own fields.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exact/whatif.h"

namespace analysis {

// "32212254705" -> "32 212 254 705" (thin spaces), "-12345,5" -> "-12 345,5";
// "1234" and "0,125" stay as they are. Anything after the first character
// that is not a digit (the separator, a fraction) is kept as it stands.
std::string Grouped(std::string_view number);

// A value in cents, grouped: "830", "537,5", "1 000 000".
std::string Money(std::int64_t cents, std::string_view separator);

// A whole plan as the box writes one, grouped: "32  28", "715 827 882  715 827 882".
std::string PlanText(const exact::WholePlan& plan);
// The box's own text of a plan ("1887058669  121269830", or with an
// exponent) with each quantity grouped; the box itself keeps it as it is.
std::string GroupedPlan(std::string_view boxText);

// A fraction for a sentence: exact when it has at most three decimals
// ("12,5"), else rounded to three with "≈" before it ("≈28,525").
std::string FractionText(const exact::Rational& value, std::string_view separator);

// A share of capacity in percent, without the sign: two decimals ("99,13",
// "100"), or as many as it takes to show that a load above 100 is above it.
std::string PercentText(const exact::Rational& percent, std::string_view separator);

// Spaces and tabs at either end dropped; and at the end only.
std::string_view TrimSpaces(std::string_view text);
std::string_view TrimTrailingSpaces(std::string_view text);
// Decimal digits and nothing else, of value at most `limit` (not negative):
// that value. Empty for an empty text, any other character or a larger
// value; refused as soon as it passes `limit`, so any length is safe.
std::optional<std::int64_t> DigitsUpTo(std::string_view digits, std::int64_t limit);

}  // namespace analysis
