// The geometry of the analysis chart: round ticks, lines cut to the view, a
// view that shows what decides the answer, and no coordinate that could not
// be drawn.

#include "analysis/chart_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "plan/run.h"
#include "random_grids.h"

namespace {

using Cells = std::array<std::string, 8>;  // column 1 rows 1..4, then column 2
using analysis::TickStep;
using analysis::WorldPoint;
using analysis::WorldRect;

analysis::ChartModel ChartOf(const Cells& cells) {
    return analysis::MakeChartModel(analysis::Analyze(plan::ReaderOf(cells)),
                                    analysis::Format{","});
}

const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

TEST(TickTest, StepIsOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double span;
        int maxTicks;
        TickStep step;
    };
    const Case cases[] = {
        {100, 10, {1, 1}},   // exactly ten steps of 10
        {37, 5, {1, 1}},     // 7.4 rounds up to 10
        {37, 10, {5, 0}},    // 3.7 rounds up to 5
        {1, 5, {2, -1}},     // below two units fractions are allowed
        {0.9, 3, {5, -1}},   //
        {5, 20, {1, 0}},     // but a plan is never cut into halves above that
        {3e15, 6, {5, 14}},  //
        {2.1e9, 7, {5, 8}},  // 3e8 rounds up to 5e8
        {1e-3, 4, {5, -4}},  //
        {120, 1, {2, 2}},    // one step must cover everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.span) + " in " + std::to_string(c.maxTicks));
        EXPECT_EQ(analysis::ChooseTickStep(c.span, c.maxTicks), c.step);
    }
    // A span that is not finite still gets a step, not a hang.
    EXPECT_GE(analysis::ChooseTickStep(INFINITY, 5).exponent, 299);
    EXPECT_GE(analysis::ChooseTickStep(NAN, 5).exponent, 299);
}

