// The engine's exact numbers: equal numbers have equal members, comparisons
// hold where cross products pass every machine integer, arithmetic is exact
// to 256 bits and throws beyond, and the texts and doubles are right.
// Expected values come from Boost's unbounded integers or from hand work.

#include "exact/number.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "exact/checked.h"
#include "tests/exact/printers.h"

namespace {

using exact::Int128;
using exact::Integer;
using exact::Rational;
using Big = boost::multiprecision::cpp_int;

// The number crosses over as decimal text, so the checks against Boost also rest on ToString,
// which EdgesAndTexts and the digit piece test hold to texts of their own.
Big ToBig(const Integer& v) {
    return Big(v.ToString());
}

// Numbers of every size the engine meets: small, near the 64- and 128-bit
// edges, and up to 250 bits.
Integer RandomInteger(std::mt19937_64& rng) {
    // The width runs from 1 to 250 bits, so the sum or difference of two draws stays below 2^251
    // and never needs a guard; a product may reach 500 bits and does.
    const int bits = static_cast<int>(rng() % 250) + 1;
    Big magnitude = 0;
    // Whole 64-bit words are appended until the width is covered, then the mask cuts the excess:
    // 130 bits take three words, 192 bits, of which the low 130 stay.
    for (int at = 0; at < bits; at += 64) magnitude = (magnitude << 64) | rng();
    magnitude &= (Big(1) << bits) - 1;
    // One draw in eight is replaced by 2^63 or 2^127, less 0, 1 or 2. With the sign added below,
    // both sides of the signed edges come up: -2^63 fits int64, 2^63 does not.
    if (rng() % 8 == 0) magnitude = (Big(1) << (rng() % 2 == 0 ? 63 : 127)) - rng() % 3;
    std::string digits = magnitude.str();
    if (rng() % 2 == 0 && magnitude != 0) digits.insert(0, 1, '-');
    return Integer::Parse(digits);
}

TEST(Integer, ArithmeticAgreesWithUnboundedIntegers) {
    std::mt19937_64 rng(17);
    for (int round = 0; round < 20000; ++round) {
        const Integer a = RandomInteger(rng);
        const Integer b = RandomInteger(rng);
        const Big x = ToBig(a);
        const Big y = ToBig(b);
        ASSERT_EQ(ToBig(a + b), x + y) << x << " + " << y;
        ASSERT_EQ(ToBig(a - b), x - y) << x << " - " << y;
        // msb counts from 0, so this admits products up to 2^256 - 2 in magnitude; larger ones may
        // not fit. The 1 added keeps a zero product away from msb, which throws on zero.
        if (boost::multiprecision::msb(abs(x * y) + 1) < 256) {
            ASSERT_EQ(ToBig(a * b), x * y) << x << " * " << y;
        }
        ASSERT_EQ(a < b, x < y);
        ASSERT_EQ(a == b, x == y);
        if (b.Sign() != 0) {
            Big q = x / y;
            // Boost's division truncates towards zero while FloorDiv rounds down, so an inexact
            // quotient of unlike signs is one too high: -7 / 2 gives -3 and becomes -4, while -6 /
            // 3 is exact and stays -2.
            if (q * y != x && ((x < 0) != (y < 0))) --q;
            ASSERT_EQ(ToBig(FloorDiv(a, b)), q) << x << " / " << y;
        }
        // Operands may be negative or zero here. Boost's gcd is never negative, so ours must drop
        // the signs as well.
        ASSERT_EQ(ToBig(Gcd(a, b)), boost::multiprecision::gcd(x, y));
    }
}

TEST(Integer, EdgesAndTexts) {
    EXPECT_EQ(Integer(INT64_MIN).ToString(), "-9223372036854775808");
    EXPECT_TRUE(Integer(INT64_MIN).FitsInt64());
    EXPECT_EQ(Integer(INT64_MIN).ToInt64(), INT64_MIN);
    EXPECT_FALSE((Integer(INT64_MIN) - Integer(1)).FitsInt64());
    // Conversion throws rather than wraps: 2^63 is one past the largest int64, though the same
    // magnitude with a minus sign fits.
    EXPECT_THROW((Integer(INT64_MAX) + Integer(1)).ToInt64(), std::overflow_error);
    EXPECT_EQ(Integer(Int128{1} << 100).ToString(), "1267650600228229401496703205376");
    EXPECT_EQ(-Integer(0), Integer(0));  // no negative zero
    EXPECT_EQ(Integer::Parse("-0"), Integer(0));
    EXPECT_THROW(Integer::Parse(""), std::invalid_argument);
    EXPECT_THROW(Integer::Parse("-"), std::invalid_argument);
    EXPECT_THROW(Integer::Parse("1 "), std::invalid_argument);
    const Integer top = Integer::Parse(  // 2^256 - 1, the largest that fits
        "115792089237316195423570985008687907853269984665640564039457584007913129639935");
    EXPECT_EQ(top.ToString(),
              "115792089237316195423570985008687907853269984665640564039457584007913129639935");
    EXPECT_THROW(top + Integer(1), std::overflow_error);
    EXPECT_THROW(top * Integer(2), std::overflow_error);
    EXPECT_THROW(
        Integer::Parse(
            "115792089237316195423570985008687907853269984665640564039457584007913129639936"),
        std::overflow_error);
    EXPECT_THROW(FloorDiv(Integer(1), Integer(0)), std::domain_error);
    EXPECT_DOUBLE_EQ(Integer(Int128{1} << 100).ToDouble(), 0x1p100);
    // The negated top is still in range, so the sign takes nothing from the 256 bits of magnitude.
    // A double keeps 53 bits, so 2^256 - 1 rounds up to 2^256.
    EXPECT_DOUBLE_EQ((-top).ToDouble(), -0x1p256);
}

TEST(Integer, TextsAtTheEdgesOfTheirDigitPieces) {
    // 128-bit magnitudes are written in pieces of 19 digits: a piece that
    // is all zeros, or short of leading zeros, must still show them.
    const Big ten19 = Big(10000000000000000000u);
    // 10^38 + 7, for one, is a 1, a piece of nineteen zeros, then a piece of eighteen zeros and a
    // 7; dropping the padding of either would shorten the number without any error.
    const Big rows[] = {
        ten19 - 1,      ten19,
        ten19 + 1,      ten19 * ten19 - 1,
        ten19 * ten19,  ten19 * ten19 + 7,
        ten19 * 5 + 42, (Big(1) << 64) - 1,
        Big(1) << 64,   (Big(1) << 127) - 1,
        Big(1) << 127,  // just beyond 128 bits signed: the wide path
        Big(1) << 200,
    };
    for (const Big& row : rows) {
        for (const Big& value : {row, Big(-row)}) {
            const Integer integer = Integer::Parse(value.str());
            EXPECT_EQ(integer.ToString(), value.str());
            char text[Integer::kMaxChars];
            // The extent of the text comes from what ToChars returns, so the buffer needs no
            // closing null for this check.
            EXPECT_EQ(std::string(text, integer.ToChars(text)), value.str());
            // Some rows are multiples of 3 and reduce to whole numbers, 10^19 - 1 among them, so
            // the two writers are compared with each other and not with a text built from the row.
            const Rational fraction(integer, Integer(3));
            char ratio[Rational::kMaxChars];
            EXPECT_EQ(std::string(ratio, fraction.ToChars(ratio)), fraction.ToString());
        }
    }
    EXPECT_EQ(Rational(-6, 4).ToString(), "-3/2");
}

// The machine gcd behind every reduced fraction: zeros, powers of two
// (common and not), equal and coprime numbers, the 64- and 128-bit edges,
// and random numbers sharing random factors, against Boost's.
TEST(Gcd, AgreesWithUnboundedIntegers) {
    using exact::U128;
    const U128 top64 = ~std::uint64_t{0};
    const U128 top128 = ~U128{0};
    std::vector<std::pair<U128, U128>> cases = {
        {0, 0},
        {0, 7},
        {12, 0},
        {1, 1},
        {48, 18},
        {18, 48},
        {96, 64},
        {1u << 20, 3u << 7},
        {6, 6},
        {17, 5},
        {top64, top64},
        {top64, 1},
        {top64, top64 - 1},
        {top64 + 1, top64},
        {top64 + 1, 2},
        {top128, top128 - 2},
        {U128{1} << 127, U128{3} << 90},
        {top128, top64},
    };
    std::mt19937_64 rng(26);
    for (int i = 0; i < 4000; ++i) {
        const auto draw = [&] {
            const int bits = static_cast<int>(rng() % 128) + 1;
            const U128 v = (U128{rng()} << 64) | rng();
            // Shifting a 128-bit value by 128 is undefined, so the full width is returned without
            // a mask.
            return bits == 128 ? v : v & ((U128{1} << bits) - 1);
        };
        const U128 common = U128{rng() % 1000 + 1} << (rng() % 12);
        // Rounding down to a multiple of the common factor cannot overflow, as multiplying a wide
        // draw by it could: with a factor of 12, 50 becomes 48. A draw below the factor becomes 0,
        // so zeros are tried here too.
        cases.emplace_back(draw() / common * common, draw() / common * common);
    }
    const auto big = [](U128 v) {
        return (Big(static_cast<std::uint64_t>(v >> 64)) << 64) | static_cast<std::uint64_t>(v);
    };
    for (const auto& [a, b] : cases)
        EXPECT_EQ(big(exact::Gcd128(a, b)), boost::multiprecision::gcd(big(a), big(b)))
            << big(a) << " " << big(b);
}

TEST(Rational, NormalisedSoEqualNumbersAreEqual) {
    EXPECT_EQ(Rational(6, -4), Rational(-3, 2));
    EXPECT_EQ(Rational(6, -4).Denominator(), Integer(2));
    // Zero has the single form 0/1 whatever denominator it was given; comparing members would
    // otherwise tell zeros apart.
    EXPECT_EQ(Rational(0, -5), Rational(0));
    EXPECT_EQ(Rational(0, -5).Denominator(), Integer(1));
    EXPECT_EQ(Rational(-7, 2).Floor(), Integer(-4));
    EXPECT_EQ(Rational(7, 2).Floor(), Integer(3));
    EXPECT_EQ(Rational(-7, 2).Ceil(), Integer(-3));
    EXPECT_EQ(Rational(-6, 3).Floor(), Integer(-2));
    EXPECT_EQ(Rational(-6, 4).ToString(), "-3/2");
    EXPECT_EQ(exact::MakeRational(Int128{6} << 100, Int128{4} << 100), Rational(3, 2));
    EXPECT_THROW(Rational(1, 0), std::domain_error);
    EXPECT_THROW(Rational(1) / Rational(0), std::domain_error);
    EXPECT_DOUBLE_EQ(Rational(1, 3).ToDouble(), 1.0 / 3.0);
    // 5/8 is 0.625 and ends within three places; 5/16 is 0.3125 and needs a fourth; 1/3 never
    // ends.
    EXPECT_TRUE(Rational(5, 8).IsDecimal(3));
    EXPECT_FALSE(Rational(5, 16).IsDecimal(3));
    EXPECT_FALSE(Rational(1, 3).IsDecimal(3));
    EXPECT_TRUE(Rational(7).IsDecimal(0));
}

TEST(Rational, OrdersExactlyWhereCrossProductsOverflow) {
    // n/d against (n+1)/(d+1) with n ~ 2^200 and d ~ 2^62: the cross products
    // pass 2^256, and the two differ by less than 2^-60.
    const Integer n = Integer(Int128{1} << 100) * Integer(Int128{1} << 100) + Integer(12345);
    const Integer d = Integer((Int128{1} << 62) + 1);
    // In proportion the two lie only about 2^-62 apart, and both round to 2^138 as doubles, so a
    // comparison in floating point could not order them.
    const Rational left(n, d), right(n + Integer(1), d + Integer(1));
    // n/d > (n+1)/(d+1) exactly when n > d.
    EXPECT_GT(left, right);
    EXPECT_LT(right, left);
    EXPECT_EQ(left <=> left, std::strong_ordering::equal);
    // The rows cover unlike signs, two negatives, where the larger magnitude is the smaller
    // number, and close fractions with the same whole part: for 21/13 and 13/8 the cross products
    // are 168 and 169.
    const struct {
        Rational smaller;
        Rational larger;
    } rows[] = {
        {Rational(-1, 2), Rational(1, 3)},   {Rational(-2, 3), Rational(-1, 2)},
        {Rational(1, 3), Rational(1, 2)},    {Rational(2), Rational(7, 3)},
        {Rational(21, 13), Rational(13, 8)}, {Rational(21, 13), Rational(34, 21)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.smaller.ToString() + " < " + row.larger.ToString());
        EXPECT_LT(row.smaller, row.larger);
        EXPECT_GT(row.larger, row.smaller);
        EXPECT_NE(row.smaller, row.larger);
    }
}

TEST(Rational, ArithmeticAgreesWithUnboundedFractions) {
    std::mt19937_64 rng(23);
    const auto small = [&rng] {
        // Below 2^120 a member, so that sums and products of two stay inside.
        Integer v = Integer(static_cast<std::int64_t>(rng() >> 2));
        // The factors are below 2^62 and 2^56, so a member stays below 2^118, a product of two
        // below 2^236 and the sum of two such products below 2^237.
        if (rng() % 2 == 0) v = v * Integer(static_cast<std::int64_t>(rng() >> 8));
        return rng() % 2 == 0 ? -v : v;
    };
    for (int round = 0; round < 5000; ++round) {
        const Integer an = small(), bn = small();
        Integer ad = small(), bd = small();
        // A zero denominator would throw, so it is replaced by 1. Negative ones stay, to exercise
        // the move of the sign to the numerator.
        if (ad.Sign() == 0) ad = Integer(1);
        if (bd.Sign() == 0) bd = Integer(1);
        const Rational a(an, ad), b(bn, bd);
        // p/q + r/s = (ps + rq)/qs, compared cross-multiplied in Boost.
        const auto same = [](const Rational& r, const Big& n, const Big& d) {
            // This compares values and not forms: 1/2 and 2/4 would pass, since 1 * 4 = 2 * 2. The
            // reduced form is checked separately below.
            return ToBig(r.Numerator()) * d == n * ToBig(r.Denominator());
        };
        const Big p = ToBig(an), q = ToBig(ad), r = ToBig(bn), s = ToBig(bd);
        ASSERT_TRUE(same(a + b, p * s + r * q, q * s));
        ASSERT_TRUE(same(a - b, p * s - r * q, q * s));
        ASSERT_TRUE(same(a * b, p * r, q * s));
        if (bn.Sign() != 0) {
            ASSERT_TRUE(same(a / b, p * s, q * r));
        }
        // Lowest terms, positive denominator.
        const Rational sum = a + b;
        ASSERT_GT(sum.Denominator(), Integer(0));
        ASSERT_EQ(Gcd(sum.Numerator(), sum.Denominator()), Integer(1));
        // a - b is (ps - rq)/(qs), and qs may be negative, so the sign is taken from the product
        // of the two. For 1/-2 and 1/3 that is 5 * -6 = -30, hence a < b.
        ASSERT_EQ(a < b, (p * s - r * q) * (q * s) < 0);
    }
}

}  // namespace
