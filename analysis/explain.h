#pragma once

// One run of the calculation explained step by step, beside the exact
// engine's solution for the same entries.
//
// The steps are the calculation's own functions (plan/candidate.h) applied in
// the run's order, so every number here is the bit pattern the run computes
// and the answer is the text the run's box shows. Nothing here touches the
// plan data or shows a message: the window's analysis and
// `kitchenplan-batch --explain` call this while the user works.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/program_prices.h"
#include "exact/whatif.h"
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

// Explains one run on the texts of the eight data cells, its answer written
// with `separator` as the box writes it. Puts the floating-point unit into
// the state every run starts from.
ExplainedRun ExplainRun(const plan::CellReader& cellText, std::string_view separator = ".");
// The same on entries already read, as a run reads them from their texts:
// the curve runs thousands of these and has no texts to read.
ExplainedRun ExplainRun(const exact::Entries& entries, std::string_view separator = ".");

// The one place where the calculation's tables, counted from 1, become the
// engine's, counted from 0: the entries of a run that read all eight cells,
// a department (row) and a product (column).
exact::Entries EntriesOf(const plan::Coefficients& entries);
exact::Department DepartmentOf(int row);
exact::Product ProductOf(int column);

// The candidate Maximum chose, or null when it chose none.
const CandidateStep* ChosenStep(const ExplainedRun& run);

// The plan the program's box shows, if the run showed one: the chosen
// candidate's whole plan, or (0, 0).
std::optional<exact::WholePlan> AnswerOf(const ExplainedRun& run);

// A run explained together with the exact engine's answer for its entries
// at the given prices: everything that the analysis shows of the best whole
// plan comes from this one solution.
struct Analysis {
    ExplainedRun run;
    // The entries (all 0 after a bad entry) and the prices asked about.
    exact::Problem problem;
    // Empty after a bad entry.
    std::optional<exact::Solution> solution;

    // AnswerOf(run).
    std::optional<exact::WholePlan> Answer() const { return AnswerOf(run); }
    // The solution when it has a best whole plan.
    const exact::Solution* Optimal() const;
};

// `bounds`: the committed orders and demand the best plan keeps to; the
// run itself knows none.
Analysis Analyze(const plan::CellReader& cellText, const exact::Prices& prices = kProgramPrices,
                 std::string_view separator = ".", const exact::Bounds& bounds = {});

// exact::Expand's answer, read off the capacity ranges of the same solution
// (exact::RangeCapacities(problem, today)) wherever they decide it: from
// the best plan's load up to `high` the best plan stays, at `high` it is
// `next`, and just below the load it is `below` down to that plan's own
// load. Only the other departments take the engine's best plan at the
// changed capacity.
exact::Expansions ExpandOver(const exact::Problem& problem, std::int32_t percent,
                             const exact::Solution& today, const exact::CapacityRanges& ranges);

// The shortest decimal text that reads back to the same number, with
// `decimalSeparator` in place of the point: "23.461538461538463",
// "1e+16", "100.0000000000000027" (an extended value).
std::string ShortestText(double value, std::string_view decimalSeparator = ".");
std::string ShortestText(platform::Extended value, std::string_view decimalSeparator = ".");

}  // namespace analysis