TEST(TickTest, LabelsAreShortAndExact) {
    struct Case {
        std::int64_t multiple;
        TickStep step;
        std::string label;
    };
    const Case cases[] = {
        {0, {5, 3}, "0"},       {3, {5, 1}, "150"},        {3, {5, -1}, "1,5"},
        {1, {2, -1}, "0,2"},    {2, {5, -1}, "1"},         {7, {1, -3}, "0,007"},
        {-2, {1, 1}, "-20"},    {5, {5, 4}, "250000"},     {1, {1, 6}, "1·10⁶"},
        {3, {5, 8}, "1,5·10⁹"}, {12, {2, 14}, "2,4·10¹⁵"}, {-1, {1, -7}, "-1·10⁻⁷"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(analysis::TickLabel(c.multiple, c.step, analysis::Format{","}), c.label);
    }
}

TEST(TickTest, TicksCoverTheViewOnly) {
    const std::vector<analysis::Tick> ticks =
        analysis::TicksBetween(-4.25, 91.8, {2, 1}, analysis::Format{"."});
    ASSERT_EQ(ticks.size(), 5u);
    EXPECT_EQ(ticks.front().value, 0);
    EXPECT_EQ(ticks.back().value, 80);
    EXPECT_EQ(ticks.back().label, "80");
    // A step far too fine for the view gives no ticks rather than millions.
    EXPECT_TRUE(analysis::TicksBetween(0, 1e12, {1, 0}, analysis::Format{"."}).empty());
}

TEST(ClipLineTest, KeepsThePartInsideTheRectangle) {
    const WorldRect rect{0, 100, 0, 100};
    // Stamping of the worked example: x/61 + y/60 = 1.
    const auto stamping = analysis::ClipLine({61, 0}, {-61, 60}, rect);
    ASSERT_TRUE(stamping);
    const auto near = [](WorldPoint p, WorldPoint q) {
        return std::abs(p.x - q.x) < 1e-9 && std::abs(p.y - q.y) < 1e-9;
    };
    EXPECT_TRUE((near(stamping->from, {61, 0}) && near(stamping->to, {0, 60})) ||
                (near(stamping->to, {61, 0}) && near(stamping->from, {0, 60})));

    const auto vertical = analysis::ClipLine({32, 0}, {0, 1}, rect);
    ASSERT_TRUE(vertical);
    EXPECT_EQ(std::min(vertical->from.y, vertical->to.y), 0);
    EXPECT_EQ(std::max(vertical->from.y, vertical->to.y), 100);

    // Through a point far outside: cut exactly at the borders all the same.
    const auto far =
        analysis::ClipLine({2e9, 0}, {-2e9, 2e9}, {1e9 - 50, 1e9 + 50, 1e9 - 50, 1e9 + 50});
    ASSERT_TRUE(far);
    EXPECT_NEAR(far->from.x + far->from.y, 2e9, 1e-6);

    EXPECT_FALSE(analysis::ClipLine({200, 0}, {0, 1}, rect));   // misses it
    EXPECT_FALSE(analysis::ClipLine({-1, -1}, {1, -1}, rect));  // passes a corner by
    EXPECT_FALSE(analysis::ClipLine({50, 50}, {0, 0}, rect));   // no direction
    EXPECT_FALSE(analysis::ClipLine({NAN, 50}, {1, 0}, rect));  // not a point
}

TEST(ChartModelTest, WorkedExampleShowsRegionAnswerAndBest) {
    const analysis::ChartModel chart = ChartOf(kWorkedExample);
    // The region: (0, 0), (32, 0), up the assembly A limit, along stamping,
    // finishing and assembly B back to (0, 37).
    ASSERT_EQ(chart.region.size(), 6u);
    for (const WorldPoint& corner : chart.region) EXPECT_TRUE(chart.view.Contains(corner));
    EXPECT_EQ(chart.region[1], (WorldPoint{32, 0}));
    EXPECT_EQ(chart.region[5], (WorldPoint{0, 37}));
    ASSERT_TRUE(chart.answer && chart.best);
    EXPECT_EQ(chart.answer->at, (WorldPoint{32, 28}));
    EXPECT_EQ(chart.best->at, (WorldPoint{32, 28}));
    EXPECT_TRUE(chart.best->inside);
    EXPECT_EQ(chart.valueLineLabel, "15x + 12,5y = 830");
    // The value line passes through the best plan.
    ASSERT_TRUE(chart.valueLine);
    for (const WorldPoint& end : {chart.valueLine->from, chart.valueLine->to})
        EXPECT_NEAR(15 * end.x + 12.5 * end.y, 830, 1e-9);
    // Every department limits something here, so each has a line in view.
    for (const analysis::LimitLine& line : chart.lines) {
        EXPECT_FALSE(line.idle);
        EXPECT_TRUE(line.visible) << static_cast<int>(line.department);
    }
    // All six candidates lie close to the region: nothing at the edge.
    for (const analysis::CandidateMarks& marks : chart.candidates) {
        ASSERT_TRUE(marks.corner && marks.whole);
        EXPECT_TRUE(marks.corner->inside && marks.whole->inside) << marks.k;
    }
    EXPECT_TRUE(chart.notes.empty());
    // The view is about the region's size, not ten times it.
    EXPECT_LT(chart.view.Width(), 2 * 32);
    EXPECT_LT(chart.view.Height(), 2 * 37);
}

TEST(ChartModelTest, WholePlanDotsAreDecidedExactly) {
    // (10, 15) fills stamping exactly: an allowed plan, though the program's
    // rounding drops it; (11, 15) and (10, 16) are over the limit.
    const analysis::ChartModel chart = ChartOf({"20", "40", "30", "25", "30", "20", "45", "50"});
    const auto has = [&chart](WorldPoint p) {
        return std::find(chart.wholePlans.begin(), chart.wholePlans.end(), p) !=
               chart.wholePlans.end();
    };
    EXPECT_TRUE(has({10, 15}));
    EXPECT_TRUE(has({0, 0}));
    EXPECT_TRUE(has({20, 0}));
    EXPECT_TRUE(has({0, 20}));
    EXPECT_FALSE(has({11, 15}));
    EXPECT_FALSE(has({10, 16}));
    EXPECT_FALSE(has({21, 0}));
}

TEST(ChartModelTest, FarCornersAreMarkedAtTheEdge) {
    // Stamping and finishing nearly parallel: their corner is beyond 10^18.
    const analysis::ChartModel chart = ChartOf({"10", "26", "-1", "-3", "120", "312", "-2", "-5"});
    ASSERT_TRUE(chart.candidates[0].corner);
    EXPECT_FALSE(chart.candidates[0].corner->inside);
    EXPECT_LT(chart.view.Width(), 1e4);
    EXPECT_LT(chart.view.Height(), 1e4);
    // The other corners are in view, and nothing else is claimed to be out.
    for (std::size_t k = 1; k < 6; ++k) EXPECT_TRUE(chart.candidates[k].corner->inside) << k + 1;
    // No region for a negative entry; the notes say why and what is out.
    EXPECT_TRUE(chart.region.empty());
    EXPECT_TRUE(chart.wholePlans.empty());
    ASSERT_EQ(chart.notes.size(), 3u);
    EXPECT_EQ(chart.notes[1],
              "Области допустимых планов нет: отрицательная мощность: «Сборка А», Кухни А.");
    EXPECT_EQ(chart.notes[2], "За краем графика (числа в таблице): углы 1.");
}

TEST(ChartModelTest, RunEndingDepartmentsAreShown) {
    // Stamping and finishing limit only B, at 5 and 7: parallel. Nothing
    // limits A, so the region is a strip running off to the right.
    const analysis::ChartModel chart = ChartOf({"0", "0", "0", "0", "5", "7", "0", "0"});
    EXPECT_TRUE(chart.lines[0].endedRun && chart.lines[1].endedRun);
    EXPECT_FALSE(chart.lines[2].endedRun || chart.lines[3].endedRun);
    EXPECT_TRUE(chart.lines[2].idle && chart.lines[3].idle);
    EXPECT_FALSE(chart.lines[2].visible || chart.lines[3].visible);
    // Both lines of the pair in view, the upper one too.
    ASSERT_TRUE(chart.lines[0].visible && chart.lines[1].visible);
    EXPECT_EQ(chart.lines[1].visible->from.y, 7);
    EXPECT_GT(chart.view.top, 7);
    EXPECT_TRUE(chart.regionUnboundedA);
    ASSERT_EQ(chart.region.size(), 4u);
    EXPECT_EQ(chart.region[1], (WorldPoint{chart.view.right, 0}));
    EXPECT_EQ(chart.region[2], (WorldPoint{chart.view.right, 5}));
    EXPECT_FALSE(chart.best);
    EXPECT_FALSE(chart.answer);
    EXPECT_EQ(chart.notes[0],
              "Расчёт прерван на кандидате 1: «Штамповка» и «Отделка»: линии параллельны.");
}

TEST(ChartModelTest, ZeroAnswerIsTheOrigin) {
    const analysis::ChartModel chart = ChartOf({"59", "107", "85", "14", "101", "115", "51", "46"});
    ASSERT_TRUE(chart.answer && chart.best);
    EXPECT_EQ(chart.answer->at, (WorldPoint{0, 0}));
    EXPECT_EQ(chart.best->at, (WorldPoint{0, 46}));
    EXPECT_TRUE(chart.answer->inside && chart.best->inside);
}

// Whatever the entries, what the chart draws is finite and inside its view,
// and the view itself is a proper rectangle.
TEST(ChartModelTest, EverythingDrawnIsFiniteAndInView) {
    std::mt19937 rng(20261216);
    const auto finiteInside = [](const WorldRect& view, WorldPoint p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && view.Contains(p);
    };
    for (int n = 0; n < 4000; ++n) {
        Cells cells = random_grids::RandomCells(rng, random_grids::EntryMix::kWithLargePositive);
        if (n % 4 == 0) random_grids::MakeNearlyProportional(cells, rng);
        SCOPED_TRACE(testing::PrintToString(cells));
        const analysis::ChartModel chart = ChartOf(cells);
        const WorldRect& view = chart.view;
        ASSERT_TRUE(std::isfinite(view.left) && std::isfinite(view.right) &&
                    std::isfinite(view.bottom) && std::isfinite(view.top));
        ASSERT_GT(view.Width(), 0);
        ASSERT_GT(view.Height(), 0);
        for (const analysis::LimitLine& line : chart.lines) {
            if (!line.visible) continue;
            ASSERT_TRUE(finiteInside(view, line.visible->from));
            ASSERT_TRUE(finiteInside(view, line.visible->to));
        }
        for (const WorldPoint& p : chart.region) ASSERT_TRUE(finiteInside(view, p));
        for (const WorldPoint& p : chart.wholePlans) ASSERT_TRUE(finiteInside(view, p));
        if (chart.valueLine) {
            ASSERT_TRUE(finiteInside(view, chart.valueLine->from));
            ASSERT_TRUE(finiteInside(view, chart.valueLine->to));
        }
        for (const analysis::CandidateMarks& marks : chart.candidates) {
            for (const auto& mark : {marks.corner, marks.whole}) {
                if (!mark) continue;
                ASSERT_EQ(mark->inside, finiteInside(view, mark->at));
                ASSERT_TRUE(finiteInside(view, view.Clamp(mark->at)));
            }
        }
        // What decides the answer is always in view.
        if (chart.best) {
            ASSERT_TRUE(chart.best->inside);
        }
        if (chart.answer) {
            ASSERT_TRUE(chart.answer->inside);
        }
    }
}

}  // namespace

