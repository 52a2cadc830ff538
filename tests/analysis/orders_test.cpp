// The orders' and demand's fields as both front ends read them.

#include "analysis/orders.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

namespace {

using analysis::QuantityError;

// A missing quantity has two meanings, told apart by the error beside it: with kNone the field
// sets no bound, with any other error its text was refused. So each case checks both.
TEST(Orders, AQuantityIsAWholeNumberOrNothing) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> quantity;
        QuantityError error;
    };
    // The 32-bit limit is met from both sides: 2147483647 is read, one more is too large. The 23
    // digits would overflow 64 bits as well.
    const Case cases[] = {
        {"", std::nullopt, QuantityError::kNone},     // no bound
        {"   ", std::nullopt, QuantityError::kNone},  // spaces alone: none either
        {"0", 0, QuantityError::kNone},               // a least of 0 is a bound
        {" 40 ", 40, QuantityError::kNone},
        {"2147483647", 2147483647, QuantityError::kNone},
        {"2\u2009147\u2009483\u2009647", 2147483647, QuantityError::kNone},  // as written
        {"1\u00A0000", 1000, QuantityError::kNone},
        {"2147483648", std::nullopt, QuantityError::kTooLarge},
        {"99999999999999999999999", std::nullopt, QuantityError::kTooLarge},  // no wrap
        {"-1", std::nullopt, QuantityError::kNotWhole},
        {"+5", std::nullopt, QuantityError::kNotWhole},
        {"4,5", std::nullopt, QuantityError::kNotWhole},
        {"1e3", std::nullopt, QuantityError::kNotWhole},
    };
    for (const Case& c : cases) {
        const analysis::QuantityRead read = analysis::ReadQuantity(c.text);
        EXPECT_EQ(read.quantity, c.quantity) << '"' << c.text << '"';
        EXPECT_EQ(read.error, c.error) << '"' << c.text << '"';
    }
}

// Bounds are taken all together or not at all: a single refused field brings back the whole of
// `last`.
TEST(Orders, ARefusedFieldKeepsTheLastGoodBounds) {
    // Field order is least and greatest of the first product, then of the second.
    const exact::Bounds last{5, 40, std::nullopt, std::nullopt};
    using Texts = std::array<std::string_view, analysis::kOrderFields>;
    // Good: read as typed, an empty field none.
    const analysis::OrdersRead good = analysis::ReadOrders(Texts{"7", "", "3", "3"}, last);
    EXPECT_FALSE(good.Refusing());
    // Each field differs from `last`, so a stale one would show; the empty text clears the 40. A
    // least equal to its greatest, 3 and 3, is accepted.
    EXPECT_EQ(good.bounds, (exact::Bounds{7, std::nullopt, 3, 3}));
    // A least above its greatest refuses the least, not the greatest; the
    // last good bounds stay, those of the other product included.
    const analysis::OrdersRead above = analysis::ReadOrders(Texts{"41", "40", "1", ""}, last);
    EXPECT_EQ(above.errors, (std::array{QuantityError::kAboveGreatest, QuantityError::kNone,
                                        QuantityError::kNone, QuantityError::kNone}));
    EXPECT_EQ(above.bounds, last);
    // Two refusals in one reading: each field reports its own error, and the empty texts do not
    // clear 5 and 40.
    const analysis::OrdersRead bad = analysis::ReadOrders(Texts{"", "", "x", "2147483648"}, last);
    EXPECT_EQ(bad.errors, (std::array{QuantityError::kNone, QuantityError::kNone,
                                      QuantityError::kNotWhole, QuantityError::kTooLarge}));
    EXPECT_EQ(bad.bounds, last);
}

TEST(Orders, BrokenBoundsAreClosedAtTheirEnds) {
    // The second product has no least, so its 0 and 3 below break nothing.
    const exact::Bounds bounds{5, 40, std::nullopt, 10};
    using Broken = std::array<bool, analysis::kOrderFields>;
    EXPECT_EQ(analysis::BrokenBounds(bounds, {5, 10}), (Broken{false, false, false, false}));
    EXPECT_EQ(analysis::BrokenBounds(bounds, {40, 0}), (Broken{false, false, false, false}));
    // 4 is under the least of 5 and 11 over the greatest of 10; both are flagged in one call.
    EXPECT_EQ(analysis::BrokenBounds(bounds, {4, 11}), (Broken{true, false, false, true}));
    EXPECT_EQ(analysis::BrokenBounds(bounds, {41, 3}), (Broken{false, true, false, false}));
    EXPECT_EQ(analysis::BrokenBounds({}, {0, 0}), (Broken{}));
}

}  // namespace
