#pragma once

// The engine's exact numbers: whole numbers of up to 256 bits and fractions
// of them, held in place (no allocation, no big-number library in the
// interface). Every decision of the engine is taken in these or in machine
// integers; doubles come out of ToDouble only, for drawing.
//
// The bounds the engine argues keep its numbers far inside 256 bits; an
// operation whose result would not fit throws std::overflow_error instead of
// wrapping, so that a broken bound shows as an error, never as a wrong plan.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace exact {

// GCC's 128-bit integer; __extension__ keeps -Wpedantic quiet about it.
__extension__ using Int128 = __int128;

class Integer {
  public:
    constexpr Integer() = default;
    // Implicit, so that whole numbers read as themselves in expressions.
    constexpr Integer(std::int64_t value)  // NOLINT(google-explicit-constructor)
        : magnitude_{value < 0 ? 0 - static_cast<std::uint64_t>(value)
                               : static_cast<std::uint64_t>(value),
                     0, 0, 0},
          negative_(value < 0) {}
    constexpr Integer(std::int32_t value) : Integer(std::int64_t{value}) {}  // NOLINT
    explicit Integer(Int128 value);

    // Decimal digits with an optional leading '-' (for tests and fixed
    // values); throws std::invalid_argument for anything else.
    static Integer Parse(std::string_view digits);

    int Sign() const { return IsZero() ? 0 : negative_ ? -1 : 1; }
    bool IsZero() const {
        return (magnitude_[0] | magnitude_[1] | magnitude_[2] | magnitude_[3]) == 0;
    }
    bool FitsInt64() const;
    // Throws std::overflow_error when it does not fit.
    std::int64_t ToInt64() const;
    bool FitsInt128() const;
    Int128 ToInt128() const;

    // The nearest double or one next to it.
    double ToDouble() const;
    std::string ToString() const;
    // Room for the longest text ToChars writes: a sign and 78 digits.
    static constexpr std::size_t kMaxChars = 80;
    // ToString's text written at `first`, without allocating; returns its end.
    char* ToChars(char* first) const;

    Integer operator-() const;
    friend Integer operator+(const Integer& a, const Integer& b);
    friend Integer operator-(const Integer& a, const Integer& b);
    friend Integer operator*(const Integer& a, const Integer& b);
    // Rounded toward minus infinity; throws std::domain_error for d == 0.
    friend Integer FloorDiv(const Integer& n, const Integer& d);
    // The greatest common divisor of the magnitudes, >= 0.
    friend Integer Gcd(const Integer& a, const Integer& b);

    friend bool operator==(const Integer& a, const Integer& b) = default;
    friend std::strong_ordering operator<=>(const Integer& a, const Integer& b);

    using Limbs = std::array<std::uint64_t, 4>;  // magnitude, least significant first

  private:
    friend struct IntegerAccess;

    // Zero is never negative, so that equal numbers have equal members.
    Limbs magnitude_{};
    bool negative_ = false;
};

// A fraction in lowest terms with a positive denominator, so that equal
// numbers have equal members.
class Rational {
  public:
    constexpr Rational() = default;  // 0
    Rational(Integer numerator)      // NOLINT(google-explicit-constructor)
        : numerator_(numerator) {}
    Rational(std::int64_t numerator) : numerator_(numerator) {}  // NOLINT
    Rational(std::int32_t numerator) : numerator_(numerator) {}  // NOLINT
    // Reduced; throws std::domain_error for a zero denominator.
    Rational(const Integer& numerator, const Integer& denominator);

    const Integer& Numerator() const { return numerator_; }
    const Integer& Denominator() const { return denominator_; }
    bool IsInteger() const { return denominator_ == Integer(1); }
    int Sign() const { return numerator_.Sign(); }

    // The largest whole number not above it, and the least not below it.
    Integer Floor() const;
    Integer Ceil() const;

    // "n" or "n/d".
    std::string ToString() const;
    static constexpr std::size_t kMaxChars = 2 * Integer::kMaxChars + 1;
    // ToString's text written at `first`, without allocating; returns its end.
    char* ToChars(char* first) const;
    // Rounded half away from zero to at most `digits` digits after the
    // separator, trailing zeros dropped: "12,5", "0,333", "7".
    std::string ToDecimal(int digits, std::string_view separator) const;
    // Whether ToDecimal(digits) is exact: the denominator divides 10^digits.
    bool IsDecimal(int digits) const;
    // The nearest double or one next to it: for drawing, never for a decision.
    double ToDouble() const;

    Rational operator-() const;
    friend Rational operator+(const Rational& a, const Rational& b);
    friend Rational operator-(const Rational& a, const Rational& b);
    friend Rational operator*(const Rational& a, const Rational& b);
    // Throws std::domain_error for b == 0.
    friend Rational operator/(const Rational& a, const Rational& b);

    friend bool operator==(const Rational& a, const Rational& b) = default;
    friend std::strong_ordering operator<=>(const Rational& a, const Rational& b);

  private:
    friend struct RationalAccess;
    struct Reduced {};
    // For numbers already in lowest terms with a positive denominator.
    Rational(Reduced, const Integer& numerator, const Integer& denominator)
        : numerator_(numerator), denominator_(denominator) {}

    Integer numerator_;
    Integer denominator_ = Integer(1);
};

// A fraction from machine integers, reduced in machine arithmetic (the
// engine's common case); the denominator must be positive.
Rational MakeRational(Int128 numerator, Int128 denominator);

}  // namespace exact
