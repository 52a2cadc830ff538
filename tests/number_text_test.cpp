// The portable number texts against libstdc++'s std::to_chars, which they
// replace where there is none: the same bytes on edge values and on many
// drawn ones, for doubles and for extended values.

#include "platform/runtime/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "tests/sanitized.h"
#include "tests/splitmix.h"

namespace {

using platform::Extended;

// An x87 value as the Extended of this build (the same bits).
Extended ToExtended(long double x) {
#ifdef KITCHENPLAN_EXTENDED_IN_SOFTWARE
    // An x87 long double keeps its 64-bit significand in the first eight bytes and the sign and
    // exponent right behind. Copying the two fields one by one leaves out the padding that follows
    // them.
    platform::SoftExtended::Image image;
    std::memcpy(&image.significand, &x, sizeof image.significand);
    std::memcpy(&image.signExponent, reinterpret_cast<const char*>(&x) + 8,
                sizeof image.signExponent);
    return platform::SoftExtended::FromImage(image);
#else
    return x;
#endif
}

template <typename T>
std::string Library(T value) {
    // Plain to_chars takes the fixed form unless the scientific one is shorter, so the text never
    // outgrows a sign, 21 digits, a point and an exponent like e+4932: well within 64 characters.
    std::array<char, 64> buffer{};
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr};
}

