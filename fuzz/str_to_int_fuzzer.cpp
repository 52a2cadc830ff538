// Fuzzes text to integer (platform::TryStrToInt and StrToInt) with arbitrary
// bytes.
//
// Every text is also read a second, independent way: the spaces, sign, prefix
// and leading zeros are taken off by hand, the digits left are counted, and
// the C library's strtoull gives their value, which is then checked against
// the 32-bit range in 64-bit arithmetic. The two readings must agree on
// acceptance and value. On top of that, rewritings that must not change the
// outcome (more leading spaces or zeros, the plain decimal or hexadecimal
// spelling of the value, the other letter case) and some that must (a
// trailing space, a minus sign) are tried on each input.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"

namespace {

// What the independent reading found out about a text.
struct Reading {
    std::optional<std::int32_t> value;
    std::size_t signAt = 0;    // where a sign is or would go: after the leading spaces
    bool hasSign = false;      // "+" or "-" at signAt
    bool hex = false;          // a hexadecimal prefix follows the sign
    std::size_t digitsAt = 0;  // where the digits start, after sign and prefix
};

bool IsDigitOf(char c, int base) {
    const auto b = static_cast<unsigned char>(c);
    return base == 16 ? std::isxdigit(b) != 0 : std::isdigit(b) != 0;
}

Reading ReadIndependently(std::string_view text) {
    Reading r;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    r.signAt = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        r.hasSign = true;
        ++i;
    }
    const std::string_view rest = text.substr(i);
    std::size_t prefix = 0;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        prefix = 1;
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        prefix = 2;
    }
    r.hex = prefix != 0;
    r.digitsAt = i + prefix;
    const int base = r.hex ? 16 : 10;

    const std::string_view digits = rest.substr(prefix);
    if (digits.empty()) return r;
    for (const char c : digits)
        if (!IsDigitOf(c, base)) return r;

    // Without its leading zeros, a 32-bit magnitude has at most 8 hex or 10
    // decimal digits; anything longer is out of range whatever it says.
    const std::size_t first = digits.find_first_not_of('0');
    const std::string significant(first == std::string_view::npos ? "" : digits.substr(first));
    if (significant.size() > (r.hex ? 8u : 10u)) return r;
    const std::uint64_t magnitude =
        significant.empty() ? 0 : std::strtoull(significant.c_str(), nullptr, base);
    const std::int64_t signedValue =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);

    if (!r.hex) {
        if (signedValue >= INT32_MIN && signedValue <= INT32_MAX)
            r.value = static_cast<std::int32_t>(signedValue);
        return r;
    }
    // The 32 bits the digits (or their negation) leave modulo 2^32, read as a
    // signed value.
    constexpr std::int64_t kTwoTo32 = std::int64_t{1} << 32;
    const std::int64_t bits = ((signedValue % kTwoTo32) + kTwoTo32) % kTwoTo32;
    r.value = static_cast<std::int32_t>(bits >= kTwoTo32 / 2 ? bits - kTwoTo32 : bits);
    return r;
}

std::string HexSpelling(std::int32_t value, const char* prefix) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint32_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[bits % 16]);
        bits /= 16;
    } while (bits != 0);
    return prefix + digits;
}

bool OnlyNumberCharacters(std::string_view text) {
    constexpr std::string_view kAllowed = " +-$xX0123456789abcdefABCDEF";
    return text.find_first_not_of(kAllowed) == std::string_view::npos;
}

void CheckAcceptedRewritings(const std::string& text, const Reading& r, std::int32_t value) {
    using platform::TryStrToInt;
    const std::optional<std::int32_t> same = value;

    fuzz::Require(TryStrToInt(std::to_string(value)) == same,
                  "the plain decimal spelling of the value converts back to it");
    fuzz::Require(TryStrToInt(HexSpelling(value, "$")) == same,
                  "the hexadecimal spelling of the value's bits converts back to it");
    fuzz::Require(!TryStrToInt(text + " "), "a trailing space makes an accepted text invalid");
    fuzz::Require(TryStrToInt(std::string(3, ' ') + text) == same,
                  "leading spaces do not change the value");

    std::string zeros = text;
    zeros.insert(r.digitsAt, 25, '0');
    fuzz::Require(TryStrToInt(zeros) == same, "leading zeros of the digits do not change the value",
                  zeros);

    std::string otherCase = text;
    for (std::size_t i = r.digitsAt; i < otherCase.size(); ++i) {
        const auto c = static_cast<unsigned char>(otherCase[i]);
        if (std::isalpha(c))
            otherCase[i] = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
    }
    fuzz::Require(TryStrToInt(otherCase) == same,
                  "the letter case of hexadecimal digits does not matter", otherCase);

    if (!r.hasSign) {
        std::string minus = text;
        minus.insert(r.signAt, 1, '-');
        // A decimal text without a sign is at most 2147483647, so its
        // negation is in range; hexadecimal bits negate in two's complement.
        const std::int32_t negated =
            r.hex ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : -value;
        fuzz::Require(TryStrToInt(minus) == negated, "a minus sign negates the value", minus);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::CurrentInput() = text;

    const std::optional<std::int32_t> got = platform::TryStrToInt(text);
    const Reading r = ReadIndependently(text);
    if (got != r.value) {
        const std::string seen = "got " + (got ? std::to_string(*got) : "nothing") +
                                 ", independent reading " +
                                 (r.value ? std::to_string(*r.value) : "nothing");
        fuzz::Fail("conversion agrees with the independent reading", seen);
    }

    try {
        const std::int32_t value = platform::StrToInt(text);
        fuzz::Require(got == value, "StrToInt returns what TryStrToInt accepts");
    } catch (const platform::EConvertError& error) {
        fuzz::Require(!got, "StrToInt raises EConvertError only for rejected texts");
        // However long the text, the message quotes only a short head of it.
        fuzz::Require(std::string_view(error.what()).size() <= 128,
                      "the conversion error message stays short", error.what());
    }

    if (!OnlyNumberCharacters(text))
        fuzz::Require(!got, "a text with a character no number uses is rejected");
    fuzz::Require(platform::TryStrToInt(" " + text) == got,
                  "a leading space changes neither acceptance nor value");

    if (got) CheckAcceptedRewritings(text, r, *got);
    return 0;
}
