#pragma once

// What more capacity in one department alone would bring.

#include <array>
#include <optional>

#include "exact/problem.h"
#include "exact/solve.h"

namespace exact {

struct Expansion {
    Department department = Department::kStamping;
    std::int32_t percent = kDefaultExpandPercent;
    WholePlan plan;
    std::int64_t valueCents = 0;
    std::int64_t gainCents = 0;  // over today's best; 0 when it changes nothing
};

// One entry a department, grid order; empty for a department with both
// entries 0 (it limits nothing).
using Expansions = std::array<std::optional<Expansion>, kDepartments>;

// What +percent % capacity in each department alone would bring, percent
// from kMinExpandPercent to kMaxExpandPercent (std::invalid_argument
// otherwise). All four are empty unless the problem is kOptimal. `today` is
// Solve's or SolveBest's answer for `problem` (only its status, best plan
// and value are read).
Expansions Expand(const Problem& problem, std::int32_t percent, const Solution& today);
Expansions Expand(const Problem& problem, std::int32_t percent = kDefaultExpandPercent);

}  // namespace exact