std::string LibraryFixed(long double value, int decimals) {
    // The largest extended value has 4933 digits before the point; with a sign, the point and 25
    // decimals that is 4960 characters.
    std::string text(6000, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    // to_chars writes no terminator, so the returned end pointer is what tells the text from the
    // unused zeros.
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

std::string Portable(double value) {
    std::array<char, platform::kShortestRoom> buffer{};
    return {buffer.data(), platform::portable::ShortestChars(buffer.data(), value)};
}

// Takes the x87 value and converts it only here, so a test can hand the same variable to Library
// and to Portable.
std::string Portable(long double value) {
    std::array<char, platform::kShortestRoom> buffer{};
    return {buffer.data(), platform::portable::ShortestChars(buffer.data(), ToExtended(value))};
}

// The exact expansion as the library writes it with enough digits.
std::string LibraryExact(double value) {
    std::array<char, 800> buffer{};
    // No double has more than 767 significant digits, so 770 decimals write it exactly, padded
    // with zeros that are stripped below. The value must be positive: a minus sign would be taken
    // for the first digit, and zero would be stripped to nothing.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, 770);
    std::string text(buffer.data(), result.ptr);
    const std::size_t e = text.find('e');
    // Drops the point: 0.5 arrives as 5.000...e-01 and leaves as "5 e-1", the exponent being that
    // of the first digit.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits + " e" + std::to_string(std::stoi(text.substr(e + 1)));
}

std::string PortableExact(double value) {
    const platform::DecimalDigits d = platform::portable::ExactDecimal(value);
    return d.digits + " e" + std::to_string(d.exponent);
}

std::string Difference(const std::string& actual, const std::string& expected) {
    return actual + " where the library writes " + expected;
}

// --- edge values, with the text expected ------------------------------------

struct TextCase {
    const char* name;
    // One field serves both kinds of row; for a double row the test casts it down first.
    long double value;
    bool extended;  // else the value is a double
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortestTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ShortestTextTest, PortableAndLibraryWriteTheExpectedText) {
    const TextCase& c = GetParam();
    if (c.extended) {
        EXPECT_EQ(Portable(c.value), c.expected);
        // The library is held to the same literal, so a mistaken expected text fails here and is
        // not blamed on the portable code alone.
        EXPECT_EQ(Library(c.value), c.expected);
        EXPECT_EQ(platform::ShortestText(ToExtended(c.value)), c.expected);
    } else {
        // The cast selects the double overloads, and the digits depend on the type: the double
        // nearest 0.1 is "0.1" as a double but needs 0.10000000000000000555 as an extended value.
        const auto value = static_cast<double>(c.value);
        EXPECT_EQ(Portable(value), c.expected);
        EXPECT_EQ(Library(value), c.expected);
        EXPECT_EQ(platform::ShortestText(value), c.expected);
    }
}

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// 0.001 and 1e-03 are equally long, so fixed wins; 0.0001 is longer than 1e-04 and loses. 2^70
// takes 22 characters either way, and a whole number in fixed form shows its exact digits. Next to
// 100 extended values are 2^-57, about 6.9e-18, apart: one step up is still nearest to 100 +
// 1e-17, but two steps, about 1.39e-17, need the further digit of 1.4e-17.
const TextCase kTextCases[] = {
    {"double_zero", 0.0L, false, "0"},
    {"double_minus_zero", -0.0L, false, "-0"},
    {"double_infinity", -kInfinity, false, "-inf"},
    {"double_nan", kNaN, false, "nan"},
    {"double_minus_nan", -kNaN, false, "-nan"},
    {"double_whole", 100.0L, false, "100"},
    {"double_tenth", static_cast<double>(0.1), false, "0.1"},
    {"double_fixed_wins_a_tie", 0.001L, false, "0.001"},
    {"double_scientific_when_shorter", static_cast<double>(0.0001), false, "1e-04"},
    {"double_ten_pow_22", 1e22L, false, "1e+22"},
    {"double_whole_power_of_two_in_exact_digits", 0x1p70L, false, "1180591620717411303424"},
    {"double_least_denormal", 0x1p-1074L, false, "5e-324"},
    {"double_largest", 0x1.fffffffffffffp1023L, false, "1.7976931348623157e+308"},
    {"double_percentage", static_cast<double>(100.0L / 3), false, "33.333333333333336"},
    {"double_power_of_two_narrow_below", 0x1p-1022L, false, "2.2250738585072014e-308"},
    {"extended_zero", 0.0L, true, "0"},
    {"extended_minus_zero", -0.0L, true, "-0"},
    {"extended_infinity", kInfinity, true, "inf"},
    {"extended_third_of_hundred", 100.0L / 3, true, "33.333333333333333332"},
    {"extended_load_one_unit_over", 100 + 0x1p-57L, true, "100.00000000000000001"},
    {"extended_load_over_by_a_doubles_rounding", 100 + 5 * 0x1p-51L, true, "100.00000000000000222"},
    {"extended_needs_21_digits", 100 + 2 * 0x1p-57L, true, "100.000000000000000014"},
    {"extended_value_in_halves", 442.5L, true, "442.5"},
    {"extended_two_pow_64", 0x1p64L, true, "18446744073709551616"},
    {"extended_largest", std::numeric_limits<long double>::max(), true,
     "1.189731495357231765e+4932"},
    {"extended_least_denormal", std::numeric_limits<long double>::denorm_min(), true, "4e-4951"},
    {"extended_third", 1 / 3.0L, true, "0.33333333333333333334"},
};

INSTANTIATE_TEST_SUITE_P(Edges, ShortestTextTest, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return info.param.name;
                         });

// --- drawn values --------------------------------------------------------------

using Random = SplitMix;

double DoubleFromBits(std::uint64_t bits) {
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// With the top bit of the significand set, exponent is the power of two of the leading bit:
// significand 2^63 and exponent 0 give 1. Below -16382 the result is denormal and ldexp rounds low
// bits away.
long double ExtendedFrom(bool negative, int exponent, std::uint64_t significand) {
    long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return negative ? -x : x;
}

// The percentages the calculation stores, 100/n, and loads: a percentage
// times a whole number plus another, next to 100.
long double Percentage(Random& r) {
    // The shift leaves at most 31 bits and the final 1 makes n odd, so the divisor is never zero.
    return 100.0L / static_cast<long double>(r.Next() >> r.Between(33, 63) | 1);
}
long double Load(Random& r) {
    const auto n = static_cast<long double>(r.Next() >> r.Between(33, 63) | 1);
    const auto percent = static_cast<double>(100 / n);
    // Splits n into whole and n - whole, with 0 <= whole < n. The two products would add up to 100
    // but for the rounding of the percentage to a double: n = 3 and whole = 1 give 100 + 2^-47.
    const long double whole = std::floor(n * r.Between(1, 999) / 1000);
    return percent * whole + static_cast<double>(100 / n) * (n - whole);
}

// A whole number v = m * 2^k, m odd with `bits` bits, whose interval of
// values that read back to it, v +- 2^(k-1), is narrower than 10^q and ends
// on a multiple T of 10^q: with m odd that end must not be taken, and the
// text needs more digits than T has.
long double EndOnRoundNumber(Random& r, int bits) {
    // T reaches 2^(bits + k) with k up to 19, which does not fit in 64 bits.
    __extension__ using U128 = unsigned __int128;
    for (;;) {
        const int q = r.Between(2, 6);
        const int k = r.Between(q + 1, static_cast<int>(q * 3.3219));  // 2^k < 10^q
        U128 ten = 1;
        for (int i = 0; i < q; ++i) ten *= 10;
        // T = d * 10^q, with exactly k - 1 factors 2, in [2^(bits+k-1), 2^(bits+k)).
        const U128 low = (U128{1} << (bits + k - 1)) / ten + 1;
        const U128 high = (U128{1} << (bits + k)) / ten;
        // 10^q brings q factors 2 of its own, so d has to supply the other k - 1 - q; k > q keeps
        // this from going negative.
        const int twos = k - 1 - q;
        // Setting the lowest bit after the shift and shifting back leaves d with exactly that many
        // factors 2. It can also move d slightly out of the range drawn from.
        const U128 d = ((low + r.Next() % (high - low)) >> twos | 1) << twos;
        const U128 odd = d * ten >> (k - 1);  // T = odd * 2^(k-1) = v +- 2^(k-1)
        // Of the two neighbours of odd / 2 exactly one is odd. For q = 2, k = 3 and d = 3, T is
        // 300 and odd is 75, so m = 37 and v = 296: 300 lies halfway to 304, whose m is even, and
        // reads back as that.
        const U128 m = (odd - 1) / 2 % 2 == 1 ? (odd - 1) / 2 : (odd + 1) / 2;
        // Accepts m only with exactly `bits` bits, since otherwise the spacing around v would not
        // be 2^k; a miss draws again.
        if (m >> (bits - 1) == 1)
            return std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(m)), k);
    }
}

