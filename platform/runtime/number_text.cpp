#include "platform/runtime/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include <boost/multiprecision/cpp_int.hpp>

// libstdc++ defines __cpp_lib_to_chars where it has floating-point
// std::to_chars. With the arithmetic in software the portable code does all
// texts, as it will where that is the only code.
#if defined(__cpp_lib_to_chars) && !defined(KITCHENPLAN_EXTENDED_IN_SOFTWARE)
#define KITCHENPLAN_NATIVE_TO_CHARS 1
#endif

namespace platform {
namespace {

using boost::multiprecision::cpp_int;

// (-1)^negative * m * 2^e, with m of at most `precision` bits and its
// leading bit set unless e is the format's least exponent (a denormal).
struct Binary {
    enum class Kind { kZero, kFinite, kInfinite, kNaN };
    Kind kind = Kind::kZero;
    bool negative = false;
    std::uint64_t m = 0;
    int e = 0;
    int precision = 0;
    int leastExponent = 0;
};

Binary Decode(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    Binary b;
    b.negative = (bits >> 63) != 0;
    b.precision = 53;
    b.leastExponent = -1074;
    const auto field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        b.kind = fraction == 0 ? Binary::Kind::kInfinite : Binary::Kind::kNaN;
    } else if (field != 0 || fraction != 0) {
        b.kind = Binary::Kind::kFinite;
        b.m = field == 0 ? fraction : fraction | std::uint64_t{1} << 52;
        b.e = (field == 0 ? 1 : field) - 1075;
    }
    return b;
}

Binary Decode(Extended value) {
    const SoftExtended::Image image = ImageOf(value);
    Binary b;
    b.negative = (image.signExponent & 0x8000) != 0;
    b.precision = 64;
    b.leastExponent = -16445;
    const int field = image.signExponent & 0x7FFF;
    if (field == 0x7FFF) {
        b.kind = (image.significand << 1) == 0 ? Binary::Kind::kInfinite : Binary::Kind::kNaN;
    } else if (image.significand != 0) {
        b.kind = Binary::Kind::kFinite;
        b.m = image.significand;
        b.e = (field == 0 ? 1 : field) - 16446;
    }
    return b;
}

cpp_int Pow10(int n) {
    return boost::multiprecision::pow(cpp_int{10}, static_cast<unsigned>(n));
}

// Rounds x / 2^shift to an integer, half to even.
cpp_int ShiftRoundingHalfEven(const cpp_int& x, int shift) {
    if (shift <= 0) return x << -shift;
    cpp_int q = x >> shift;
    const cpp_int rest = x - (q << shift);
    const cpp_int half = cpp_int{1} << (shift - 1);
    if (rest > half || (rest == half && bit_test(q, 0))) ++q;
    return q;
}

// The digits of the shortest decimal that reads back to b (finite, not 0),
// the nearest to it of those, ties to an even last digit.
DecimalDigits ShortestDigits(const Binary& b) {
    // What reads back to b is the interval from halfway to the next value
    // below to halfway to the next above (a quarter of a step below at a
    // power of two), its ends included when b's significand is even, as
    // reading rounds ties to even. In units of 2^(e-2):
    const bool inclusive = (b.m & 1) == 0;
    const bool narrowBelow = b.m == std::uint64_t{1} << (b.precision - 1) && b.e > b.leastExponent;
    const cpp_int value = cpp_int{b.m} << 2;
    const cpp_int upper = value + 2;
    const cpp_int lower = value - (narrowBelow ? 1 : 2);

    // The place of the last digit to start from, fine enough that the
    // interval holds several multiples of it: the interval is at least 3/4
    // of a unit in the last of at most 64 bits, over 4e-20 of b, and
    // 10^place is at most b * 10^-22. (b lies in [2^top, 2^(top+1)), so
    // `first` is one or two below b's decimal exponent.)
    const int top = static_cast<int>(std::bit_width(b.m)) - 1 + b.e;
    const int first = static_cast<int>(std::floor(top * 0.30102999566398119521)) - 1;
    const int place = first - 21;

    // t * 2^(e-2) in units of 10^place is t * scale / divisor.
    cpp_int scale = 1;
    cpp_int divisor = 1;
    if (b.e >= 2)
        scale <<= b.e - 2;
    else
        divisor <<= 2 - b.e;
    if (place >= 0)
        divisor *= Pow10(place);
    else
        scale *= Pow10(-place);

    // The multiples of 10^place in the interval: low .. high.
    cpp_int low;
    cpp_int high;
    cpp_int rest;
    divide_qr(cpp_int{lower * scale}, divisor, low, rest);
    if (rest != 0 || !inclusive) ++low;
    divide_qr(cpp_int{upper * scale}, divisor, high, rest);
    if (rest == 0 && !inclusive) --high;

    // The coarsest power of ten that has a multiple among them.
    int extra = 0;
    cpp_int unit = 1;
    for (;;) {
        const cpp_int next = unit * 10;
        if (high / next * next < low) break;
        unit = next;
        ++extra;
    }

    // Of its multiples in the interval, the nearest to b, ties to even.
    cpp_int nearest;
    const cpp_int step = divisor * unit;
    divide_qr(cpp_int{value * scale}, step, nearest, rest);
    rest <<= 1;
    if (rest > step || (rest == step && bit_test(nearest, 0))) ++nearest;
    // Near an end of the interval the nearest can lie outside it.
    nearest = std::max(nearest, cpp_int{(low + unit - 1) / unit});
    nearest = std::min(nearest, cpp_int{high / unit});

    DecimalDigits d;
    d.digits = nearest.str();
    d.exponent = place + extra + static_cast<int>(d.digits.size()) - 1;
    return d;
}

char* Put(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

// "e+05", "e-123": at least two digits, as printf writes them.
char* PutExponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + 8, magnitude).ptr;
}

