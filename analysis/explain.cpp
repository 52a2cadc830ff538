#include "analysis/explain.h"

#include "platform/runtime/arithmetic.h"
#include "platform/runtime/error_report.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/number_text.h"

namespace analysis {
namespace {

using Answer = ExplainedRun::AnswerKind;
using platform::Extended;

void EndAt(ExplainedRun& run, CandidateStep& step, const platform::EMathError& error) {
    step.error = error.Message();
    run.answerKind = Answer::kError;
    run.answer = platform::ErrorReportText(error);
}

// The error a division by `divisor` raises, if any: the one
// platform::Divide would throw. A run on real grids meets one in about a
// fifth of the cases, and a throw costs more than the rest of the run; the
// explanation needs the error, not the unwinding.
enum class Fault { kNone, kZeroDivide, kInvalidOp };

Fault DivisionFault(Extended dividend, Extended divisor) {
    if (divisor != 0) return Fault::kNone;
    return dividend == 0 ? Fault::kInvalidOp : Fault::kZeroDivide;
}

// The corner of departments i and j by plan::Corner's own steps, with a
// division that notes the first zero divisor (the error Corner would throw
// there) and goes on instead of throwing.
plan::Point CornerNotingFault(const plan::Coefficients& coef, int i, int j, Fault& fault) {
    fault = Fault::kNone;
    return plan::CornerBy(coef, i, j, [&fault](Extended dividend, Extended divisor) -> Extended {
        if (divisor != 0) return dividend / divisor;
        if (fault == Fault::kNone) fault = DivisionFault(dividend, divisor);
        return 0;
    });
}

// The error of `fault` as the run would have caught it.
void EndAt(ExplainedRun& run, CandidateStep& step, Fault fault) {
    if (fault == Fault::kInvalidOp)
        EndAt(run, step, platform::EInvalidOp());
    else
        EndAt(run, step, platform::EZeroDivide());
}

// The steps of NahTo4ek, Dopusk and Maximum, in their order, on run.percentages.
// An error ends the run as the calculation's throw would; the corners' and
// the cuts' errors are found without one (the cut's catch stays for any other).
void ExplainStages(ExplainedRun& run, std::string_view separator) {
    for (int k = 1; k <= plan::kCandidates; ++k) {
        CandidateStep& step = run.candidates[static_cast<std::size_t>(k - 1)];
        Fault fault = Fault::kNone;
        const plan::Point corner =
            CornerNotingFault(run.percentages, step.departments.i, step.departments.j, fault);
        if (fault != Fault::kNone) {
            EndAt(run, step, fault);
            return;
        }
        step.corner = corner;
    }
    // As in Dopusk, every coordinate is cut before any candidate is tested.
    for (CandidateStep& step : run.candidates) {
        // Truncate cuts x, then y; either out of reach is its invalid operation.
        if (!platform::Truncatable(step.corner->x) || !platform::Truncatable(step.corner->y)) {
            EndAt(run, step, Fault::kInvalidOp);
            return;
        }
        try {
            step.whole = plan::Truncate(*step.corner);
        } catch (const platform::EMathError& error) {
            EndAt(run, step, error);
            return;
        }
    }
    plan::OneBased<double, plan::kCandidates> slotX;
    plan::OneBased<double, plan::kCandidates> slotY;
    for (CandidateStep& step : run.candidates) {
        step.verdict = plan::Judge(run.percentages, *step.whole);
        const bool kept = step.verdict->kind == plan::Verdict::Kind::kAdmissible;
        const plan::Point slot = kept ? *step.whole : plan::Point{0, 0};
        slotX[step.k] = slot.x;
        slotY[step.k] = slot.y;
        step.value = plan::Value(slot);
    }
    run.chosen = plan::Choose(slotX, slotY);
    const plan::Point shown =
        run.chosen != 0 ? plan::Point{slotX[run.chosen], slotY[run.chosen]} : plan::Point{0, 0};
    run.answerKind = Answer::kMessage;
    run.answer = plan::ResultText(shown, separator);
}

template <typename T>
std::string Shortest(T value, std::string_view decimalSeparator) {
    std::string text = platform::ShortestText(value);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

ExplainedRun StartedRun() {
    platform::SetFpuState();
    ExplainedRun run;
    for (int k = 1; k <= plan::kCandidates; ++k) {
        run.candidates[static_cast<std::size_t>(k - 1)].k = k;
        run.candidates[static_cast<std::size_t>(k - 1)].departments = plan::kCandidatePairs[k];
    }
    return run;
}

void RunOnEntries(ExplainedRun& run, std::string_view separator) {
    run.percentages = run.entries;
    plan::ConvertToPercentages(run.percentages);
    ExplainStages(run, separator);
}

}  // namespace

ExplainedRun ExplainRun(const plan::CellReader& cellText, std::string_view separator) {
    ExplainedRun run = StartedRun();
    run.badCell = plan::ReadEntries(cellText, run.entries);
    if (run.badCell) {
        run.answer = plan::kBadEntryMessage;
        return run;
    }
    RunOnEntries(run, separator);
    return run;
}

ExplainedRun ExplainRun(const exact::Entries& entries, std::string_view separator) {
    ExplainedRun run = StartedRun();
    // Stored as the reading of their texts stores them: the exact double of
    // each 32-bit integer.
    for (const exact::Product p : exact::kAllProducts)
        for (const exact::Department d : exact::kAllDepartments)
            run.entries[static_cast<int>(exact::Index(p)) + 1]
                       [static_cast<int>(exact::Index(d)) + 1] =
                entries[exact::Index(p)][exact::Index(d)];
    RunOnEntries(run, separator);
    return run;
}

exact::Entries EntriesOf(const plan::Coefficients& entries) {
    static_assert(plan::kProducts == exact::kProducts && plan::kDepartments == exact::kDepartments);
    exact::Entries result{};
    for (const exact::Product p : exact::kAllProducts)
        for (const exact::Department d : exact::kAllDepartments)
            // The run stored each entry as the exact double of a 32-bit integer.
            result[exact::Index(p)][exact::Index(d)] =
                static_cast<std::int32_t>(entries[static_cast<int>(exact::Index(p)) + 1]
                                                 [static_cast<int>(exact::Index(d)) + 1]);
    return result;
}

exact::Department DepartmentOf(int row) {
    return static_cast<exact::Department>(row - 1);
}

exact::Product ProductOf(int column) {
    return static_cast<exact::Product>(column - 1);
}

const CandidateStep* ChosenStep(const ExplainedRun& run) {
    return run.chosen != 0 ? &run.candidates[static_cast<std::size_t>(run.chosen - 1)] : nullptr;
}

std::optional<exact::WholePlan> AnswerOf(const ExplainedRun& run) {
    if (run.answerKind != ExplainedRun::AnswerKind::kMessage || run.badCell) return std::nullopt;
    const CandidateStep* chosen = ChosenStep(run);
    if (chosen == nullptr) return exact::WholePlan{};
    // The box shows the chosen slot, which the test kept: whole, not negative.
    const plan::Point& whole = *chosen->whole;
    return exact::WholePlan{static_cast<std::int64_t>(whole.x), static_cast<std::int64_t>(whole.y)};
}

const exact::Solution* Analysis::Optimal() const {
    return solution && solution->status == exact::Status::kOptimal ? &*solution : nullptr;
}

Analysis Analyze(const plan::CellReader& cellText, const exact::Prices& prices,
                 std::string_view separator, const exact::Bounds& bounds) {
    Analysis analysis{ExplainRun(cellText, separator), {}, std::nullopt};
    analysis.problem.prices = prices;
    analysis.problem.bounds = bounds;
    if (!analysis.run.badCell) {
        analysis.problem.entries = EntriesOf(analysis.run.entries);
        analysis.solution = exact::Solve(analysis.problem);
    }
    return analysis;
}

exact::Expansions ExpandOver(const exact::Problem& problem, std::int32_t percent,
                             const exact::Solution& today, const exact::CapacityRanges& ranges) {
    // The ranges argue from today's capacities; anything else, and a percent
    // the engine refuses, takes its way.
    if (today.status != exact::Status::kOptimal || !exact::IsChangePercent(percent) ||
        problem.capacityPercent != exact::kTodaysCapacity)
        return exact::Expand(problem, percent, today);
    const exact::Rational capacity(exact::kTodaysPercent + percent);
    exact::Expansions result;
    for (const exact::Department d : exact::kAllDepartments) {
        const std::optional<exact::CapacityRange>& range = ranges[exact::Index(d)];
        if (!range) continue;  // a department that limits nothing
        exact::Expansion expansion;
        expansion.department = d;
        expansion.percent = percent;
        if (capacity >= range->low && (!range->high || capacity < *range->high)) {
            expansion.plan = today.best;
            expansion.valueCents = today.valueCents;
        } else if (range->high && capacity == *range->high) {
            expansion.plan = range->next;
            expansion.valueCents = range->nextValueCents;
        } else if (capacity < range->low && range->below &&
                   exact::Load(problem.entries, d, range->below->plan) <= capacity) {
            expansion.plan = range->below->plan;
            expansion.valueCents = range->below->valueCents;
        } else {
            exact::Problem changed = problem;
            changed.capacityPercent[exact::Index(d)] = exact::kTodaysPercent + percent;
            const exact::Solution best = exact::SolveBest(changed);
            // Less capacity can leave the committed orders without room.
            if (best.status != exact::Status::kOptimal) {
                expansion.feasible = false;
                result[exact::Index(d)] = expansion;
                continue;
            }
            expansion.plan = best.best;
            expansion.valueCents = best.valueCents;
        }
        expansion.gainCents = expansion.valueCents - today.valueCents;
        result[exact::Index(d)] = expansion;
    }
    return result;
}

std::string ShortestText(double value, std::string_view decimalSeparator) {
    return Shortest(value, decimalSeparator);
}

std::string ShortestText(platform::Extended value, std::string_view decimalSeparator) {
    return Shortest(value, decimalSeparator);
}

}  // namespace analysis
