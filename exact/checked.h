#pragma once

// Machine-integer arithmetic for the engine's fast paths. Every step is
// checked: the bounds argued at each use keep far inside 128 bits, and a
// check costs less than the proof of a change would. A broken bound throws
// std::overflow_error: a fault of the engine, never an expected event, and
// never a wrap into a wrong plan. Where a computation can pass 128 bits by
// design, it decides its signs in Int256 below and throws nothing.

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "exact/number.h"

namespace exact {

__extension__ using U128 = unsigned __int128;

[[noreturn]] inline void BoundBroken() {
    throw std::overflow_error("exact: a 128-bit bound does not hold");
}

inline bool Fits64(Int128 v) {
    return v >= INT64_MIN && v <= INT64_MAX;
}

inline Int128 Add(Int128 a, Int128 b) {
    Int128 r;
    if (__builtin_add_overflow(a, b, &r)) BoundBroken();
    return r;
}
inline Int128 Sub(Int128 a, Int128 b) {
    Int128 r;
    if (__builtin_sub_overflow(a, b, &r)) BoundBroken();
    return r;
}
inline Int128 Mul(Int128 a, Int128 b) {
    // Two operands of 64 bits make one widening product that cannot
    // overflow; the checked 128-bit product is a run-time call on some
    // targets (a 128-bit division in WebAssembly).
    if (Fits64(a) && Fits64(b))
        return Int128{static_cast<std::int64_t>(a)} * static_cast<std::int64_t>(b);
    Int128 r;
    if (__builtin_mul_overflow(a, b, &r)) BoundBroken();
    return r;
}

inline std::int64_t ToInt64(Int128 v) {
    if (!Fits64(v)) BoundBroken();
    return static_cast<std::int64_t>(v);
}

// Rounded towards minus infinity; d != 0. Most operands fit 64 bits, whose
// division is several times cheaper than the 128-bit one of the run-time
// library (-1 as divisor goes the long way: INT64_MIN / -1 overflows).
inline Int128 FloorDiv128(Int128 n, Int128 d) {
    if (Fits64(n) && Fits64(d) && d != -1) {
        const auto n64 = static_cast<std::int64_t>(n);
        const auto d64 = static_cast<std::int64_t>(d);
        std::int64_t q = n64 / d64;
        if (n64 % d64 != 0 && ((n64 < 0) != (d64 < 0))) --q;
        return q;
    }
    Int128 q = n / d;
    if (n % d != 0 && ((n < 0) != (d < 0))) --q;
    return q;
}
inline Int128 CeilDiv128(Int128 n, Int128 d) {
    return -FloorDiv128(-n, d);
}
// The same for n >= 0, d > 0, where the quotient rounds down alike.
inline Int128 DivNonNegative(Int128 n, Int128 d) {
    if (n <= UINT64_MAX && d <= UINT64_MAX)
        return static_cast<std::uint64_t>(n) / static_cast<std::uint64_t>(d);
    return n / d;
}

inline U128 Magnitude128(Int128 v) {
    return v < 0 ? U128{0} - static_cast<U128>(v) : static_cast<U128>(v);
}

inline U128 Gcd128(U128 a, U128 b) {
    while (b != 0) {
        // 64-bit remainders cost a fraction of 128-bit ones.
        if (a <= UINT64_MAX && b <= UINT64_MAX) {
            auto a64 = static_cast<std::uint64_t>(a);
            auto b64 = static_cast<std::uint64_t>(b);
            while (b64 != 0) a64 = std::exchange(b64, a64 % b64);
            return a64;
        }
        a = std::exchange(b, a % b);
    }
    return a;
}

// a s + b t = g, the greatest common divisor of a, b >= 0 (not both 0):
// Euclid's algorithm, whose quotients and factors stay within the operands.
struct Bezout {
    Int128 g, s, t;
};
inline Bezout ExtendedGcd(Int128 a, Int128 b) {
    // Entries' gcds: both operands fit 64 bits, whose division is a machine
    // instruction, not a run-time call.
    if (Fits64(a) && Fits64(b)) {
        auto a64 = static_cast<std::int64_t>(a), b64 = static_cast<std::int64_t>(b);
        std::int64_t s0 = 1, t0 = 0, s1 = 0, t1 = 1;
        while (b64 != 0) {
            const std::int64_t q = a64 / b64;
            a64 = std::exchange(b64, a64 - q * b64);
            s0 = std::exchange(s1, s0 - q * s1);
            t0 = std::exchange(t1, t0 - q * t1);
        }
        return {a64, s0, t0};
    }
    Int128 s0 = 1, t0 = 0, s1 = 0, t1 = 1;
    while (b != 0) {
        const Int128 q = a / b;
        a = std::exchange(b, a - q * b);
        s0 = std::exchange(s1, s0 - q * s1);
        t0 = std::exchange(t1, t0 - q * t1);
    }
    return {a, s0, t0};
}

// The same steps for a computation that may pass 128 bits by design and
// then gives up: each overflow is noted, not thrown, and the caller reads
// `overflow` once at the end (the wrapped values are then meaningless).
struct Guarded {
    bool overflow = false;
    Int128 Add(Int128 a, Int128 b) {
        Int128 r;
        overflow |= __builtin_add_overflow(a, b, &r);
        return r;
    }
    Int128 Sub(Int128 a, Int128 b) {
        Int128 r;
        overflow |= __builtin_sub_overflow(a, b, &r);
        return r;
    }
    Int128 Mul(Int128 a, Int128 b) {
        if (Fits64(a) && Fits64(b))
            return Int128{static_cast<std::int64_t>(a)} * static_cast<std::int64_t>(b);
        Int128 r;
        overflow |= __builtin_mul_overflow(a, b, &r);
        return r;
    }
    std::int64_t ToInt64(Int128 v) {
        overflow |= !Fits64(v);
        return static_cast<std::int64_t>(v);
    }
};

// A signed 256-bit integer that holds any product of two Int128 and sums of
// a few such, for deciding signs exactly where the operands pass 64 bits:
// two's complement in two halves. Only what the engine's comparisons need.
struct Int256 {
    U128 high = 0, low = 0;  // high read as signed

