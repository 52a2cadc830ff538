#pragma once

// Inside the engine: the best plan in fractional units (DescribeRegion, the
// other half of fractional.cpp, is public in solve.h).

#include "exact/limits.h"
#include "exact/solve.h"

namespace exact {

// The fractional best plan: of equal value the most A. The problem must be
// bounded.
//
// Along the upper boundary y = g(x) = min over the lines with b > 0, the
// value p_A x + p_B g(x) is the least of one linear function per line,
// rising for lines no steeper than the price ratio (a p_B <= p_A b) and
// falling for the others. With I the least of the rising and D of the
// falling ones, the value is I up to the first x where I >= D and D after
// it, so the largest maximiser is that x, max over rising i of min over
// falling j of the lines' meeting point x_ij, kept within [0, xEnd].
FractionalOptimum FractionalBest(const Problem& problem);

}  // namespace exact
