#pragma once

// The exact engine: every answer about plans in whole (and fractional)
// units that the analysis, the window, the page and the batch front end
// give, decided in integer arithmetic for every 32-bit entry. No Qt and
// nothing of the calculation here.
//
//   number.h   exact integers and fractions (the engine's public numbers)
//   problem.h  the entries, prices and capacities; price texts
//   solve.h    the best whole plan, price ranges, hull, fractional optimum,
//              the region of allowed plans
//   expand.h   what more capacity in one department would bring
//   capacity.h each department's load, and how far its capacity may move
//              before the best plan changes
//
// Inside: checked.h and wide.h (machine and 256-bit integers), limits.h (the
// departments' limits in integer form and their bounds), hull.h (the
// integer hull), best.h (the best plan within given limits), fractional.h.

#include "exact/capacity.h"
#include "exact/expand.h"
#include "exact/number.h"
#include "exact/problem.h"
#include "exact/solve.h"
