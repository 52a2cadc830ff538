#pragma once

// Doubles and extended values as text, byte for byte as libstdc++'s
// std::to_chars writes them, on every target: where the standard library
// has floating-point std::to_chars (libstdc++), it is called; where it has
// not (Emscripten's libc++) or where the extended arithmetic is done in
// software, the same text is worked out in exact integer arithmetic.

#include <string>

#include "platform/runtime/arithmetic.h"

namespace platform {

// Enough for any text ShortestChars writes: a sign, 21 digits, the point and
// "e-4951"; the fixed form is chosen only when it is no longer.
inline constexpr int kShortestRoom = 32;

// The shortest text that reads back to `value`, as std::to_chars(first,
// last, value) writes it: the fewest significant digits that read back to
// the value, of those the nearest to it (ties to an even last digit), in
// fixed or scientific notation, whichever is shorter, fixed on a tie ("100",
// "0.001", "1e+22", "100.00000000000000222"); a whole number in fixed
// notation gets its exact digits. "-0", "inf", "nan" as the library writes
// them. Writes at most kShortestRoom characters from `first`; returns the end.
char* ShortestChars(char* first, double value);
char* ShortestChars(char* first, Extended value);
std::string ShortestText(double value);
std::string ShortestText(Extended value);

// `value` with `decimals` digits after the point, the exact value rounded
// half to even, as std::to_chars(..., std::chars_format::fixed, decimals)
// writes it ("104.13", "-0.00").
std::string FixedText(Extended value, int decimals);

// A finite double > 0 in decimal, exactly: its significant digits, no
// leading or trailing zeros, and the power of ten of the first one, so that
// value = d1.d2d3... * 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};
DecimalDigits ExactDecimal(double value);

// The same, always worked out in exact integer arithmetic: what targets
// without floating-point std::to_chars use, and what the tests hold against
// the library.
namespace portable {
char* ShortestChars(char* first, double value);
char* ShortestChars(char* first, Extended value);
std::string FixedText(Extended value, int decimals);
DecimalDigits ExactDecimal(double value);
}  // namespace portable

}  // namespace platform
