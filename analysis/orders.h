#pragma once

// Committed orders and demand as the analysis's fields take them: per
// product a least and a greatest quantity, typed as whole numbers, an empty
// field for none. A field that holds anything else, or a least quantity
// above the greatest, is refused with its reason and the last good bounds
// stay in force, as a refused price does. Qt-free: the window and the page
// read their four fields here.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "exact/whatif.h"

namespace analysis {

// The four fields, in the order they stand: A's least and greatest, then B's.
enum class OrderField { kMinA, kMaxA, kMinB, kMaxB };
inline constexpr int kOrderFields = 4;
inline constexpr std::array<OrderField, kOrderFields> kAllOrderFields{
    OrderField::kMinA, OrderField::kMaxA, OrderField::kMinB, OrderField::kMaxB};

constexpr std::size_t Index(OrderField field) {
    return static_cast<std::size_t>(field);
}
constexpr exact::Product ProductOf(OrderField field) {
    return field == OrderField::kMinA || field == OrderField::kMaxA ? exact::Product::kA
                                                                    : exact::Product::kB;
}
constexpr bool IsLeast(OrderField field) {
    return field == OrderField::kMinA || field == OrderField::kMinB;
}

// Why a field was refused; kNone: it was read (empty: no bound).
enum class QuantityError {
    kNone,
    kNotWhole,       // not digits alone
    kTooLarge,       // above exact::kMaxQuantity
    kAboveGreatest,  // a least quantity above its product's greatest
};

// The bound a field names in `bounds`.
std::optional<std::int32_t>& BoundOf(exact::Bounds& bounds, OrderField field);
const std::optional<std::int32_t>& BoundOf(const exact::Bounds& bounds, OrderField field);

// One field's text: spaces around it and thousands' spaces (as the analysis
// writes numbers) are dropped; then digits only, up to exact::kMaxQuantity.
// An empty text is no bound.
struct QuantityRead {
    std::optional<std::int32_t> quantity;
    QuantityError error = QuantityError::kNone;
};
QuantityRead ReadQuantity(std::string_view text);

struct OrdersRead {
    // What the analysis is made with: the fields as read when all four are
    // good, else `lastGood`.
    exact::Bounds bounds;
    std::array<QuantityError, kOrderFields> errors{};
    bool Refusing() const;
};
// The four texts in OrderField order. A least quantity above the greatest
// refuses the least field: it is the commitment that cannot be met.
OrdersRead ReadOrders(const std::array<std::string_view, kOrderFields>& texts,
                      const exact::Bounds& lastGood);

// Whether the plan keeps every bound; and the bounds it breaks, in field
// order (a plan breaks a least by having less, a greatest by having more).
std::array<bool, kOrderFields> BrokenBounds(const exact::Bounds& bounds,
                                            const exact::WholePlan& plan);

bool HasBounds(const exact::Bounds& bounds);

}  // namespace analysis
