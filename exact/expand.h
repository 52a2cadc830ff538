#pragma once

// What more or less capacity in one department alone would bring.

#include <array>
#include <optional>

#include "exact/problem.h"
#include "exact/solve.h"

namespace exact {

struct Expansion {
    Department department = Department::kStamping;
    std::int32_t percent = kDefaultExpandPercent;  // negative: a loss
    // False when, after a loss, no whole plan meets the bounds; plan and
    // the values are then 0.
    bool feasible = true;
    WholePlan plan;
    std::int64_t valueCents = 0;
    // Over today's best: 0 when it changes nothing, negative for a loss
    // that costs value.
    std::int64_t gainCents = 0;
};

// One entry a department, grid order; empty for a department with both
// entries 0 (it limits nothing).
using Expansions = std::array<std::optional<Expansion>, kDepartments>;

// What percent % more capacity (or less, for a negative percent) in each
// department alone would bring: 100 + percent % of today's capacity there,
// percent such that IsChangePercent (std::invalid_argument otherwise). All four are empty unless
// the problem is kOptimal. `today` is Solve's or SolveBest's answer for `problem` (only its status,
// best plan and value are read).
Expansions Expand(const Problem& problem, std::int32_t percent, const Solution& today);
Expansions Expand(const Problem& problem, std::int32_t percent = kDefaultExpandPercent);

}  // namespace exact