int ExponentLength(int exponent) {
    const int magnitude = std::abs(exponent);
    return 2 + (magnitude < 100 ? 2 : magnitude < 1000 ? 3 : 4);
}

// The exact digits of a whole b.
std::string WholeDigits(const Binary& b) {
    if (b.e >= 0) return cpp_int{cpp_int{b.m} << b.e}.str();
    std::array<char, 24> buffer{};
    return {buffer.data(),
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), b.m >> -b.e).ptr};
}

// Zero, infinity and NaN as the library writes them; false for the rest.
bool PutSpecial(char*& out, const Binary& b) {
    switch (b.kind) {
        case Binary::Kind::kZero:
            *out++ = '0';
            return true;
        case Binary::Kind::kInfinite:
            out = Put(out, "inf");
            return true;
        case Binary::Kind::kNaN:
            out = Put(out, "nan");
            return true;
        case Binary::Kind::kFinite:
            break;
    }
    return false;
}

char* PutShortest(char* out, const Binary& b) {
    if (b.negative) *out++ = '-';
    if (PutSpecial(out, b)) return out;
    const DecimalDigits d = ShortestDigits(b);
    const std::string_view digits = d.digits;
    const int count = static_cast<int>(digits.size());
    const int exponent = d.exponent;

    const int scientificLength = count + (count > 1 ? 1 : 0) + ExponentLength(exponent);
    const bool whole = exponent >= count - 1;
    const int fixedLength = whole ? exponent + 1 : exponent >= 0 ? count + 1 : count + 1 - exponent;
    if (fixedLength > scientificLength) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = Put(out, digits.substr(1));
        }
        return PutExponent(out, exponent);
    }
    if (whole) return Put(out, WholeDigits(b));
    if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        out = Put(out, digits.substr(0, point));
        *out++ = '.';
        return Put(out, digits.substr(point));
    }
    out = Put(out, "0.");
    out = std::fill_n(out, -exponent - 1, '0');
    return Put(out, digits);
}

std::string PutFixed(const Binary& b, int decimals) {
    std::string text = b.negative ? "-" : "";
    char special[4];
    char* end = special;
    if (b.kind != Binary::Kind::kZero && PutSpecial(end, b)) return text.append(special, end);
    std::string digits = "0";
    if (b.kind == Binary::Kind::kFinite)
        digits = ShiftRoundingHalfEven(cpp_int{b.m} * Pow10(decimals), -b.e).str();
    const auto fraction = static_cast<std::size_t>(decimals);
    if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
    text.append(digits, 0, digits.size() - fraction);
    if (decimals > 0) {
        text += '.';
        text.append(digits, digits.size() - fraction);
    }
    return text;
}

void DropTrailingZeros(std::string& digits) {
    digits.erase(digits.find_last_not_of('0') + 1);
}

}  // namespace

namespace portable {

char* ShortestChars(char* first, double value) {
    return PutShortest(first, Decode(value));
}

char* ShortestChars(char* first, Extended value) {
    return PutShortest(first, Decode(value));
}

std::string FixedText(Extended value, int decimals) {
    return PutFixed(Decode(value), decimals);
}

DecimalDigits ExactDecimal(double value) {
    // m * 2^e: m << e when e >= 0, else m * 5^-e * 10^e.
    const Binary b = Decode(value);
    cpp_int digits{b.m};
    int power = 0;
    if (b.e >= 0) {
        digits <<= b.e;
    } else {
        digits *= boost::multiprecision::pow(cpp_int{5}, static_cast<unsigned>(-b.e));
        power = b.e;
    }
    DecimalDigits d;
    d.digits = digits.str();
    d.exponent = power + static_cast<int>(d.digits.size()) - 1;
    DropTrailingZeros(d.digits);
    return d;
}

}  // namespace portable

#ifdef KITCHENPLAN_NATIVE_TO_CHARS

char* ShortestChars(char* first, double value) {
    return std::to_chars(first, first + kShortestRoom, value).ptr;
}

char* ShortestChars(char* first, Extended value) {
    return std::to_chars(first, first + kShortestRoom, value).ptr;
}

std::string FixedText(Extended value, int decimals) {
    std::array<char, 128> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::fixed, decimals);
    if (result.ec == std::errc{}) return {buffer.data(), result.ptr};
    // Up to 4933 digits before the point.
    std::string text(5000 + static_cast<std::size_t>(decimals), '\0');
    result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                           decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

DecimalDigits ExactDecimal(double value) {
    // A double has at most 767 significant decimal digits, so this precision
    // gives the exact expansion, with no rounding of its own.
    std::array<char, 800> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, 770);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    DecimalDigits d;
    for (const char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    d.exponent);
    DropTrailingZeros(d.digits);
    return d;
}

#else

char* ShortestChars(char* first, double value) {
    return portable::ShortestChars(first, value);
}

char* ShortestChars(char* first, Extended value) {
    return portable::ShortestChars(first, value);
}

std::string FixedText(Extended value, int decimals) {
    return portable::FixedText(value, decimals);
}

DecimalDigits ExactDecimal(double value) {
    return portable::ExactDecimal(value);
}

#endif

std::string ShortestText(double value) {
    std::array<char, kShortestRoom> buffer{};
    return {buffer.data(), ShortestChars(buffer.data(), value)};
}

std::string ShortestText(Extended value) {
    std::array<char, kShortestRoom> buffer{};
    return {buffer.data(), ShortestChars(buffer.data(), value)};
}

}  // namespace platform