struct Draw {
    const char* name;
    int count;  // a quarter of it under the sanitizers
    // The functions capture nothing and take all chance from the generator passed in, so a seed
    // settles the whole sequence.
    long double (*value)(Random&);
    int Count() const { return testing_support::kSanitized ? count / 4 : count; }
};

// Each function here returns a value that is already a double, so the test's cast back to double
// changes nothing.
const Draw kDoubles[] = {
    {"any_bits", 40000,
     [](Random& r) -> long double {
         const double d = DoubleFromBits(r.Next());
         // Patterns with all exponent bits set are infinities and NaNs, which the edge table
         // covers; they are replaced by an ordinary number.
         return std::isfinite(d) ? d : 1.5;
     }},
    {"denormals", 5000,
     [](Random& r) -> long double { return DoubleFromBits(r.Next() >> r.Between(12, 63)); }},
    {"powers_of_two_and_neighbours", 12000,
     [](Random& r) -> long double {
         const double p = std::ldexp(1.0, r.Between(-1074, 1023));
         const int side = r.Between(-1, 1);
         // Below a power of two the spacing is half of that above, so the interval is lopsided
         // there. Side 0 must be handled first, because 0 times infinity is a NaN.
         return side == 0 ? p : std::nextafter(p, side * std::numeric_limits<double>::infinity());
     }},
    {"whole_numbers", 20000,
     [](Random& r) -> long double {
         return std::ldexp(static_cast<double>(r.Next() >> r.Between(0, 63)), r.Between(0, 40));
     }},
    {"percentages", 20000,
     [](Random& r) -> long double { return static_cast<double>(Percentage(r)); }},
    {"interval_ends_on_a_round_number", 10000,
     [](Random& r) -> long double { return EndOnRoundNumber(r, 53); }},
    {"short_decimals", 20000,
     [](Random& r) -> long double {
         const auto digits = static_cast<double>(r.Next() % 100000);
         return digits * std::pow(10.0, r.Between(-12, 20));
     }},
};

const Draw kExtendeds[] = {
    {"any_bits_moderate_exponents", 30000,
     [](Random& r) -> long double {
         // An x87 significand stores its leading 1 explicitly, so the top bit is set to make the
         // value a normalized one.
         return ExtendedFrom(r.Coin(), r.Between(-300, 300), r.Next() | std::uint64_t{1} << 63);
     }},
    {"any_bits_whole_range", 10000,
     [](Random& r) -> long double {
         // -16445 is the exponent of the least denormal and 16383 that of the largest finite
         // values.
         return ExtendedFrom(r.Coin(), r.Between(-16445, 16383), r.Next() | std::uint64_t{1} << 63);
     }},
    {"powers_of_two_and_neighbours", 12000,
     [](Random& r) -> long double {
         const long double p = std::ldexp(1.0L, r.Between(-1200, 1200));
         const int side = r.Between(-1, 1);
         return side == 0 ? p : std::nextafter(p, side * kInfinity);
     }},
    {"whole_numbers", 20000,
     [](Random& r) -> long double {
         return std::ldexp(static_cast<long double>(r.Next() >> r.Between(0, 63)),
                           r.Between(0, 10));
     }},
    {"interval_ends_on_a_round_number", 10000,
     [](Random& r) -> long double { return EndOnRoundNumber(r, 64); }},
    {"percentages", 20000, [](Random& r) -> long double { return Percentage(r); }},
    {"loads_next_to_100", 20000, [](Random& r) -> long double { return Load(r); }},
    {"values_in_halves_and_near_them", 10000,
     [](Random& r) -> long double {
         // At most 63 bits are left after the shift, so the conversion and the halving are both
         // exact.
         const long double v = static_cast<long double>(r.Next() >> r.Between(1, 63)) / 2;
         return r.Coin() ? v : std::nextafter(v, r.Coin() ? kInfinity : -kInfinity);
     }},
};

