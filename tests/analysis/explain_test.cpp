// A run explained step by step: the numbers must be the run's own, and the
// answer the text the run's box shows. Expected values come from worked
// examples done by hand, never from this code.

#include "analysis/explain.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "plan/run.h"
#include "platform/runtime/error_report.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/message_sink.h"
#include "random_grids.h"

namespace {

using Cells = std::array<std::string, 8>;  // column 1 rows 1..4, then column 2
using Kind = plan::Verdict::Kind;

analysis::ExplainedRun Explain(const Cells& cells) {
    return analysis::ExplainRun(plan::ReaderOf(cells));
}

const analysis::CandidateStep& Step(const analysis::ExplainedRun& run, int k) {
    return run.candidates[static_cast<std::size_t>(k - 1)];
}

const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

TEST(ExplainTest, WorkedExampleStepByStep) {
    const analysis::ExplainedRun run = Explain(kWorkedExample);
    ASSERT_FALSE(run.badCell);
    EXPECT_EQ(run.entries[1][3], 32);
    EXPECT_EQ(run.percentages[1][3], 3.125);
    EXPECT_EQ(run.percentages[2][3], 0);

    struct Expected {
        int i, j;
        double x, y;  // the corner, to four decimals
        double wholeX, wholeY;
        Kind kind;
        int department;  // the first one overloaded
        double value;
    };
    const Expected expected[] = {
        {1, 2, 23.4615, 36.9231, 23, 36, Kind::kAdmissible, 0, 795},
        {1, 3, 32, 28.5246, 32, 28, Kind::kAdmissible, 0, 830},
        {1, 4, 23.3833, 37, 23, 37, Kind::kAdmissible, 0, 807.5},
        {2, 3, 32, 31.8, 32, 31, Kind::kOverloaded, 1, 0},
        {2, 4, 23.3333, 37, 23, 37, Kind::kAdmissible, 0, 807.5},
        {3, 4, 32, 37, 32, 37, Kind::kOverloaded, 1, 0},
    };
    for (int k = 1; k <= 6; ++k) {
        const Expected& e = expected[k - 1];
        const analysis::CandidateStep& step = Step(run, k);
        SCOPED_TRACE("candidate " + std::to_string(k));
        EXPECT_EQ(step.departments.i, e.i);
        EXPECT_EQ(step.departments.j, e.j);
        ASSERT_TRUE(step.corner && step.whole && step.verdict && step.value);
        EXPECT_NEAR(step.corner->x, e.x, 5e-5);
        EXPECT_NEAR(step.corner->y, e.y, 5e-5);
        EXPECT_EQ(step.whole->x, e.wholeX);
        EXPECT_EQ(step.whole->y, e.wholeY);
        EXPECT_EQ(step.verdict->kind, e.kind);
        EXPECT_EQ(step.verdict->department, e.department);
        EXPECT_EQ(*step.value, e.value);
        EXPECT_EQ(step.error, "");
    }
    // Candidate 4 needs about 104.1 percent of stamping.
    EXPECT_NEAR(static_cast<double>(Step(run, 4).verdict->load), 104.13, 0.01);
    EXPECT_EQ(run.chosen, 2);
    EXPECT_EQ(run.answerKind, analysis::ExplainedRun::AnswerKind::kMessage);
    EXPECT_EQ(run.answer, "32  28");
}

TEST(ExplainTest, ExactOptimumDroppedByStampingsRounding) {
    // Candidate 1 is exactly (10, 15), but 100/30 is stored rounded up, so
    // stamping sums to a little over 100 percent in extended precision.
    const analysis::ExplainedRun run = Explain({"20", "40", "30", "25", "30", "20", "45", "50"});
    const analysis::CandidateStep& first = Step(run, 1);
    ASSERT_TRUE(first.corner && first.verdict);
    EXPECT_EQ(first.corner->x, 10);
    EXPECT_EQ(first.corner->y, 15);
    EXPECT_EQ(first.verdict->kind, Kind::kOverloaded);
    EXPECT_EQ(first.verdict->department, 1);
    EXPECT_GT(first.verdict->load, 100);
    EXPECT_EQ(analysis::ShortestText(first.verdict->load, ","), "100,00000000000000222");
    EXPECT_EQ(run.chosen, 0);
    EXPECT_EQ(run.answer, "0  0");
}

TEST(ExplainTest, EntryOf22ComesBackBelowItself) {
    const analysis::ExplainedRun run = Explain({"22", "0", "-1", "-2", "0", "10", "-3", "-4"});
    const analysis::CandidateStep& first = Step(run, 1);
    ASSERT_TRUE(first.corner && first.whole);
    EXPECT_EQ(analysis::ShortestText(first.corner->x), "21.999999999999996");
    EXPECT_EQ(first.whole->x, 21);
    EXPECT_EQ(run.answer, "21  10");
}

struct EndedRun {
    const char* name;
    Cells cells;
    int failingCandidate;
    bool cornerComputed;  // the run ended at the truncation, after the corner
    std::string error;
};

void PrintTo(const EndedRun& c, std::ostream* os) {
    *os << c.name;
}

class EndedRunTest : public testing::TestWithParam<EndedRun> {};

TEST_P(EndedRunTest, NamesTheCandidateAndStopsThere) {
    const EndedRun& c = GetParam();
    const analysis::ExplainedRun run = Explain(c.cells);
    EXPECT_EQ(run.answerKind, analysis::ExplainedRun::AnswerKind::kError);
    EXPECT_EQ(run.answer, c.error + ".");
    EXPECT_EQ(run.chosen, 0);
    for (int k = 1; k <= 6; ++k) {
        const analysis::CandidateStep& step = Step(run, k);
        SCOPED_TRACE("candidate " + std::to_string(k));
        EXPECT_EQ(step.error, k == c.failingCandidate ? c.error : "");
        // Corners up to the failing pair; all six when truncation failed.
        const bool cornerExpected = c.cornerComputed || k < c.failingCandidate;
        EXPECT_EQ(step.corner.has_value(), cornerExpected);
        EXPECT_EQ(step.whole.has_value(), c.cornerComputed && k < c.failingCandidate);
        EXPECT_FALSE(step.verdict.has_value());
        EXPECT_FALSE(step.value.has_value());
    }
}

const EndedRun kEndedRuns[] = {
    {"start_up_zeros",
     {"0", "0", "0", "0", "0", "0", "0", "0"},
     1,
     false,
     "Floating point division by zero"},
    // Stamping and finishing have proportional entries: parallel lines.
    {"parallel_lines",
     {"10", "20", "32", "0", "20", "40", "0", "37"},
     1,
     false,
     "Floating point division by zero"},
    {"coinciding_lines",
     {"10", "10", "32", "0", "10", "10", "0", "37"},
     1,
     false,
     "Invalid floating point operation"},
    // Assembly B has both entries 0; candidate 3 (stamping with it) fails.
    {"idle_department",
     {"61", "85", "32", "0", "60", "51", "0", "0"},
     3,
     false,
     "Floating point division by zero"},
    // The corner of stamping and finishing lies beyond 2^63.
    {"corner_beyond_64_bits",
     {"10", "26", "-1", "-3", "120", "312", "-2", "-5"},
     1,
     true,
     "Invalid floating point operation"},
};

INSTANTIATE_TEST_SUITE_P(Grids, EndedRunTest, testing::ValuesIn(kEndedRuns),
                         [](const testing::TestParamInfo<EndedRun>& info) {
                             return info.param.name;
                         });

TEST(ExplainTest, BadEntryStopsAtTheFirstBadCellInReadingOrder) {
    // Cells (2, 1) and (1, 3) are bad; reading reaches (1, 3) first.
    const analysis::ExplainedRun run = Explain({"61", "85", "3.2", "0", "6O", "51", "0", "37"});
    ASSERT_TRUE(run.badCell);
    EXPECT_EQ(*run.badCell, (plan::CellAddress{1, 3}));
    EXPECT_EQ(run.answer, plan::kBadEntryMessage);
    EXPECT_EQ(run.answerKind, analysis::ExplainedRun::AnswerKind::kMessage);
    for (const analysis::CandidateStep& step : run.candidates) EXPECT_FALSE(step.corner);
}

TEST(AnalyzeTest, BestPlanBesideTheRunsAnswer) {
    // Two idle departments end the run, but the best whole plan exists.
    const analysis::Analysis idle =
        analysis::Analyze(plan::ReaderOf(Cells{"22", "0", "0", "0", "0", "10", "0", "0"}));
    EXPECT_EQ(idle.run.answer, "Floating point division by zero.");
    ASSERT_TRUE(idle.Optimal());
    EXPECT_EQ(idle.solution->best, (exact::WholePlan{22, 10}));
    EXPECT_FALSE(idle.Answer());
    // The solution is at the prices asked about, the run at its own.
    const analysis::Analysis cheapA = analysis::Analyze(
        plan::ReaderOf(Cells{"61", "85", "32", "0", "60", "51", "0", "37"}), {500, 1250});
    EXPECT_EQ(cheapA.run.answer, "32  28");
    EXPECT_EQ(cheapA.Answer(), (exact::WholePlan{32, 28}));
    EXPECT_EQ(cheapA.solution->best, (exact::WholePlan{23, 37}));
    EXPECT_EQ(cheapA.problem.entries, (exact::Entries{{{61, 85, 32, 0}, {60, 51, 0, 37}}}));

    const analysis::Analysis bad =
        analysis::Analyze(plan::ReaderOf(Cells{"x", "0", "0", "0", "0", "10", "0", "0"}));
    EXPECT_FALSE(bad.solution);
    EXPECT_FALSE(bad.Answer());
}

// What the run itself shows for the cells: the box's text, or the report's.
std::string RunsAnswer(const Cells& cells) {
    std::string shown;
    const platform::ScopedMessageSink sink([&shown](std::string_view text) { shown = text; });
    try {
        plan::RunCalculation(plan::ReaderOf(cells), plan::PlanStages());
    } catch (const platform::EMathError& error) {
        return "error: " + platform::ErrorReportText(error);
    }
    return shown;
}

TEST(ExplainTest, AnswerIsTheRunsOwnOnRandomGrids) {
    // Entries from every region of the arithmetic: small, zero, negative,
    // huge, and nearly proportional pairs that put corners far out.
    std::mt19937 rng(20261215);
    int errors = 0;
    for (int n = 0; n < 3000; ++n) {
        Cells cells = random_grids::RandomCells(rng, random_grids::EntryMix::kEveryRegion);
        if (n % 5 == 0) random_grids::MakeNearlyProportional(cells, rng);
        const analysis::ExplainedRun run = Explain(cells);
        const std::string expected = RunsAnswer(cells);
        const std::string explained = run.answerKind == analysis::ExplainedRun::AnswerKind::kError
                                          ? "error: " + run.answer
                                          : run.answer;
        ASSERT_EQ(explained, expected) << testing::PrintToString(cells);
        if (run.answerKind == analysis::ExplainedRun::AnswerKind::kError) ++errors;
    }
    // Both kinds of answer were compared, not just one.
    EXPECT_GT(errors, 100);
    EXPECT_LT(errors, 2900);
}

TEST(ShortestTextTest, ReadsBackToTheSameNumber) {
    EXPECT_EQ(analysis::ShortestText(23.0), "23");
    EXPECT_EQ(analysis::ShortestText(0.1, ","), "0,1");
    EXPECT_EQ(analysis::ShortestText(1e16), "1e+16");
    EXPECT_EQ(analysis::ShortestText(platform::Extended{100}), "100");
    EXPECT_EQ(analysis::ShortestText(1 / platform::Extended{3}), "0.33333333333333333334");
}

}  // namespace

