#pragma once

// The arithmetic every calculation result depends on, to the last bit.
//
// Stored values are IEEE doubles; everything between two stores is carried in
// x87 extended precision (64-bit significand, round to nearest even). The
// processor would quietly produce an infinity or a NaN where the arithmetic
// must fail, so the operations that can fail check their operands themselves
// and throw, instead of relying on unmasked hardware exceptions: that keeps
// the failure an ordinary C++ exception, at a known point, on every compiler.

#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "kitchenplan needs long double with a 64-bit significand (x87 extended "
              "precision): build with g++ or clang for x86-64, not with a compiler whose "
              "long double is a plain double");

namespace platform {

using Extended = long double;

// Puts the floating-point unit into the state the calculation assumes:
// extended precision, round to nearest, every hardware exception masked (the
// checks below raise the errors). Called at start-up and after every error
// report, so that nothing a failed run left behind can leak into the next.
void SetFpuState();

[[noreturn]] void ThrowDivisionError(Extended dividend);

// dividend / divisor in extended precision. A divisor of exactly zero raises
// EZeroDivide, or EInvalidOp when the dividend is zero as well (0/0).
inline Extended Divide(Extended dividend, Extended divisor) {
    if (divisor == 0) ThrowDivisionError(dividend);
    return dividend / divisor;
}

// Whether Trunc can cut `value`: its whole part lies within -2^63 .. 2^63-1.
// Written as a range test that a NaN fails too.
inline bool Truncatable(double value) {
    return value >= -0x1p63 && value < 0x1p63;
}

// Cuts `value` toward zero to a signed 64-bit integer and returns it as a
// double. A value that is not Truncatable raises EInvalidOp. -0.5 and -0.0
// both come back as +0.
double Trunc(double value);

}  // namespace platform
