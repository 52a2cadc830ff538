#include "exact/expand.h"

#include <stdexcept>

#include "exact/limits.h"

namespace exact {

namespace {

void CheckPercent(std::int32_t percent) {
    if (percent < kMinExpandPercent || percent > kMaxExpandPercent)
        throw std::invalid_argument("exact::Expand: percent outside 1 .. 1000");
}

// Whether more capacity in the department of limit k leaves the set of whole
// plans as it is, so that today's best plan stays best. More capacity only
// raises c_k (a_k and b_k stay), so it can only add plans, and only through
// the two places where limit k bounds the set: the highest whole y above some
// whole x, or the largest whole x. If line k is nowhere the least of the
// lines with b > 0 over the whole x of [0, xMax] (no piece of the upper
// boundary), another line stays at most as high there once it is raised; and
// if another limit allows at most as much x as limit k does, the largest x
// stays where it is. Both together: the very same whole plans.
bool GrowingChangesNothing(const Limits& limits, int k, Int128 xMax) {
    const Limit& l = limits[k];
    if (l.a > 0) {
        const Int128 others = XMax(limits, k);
        if (others < 0 || others > DivNonNegative(l.c, l.a)) return false;
    }
    if (l.b == 0) return true;
    Int128 low = 0;
    Int128 high = 0;
    return !PieceOf(limits, k, xMax, &low, &high);
}

}  // namespace

Expansions Expand(const Problem& problem, std::int32_t percent) {
    CheckPercent(percent);
    return Expand(problem, percent, SolveBest(problem));
}

Expansions Expand(const Problem& problem, std::int32_t percent, const Solution& today) {
    CheckPercent(percent);
    Expansions result;
    if (today.status != Status::kOptimal) return result;
    CheckProblem(problem);
    const Limits limits = WholeLimits(problem);
    const Int128 xMax = XMax(limits);
    for (int k = 0; k < limits.count; ++k) {
        const Department d = limits[k].department;
        Expansion expansion;
        expansion.department = d;
        expansion.percent = percent;
        // Today's capacities are what the shortcut argues from; any other
        // starting point takes the long way.
        if (problem.capacityPercent[Index(d)] <= kTodaysPercent + percent &&
            GrowingChangesNothing(limits, k, xMax)) {
            expansion.plan = today.best;
            expansion.valueCents = today.valueCents;
        } else {
            Problem more = problem;
            more.capacityPercent[Index(d)] = kTodaysPercent + percent;
            const Solution expanded = SolveBest(more);
            expansion.plan = expanded.best;
            expansion.valueCents = expanded.valueCents;
        }
        expansion.gainCents = expansion.valueCents - today.valueCents;
        result[Index(d)] = expansion;
    }
    return result;
}

}  // namespace exact
