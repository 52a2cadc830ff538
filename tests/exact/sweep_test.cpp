// The sweep over one entry: each point is what a run and the engine say
// for the grid with that entry, at evenly spread values.

#include "analysis/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "analysis/explain.h"
#include "plan/run.h"

namespace {

// Indexed by product, then department: the first row is A, the second B. Flattened to eight texts,
// entry [p][d] lands at p * 4 + d, the layout the tests below rely on.
const exact::Entries kWorkedExample = {{{61, 85, 32, 0}, {60, 51, 0, 37}}};

// Walks the sweep beside two independent calls on the same grid: ExplainRun on the entries as text
// for the legacy side, SolveBest for the exact side.
TEST(Sweep, EachPointIsTheRunAndTheBestPlanForThatEntry) {
    analysis::SweepRequest request;
    request.entries = kWorkedExample;
    request.prices = {2000, 1050};
    request.product = exact::Product::kB;
    request.department = exact::Department::kStamping;
    request.from = -3;
    request.to = 80;
    const std::vector<analysis::SweepPoint> points = analysis::Sweep(request);
    // Both ends count: 80 - (-3) + 1 = 84, one point per whole value.
    ASSERT_EQ(points.size(), 84u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const analysis::SweepPoint& point = points[i];
        EXPECT_EQ(point.entry, -3 + static_cast<int>(i));
        std::array<std::string, 8> texts = {"61", "85", "32", "0", "60", "51", "0", "37"};
        // B's stamping entry sits at 1 * 4 + 0 = 4, the same cell as entries[1][0] below. The two
        // must change together, or the run and the engine would judge different grids.
        texts[4] = std::to_string(point.entry);
        const analysis::ExplainedRun run = analysis::ExplainRun(plan::ReaderOf(texts));
        EXPECT_EQ(point.legacyText, run.answer) << point.entry;
        exact::Problem problem;
        problem.entries = kWorkedExample;
        problem.entries[1][0] = point.entry;
        problem.prices = request.prices;
        const exact::Solution best = exact::SolveBest(problem);
        EXPECT_EQ(point.bestStatus, best.status) << point.entry;
        // The status is compared at all points, but plan and value only where an optimum exists.
        if (best.status == exact::Status::kOptimal) {
            EXPECT_EQ(point.bestPlan, best.best) << point.entry;
            EXPECT_EQ(point.bestValueCents, best.valueCents) << point.entry;
        }
    }
    // Today's entry: the box shows 32 28, chosen at 15 and 12.5 and valued,
    // like the best plan, at 20 and 10.50: 640 + 294.
    const analysis::SweepPoint& today = points[60 + 3];
    // The sweep starts at -3, so entry 60 is at index 63.
    EXPECT_EQ(today.legacy, analysis::SweepPoint::Legacy::kMessage);
    EXPECT_EQ(today.legacyPlan, (exact::WholePlan{32, 28}));
    EXPECT_EQ(today.legacyValueCents, 93400);
    EXPECT_EQ(points[3].entry, 0);
    // Entry -3 is negative, which the engine reports as not applicable instead of giving a plan.
    EXPECT_EQ(points[0].bestStatus, exact::Status::kNotApplicable);
}

TEST(Sweep, ErrorsOfTheRunAreMarked) {
    analysis::SweepRequest request;
    request.entries = kWorkedExample;
    request.product = exact::Product::kA;
    request.department = exact::Department::kStamping;
    request.from = 0;
    // Equal ends are a valid range and give a single point.
    request.to = 0;
    // Stamping 0 for A beside 60 for B: what the run makes of it is its own
    // business; the point carries the run's text and kind.
    const auto points = analysis::Sweep(request);
    ASSERT_EQ(points.size(), 1u);
    // The first text is the swept 0, not the 61 still held in request.entries: the sweep's value
    // replaces the grid's own.
    std::array<std::string, 8> texts = {"0", "85", "32", "0", "60", "51", "0", "37"};
    const analysis::ExplainedRun run = analysis::ExplainRun(plan::ReaderOf(texts));
    EXPECT_EQ(points[0].legacyText, run.answer);
    // The two enums are separate types, so the test compares whether both say message.
    EXPECT_EQ(points[0].legacy == analysis::SweepPoint::Legacy::kMessage,
              run.answerKind == analysis::ExplainedRun::AnswerKind::kMessage);

    // Runs that end at each of the two arithmetic errors.
    struct ErrorCase {
        exact::Entries entries;
        analysis::SweepPoint::Legacy kind;
    };
    const ErrorCase cases[] = {
        {{{{0, 0, 0, 0}, {0, 0, 0, 0}}}, analysis::SweepPoint::Legacy::kZeroDivide},
        {{{{1, 1, 0, 0}, {1, 1, 0, 0}}}, analysis::SweepPoint::Legacy::kInvalidOp},
    };
    for (const ErrorCase& c : cases) {
        request.entries = c.entries;
        // The request still sweeps A's stamping entry. Using the value already there for both ends
        // leaves the case's grid unchanged.
        request.from = request.to = c.entries[0][0];
        const auto swept = analysis::Sweep(request);
        ASSERT_EQ(swept.size(), 1u);
        EXPECT_EQ(swept[0].legacy, c.kind);
        EXPECT_EQ(swept[0].legacyText, c.kind == analysis::SweepPoint::Legacy::kZeroDivide
                                           ? "Floating point division by zero."
                                           : "Invalid floating point operation.");
    }
}

TEST(Sweep, WideRangesAreSpreadEvenlyWithBothEnds) {
    analysis::SweepRequest request;
    request.entries = kWorkedExample;
    // Written as a subtraction because 2147483648 does not fit an int, so the minimum has no
    // direct int literal.
    request.from = -2147483647 - 1;
    request.to = 2147483647;
    request.maxPoints = 1000;
    const auto points = analysis::Sweep(request);
    ASSERT_EQ(points.size(), 1000u);
    EXPECT_EQ(points.front().entry, request.from);
    EXPECT_EQ(points.back().entry, request.to);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Strictly rising entries also rule out duplicates from rounding.
        EXPECT_GT(points[i].entry, points[i - 1].entry);
        // Evenly: every step is (2^32 - 1) / 999 rounded down or up.
        const std::int64_t step = std::int64_t{points[i].entry} - points[i - 1].entry;
        // 999 * 4299266 falls 561 short of 2^32 - 1, so 561 steps must be the longer one and 438
        // the shorter for the last point to land on the upper end.
        EXPECT_TRUE(step == 4299266 || step == 4299267) << i << ": " << step;
    }
    // A range that ends before it starts is refused, not treated as empty.
    request.from = 5;
    request.to = 4;
    EXPECT_THROW(analysis::Sweep(request), std::invalid_argument);
}

