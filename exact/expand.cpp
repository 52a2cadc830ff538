/*
 * Re-solves the problem once per limiting department with only that department's capacity changed,
 * and reports the new best plan and its gain over `today`. A solve is skipped where
 * GrowingChangesNothing shows that today's answer stands. Departments absent from the limits keep
 * an empty entry.
 */
#include "exact/expand.h"

#include <stdexcept>

#include "exact/limits.h"

namespace exact {

namespace {

void CheckPercent(std::int32_t percent) {
    if (!IsChangePercent(percent))
        throw std::invalid_argument(
            "exact::Expand: percent 0 or outside kMinChangePercent .. kMaxExpandPercent");
}

}  // namespace

Expansions Expand(const Problem& problem, std::int32_t percent) {
    // Checked here too, so that a bad percent throws before the solve is paid for.
    CheckPercent(percent);
    return Expand(problem, percent, SolveBest(problem));
}

Expansions Expand(const Problem& problem, std::int32_t percent, const Solution& today) {
    CheckPercent(percent);
    Expansions result;
    // Returns before CheckProblem, so a problem without an optimal answer is not checked here.
    if (today.status != Status::kOptimal) return result;
    CheckProblem(problem);
    const Limits limits = WholeLimits(problem);
    const Int128 xMax = XMax(limits);
    for (int k = 0; k < limits.departments; ++k) {
        const Department d = limits[k].department;
        Expansion expansion;
        expansion.department = d;
        expansion.percent = percent;
        // Today's capacities are what the shortcut argues from; any other
        // starting point, and every loss below them, takes the long way.
        if (problem.capacityPercent[Index(d)] <= kTodaysPercent + percent &&
            GrowingChangesNothing(limits, k, xMax)) {
            expansion.plan = today.best;
            expansion.valueCents = today.valueCents;
        } else {
            Problem changed = problem;
            // Replaces the department's own percent instead of scaling it: from 120, a change of
            // 10 solves at kTodaysPercent + 10.
            changed.capacityPercent[Index(d)] = kTodaysPercent + percent;
            const Solution best = SolveBest(changed);
            // Less capacity can leave the committed orders without room.
            if (best.status != Status::kOptimal) {
                // The entry is still stored, its plan, value and gain left at 0.
                expansion.feasible = false;
                result[Index(d)] = expansion;
                continue;
            }
            expansion.plan = best.best;
            expansion.valueCents = best.valueCents;
        }
        expansion.gainCents = expansion.valueCents - today.valueCents;
        result[Index(d)] = expansion;
    }
    return result;
}

}  // namespace exact
