#include "platform/runtime/arithmetic.h"

#include "platform/runtime/exceptions.h"

namespace platform {

void SetFpuState() {
#if defined(__x86_64__) || defined(__i386__)
    // x87 control word 0x037F: all six exceptions masked, precision control
    // 11 (64-bit significand), rounding control 00 (nearest even).
    const std::uint16_t x87 = 0x037F;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(x87));
    // SSE (the double arithmetic outside the calculation): round to nearest,
    // exceptions masked, no flush-to-zero.
    const std::uint32_t mxcsr = 0x1F80;
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
#endif
}

void ThrowDivisionError(Extended dividend) {
    if (dividend == 0) throw EInvalidOp();
    throw EZeroDivide();
}

double Trunc(double value) {
    if (!Truncatable(value)) throw EInvalidOp();
    return static_cast<double>(static_cast<std::int64_t>(value));
}

}  // namespace platform
