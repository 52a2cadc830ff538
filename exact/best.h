#pragma once

// Inside the engine: the best whole plan among given candidates or within
// given limits, for the searches that vary one department's limit.

#include <cstdint>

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

}  // namespace exact
