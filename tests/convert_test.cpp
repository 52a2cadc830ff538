/*
 * Checks the two text-to-integer conversions against each other and against fixed answers. A table
 * of texts runs through both: TryStrToInt must return the listed value or nothing, and StrToInt
 * must return the same value or throw EConvertError. Two further tests use texts of a megabyte,
 * one for overflow and speed of rejection aside from content, the other for the length of the
 * error message.
 */
#include "platform/runtime/convert.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime/exceptions.h"

namespace {

// The name doubles as the gtest parameter name, so it must be unique in the table and hold only
// letters, digits and underscores. The text is a std::string, not a char pointer, so that a case
// can carry a NUL inside it.
struct ConvertCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> expected;  // nothing: the text is rejected
};

// Test names, not bytes, in failure messages.
void PrintTo(const ConvertCase& c, std::ostream* os) {
    *os << c.name;
}

class StrToIntTest : public testing::TestWithParam<ConvertCase> {};

TEST_P(StrToIntTest, ConvertsOrRejectsTheWholeText) {
    const ConvertCase& c = GetParam();
    EXPECT_EQ(platform::TryStrToInt(c.text), c.expected) << "text: '" << c.text << "'";
    if (c.expected) {
        EXPECT_EQ(platform::StrToInt(c.text), *c.expected);
    } else {
        EXPECT_THROW(platform::StrToInt(c.text), platform::EConvertError);
    }
}

// Decimal texts must fit the signed 32-bit range, while hexadecimal ones may fill all 32 bits and
// are read as two's complement: $FFFFFFFF is -1, and a minus sign negates that to 1. Negating
// $80000000 gives 2^31 again modulo 2^32, hence INT32_MIN for both signs.
const ConvertCase kCases[] = {
    {"plain", "25", 25},
    {"leading_space_skipped", " 25", 25},
    {"many_leading_spaces", "     25", 25},
    {"plus_sign", "+25", 25},
    {"minus_sign", "-25", -25},
    {"space_before_sign", "  -25", -25},
    {"leading_zeros", "007", 7},
    {"zero", "0", 0},
    {"minus_zero", "-0", 0},
    {"int_max", "2147483647", 2147483647},
    {"int_min", "-2147483648", INT32_MIN},
    {"int_max_plus_one_rejected", "2147483648", std::nullopt},
    {"int_min_minus_one_rejected", "-2147483649", std::nullopt},
    {"plus_int_max_plus_one_rejected", "+2147483648", std::nullopt},
    {"many_leading_zeros_then_max", "000000000000000000002147483647", 2147483647},
    {"hex_dollar", "$19", 25},
    {"hex_x", "x19", 25},
    {"hex_capital_x", "X19", 25},
    {"hex_0x", "0x19", 25},
    {"hex_0X", "0X19", 25},
    {"hex_mixed_case_digits", "$aBcD", 0xABCD},
    {"hex_all_ones_is_minus_one", "$FFFFFFFF", -1},
    {"hex_minus_all_ones_is_one", "-$FFFFFFFF", 1},
    {"hex_sign_bit_is_int_min", "$80000000", INT32_MIN},
    {"hex_minus_int_min_wraps", "-$80000000", INT32_MIN},
    {"hex_leading_zeros", "0x000000001", 1},
    {"hex_space_and_sign", " +x1f", 31},
    {"hex_33_bits_rejected", "$100000000", std::nullopt},
    {"empty_rejected", "", std::nullopt},
    {"only_spaces_rejected", "   ", std::nullopt},
    {"trailing_space_rejected", "25 ", std::nullopt},
    {"leading_tab_rejected", "\t25", std::nullopt},
    {"leading_non_breaking_space_rejected",
     "\xC2\xA0"
     "25",
     std::nullopt},
    {"decimal_point_rejected", "2.5", std::nullopt},
    {"decimal_comma_rejected", "2,5", std::nullopt},
    {"exponent_rejected", "1e3", std::nullopt},
    {"thousands_separator_rejected", "1 000", std::nullopt},
    {"double_sign_rejected", "++5", std::nullopt},
    {"opposite_signs_rejected", "+-5", std::nullopt},
    {"space_after_sign_rejected", "- 5", std::nullopt},
    {"sign_alone_rejected", "-", std::nullopt},
    {"bare_0x_rejected", "0x", std::nullopt},
    {"bare_dollar_rejected", "$", std::nullopt},
    {"sign_after_hex_prefix_rejected", "$-1", std::nullopt},
    {"non_hex_digit_rejected", "$1G", std::nullopt},
    {"zero_before_hex_prefix_rejected", "00x19", std::nullopt},
    {"space_inside_hex_rejected", "0x 19", std::nullopt},
    {"arabic_indic_digit_rejected", "\xD9\xA3", std::nullopt},
    {"fullwidth_digit_rejected", "\xEF\xBC\x95", std::nullopt},
    {"embedded_nul_rejected",
     std::string("2\0"
                 "5",
                 3),
     std::nullopt},
    {"letters_rejected", "abc", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, StrToIntTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ConvertCase>& info) {
                             return info.param.name;
                         });

// Sharing the name with the fixture is fine: the table's cases register under Cases/StrToIntTest,
// a separate suite.
TEST(StrToIntTest, MegabyteTextsConvertOrFailWithoutOverflow) {
    const std::size_t megabyte = 1 << 20;
    EXPECT_EQ(platform::TryStrToInt(std::string(megabyte, '0') + "7"), 7);
    EXPECT_EQ(platform::TryStrToInt(std::string(megabyte, ' ') + "7"), 7);
    EXPECT_EQ(platform::TryStrToInt("$" + std::string(megabyte, '0') + "F"), 15);
    // Arithmetic that merely wrapped at 32 bits would end at -1 here, and for the run of F below,
    // so overflow has to be noticed along the way.
    EXPECT_EQ(platform::TryStrToInt(std::string(megabyte, '9')), std::nullopt);
    EXPECT_EQ(platform::TryStrToInt("x" + std::string(megabyte, 'F')), std::nullopt);
    EXPECT_EQ(platform::TryStrToInt("7" + std::string(megabyte, ' ')), std::nullopt);
}

TEST(StrToIntTest, ErrorMessageQuotesOnlyTheHeadOfALongText) {
    try {
        platform::StrToInt(std::string(1 << 20, 'z'));
        // Reached only if nothing was thrown; without it the test would then pass unnoticed.
        FAIL() << "no EConvertError";
    } catch (const platform::EConvertError& error) {
        EXPECT_LT(error.Message().size(), 100u);
    }
}

}  // namespace
