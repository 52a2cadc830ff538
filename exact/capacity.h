#pragma once

// Each department's load at a plan, and how far its capacity may move, the
// others as they are and the prices as given, before the best whole plan
// changes: a sensitivity report of the capacities for whole plans, decided
// exactly.
//
// Capacities are in percent of the capacity the entries describe (100: the
// entries as typed). A plan fits department d at capacity C exactly when its
// load there is at most C. Everything holds within the problem's bounds.

#include <array>
#include <cstdint>
#include <optional>

#include "exact/number.h"
#include "exact/problem.h"
#include "exact/solve.h"

namespace exact {

// The share of department d's capacity that the plan uses, in percent:
// x 100 / n_A + y 100 / n_B, a term whose entry is 0 dropped (0 for a
// department that works on nothing). Entries must not be negative.
Rational Load(const Entries& entries, Department department, WholePlan plan);

struct CapacityRange {
    Department department = Department::kStamping;
    // The best plan's load: with less capacity it no longer fits; down to
    // this it stays best (less capacity only takes plans away).
    Rational low;
    // The least capacity at which a plan that would be chosen over the best
    // plan (more value, or equal value and more A) fits; none when more
    // capacity here alone never brings one. Above low.
    std::optional<Rational> high;
    // At exactly `high`: the best whole plan there and its value.
    WholePlan next;
    std::int64_t nextValueCents = 0;
    // The best whole plan when the capacity falls just below `low` (the
    // others as they are, the bounds kept), and its value; none when no
    // plan is left there (a load of 0, or committed orders it cannot carry).
    struct Plan {
        WholePlan plan;
        std::int64_t valueCents = 0;
        friend bool operator==(const Plan&, const Plan&) = default;
    };
    std::optional<Plan> below;
};

// One entry a department, grid order; empty for a department that works on
// nothing, and all four empty unless `today` (Solve's or SolveBest's answer
// for `problem`) is kOptimal.
using CapacityRanges = std::array<std::optional<CapacityRange>, kDepartments>;
CapacityRanges RangeCapacities(const Problem& problem, const Solution& today);

}  // namespace exact
