#pragma once

// The arithmetic every calculation result depends on, to the last bit.
//
// Stored values are IEEE doubles; everything between two stores is carried in
// x87 extended precision (64-bit significand, round to nearest even): the
// hardware's long double where there is one, else SoftExtended. The
// processor would quietly produce an infinity or a NaN where the arithmetic
// must fail, so the operations that can fail check their operands themselves
// and throw, instead of relying on unmasked hardware exceptions: that keeps
// the failure an ordinary C++ exception, at a known point, on every compiler.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/runtime/soft_extended.h"

// Without an x87 (WebAssembly's long double is binary128), or when asked to
// with KITCHENPLAN_SOFT_EXTENDED, the same arithmetic is done in software.
#if defined(KITCHENPLAN_SOFT_EXTENDED) || !defined(__LDBL_MANT_DIG__) || __LDBL_MANT_DIG__ != 64
#define KITCHENPLAN_EXTENDED_IN_SOFTWARE 1
#endif

namespace platform {

#ifdef KITCHENPLAN_EXTENDED_IN_SOFTWARE

using Extended = SoftExtended;

inline SoftExtended::Image ImageOf(Extended value) {
    return value.ToImage();
}

#else

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double is taken for x87 extended precision here");

using Extended = long double;

// std::trunc and std::fabs, under the names the software type has.
inline Extended WholePart(Extended value) {
    return std::trunc(value);
}
inline Extended Abs(Extended value) {
    return std::fabs(value);
}

// The x87's memory image of `value` (little-endian: significand, then sign
// and exponent).
inline SoftExtended::Image ImageOf(Extended value) {
    SoftExtended::Image image;
    std::memcpy(&image.significand, &value, sizeof image.significand);
    std::memcpy(&image.signExponent, reinterpret_cast<const char*>(&value) + 8,
                sizeof image.signExponent);
    return image;
}

#endif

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
