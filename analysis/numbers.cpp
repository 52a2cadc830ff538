#include "analysis/numbers.h"

#include "analysis/wording.h"

namespace analysis {

namespace {

constexpr std::string_view kThinSpace = "\u2009";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string Grouped(std::string_view number) {
    const std::size_t start = !number.empty() && number.front() == '-' ? 1 : 0;
    std::size_t end = start;
    while (end < number.size() && IsDigit(number[end])) ++end;
    const std::size_t digits = end - start;
    if (digits < 5) return std::string(number);
    std::string text(number.substr(0, start));
    for (std::size_t i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0) text += kThinSpace;
        text += number[i];
    }
    text += number.substr(end);
    return text;
}

std::string Money(std::int64_t cents, std::string_view separator) {
    return Grouped(exact::FormatCents(cents, separator));
}

std::string PlanText(const exact::WholePlan& plan) {
    return Grouped(std::to_string(plan.x)) + "  " + Grouped(std::to_string(plan.y));
}

std::string GroupedPlan(std::string_view boxText) {
    const std::size_t gap = boxText.find("  ");
    if (gap == std::string_view::npos) return Grouped(boxText);
    return Grouped(boxText.substr(0, gap)) + "  " + Grouped(boxText.substr(gap + 2));
}

std::string_view TrimTrailingSpaces(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return TrimTrailingSpaces(text);
}

std::optional<std::int64_t> DigitsUpTo(std::string_view digits, std::int64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit) return std::nullopt;
    }
    return value;
}

std::string FractionText(const exact::Rational& value, std::string_view separator) {
    constexpr int kDigits = 3;
    const std::string rounded = Grouped(value.ToDecimal(kDigits, separator));
    return value.IsDecimal(kDigits) ? rounded : words::Approximately(rounded);
}

std::string PercentText(const exact::Rational& percent, std::string_view separator) {
    const exact::Rational hundred(100);
    int digits = 2;
    // Rounded to 100 from above would read as a load that fits.
    while (percent > hundred && percent.ToDecimal(digits, ".") == "100" && digits < 30) ++digits;
    return Grouped(percent.ToDecimal(digits, separator));
}

}  // namespace analysis
