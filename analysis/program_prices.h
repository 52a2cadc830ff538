#pragma once

// The program's own prices, 15 and 12,5, as the exact engine takes prices:
// the analysis's default and the prices its run chooses at. The engine
// itself knows no prices of its own.

#include "exact/problem.h"
#include "plan/prices.h"

namespace analysis {

inline constexpr exact::Prices kProgramPrices{plan::kPriceCentsA, plan::kPriceCentsB};

}  // namespace analysis
