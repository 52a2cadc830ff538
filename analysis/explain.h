#pragma once

// One run of the calculation explained step by step, beside the exact best
// whole plan for the same entries.
//
// The steps are the calculation's own functions (plan/candidate.h) applied in
// the run's order, so every number here is the bit pattern the run computes
// and the answer is the text the run's box shows. Nothing here touches the
// plan data or shows a message: the window's analysis and
// `kitchenplan-batch --explain` call this while the user works.

#include <array>
#include <optional>
#include <string>

#include "analysis/best_plan.h"
#include "plan/candidate.h"
#include "plan/plan_data.h"
#include "plan/run.h"

namespace analysis {

// What happened to candidate k: how far the run took it. A run that ends at
// an error leaves the later candidates where they were: not reached.
struct CandidateStep {
    int k = 0;
    plan::DepartmentPair departments{};
    // The corner as stored (two doubles); empty if the run ended before it
    // or at it.
    std::optional<plan::Point> corner;
    // Whole units after truncation; empty if the run ended before or at it.
    std::optional<plan::Point> whole;
    // Kept or dropped, and why; empty until the whole plan exists.
    std::optional<plan::Verdict> verdict;
    // The value Maximum compares: that of the slot after the test, so 0 for a
    // dropped candidate. Empty if the run never got to Maximum.
    std::optional<platform::Extended> value;
    // The error that ended the run at this candidate ("Floating point
    // division by zero", without the report's full stop), or empty.
    std::string error;
};

struct ExplainedRun {
    // The first cell that is not an integer, if any; then nothing else below
    // is filled in and the answer is the bad-entry message.
    std::optional<plan::CellAddress> badCell;
    // The integers as entered and as percentages of capacity.
    plan::Coefficients entries{};
    plan::Coefficients percentages{};
    std::array<CandidateStep, plan::kCandidates> candidates{};
    // The candidate Maximum shows, 0 for none: nothing of value, or the run
    // ended before Maximum.
    int chosen = 0;

    enum class AnswerKind { kMessage, kError };
    AnswerKind answerKind = AnswerKind::kMessage;
    // Exactly the text of the box the run shows: the result, the bad-entry
    // message (with its CR LF) or the error report's text with its full stop.
    std::string answer;
};

// Explains one run on the texts of the eight data cells. Puts the
// floating-point unit into the state every run starts from.
ExplainedRun ExplainRun(const plan::CellReader& cellText);

// The entries of a run that read all eight cells, as the best-plan solver
// takes them.
Capacities CapacitiesOf(const plan::Coefficients& entries);

// A run explained together with the exact answers about its entries: the
// best whole plan and the region of allowed plans, both empty after a bad
// entry.
struct Analysis {
    ExplainedRun run;
    std::optional<BestPlan> best;
    std::optional<PlanRegion> region;
};

Analysis Analyze(const plan::CellReader& cellText);

// The shortest decimal text that reads back to the same number, with
// `decimalSeparator` in place of the point: "23.461538461538463",
// "1e+16", "100.0000000000000027" (an extended value).
std::string ShortestText(double value, std::string_view decimalSeparator = ".");
std::string ShortestText(platform::Extended value, std::string_view decimalSeparator = ".");

}  // namespace analysis
