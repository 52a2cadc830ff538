// Fuzzes number to text (platform::FloatToStr) on doubles made from the
// input bytes: arbitrary bit patterns, whole numbers of every size, decimal
// fractions and their neighbours a few ulps away.
//
// The text must have one of the documented shapes, carry a sign exactly for
// negative values, use the given separator and nothing else for it, and read
// back to within the rounding to 15 significant digits. Its digits are
// checked against the C library's printf, which rounds the exact binary value
// correctly (ties to even); on an exact tie ours must go away from zero, which
// is what printf gives for the next double up.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/runtime/float_format.h"

namespace {

// A decimal fraction m / 10^k or a product m * 10^k, the kind of value whose
// shortest spelling sits right at a rounding boundary.
double DecimalValue(fuzz::Bytes& in) {
    const std::uint64_t m = in.Take<std::uint64_t>() >> 11;  // up to 2^53, exact
    const int k = in.Take<std::int8_t>() % 40;
    const double power = std::pow(10.0, std::abs(k));
    return k >= 0 ? static_cast<double>(m) / power : static_cast<double>(m) * power;
}

double ValueFromInput(fuzz::Bytes& in, std::uint8_t mode) {
    double x = 0;
    switch (mode % 4) {
        case 0: {
            const auto bits = in.Take<std::uint64_t>();
            std::memcpy(&x, &bits, sizeof x);
            break;
        }
        case 1: {  // whole numbers, including those beyond 2^64
            const auto u = in.Take<std::uint64_t>();
            const int shift = in.Take<std::uint8_t>() % 64;
            const int scale = in.Take<std::uint16_t>() % 1024;
            x = std::ldexp(static_cast<double>(u >> shift), scale);
            break;
        }
        case 2:
            x = DecimalValue(in);
            break;
        default: {
            x = DecimalValue(in);
            const int steps = in.Take<std::int8_t>();
            const double toward = steps < 0 ? -INFINITY : INFINITY;
            for (int i = 0; i < std::abs(steps); ++i) x = std::nextafter(x, toward);
            break;
        }
    }
    return (mode & 4) != 0 ? -x : x;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool AllDigits(std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A decimal number as significant digits without leading or trailing zeros
// and the decimal exponent of the first of them.
struct Canonical {
    std::string digits;
    int exponent = 0;
    bool operator==(const Canonical&) const = default;
};

Canonical MakeCanonical(std::string_view digits, int exponentOfFirst) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return {"0", 0};
    digits.remove_prefix(first);
    const std::size_t last = digits.find_last_not_of('0');
    return {std::string(digits.substr(0, last + 1)), exponentOfFirst - static_cast<int>(first)};
}

// printf's correctly rounded 15 significant digits of `value` > 0.
Canonical PrintfDigits(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const std::string_view text(buf);
    const std::size_t e = text.find('e');
    const std::string digits = std::string(text.substr(0, 1)) + std::string(text.substr(2, e - 2));
    return MakeCanonical(digits, std::atoi(buf + e + 1));
}

// Whether the exact binary value of `value` > 0 lies exactly halfway
// between two numbers of 15 significant digits.
bool IsExactTie(double value) {
    // 780 digits after the first hold the exact expansion of any double.
    static char buf[1024];
    std::snprintf(buf, sizeof buf, "%.780e", value);
    const std::string_view text(buf);
    const std::string_view fraction = text.substr(2, text.find('e') - 2);
    return fraction[14] == '5' && fraction.find_first_not_of('0', 15) == std::string_view::npos;
}

void CheckText(double x, const std::string& sep) {
    using platform::FloatToStr;
    const std::string text = FloatToStr(x, sep);
    if (std::isnan(x)) {
        fuzz::Require(text == "NAN", "a NaN is shown as NAN", text);
        return;
    }
    if (std::isinf(x)) {
        fuzz::Require(text == (x < 0 ? "-INF" : "INF"), "an infinity is shown as INF", text);
        return;
    }
    const std::string dotted = FloatToStr(x, ".");
    fuzz::Require(ReplaceAll(text, sep, ".") == dotted,
                  "the separator is the only thing the separator changes", text);

    const bool negative = !dotted.empty() && dotted[0] == '-';
    fuzz::Require(negative == (x < 0), "a sign is shown exactly for negative values", dotted);
    const std::string_view magnitude = std::string_view(dotted).substr(negative ? 1 : 0);

    // Split into whole part, fraction and exponent; each must be well formed.
    const std::size_t e = magnitude.find('E');
    const std::string_view mantissa = magnitude.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    fuzz::Require(!whole.empty() && AllDigits(whole) && AllDigits(fraction),
                  "the mantissa is digits with at most one separator", dotted);
    fuzz::Require(point == std::string_view::npos || (!fraction.empty() && fraction.back() != '0'),
                  "a fraction is never empty and has no trailing zeros", dotted);

    Canonical shown;
    if (e != std::string_view::npos) {
        std::string_view exponent = magnitude.substr(e + 1);
        const bool negativeExponent = !exponent.empty() && exponent[0] == '-';
        if (negativeExponent) exponent.remove_prefix(1);
        fuzz::Require(!exponent.empty() && AllDigits(exponent) && exponent[0] != '0',
                      "the exponent is digits without sign or leading zeros", dotted);
        fuzz::Require(whole.size() == 1 && whole != "0",
                      "a scientific mantissa starts with one nonzero digit", dotted);
        const int value = std::atoi(std::string(exponent).c_str());
        shown = MakeCanonical(std::string(whole) + std::string(fraction),
                              negativeExponent ? -value : value);
        fuzz::Require(shown.exponent >= 15 || shown.exponent < -4,
                      "scientific form only from 1E15 and below 1E-4", dotted);
    } else {
        fuzz::Require(whole == "0" || whole[0] != '0', "no leading zeros in the whole part",
                      dotted);
        shown = MakeCanonical(std::string(whole) + std::string(fraction),
                              static_cast<int>(whole.size()) - 1);
        fuzz::Require(x == 0 || (shown.exponent < 15 && shown.exponent >= -4),
                      "plain form only from 1E-4 and below 1E15", dotted);
    }
    fuzz::Require(shown.digits.size() <= 15, "at most 15 significant digits", dotted);

    if (x == 0) {
        fuzz::Require(dotted == "0", "zero is shown as 0", dotted);
        return;
    }
    const double size = std::fabs(x);
    if (size == std::trunc(size) && size < 1e15) {
        fuzz::Require(point == std::string_view::npos && e == std::string_view::npos,
                      "a whole number below 1E15 is shown as plain digits", dotted);
        fuzz::Require(std::strtoull(std::string(whole).c_str(), nullptr, 10) == size,
                      "a whole number below 1E15 is shown exactly", dotted);
    }

    // Ties go away from zero; printf gives that for the next double up.
    const bool tie = IsExactTie(size);
    const Canonical expected = PrintfDigits(tie ? std::nextafter(size, INFINITY) : size);
    if (!(shown == expected)) {
        const std::string seen = dotted + ", want digits " + expected.digits + " exponent " +
                                 std::to_string(expected.exponent) + (tie ? " (tie)" : "");
        fuzz::Fail("15 significant digits, halves away from zero", seen);
    }

    // Read back, the text is the value to within half a unit of the 15th
    // digit; strtold's own error is far below the slack allowed for it.
    const long double back = std::strtold(dotted.c_str(), nullptr);
    const long double error = std::fabs(back - static_cast<long double>(x));
    fuzz::Require(error <= (5e-15L + 1e-18L) * std::fabs(static_cast<long double>(x)),
                  "the text reads back to within 15 significant digits", dotted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CurrentInput() = std::string(reinterpret_cast<const char*>(data), size);
    fuzz::Bytes in(data, size);
    const auto mode = in.Take<std::uint8_t>();
    static const std::string kSeparators[] = {".", ",", "\xC2\xB7"};  // the last one is U+00B7
    const std::string& sep = kSeparators[(mode >> 3) % 3];
    CheckText(ValueFromInput(in, mode), sep);
    return 0;
}