// Each point's run on entries already read is the run on their texts, to the
// byte: random grids of every size, the ends of the 32-bit range, a comma
// for the separator, whichever entry is swept.
TEST(Sweep, RunsOnEntriesAreTheRunsOnTheirTexts) {
    // The fixed seed and plain remainders, in place of library distributions, let a failing grid
    // be reproduced.
    std::mt19937 rng(2026);
    const auto entry = [&rng]() -> std::int32_t {
        switch (rng() % 5) {
            case 0:
                return 0;
            case 1:
                // Gives -1 to -100. The cast comes before the minus because negating the unsigned
                // remainder would wrap.
                return -static_cast<std::int32_t>(rng() % 100) - 1;
            case 2:
                return static_cast<std::int32_t>(rng());
            default:
                return static_cast<std::int32_t>(rng() % 150 + 1);
        }
    };
    int messages = 0;
    int errors = 0;
    for (int n = 0; n < 60; ++n) {
        analysis::SweepRequest request;
        for (auto& product : request.entries)
            for (std::int32_t& e : product) e = entry();
        request.product = rng() % 2 ? exact::Product::kA : exact::Product::kB;
        request.department = exact::kAllDepartments[rng() % 4];
        // The separator alternates by parity and the full range comes every third round, so
        // full-range sweeps meet both separators (n = 0 and n = 3).
        request.separator = n % 2 ? "," : ".";
        const std::int64_t from = n % 3 == 0 ? std::int64_t{-2147483647} - 1 : entry();
        request.from = static_cast<std::int32_t>(from);
        // From the lowest value, adding 2^32 - 1 reaches 2147483647 exactly. Other ranges extend
        // by at most 299 and are cut at the top; the sum is 64-bit so that it cannot overflow
        // before the cut.
        request.to = static_cast<std::int32_t>(
            std::min<std::int64_t>(2147483647, from + (n % 3 == 0 ? 4294967295 : rng() % 300)));
        request.maxPoints = 40;
        for (const analysis::SweepPoint& point : analysis::Sweep(request)) {
            std::array<std::string, 8> texts;
            for (std::size_t p = 0; p < 2; ++p)
                for (std::size_t d = 0; d < 4; ++d)
                    texts[p * 4 + d] = std::to_string(request.entries[p][d]);
            // Must follow the loop, which writes the grid's original value into this cell too.
            texts[exact::Index(request.product) * 4 + exact::Index(request.department)] =
                std::to_string(point.entry);
            const analysis::ExplainedRun run =
                analysis::ExplainRun(plan::ReaderOf(texts), request.separator);
            ASSERT_EQ(point.legacyText, run.answer) << n << " at " << point.entry;
            const bool message = run.answerKind == analysis::ExplainedRun::AnswerKind::kMessage;
            ASSERT_EQ(point.legacy == analysis::SweepPoint::Legacy::kMessage, message);
            if (message) {
                // The answer is dereferenced only once the run is known to have ended in a
                // message.
                ASSERT_EQ(point.legacyPlan, *analysis::AnswerOf(run)) << n;
                ++messages;
            } else {
                ++errors;
            }
        }
    }
    // Both kinds of outcome were met.
    EXPECT_GT(messages, 100);
    // These floors keep the test from passing on sweeps that yield no points or only one kind of
    // outcome.
    EXPECT_GT(errors, 10);
}

}  // namespace
