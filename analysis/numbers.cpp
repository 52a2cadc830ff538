/*
 * Rewrites numbers already turned into decimal text by grouping their leading digits, and parses
 * short digit strings back into integers. The `Format` methods differ only in how they obtain the
 * text; each then passes through `Grouped`, and so through `GroupDigits`. Fractions, exponents and
 * separators survive because grouping stops at the first character that is not a digit.
 */
#include "analysis/numbers.h"

#include "analysis/explain.h"
#include "analysis/wording.h"

namespace analysis {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string GroupDigits(std::string_view number, std::string_view space, std::size_t fromDigits) {
    // A minus sign is stepped over so that it neither counts towards `fromDigits` nor gets a space
    // after it.
    const std::size_t start = !number.empty() && number.front() == '-' ? 1 : 0;
    std::size_t end = start;
    while (end < number.size() && IsDigit(number[end])) ++end;
    const std::size_t digits = end - start;
    if (digits < fromDigits) return std::string(number);
    std::string text(number.substr(0, start));
    for (std::size_t i = start; i < end; ++i) {
        // Counting from the right end places the spaces: in "12345" three digits remain at '3',
        // giving "12 345". Without `i > start`, "123456" would begin with a space.
        if (i > start && (end - i) % 3 == 0) text += space;
        text += number[i];
    }
    text += number.substr(end);
    return text;
}

std::string Grouped(std::string_view number) {
    return GroupDigits(number, kThinSpace, 5);
}

std::string PlanText(const exact::WholePlan& plan) {
    return Grouped(std::to_string(plan.x)) + "  " + Grouped(std::to_string(plan.y));
}

std::string GroupedPlan(std::string_view boxText) {
    const std::size_t gap = boxText.find("  ");
    if (gap == std::string_view::npos) return Grouped(boxText);
    return Grouped(boxText.substr(0, gap)) + "  " + Grouped(boxText.substr(gap + 2));
}

std::string Format::Money(std::int64_t cents) const {
    return Grouped(exact::FormatCents(cents, separator));
}

std::string Format::Prices(const exact::Prices& prices) const {
    return words::PricePair(Money(prices.centsA), Money(prices.centsB));
}

std::string Format::Fraction(const exact::Rational& value) const {
    constexpr int kDigits = 3;
    const std::string rounded = Grouped(value.ToDecimal(kDigits, separator));
    return value.IsDecimal(kDigits) ? rounded : words::Approximately(rounded);
}

std::string Format::Percent(const exact::Rational& percent) const {
    const exact::Rational hundred(100);
    // A load of 100.001 reads "100" at two decimals, so a third is added and it shows as 100.001.
    // The cap of 30 ends the search for an excess too small to show.
    int digits = 2;
    // Rounded to 100 from above would read as a load that fits.
    while (percent > hundred && percent.ToDecimal(digits, ".") == "100" && digits < 30) ++digits;
    return Grouped(percent.ToDecimal(digits, separator));
}

std::string Format::Shortest(double value) const {
    return Grouped(ShortestText(value, separator));
}

std::string Format::Shortest(platform::Extended value) const {
    return Grouped(ShortestText(value, separator));
}

std::string_view TrimTrailingSpaces(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return TrimTrailingSpaces(text);
}

std::optional<std::int64_t> DigitsUpTo(std::string_view digits, std::int64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // `value` is at most `limit` before each step, so `limit` must leave room for ten times
        // itself plus 9. With limit 100, "1005" is refused at its last digit, while "007" reads as
        // 7.
        value = value * 10 + (c - '0');
        if (value > limit) return std::nullopt;
    }
    return value;
}

}  // namespace analysis
