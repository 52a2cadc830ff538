/*
 * Runs platform::FloatToStr over a table of doubles and compares each result with a literal text.
 * A row carries a test name, the value, the decimal separator to pass in and the expected bytes.
 * Together the rows pin 15 significant digits with trailing zeros dropped, scientific form from
 * 10^15 on and for tiny fractions, and a tie in the sixteenth digit rounded up.
 */
#include "platform/runtime/float_format.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* name;
    double value;
    const char* separator;
    const char* expected;
};

// Test names, not bytes, in failure messages.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FloatToStrTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrTest, GeneralFormatWith15SignificantDigits) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(platform::FloatToStr(c.value, c.separator), c.expected);
}

// 1234567890123445 is below 2^53 and so stored exactly: its sixteenth digit is a bare 5, which
// half-to-even would round down to ...344. 9999999999999995 is no double and is stored as
// 9999999999999996. The multibyte literal is split because its hex escape would otherwise swallow
// the 5E16.
const FormatCase kCases[] = {
    {"zero", 0.0, ".", "0"},
    {"minus_zero_has_no_sign", -0.0, ".", "0"},
    {"small_whole_number", 32.0, ".", "32"},
    {"no_separator_for_whole_numbers", 28.0, ",", "28"},
    {"largest_plain", 999999999999999.0, ".", "999999999999999"},
    {"ten_pow_15_is_scientific", 1e15, ".", "1E15"},
    {"one_and_a_half_e16", 1.5e16, ".", "1.5E16"},
    {"user_separator_in_mantissa", 1.5e16, ",", "1,5E16"},
    {"multibyte_separator", 1.5e16, "\xD9\xAB",
     "1\xD9\xAB"
     "5E16"},
    {"sixteenth_digit_rounds_up", 1234567890123456.0, ".", "1.23456789012346E15"},
    {"sixteenth_digit_rounds_down", 1234567890123454.0, ".", "1.23456789012345E15"},
    {"tie_rounds_up_not_to_even", 1234567890123445.0, ".", "1.23456789012345E15"},
    {"carry_into_a_new_digit", 9999999999999995.0, ".", "1E16"},
    {"trailing_zeros_dropped", 1200000000000000.0, ".", "1.2E15"},
    // Shortest round-trip text is 1.000000000000005E17; the exact value's 16th
    // digit is a 4, so it rounds down.
    {"rounds_the_exact_value_not_its_shortest_text", 100000000000000496.0, ".", "1E17"},
    {"two_pow_63", 0x1p63, ".", "9.22337203685478E18"},
    {"beyond_64_bits", 1e20, ".", "1E20"},
    {"negative", -32.0, ".", "-32"},
    {"fraction", 0.5, ",", "0,5"},
    {"fraction_rounded_to_15_digits", 1.0 / 3.0, ".", "0.333333333333333"},
    {"tiny_fraction_is_scientific", 2.5e-7, ".", "2.5E-7"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FloatToStrTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             return info.param.name;
                         });

}  // namespace
