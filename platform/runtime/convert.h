#pragma once

// Text to 32-bit integer, with the rules users of the replaced program rely on.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Converts the whole of `text`:
//   - leading spaces (code 32 only) are skipped, nothing may follow the number;
//   - then one optional sign, "+" or "-";
//   - then decimal digits whose value lies in -2147483648 .. 2147483647, or a
//     hexadecimal prefix ("$", "x", "X", "0x", "0X") and at least one hex digit
//     whose value fits in 32 bits; those bits are read as a signed value and
//     a "-" negates them in 32-bit two's complement ("$FFFFFFFF" is -1).
// Leading zeros are allowed in both forms. Returns nothing on failure; the
// length of the text does not matter (a megabyte of digits is rejected as
// soon as the value is out of range).
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt, but a text that does not convert raises EConvertError.
std::int32_t StrToInt(std::string_view text);

}  // namespace platform