namespace {

// Where and how the calculation's own steps end a run on `entries`: each
// candidate's corner in order, then each cut, with the error each throws.
struct Ending {
    int candidate = 0;  // 0: the run reached Maximum
    bool atCut = false;
    std::string error;
    friend bool operator==(const Ending&, const Ending&) = default;
};

void PrintTo(const Ending& e, std::ostream* os) {
    *os << "candidate " << e.candidate << (e.atCut ? " at the cut: " : ": ") << e.error;
}

Ending CalculationsEnding(const plan::Coefficients& percentages) {
    std::array<plan::Point, plan::kCandidates> corners{};
    for (int k = 1; k <= plan::kCandidates; ++k) {
        try {
            corners[static_cast<std::size_t>(k - 1)] =
                plan::Corner(percentages, plan::kCandidatePairs[k].i, plan::kCandidatePairs[k].j);
        } catch (const platform::EMathError& error) {
            return {k, false, error.Message()};
        }
    }
    for (int k = 1; k <= plan::kCandidates; ++k) {
        try {
            plan::Truncate(corners[static_cast<std::size_t>(k - 1)]);
        } catch (const platform::EMathError& error) {
            return {k, true, error.Message()};
        }
    }
    return {};
}

Ending ExplainedEnding(const analysis::ExplainedRun& run) {
    for (const analysis::CandidateStep& step : run.candidates)
        if (!step.error.empty()) return {step.k, step.corner.has_value(), step.error};
    return {};
}

}  // namespace