namespace {

// Zooming into the worked example around the best plan 32  28: what is
// drawn is cut to the closer view, and every point keeps its place in the
// world.
TEST(ZoomTest, ZoomedChartCutsLinesAndPolygonsToTheView) {
    const analysis::ChartModel whole = ChartOf(kWorkedExample);
    const WorldRect view{28, 34, 25, 31};
    const analysis::ChartModel zoomed = analysis::ZoomedChart(whole, view);
    EXPECT_EQ(zoomed.view.left, 28);
    const auto near = [&view](WorldPoint p) {
        return p.x >= view.left - 1e-9 && p.x <= view.right + 1e-9 && p.y >= view.bottom - 1e-9 &&
               p.y <= view.top + 1e-9;
    };
    // Each line: its ends in the view and on the department's limit
    // x / a + y / b = 1 (stamping: 61 and 60).
    const analysis::LimitLine& stamping = zoomed.lines[0];
    ASSERT_TRUE(stamping.visible);
    for (const WorldPoint& end : {stamping.visible->from, stamping.visible->to}) {
        EXPECT_TRUE(near(end)) << end.x << ", " << end.y;
        EXPECT_NEAR(end.x / 61 + end.y / 60, 1, 1e-9);
    }
    // Assembly B's limit y = 37 lies above the view: nothing of it shows.
    EXPECT_FALSE(zoomed.lines[3].visible);
    ASSERT_TRUE(zoomed.valueLine);
    for (const WorldPoint& end : {zoomed.valueLine->from, zoomed.valueLine->to}) {
        EXPECT_TRUE(near(end));
        EXPECT_NEAR(15 * end.x + 12.5 * end.y, 830, 1e-9);
    }
    // The region and the hull: corners in the view only, the view's corner
    // (28, 25) inside both.
    ASSERT_GE(zoomed.region.size(), 3u);
    for (const WorldPoint& p : zoomed.region) EXPECT_TRUE(near(p)) << p.x << ", " << p.y;
    EXPECT_NE(std::find(zoomed.region.begin(), zoomed.region.end(), WorldPoint{28, 25}),
              zoomed.region.end());
    for (const WorldPoint& p : zoomed.hull) EXPECT_TRUE(near(p)) << p.x << ", " << p.y;
    // Marks keep their places and say whether they are in the view.
    ASSERT_TRUE(zoomed.best && zoomed.answer);
    EXPECT_EQ(zoomed.best->at, (WorldPoint{32, 28}));
    EXPECT_TRUE(zoomed.best->inside);
    for (const analysis::PlanPoint& plan : zoomed.plans)
        EXPECT_EQ(plan.at.inside, view.Contains(plan.at.at)) << plan.label;
    for (const WorldPoint& p : zoomed.wholePlans) EXPECT_TRUE(view.Contains(p));
    EXPECT_LT(zoomed.wholePlans.size(), whole.wholePlans.size());
}

TEST(ZoomTest, ZoomAndPanStayWithinTheWholeAndKeepThePointInPlace) {
    const WorldRect whole{-2, 38, -2, 40};
    // Twice as close around (30, 10): the point keeps its share of the view.
    const WorldRect closer = analysis::ZoomAround(whole, {30, 10}, 0.5, whole);
    EXPECT_DOUBLE_EQ(closer.Width(), 20);
    EXPECT_DOUBLE_EQ(closer.Height(), 21);
    EXPECT_DOUBLE_EQ((30 - closer.left) / closer.Width(), (30 - whole.left) / whole.Width());
    EXPECT_DOUBLE_EQ((10 - closer.bottom) / closer.Height(), (10 - whole.bottom) / whole.Height());
    // Out again past the whole: the whole, no more.
    const WorldRect out = analysis::ZoomAround(closer, {30, 10}, 10, whole);
    EXPECT_DOUBLE_EQ(out.left, whole.left);
    EXPECT_DOUBLE_EQ(out.right, whole.right);
    // Never closer than one unit here.
    const WorldRect closest = analysis::ZoomAround(whole, {10, 10}, 1e-9, whole);
    EXPECT_DOUBLE_EQ(closest.Width(), 1);
    // A pan moves the view and stops at the whole's edge, its size kept.
    const WorldRect moved = analysis::PanBy(closer, 3, -2, whole);
    EXPECT_DOUBLE_EQ(moved.left, closer.left + 3);
    EXPECT_DOUBLE_EQ(moved.bottom, closer.bottom - 2);
    const WorldRect stopped = analysis::PanBy(closer, 1000, -1000, whole);
    EXPECT_DOUBLE_EQ(stopped.right, whole.right);
    EXPECT_DOUBLE_EQ(stopped.bottom, whole.bottom);
    EXPECT_DOUBLE_EQ(stopped.Width(), closer.Width());
}

}  // namespace
