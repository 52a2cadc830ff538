#pragma once

// x87 extended precision in software: a 64-bit significand, the x87 exponent
// range, round to nearest with ties to even, gradual underflow, overflow to
// infinity, as the floating-point unit does it with every exception masked.
// It stands in for long double where there is no x87 (WebAssembly's long
// double is binary128 and rounds elsewhere), and natively with
// KITCHENPLAN_SOFT_EXTENDED, so that the program can be run with it and held
// against the hardware (tests/soft_extended_test.cpp compares every
// operation bit for bit).
//
// Our own code rather than Boost.Multiprecision's cpp_bin_float<64, base 2,
// exponents -16382..16383>: Boost 1.74's subtraction is wrong when the
// exponents differ by exactly 65 and the larger significand is odd
// (1 + 2^-63 minus 1.5 * 2^-65 comes out as 1, the hardware and the exact
// rounding give 1 + 2^-63), and it is slower: 1.3 to 3.5 times per
// operation, the store to a double over ten times (bench/soft_extended_bench.cpp).
//
// Every operation works on the exact result held in 128 bits, with the bits
// that do not fit ORed into the lowest one (a sticky bit), and rounds once.
// NaNs are all alike here (the hardware keeps payloads; nothing here reads
// them).

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace platform {

// std::bit_cast where the library has it (Emscripten 3.1's libc++ has not).
template <typename To, typename From>
constexpr To BitCast(const From& from) {
#ifdef __cpp_lib_bit_cast
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

template <typename T>
concept Integer64 = std::integral<T> && sizeof(T) <= sizeof(std::uint64_t);

class SoftExtended {
  public:
    // The value as the x87 stores it in memory: the significand with its
    // explicit integer bit, then sign and 15-bit biased exponent.
    struct Image {
        std::uint64_t significand = 0;
        std::uint16_t signExponent = 0;
        friend constexpr bool operator==(const Image&, const Image&) = default;
    };

    constexpr SoftExtended() = default;  // +0

    // Exact, like the hardware's loads of integers up to 64 bits and of
    // doubles; implicit, as for long double.
    template <Integer64 T>
    constexpr SoftExtended(T value) {
        if (value == 0) return;
        const auto bits = static_cast<std::uint64_t>(value);
        if constexpr (std::is_signed_v<T>) {
            if (value < 0) {
                SetMagnitude(true, 0 - bits);
                return;
            }
        }
        SetMagnitude(false, bits);
    }
    constexpr SoftExtended(double value) {
        const auto bits = BitCast<std::uint64_t>(value);
        neg_ = (bits >> 63) != 0;
        const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (field == 0x7FF) {
            kind_ = fraction == 0 ? Kind::kInfinite : Kind::kNaN;
        } else if (field == 0) {
            if (fraction != 0) SetMagnitude(neg_, fraction, -1074);
        } else {
            kind_ = Kind::kFinite;
            sig_ = (fraction | std::uint64_t{1} << 52) << 11;
            exp_ = field - 1023;
        }
    }
    // A long double would be narrowed to a double first without a word:
    // constants are written as doubles or integers.
    SoftExtended(long double) = delete;

    // The store to a double: rounds to 53 bits, ties to even, once, on the
    // denormal grid below 2^-1022; beyond the largest double, infinity.
    constexpr explicit operator double() const {
        const std::uint64_t sign = std::uint64_t{neg_} << 63;
        switch (kind_) {
            case Kind::kZero:
                return BitCast<double>(sign);
            case Kind::kInfinite:
                return BitCast<double>(sign | kDoubleInfinity);
            case Kind::kNaN:
                return BitCast<double>(sign | kDoubleInfinity | std::uint64_t{1} << 51);
            case Kind::kFinite:
                break;
        }
        if (exp_ > 1023) return BitCast<double>(sign | kDoubleInfinity);
        // Bits of the significand below the double's last one.
        const std::int32_t drop = exp_ >= -1022 ? 11 : 11 + (-1022 - exp_);
        if (drop > 64) return BitCast<double>(sign);
        std::uint64_t kept = drop == 64 ? 0 : sig_ >> drop;
        const std::uint64_t rest = drop == 64 ? sig_ : sig_ & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
        // `kept` holds the integer bit, which adds one to the exponent field;
        // a carry out of the significand (and on to infinity) carries on into it.
        const std::uint64_t bits =
            exp_ >= -1022 ? (static_cast<std::uint64_t>(exp_ + 1022) << 52) + kept : kept;
        return BitCast<double>(sign | bits);
    }

    // Cuts toward zero, as a C++ conversion does. Outside the 64-bit range,
    // and for infinities and NaNs, the x87's "integer indefinite", INT64_MIN.
    constexpr explicit operator std::int64_t() const {
        if (kind_ == Kind::kZero) return 0;
        if (kind_ != Kind::kFinite || exp_ >= 63) return std::numeric_limits<std::int64_t>::min();
        if (exp_ < 0) return 0;
        const auto magnitude = static_cast<std::int64_t>(sig_ >> (63 - exp_));
        return neg_ ? -magnitude : magnitude;
    }

    friend constexpr SoftExtended operator-(SoftExtended a) {
        a.neg_ = !a.neg_;
        return a;
    }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
        if (a.kind_ != Kind::kFinite || b.kind_ != Kind::kFinite) return AddSpecial(a, b);
        if (a.exp_ < b.exp_ || (a.exp_ == b.exp_ && a.sig_ < b.sig_)) std::swap(a, b);
        // The larger operand's leading bit at bit 126, leaving room for a
        // carry; the smaller one shifted to match, what falls off kept sticky.
        const std::int32_t shift = a.exp_ - b.exp_;
        const U128 ma = U128{a.sig_} << 63;
        U128 mb = U128{b.sig_} << 63;
        if (shift >= 127)
            mb = 1;
        else if (shift > 0)
            mb = (mb >> shift) | U128{(mb << (128 - shift)) != 0};
        const U128 m = a.neg_ == b.neg_ ? ma + mb : ma - mb;
        if (m == 0) return {};  // exact cancellation gives +0
        const int lz = CountLeadingZeros(m);
        return Round(a.neg_, m << lz, a.exp_ + 1 - lz);
    }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }

    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
        const bool negative = a.neg_ != b.neg_;
        if (a.kind_ != Kind::kFinite || b.kind_ != Kind::kFinite) {
            if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN) return NaN();
            if (a.kind_ == Kind::kInfinite || b.kind_ == Kind::kInfinite) {
                return a.kind_ == Kind::kZero || b.kind_ == Kind::kZero ? NaN()
                                                                        : Infinity(negative);
            }
            return Zero(negative);
        }
        U128 m = U128{a.sig_} * b.sig_;
        std::int32_t e = a.exp_ + b.exp_ + 1;
        if ((m >> 127) == 0) {
            m <<= 1;
            --e;
        }
        return Round(negative, m, e);
    }

    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
        const bool negative = a.neg_ != b.neg_;
        if (a.kind_ != Kind::kFinite || b.kind_ != Kind::kFinite) {
            if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN || a.kind_ == b.kind_) return NaN();
            if (a.kind_ == Kind::kInfinite || b.kind_ == Kind::kZero) return Infinity(negative);
            return Zero(negative);
        }
        // 64 or 65 quotient bits, then the next bit and whether anything is
        // left: enough to round once.
        const U128 n = U128{a.sig_} << 64;
        const U128 q = n / b.sig_;
        const auto r = static_cast<std::uint64_t>(n - q * b.sig_);
        if ((q >> 64) != 0) return Round(negative, q << 63 | U128{r != 0}, a.exp_ - b.exp_);
        const U128 twice = U128{r} << 1;
        const bool half = twice >= b.sig_;
        const bool more = (half ? twice - b.sig_ : twice) != 0;
        return Round(negative, q << 64 | U128{half} << 63 | U128{more}, a.exp_ - b.exp_ - 1);
    }

    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // As the hardware compares: exactly, +0 == -0, a NaN equal to nothing.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
        if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN) return std::partial_ordering::unordered;
        const bool aNegative = a.neg_ && a.kind_ != Kind::kZero;
        const bool bNegative = b.neg_ && b.kind_ != Kind::kZero;
        if (aNegative != bNegative)
            return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
        return aNegative ? CompareMagnitudes(b, a) : CompareMagnitudes(a, b);
    }

    // std::trunc: the whole part, sign kept (-0.5 gives -0).
    friend constexpr SoftExtended WholePart(SoftExtended x) {
        if (x.kind_ != Kind::kFinite || x.exp_ >= 63) return x;
        if (x.exp_ < 0) return Zero(x.neg_);
        x.sig_ &= ~std::uint64_t{0} << (63 - x.exp_);
        return x;
    }
    friend constexpr SoftExtended Abs(SoftExtended x) {
        x.neg_ = false;
        return x;
    }

    constexpr Image ToImage() const {
        const auto sign = static_cast<std::uint16_t>(neg_ ? 0x8000 : 0);
        switch (kind_) {
            case Kind::kZero:
                return {0, sign};
            case Kind::kInfinite:
                return {kTop, static_cast<std::uint16_t>(sign | 0x7FFF)};
            case Kind::kNaN:
                return {kTop | kTop >> 1, static_cast<std::uint16_t>(sign | 0x7FFF)};
            case Kind::kFinite:
                break;
        }
        if (exp_ < kMinExponent) return {sig_ >> (kMinExponent - exp_), sign};  // exact
        return {sig_, static_cast<std::uint16_t>(sign | (exp_ + kBias))};
    }
    static constexpr SoftExtended FromImage(Image image) {
        SoftExtended x;
        x.neg_ = (image.signExponent & 0x8000) != 0;
        const std::int32_t field = image.signExponent & 0x7FFF;
        if (field == 0x7FFF) {
            x.kind_ = (image.significand << 1) == 0 ? Kind::kInfinite : Kind::kNaN;
        } else if (image.significand != 0) {
            // A denormal has the smallest normal exponent but no integer bit.
            x.SetMagnitude(x.neg_, image.significand, (field == 0 ? 1 : field) - kBias - 63);
        }
        return x;
    }

  private:
    __extension__ using U128 = unsigned __int128;
    enum class Kind : std::uint8_t { kZero, kFinite, kInfinite, kNaN };

    static constexpr std::int32_t kMinExponent = -16382;
    static constexpr std::int32_t kMaxExponent = 16383;
    static constexpr std::int32_t kBias = 16383;
    static constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;

    static constexpr SoftExtended Zero(bool negative) {
        SoftExtended x;
        x.neg_ = negative;
        return x;
    }
    static constexpr SoftExtended Infinity(bool negative) {
        SoftExtended x = Zero(negative);
        x.kind_ = Kind::kInfinite;
        return x;
    }
    // The x87's default NaN, "real indefinite", is negative.
    static constexpr SoftExtended NaN() {
        SoftExtended x = Zero(true);
        x.kind_ = Kind::kNaN;
        return x;
    }

    static constexpr int CountLeadingZeros(U128 m) {
        const auto high = static_cast<std::uint64_t>(m >> 64);
        return high != 0 ? std::countl_zero(high)
                         : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    }

    // magnitude * 2^lsbExponent, magnitude > 0: exact for 64 bits.
    constexpr void SetMagnitude(bool negative, std::uint64_t magnitude,
                                std::int32_t lsbExponent = 0) {
        const int lz = std::countl_zero(magnitude);
        kind_ = Kind::kFinite;
        neg_ = negative;
        sig_ = magnitude << lz;
        exp_ = lsbExponent + 63 - lz;
    }

    // The exact result is m * 2^(e - 127), m with bit 127 set and every bit
    // beyond the 128 ORed into bit 0. Rounds it to 64 bits, once: below the
    // normal range on the coarser denormal grid, which the hardware uses too.
    static constexpr SoftExtended Round(bool negative, U128 m, std::int32_t e) {
        if (e < kMinExponent) {
            const std::int32_t shift = kMinExponent - e;
            m = shift >= 128 ? U128{1} : (m >> shift) | U128{(m << (128 - shift)) != 0};
            e = kMinExponent;
        }
        auto high = static_cast<std::uint64_t>(m >> 64);
        const auto low = static_cast<std::uint64_t>(m);
        if (low > kTop || (low == kTop && (high & 1) != 0)) {
            if (++high == 0) {
                high = kTop;
                ++e;
            }
        }
        if (high == 0) return Zero(negative);
        if (e > kMaxExponent) return Infinity(negative);
        // A denormal result is kept normalised, its exponent below the range.
        SoftExtended x;
        x.SetMagnitude(negative, high, e - 63);
        return x;
    }

    static constexpr SoftExtended AddSpecial(SoftExtended a, SoftExtended b) {
        if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN) return NaN();
        if (a.kind_ == Kind::kInfinite) {
            return b.kind_ == Kind::kInfinite && a.neg_ != b.neg_ ? NaN() : a;
        }
        if (b.kind_ == Kind::kInfinite) return b;
        // A zero: the other operand, and two zeros give -0 only from -0 + -0.
        if (a.kind_ == Kind::kZero) return b.kind_ == Kind::kZero ? Zero(a.neg_ && b.neg_) : b;
        return a;
    }

    // Zero < finite < infinity; finite ones by exponent, then significand.
    static constexpr std::partial_ordering CompareMagnitudes(SoftExtended a, SoftExtended b) {
        if (a.kind_ != b.kind_) return a.kind_ <=> b.kind_;
        if (a.kind_ != Kind::kFinite) return std::partial_ordering::equivalent;
        if (a.exp_ != b.exp_) return a.exp_ <=> b.exp_;
        return a.sig_ <=> b.sig_;
    }

    std::uint64_t sig_ = 0;  // bit 63 set for a finite value
    std::int32_t exp_ = 0;   // value = sig_ * 2^(exp_ - 63)
    Kind kind_ = Kind::kZero;
    bool neg_ = false;
};

// Declared here as well, so that platform::WholePart(x) finds them.
constexpr SoftExtended WholePart(SoftExtended x);
constexpr SoftExtended Abs(SoftExtended x);

}  // namespace platform