    static Int256 Of(Int128 v) { return {v < 0 ? ~U128{0} : U128{0}, static_cast<U128>(v)}; }
    friend Int256 operator+(Int256 a, Int256 b) {
        const U128 low = a.low + b.low;
        return {a.high + b.high + (low < a.low ? 1 : 0), low};
    }
    friend Int256 operator-(Int256 a) { return Int256{~a.high, ~a.low} + Of(1); }
    friend Int256 operator-(Int256 a, Int256 b) { return a + -b; }
    friend bool operator<(Int256 a, Int256 b) {
        return a.high != b.high ? static_cast<Int128>(a.high) < static_cast<Int128>(b.high)
                                : a.low < b.low;
    }
    friend bool operator==(Int256 a, Int256 b) = default;
    int Sign() const {
        if (static_cast<Int128>(high) < 0) return -1;
        return (high | low) != 0 ? 1 : 0;
    }
};

// The exact product of any two Int128. Operands of 64 bits take one
// widening multiplication; others four 64 x 64-bit ones on the magnitudes.
inline Int256 ExactProduct(Int128 a, Int128 b) {
    if (Fits64(a) && Fits64(b))
        return Int256::Of(Int128{static_cast<std::int64_t>(a)} * static_cast<std::int64_t>(b));
    const U128 x = Magnitude128(a);
    const U128 y = Magnitude128(b);
    const U128 x0 = static_cast<std::uint64_t>(x), x1 = x >> 64;
    const U128 y0 = static_cast<std::uint64_t>(y), y1 = y >> 64;
    const U128 p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
    // The middle column: the high half of p00 and the low halves of p01, p10.
    const U128 middle =
        (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    const Int256 magnitude{p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64),
                           (middle << 64) | static_cast<std::uint64_t>(p00)};
    return (a < 0) != (b < 0) ? -magnitude : magnitude;
}

// The sign of a b - c d, exactly, for any Int128 operands.
inline int CompareProducts(Int128 a, Int128 b, Int128 c, Int128 d) {
    if (Fits64(a) && Fits64(b) && Fits64(c) && Fits64(d)) {
        const Int128 left = Int128{static_cast<std::int64_t>(a)} * static_cast<std::int64_t>(b);
        const Int128 right = Int128{static_cast<std::int64_t>(c)} * static_cast<std::int64_t>(d);
        return (left > right) - (left < right);
    }
    return (ExactProduct(a, b) - ExactProduct(c, d)).Sign();
}

// The engine's inner fraction: n / d with d > 0, both within 128 bits, for
// comparing without reducing; the public Rational is made from it once.
struct Ratio {
    Int128 n, d;
};
inline bool Less(const Ratio& p, const Ratio& q) {
    return CompareProducts(p.n, q.d, q.n, p.d) < 0;
}
inline bool Equal(const Ratio& p, const Ratio& q) {
    return CompareProducts(p.n, q.d, q.n, p.d) == 0;
}

}  // namespace exact
