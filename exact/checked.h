#pragma once

// Machine-integer arithmetic for the engine's fast paths. Every step is
// checked: the bounds argued at each use keep far inside 128 bits, and a
// check costs less than the proof of a change would. A broken bound throws
// std::overflow_error; it never wraps into a wrong plan.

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
    Int128 s0 = 1, t0 = 0, s1 = 0, t1 = 1;
    while (b != 0) {
        const Int128 q = a / b;
        a = std::exchange(b, a - q * b);
        s0 = std::exchange(s1, s0 - q * s1);
        t0 = std::exchange(t1, t0 - q * t1);
    }
    return {a, s0, t0};
}

// A 128-bit integer whose every step is checked like the helpers above, but
// whose overflow is expected now and then: it throws Overflowed, and the
// computation starts again in a wider type (see FractionalBest).
struct Overflowed {};
struct Checked {
    Int128 v;
    friend Checked operator+(Checked a, Checked b) {
        Checked r;
        if (__builtin_add_overflow(a.v, b.v, &r.v)) throw Overflowed{};
        return r;
    }
    friend Checked operator-(Checked a, Checked b) {
        Checked r;
        if (__builtin_sub_overflow(a.v, b.v, &r.v)) throw Overflowed{};
        return r;
    }
    friend Checked operator*(Checked a, Checked b) {
        Checked r;
        if (__builtin_mul_overflow(a.v, b.v, &r.v)) throw Overflowed{};
        return r;
    }
    friend bool operator<(Checked a, Checked b) { return a.v < b.v; }
    friend bool operator==(Checked a, Checked b) { return a.v == b.v; }
};

}  // namespace exact