TEST(ExplainTest, RunEndsWhereAndAsTheCalculationsOwnStepsEndIt) {
    // Every grid of 0, 1, 2 and -1: each department idle, limiting one
    // product or both, parallel and coinciding lines, in every pair.
    std::vector<Cells> grids;
    static constexpr std::array<const char*, 4> kSmall = {"0", "1", "2", "-1"};
    for (int code = 0; code < 4 * 4 * 4 * 4 * 4 * 4 * 4 * 4; ++code) {
        Cells cells;
        for (int c = 0, rest = code; c < 8; ++c, rest /= 4) cells[c] = kSmall[rest % 4];
        grids.push_back(cells);
    }
    // And every region of the arithmetic, corners far out included.
    std::mt19937 rng(20261218);
    for (int n = 0; n < 5000; ++n) {
        grids.push_back(random_grids::RandomCells(rng, random_grids::EntryMix::kEveryRegion));
        if (n % 2 == 0) random_grids::MakeNearlyProportional(grids.back(), rng);
    }
    int ended = 0, invalid = 0, atCut = 0;
    for (const Cells& cells : grids) {
        const analysis::ExplainedRun run = Explain(cells);
        if (run.badCell) continue;
        const Ending expected = CalculationsEnding(run.percentages);
        ASSERT_EQ(ExplainedEnding(run), expected) << testing::PrintToString(cells);
        ended += expected.candidate != 0 ? 1 : 0;
        invalid += expected.error == "Invalid floating point operation" ? 1 : 0;
        atCut += expected.atCut ? 1 : 0;
    }
    // Each way of ending was met, and runs that end nowhere too.
    EXPECT_GT(ended, 1000);
    EXPECT_LT(ended, static_cast<int>(grids.size()) - 1000);
    EXPECT_GT(invalid, 100);
    EXPECT_GT(atCut, 10);
}

