/*
 * Checks floating-point behaviour at its edges: which error a division by an exact zero raises,
 * how a double is cut to a whole number within signed 64 bits, and that extended precision comes
 * back after the x87 control word was changed. The division cases turn the exception into a value
 * to compare, while the cutting cases come from a table in which a missing result means an
 * exception.
 */
#include "platform/runtime/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/runtime/exceptions.h"

namespace {

using platform::Extended;

enum class Outcome { kValue, kZeroDivide, kInvalidOp };

// Turns the exception f raises into a value, so one EXPECT_EQ tells the two errors apart. Any
// other exception passes through and fails the test.
template <typename F>
Outcome Classify(F&& f) {
    try {
        f();
        return Outcome::kValue;
    } catch (const platform::EZeroDivide&) {
        return Outcome::kZeroDivide;
    } catch (const platform::EInvalidOp&) {
        return Outcome::kInvalidOp;
    }
}

TEST(DivideTest, ExactZeroDivisorRaisesTheRightError) {
    EXPECT_EQ(Classify([] { platform::Divide(100, 0); }), Outcome::kZeroDivide);
    EXPECT_EQ(Classify([] { platform::Divide(-100, 0); }), Outcome::kZeroDivide);
    EXPECT_EQ(Classify([] { platform::Divide(100, -0.0); }), Outcome::kZeroDivide);
    EXPECT_EQ(Classify([] { platform::Divide(0, 0); }), Outcome::kInvalidOp);
    // The smallest nonzero divisor, the least x87 denormal, is no error: only
    // an exact zero is.
#ifdef KITCHENPLAN_EXTENDED_IN_SOFTWARE
    const Extended least = platform::SoftExtended::FromImage({1, 0});
#else
    const Extended least = std::numeric_limits<Extended>::denorm_min();
#endif
    EXPECT_EQ(Classify([least] { platform::Divide(1, least); }), Outcome::kValue);
}

TEST(DivideTest, QuotientKeepsTheExtendedSignificand) {
    // 1/3 in extended precision differs from the double 1/3; a division
    // carried out in double would make these equal.
    const Extended third = platform::Divide(1, 3);
    EXPECT_NE(third, static_cast<Extended>(1.0 / 3.0));
    // The 64-bit significand of 1/3 rounds up to 0xAAAAAAAAAAAAAAAB. Three times that is 2^65 + 1,
    // which rounds to 2^65, so the product is exactly 1.
    EXPECT_EQ(third * 3, 1.0);
}

struct TruncCase {
    const char* name;
    double value;
    std::optional<double> expected;  // nothing: EInvalidOp
};

// Test names, not bytes, in failure messages.
void PrintTo(const TruncCase& c, std::ostream* os) {
    *os << c.name;
}

class TruncTest : public testing::TestWithParam<TruncCase> {};

TEST_P(TruncTest, CutsTowardZeroWithinSigned64Bits) {
    const TruncCase& c = GetParam();
    if (!c.expected) {
        EXPECT_THROW(platform::Trunc(c.value), platform::EInvalidOp);
        return;
    }
    const double result = platform::Trunc(c.value);
    EXPECT_EQ(result, *c.expected);
    // 0.0 == -0.0 holds, so the comparison above would accept -0.5 cut to -0.0.
    EXPECT_EQ(std::signbit(result), std::signbit(*c.expected));
}

// The range is lopsided: -2^63 fits, 2^63 does not. Doubles lie 1024 apart just below 2^63 and
// 2048 apart just above it, so the edge cases are the nearest neighbours of the limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncTest,
    testing::Values(TruncCase{"just_below_a_whole_number", 21.999999999999996, 21.0},
                    TruncCase{"negative_fraction_becomes_plus_zero", -0.5, 0.0},
                    TruncCase{"minus_zero_becomes_plus_zero", -0.0, 0.0},
                    TruncCase{"negative_whole_number_kept", -1.0, -1.0},
                    TruncCase{"negative_cut_toward_zero", -7.9, -7.0},
                    TruncCase{"largest_double_below_2_pow_63", 0x1p63 - 1024, 0x1p63 - 1024},
                    TruncCase{"exactly_2_pow_63_out_of_range", 0x1p63, std::nullopt},
                    TruncCase{"exactly_minus_2_pow_63_in_range", -0x1p63, -0x1p63},
                    TruncCase{"next_double_below_minus_2_pow_63", -0x1p63 - 2048, std::nullopt},
                    TruncCase{"huge_coordinate", 1e25, std::nullopt},
                    TruncCase{"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
                    TruncCase{"nan", std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    [](const testing::TestParamInfo<TruncCase>& info) { return info.param.name; });

TEST(FpuStateTest, RestoresExtendedPrecisionAfterSomethingLoweredIt) {
    // Precision control 10 (53-bit significand), as some run-times leave it.
    const std::uint16_t doublePrecision = 0x027F;
    __asm__ volatile("fldcw %0" : : "m"(doublePrecision));
    platform::SetFpuState();
    // The x87's own long double, whichever Extended this build uses.
    volatile long double one = 1;
    // 1 + 2^-60 needs 61 significant bits: it fits the 64 of extended precision but rounds to 1 in
    // 53. volatile keeps the compiler from working out the sum in advance.
    volatile long double tiny = 0x1p-60L;
    EXPECT_NE(one + tiny, one) << "sums are still rounded to 53 bits";
}

}  // namespace
