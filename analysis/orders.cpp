/*
 * Reads the four order fields into a set of bounds and tests plans against such a set.
 * `ReadOrders` reads each field on its own through `ReadQuantity`, then compares the least and
 * greatest of each product, and only then decides whether the typed set or the previous one
 * applies. `BoundOf` ties a field to its member of `exact::Bounds`, so reading and testing can
 * both loop over the fields.
 */
#include "analysis/orders.h"

#include <algorithm>

#include "analysis/numbers.h"

namespace analysis {

namespace {

// `B` is deduced with or without const and `auto&` carries that through, so one switch serves both
// overloads of `BoundOf`.
template <typename B>
auto& BoundIn(B& bounds, OrderField field) {
    switch (field) {
        case OrderField::kMinA:
            return bounds.minA;
        case OrderField::kMaxA:
            return bounds.maxA;
        case OrderField::kMinB:
            return bounds.minB;
        case OrderField::kMaxB:
            break;
    }
    return bounds.maxB;
}

}  // namespace

std::optional<std::int32_t>& BoundOf(exact::Bounds& bounds, OrderField field) {
    return BoundIn(bounds, field);
}

const std::optional<std::int32_t>& BoundOf(const exact::Bounds& bounds, OrderField field) {
    return BoundIn(bounds, field);
}

QuantityRead ReadQuantity(std::string_view text) {
    text = TrimSpaces(text);
    if (text.empty()) return {};
    // The thin and no-break spaces the analysis groups thousands with, so
    // that a number copied from it reads back.
    std::string digits;
    // The grouping spaces may take several bytes, so each is matched and skipped whole; other
    // bytes are copied singly. Spaces are dropped wherever they stand: "1 2 3" reads as 123.
    for (std::size_t i = 0; i < text.size();) {
        bool skipped = false;
        for (const std::string_view space : {kThinSpace, kNoBreakSpace, std::string_view(" ")}) {
            if (text.substr(i).starts_with(space)) {
                i += space.size();
                skipped = true;
                break;
            }
        }
        if (!skipped) digits += text[i++];
    }
    // `DigitsUpTo` gives the same empty result for a bad character and for a large value, so
    // characters are checked first and a later failure can only mean too large. A text of thin
    // spaces alone survives the trimming and is refused here, unlike an empty one.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {std::nullopt, QuantityError::kNotWhole};
    const std::optional<std::int64_t> value = DigitsUpTo(digits, exact::kMaxQuantity);
    if (!value) return {std::nullopt, QuantityError::kTooLarge};
    return {static_cast<std::int32_t>(*value), QuantityError::kNone};
}

bool OrdersRead::Refusing() const {
    return std::any_of(errors.begin(), errors.end(),
                       [](QuantityError e) { return e != QuantityError::kNone; });
}

OrdersRead ReadOrders(const std::array<std::string_view, kOrderFields>& texts,
                      const exact::Bounds& lastGood) {
    OrdersRead read;
    exact::Bounds typed;
    for (const OrderField field : kAllOrderFields) {
        const QuantityRead one = ReadQuantity(texts[Index(field)]);
        read.errors[Index(field)] = one.error;
        // A refused field leaves its bound empty, so the comparison below skips its pair and
        // cannot replace the error already recorded.
        BoundOf(typed, field) = one.quantity;
    }
    for (const auto& [least, greatest] : {std::pair{OrderField::kMinA, OrderField::kMaxA},
                                          std::pair{OrderField::kMinB, OrderField::kMaxB}}) {
        const auto& low = BoundOf(typed, least);
        const auto& high = BoundOf(typed, greatest);
        // Equal bounds are accepted and fix the quantity; a least of 50 with a greatest of 40 is
        // refused.
        if (low && high && *low > *high) read.errors[Index(least)] = QuantityError::kAboveGreatest;
    }
    // The bounds change all together or not at all: one refused field also holds back the good
    // values in the other three.
    read.bounds = read.Refusing() ? lastGood : typed;
    return read;
}

std::array<bool, kOrderFields> BrokenBounds(const exact::Bounds& bounds,
                                            const exact::WholePlan& plan) {
    std::array<bool, kOrderFields> broken{};
    for (const OrderField field : kAllOrderFields) {
        const std::optional<std::int32_t>& bound = BoundOf(bounds, field);
        if (!bound) continue;
        const std::int64_t quantity = ProductOf(field) == exact::Product::kA ? plan.x : plan.y;
        // A quantity equal to its bound keeps it: with a least of 30, 29 breaks it and 30 does
        // not; with a greatest of 30, 31 does.
        broken[Index(field)] = IsLeast(field) ? quantity < *bound : quantity > *bound;
    }
    return broken;
}

bool HasBounds(const exact::Bounds& bounds) {
    return bounds != exact::Bounds{};
}

}  // namespace analysis
