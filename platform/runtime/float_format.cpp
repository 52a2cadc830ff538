#include "platform/runtime/float_format.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>

#include "platform/runtime/number_text.h"

namespace platform {
namespace {

constexpr int kSignificantDigits = 15;

using Decimal = DecimalDigits;

// Exact decimal digits of a finite, positive value, no leading zeros, and the
// decimal exponent of the first one: value = d1.d2d3... * 10^exponent.
Decimal ExactDigits(double value) {
    // Whole numbers, the only values a calculation shows, take the fast way.
    if (value < 0x1p64 && value == std::trunc(value)) {
        Decimal d;
        std::array<char, 24> buf{};
        const auto res =
            std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<std::uint64_t>(value));
        d.digits.assign(buf.data(), res.ptr);
        d.exponent = static_cast<int>(d.digits.size()) - 1;
        return d;
    }
    return ExactDecimal(value);
}

// Rounds to kSignificantDigits digits, halves up, and drops trailing zeros.
void RoundHalfUp(Decimal& d) {
    if (d.digits.size() > kSignificantDigits) {
        const bool up = d.digits[kSignificantDigits] >= '5';
        d.digits.resize(kSignificantDigits);
        if (up) {
            int i = kSignificantDigits - 1;
            while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                d.digits.pop_back();
                ++d.exponent;
            }
        }
    }
    const std::size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last == std::string::npos ? 1 : last + 1);
}

}  // namespace

FormatSettings& CurrentFormatSettings() {
    static FormatSettings settings;
    return settings;
}

void LoadFormatSettingsFromLocale() {
    // Only the numeric category: it is all the number format needs, and the
    // window's toolkit has set the others its own way. A setlocale that fails
    // changes nothing, so the category stays "C".
    std::setlocale(LC_NUMERIC, "");
    const std::lconv* conv = std::localeconv();
    if (conv != nullptr && conv->decimal_point != nullptr && conv->decimal_point[0] != '\0')
        CurrentFormatSettings().decimalSeparator = conv->decimal_point;
}

std::string FloatToStr(double value, std::string_view decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";

    std::string out = value < 0 ? "-" : "";
    Decimal d = ExactDigits(std::fabs(value));
    RoundHalfUp(d);

    if (d.exponent >= kSignificantDigits || d.exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += decimalSeparator;
            out.append(d.digits, 1);
        }
        out += 'E';
        out += std::to_string(d.exponent);
    } else if (d.exponent >= 0) {
        const auto whole = static_cast<std::size_t>(d.exponent) + 1;
        if (d.digits.size() <= whole) {
            out += d.digits;
            out.append(whole - d.digits.size(), '0');
        } else {
            out.append(d.digits, 0, whole);
            out += decimalSeparator;
            out.append(d.digits, whole);
        }
    } else {
        out += '0';
        out += decimalSeparator;
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    }
    return out;
}

}  // namespace platform
