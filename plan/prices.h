#pragma once

// The program's own prices: 15 a kitchen A, 12.5 a kitchen B. Held in
// hundredths, so that exact code takes them as whole numbers; the
// calculation takes the doubles they give, which are exactly 15 and 12.5.
// Every other form of these prices (the exact engine's default, the value
// line's direction, the texts) is derived from here.

#include <cstdint>

namespace plan {

inline constexpr std::int64_t kPriceCentsA = 1500;
inline constexpr std::int64_t kPriceCentsB = 1250;

inline constexpr double kPriceA = static_cast<double>(kPriceCentsA) / 100;
inline constexpr double kPriceB = static_cast<double>(kPriceCentsB) / 100;
static_assert(kPriceA * 100 == kPriceCentsA && kPriceB * 100 == kPriceCentsB,
              "the calculation needs prices that a double holds exactly");

}  // namespace plan
