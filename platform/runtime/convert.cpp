#include "platform/runtime/convert.h"

#include <string>

#include "platform/runtime/exceptions.h"

namespace platform {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at the start of `s`, or 0 if there is none.
std::size_t HexPrefixLength(std::string_view s) {
    if (s.starts_with('$') || s.starts_with('x') || s.starts_with('X')) return 1;
    if (s.starts_with("0x") || s.starts_with("0X")) return 2;
    return 0;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return std::nullopt;
    std::string_view s = text.substr(pos);

    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }

    // Magnitudes are accumulated in 64 bits and checked after every digit,
    // so no digit string, however long, can overflow the accumulator.
    if (const std::size_t prefix = HexPrefixLength(s); prefix != 0) {
        s.remove_prefix(prefix);
        if (s.empty()) return std::nullopt;
        std::uint64_t bits = 0;
        for (char c : s) {
            const int digit = HexDigitValue(c);
            if (digit < 0) return std::nullopt;
            bits = bits * 16 + static_cast<std::uint64_t>(digit);
            if (bits > 0xFFFF'FFFFu) return std::nullopt;
        }
        auto value = static_cast<std::uint32_t>(bits);
        if (negative) value = 0u - value;  // two's complement negation, wraps by design
        return static_cast<std::int32_t>(value);
    }

    if (s.empty()) return std::nullopt;
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = TryStrToInt(text)) return *value;
    // Quote at most a short head of the text: a pasted megabyte does not
    // belong in an error message.
    constexpr std::size_t kQuoteLimit = 40;
    std::string quoted(text.substr(0, kQuoteLimit));
    if (text.size() > kQuoteLimit) quoted += "...";
    throw EConvertError("'" + quoted + "' is not a valid integer value");
}

}  // namespace platform