namespace {

std::string Described(const exact::Expansions& expansions) {
    std::string text;
    for (const std::optional<exact::Expansion>& e : expansions) {
        if (!e) {
            text += "- ";
            continue;
        }
        text += std::to_string(static_cast<int>(e->department)) + ":" + std::to_string(e->percent) +
                (e->feasible ? "" : " infeasible") + " (" + std::to_string(e->plan.x) + ", " +
                std::to_string(e->plan.y) + ") " + std::to_string(e->valueCents) + " " +
                std::to_string(e->gainCents) + "; ";
    }
    return text;
}

}  // namespace

TEST(ExpandOverTest, ReadsOffTheRangesWhatTheEngineWorksOut) {
    // Small entries, so that a few percent moves the best plan, and entries
    // of every size; gains and losses of every size, exactly to a range's
    // end among them; with and without committed orders and demand.
    std::mt19937 rng(20261219);
    static constexpr std::array<std::int32_t, 12> kPercents = {1,    2,  5,  10,  25,  50,
                                                               1000, -1, -5, -20, -50, -99};
    int changed = 0;
    for (int n = 0; n < 4000; ++n) {
        Cells cells;
        if (n % 3 == 0) {
            cells = random_grids::RandomCells(rng, random_grids::EntryMix::kWithLargePositive);
        } else {
            for (std::string& cell : cells)
                cell = std::to_string(rng() % 4 == 0 ? 0 : rng() % 30 + 1);
        }
        const exact::Prices prices{static_cast<std::int64_t>(rng() % 3000 + 1),
                                   static_cast<std::int64_t>(rng() % 3000 + 1)};
        exact::Bounds bounds;
        if (n % 4 == 1) bounds = {2, std::nullopt, std::nullopt, 12};
        if (n % 4 == 2) bounds = {std::nullopt, 9, 1, std::nullopt};
        const analysis::Analysis analysis =
            analysis::Analyze(plan::ReaderOf(cells), prices, ".", bounds);
        if (!analysis.Optimal()) continue;
        const exact::Solution& today = *analysis.solution;
        const exact::CapacityRanges ranges = exact::RangeCapacities(analysis.problem, today);
        std::vector<std::int32_t> percents(kPercents.begin(), kPercents.end());
        // Exactly at a whole-percent end of a range, and one either side.
        for (const std::optional<exact::CapacityRange>& r : ranges)
            for (const std::optional<exact::Rational>& end :
                 {std::optional(r ? r->low : 0), r ? r->high : std::nullopt})
                if (end && end->IsInteger() && end->Numerator().FitsInt64())
                    for (std::int64_t p = end->Numerator().ToInt64() - 101;
                         p <= end->Numerator().ToInt64() - 99; ++p)
                        if (exact::IsChangePercent(static_cast<std::int32_t>(p)))
                            percents.push_back(static_cast<std::int32_t>(p));
        for (const std::int32_t percent : percents) {
            const exact::Expansions expected = exact::Expand(analysis.problem, percent, today);
            ASSERT_EQ(Described(analysis::ExpandOver(analysis.problem, percent, today, ranges)),
                      Described(expected))
                << testing::PrintToString(cells) << " at " << percent << " %";
            for (const std::optional<exact::Expansion>& e : expected)
                changed += e && (!e->feasible || e->plan != today.best) ? 1 : 0;
        }
    }
    // The plan moved often, and stayed often.
    EXPECT_GT(changed, 1000);
}