TEST(NumberTextTest, ShortestDoubleTextIsTheLibrarys) {
    // All kinds of value share one generator, so changing a count or the order of the table
    // changes what the later kinds draw.
    Random r(1);
    for (const Draw& draw : kDoubles) {
        int differ = 0;
        std::string first;
        for (int i = 0; i < draw.Count(); ++i) {
            double value = static_cast<double>(draw.value(r));
            if (r.Coin()) value = -value;
            const std::string expected = Library(value);
            const std::string actual = Portable(value);
            // Counts every difference but keeps the text of the first, so a broken kind gives one
            // readable failure. The counter moves only when the texts differ.
            if (actual != expected && differ++ == 0) first = Difference(actual, expected);
        }
        EXPECT_EQ(differ, 0) << draw.name << ": first " << first;
    }
}

TEST(NumberTextTest, ShortestExtendedTextIsTheLibrarys) {
    Random r(2);
    for (const Draw& draw : kExtendeds) {
        int differ = 0;
        std::string first;
        for (int i = 0; i < draw.Count(); ++i) {
            long double value = draw.value(r);
            if (r.Coin()) value = -value;
            const std::string expected = Library(value);
            const std::string actual = Portable(value);
            if (actual != expected && differ++ == 0) first = Difference(actual, expected);
        }
        EXPECT_EQ(differ, 0) << draw.name << ": first " << first;
    }
}

// Fixed notation with 0 to 25 decimals, among them halves of the last
// decimal exactly (0.125 to 2 decimals), which go to the even digit.
TEST(NumberTextTest, FixedExtendedTextIsTheLibrarys) {
    Random r(3);
    const int decimals[] = {0, 1, 2, 3, 7, 25};
    for (const Draw& draw : kExtendeds) {
        int differ = 0;
        std::string first;
        for (int i = 0; i < draw.Count() / 4; ++i) {
            long double value = draw.value(r);
            // Every eighth value becomes a multiple of 1/8 up to 500, odd multiples being ties at
            // 2 decimals: 0.125 gives 0.12 and 0.375 gives 0.38.
            if (i % 8 == 0) value = static_cast<long double>(r.Between(0, 4000)) / 8;
            if (r.Coin()) value = -value;
            const int n = decimals[r.Between(0, 5)];
            const std::string expected = LibraryFixed(value, n);
            const std::string actual = platform::portable::FixedText(ToExtended(value), n);
            if (actual != expected && differ++ == 0) first = Difference(actual, expected);
        }
        EXPECT_EQ(differ, 0) << draw.name << ": first " << first;
    }
    EXPECT_EQ(platform::FixedText(ToExtended(100 + 0x1p-57L), 2), "100.00");
    EXPECT_EQ(platform::FixedText(ToExtended(104.125L), 2), "104.12");
    // A negative value that rounds to zero keeps its sign.
    EXPECT_EQ(platform::FixedText(ToExtended(-0.001L), 2), "-0.00");
}

TEST(NumberTextTest, ExactDecimalOfADoubleIsTheLibrarys) {
    Random r(4);
    for (const Draw& draw : kDoubles) {
        int differ = 0;
        std::string first;
        for (int i = 0; i < draw.Count() / 4; ++i) {
            // LibraryExact reads the first character as a digit, hence the magnitude here and the
            // skipping of zero below.
            const double value = std::fabs(static_cast<double>(draw.value(r)));
            if (value == 0) continue;
            const std::string expected = LibraryExact(value);
            const std::string actual = PortableExact(value);
            if (actual != expected && differ++ == 0) first = Difference(actual, expected);
        }
        EXPECT_EQ(differ, 0) << draw.name << ": first " << first;
    }
    EXPECT_EQ(PortableExact(0.1), "1000000000000000055511151231257827021181583404541015625 e-1");
    // The double nearest 10^23 lies just below it, so the first digit is a 9 worth 10^22 and the
    // exponent is 22, not 23.
    EXPECT_EQ(PortableExact(1e23), "99999999999999991611392 e22");
}

}  // namespace
