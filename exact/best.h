#pragma once

// Inside the engine: the best whole plan among given candidates or within
// given limits, for the searches that vary one department's limit.

#include <cstdint>
#include <optional>

#include "exact/hull.h"

namespace exact {

struct BestPoint {
    Point plan{};
    std::int64_t valueCents = 0;
};

// Of equal value the most A.
constexpr bool Better(std::int64_t value, std::int64_t x, std::int64_t bestValue,
                      std::int64_t bestX) {
    return value > bestValue || (value == bestValue && x > bestX);
}

// The candidates must be allowed plans of a problem whose values fit 64 bits.
BestPoint BestAmong(const Prices& prices, const Points& candidates);

// The best whole plan within `limits`, which must bound both products.
BestPoint BestWithin(const Prices& prices, const Limits& limits);

// Prices whose reduced ratio p_A : p_B has p_A + p_B at most this are
// solved by the value lines below, the others by the hull's candidates.
inline constexpr std::int64_t kMaxValueLines = 24;

// The same by walking the value lines: with p, q the prices over their
// greatest common divisor, every allowed whole plan is worth a whole k =
// p x + q y, and rounding the fractional optimum down loses less than p + q,
// so the best plan lies on one of the p + q lines below the fractional
// bound: the first of them, from the top, that holds an allowed plan, at its
// plan of most A. Empty when p + q passes kMaxValueLines.
std::optional<BestPoint> BestOnValueLines(const Prices& prices, const Limits& limits);

}  // namespace exact
