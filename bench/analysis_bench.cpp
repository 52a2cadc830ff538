// The analysis: the exact best whole plan at the program's prices on random
// grids, a whole run explained, and everything one key typed leads to, one
// call per iteration, so the time per iteration is the time per call.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/chart_model.h"
#include "analysis/explain.h"
#include "analysis/report.h"
#include "analysis/view.h"
#include "exact/whatif.h"
#include "plan/run.h"

namespace {

// Entries random below 2^31, a quarter of them 0 when withZeros is set. The
// grids are made once so that the generator is not timed; 4096 of them keep
// the branch predictor from learning one grid.
std::vector<exact::Entries> RandomGrids(bool withZeros) {
    std::mt19937 random(12345);
    std::vector<exact::Entries> grids(4096);
    for (auto& grid : grids)
        for (auto& column : grid)
            for (auto& entry : column)
                entry =
                    withZeros && random() % 4 == 0 ? 0 : static_cast<std::int32_t>(random() >> 1);
    return grids;
}

void RunOver(benchmark::State& state, const std::vector<exact::Entries>& grids) {
    std::size_t i = 0;
    exact::Problem problem;
    problem.prices = analysis::kProgramPrices;
    for (auto _ : state) {
        problem.entries = grids[i];
        exact::Solution solution = exact::SolveBest(problem);
        benchmark::DoNotOptimize(solution);
        i = (i + 1) % grids.size();
    }
}

void BM_BestPlanRandomWithZeros(benchmark::State& state) {
    const auto grids = RandomGrids(true);
    RunOver(state, grids);
}
BENCHMARK(BM_BestPlanRandomWithZeros);

void BM_BestPlanRandomNoZeros(benchmark::State& state) {
    const auto grids = RandomGrids(false);
    RunOver(state, grids);
}
BENCHMARK(BM_BestPlanRandomNoZeros);

void BM_BestPlanWorkedExample(benchmark::State& state) {
    const std::vector<exact::Entries> grids = {{{{61, 85, 32, 0}, {60, 51, 0, 37}}}};
    RunOver(state, grids);
}
BENCHMARK(BM_BestPlanWorkedExample);

// The chart's region: its corners.
void BM_RegionRandomWithZeros(benchmark::State& state) {
    const auto grids = RandomGrids(true);
    std::size_t i = 0;
    exact::Problem problem;
    problem.prices = analysis::kProgramPrices;
    for (auto _ : state) {
        problem.entries = grids[i];
        exact::Region region = exact::DescribeRegion(problem);
        benchmark::DoNotOptimize(region);
        i = (i + 1) % grids.size();
    }
}
BENCHMARK(BM_RegionRandomWithZeros);

using Cells = std::array<std::string, 8>;

void ExplainOver(benchmark::State& state, const std::vector<Cells>& grids, bool withBestPlan) {
    std::size_t i = 0;
    for (auto _ : state) {
        const plan::CellReader reader = plan::ReaderOf(grids[i]);
        if (withBestPlan) {
            analysis::Analysis analysis = analysis::Analyze(reader);
            benchmark::DoNotOptimize(analysis);
        } else {
            analysis::ExplainedRun run = analysis::ExplainRun(reader);
            benchmark::DoNotOptimize(run);
        }
        i = (i + 1) % grids.size();
    }
}

// Texts of the random grids above, so that runs end in every way: a result,
// a division error at some pair, a corner beyond 64 bits.
std::vector<Cells> RandomTexts() {
    std::vector<Cells> texts;
    for (const exact::Entries& grid : RandomGrids(true)) {
        Cells cells;
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = std::to_string(grid[i / 4][i % 4]);
        texts.push_back(cells);
    }
    return texts;
}

const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

void BM_ExplainRunWorkedExample(benchmark::State& state) {
    ExplainOver(state, {kWorkedExample}, false);
}
BENCHMARK(BM_ExplainRunWorkedExample);

void BM_ExplainRunRandom(benchmark::State& state) {
    ExplainOver(state, RandomTexts(), false);
}
BENCHMARK(BM_ExplainRunRandom);

// What `kitchenplan-batch --explain` computes per grid before the
// expansion: the run explained and the exact solution (best plan, price
// ranges, hull, fractional optimum).
void BM_AnalyzeWorkedExample(benchmark::State& state) {
    ExplainOver(state, {kWorkedExample}, true);
}
BENCHMARK(BM_AnalyzeWorkedExample);

void BM_AnalyzeRandom(benchmark::State& state) {
    ExplainOver(state, RandomTexts(), true);
}
BENCHMARK(BM_AnalyzeRandom);

// What the analysis window computes on every key typed into the grid: the
// analysis, the texts of its summary and table, and the chart's model
// (view, clipped lines, the dots of the allowed whole plans).
void WindowModelOver(benchmark::State& state, const std::vector<Cells>& grids) {
    std::size_t i = 0;
    for (auto _ : state) {
        const analysis::Analysis analysis = analysis::Analyze(plan::ReaderOf(grids[i]));
        analysis::Report report = analysis::MakeReport(analysis, analysis::Format{","});
        benchmark::DoNotOptimize(report);
        if (!analysis.run.badCell) {
            analysis::ChartModel chart = analysis::MakeChartModel(analysis, analysis::Format{","});
            benchmark::DoNotOptimize(chart);
        }
        i = (i + 1) % grids.size();
    }
}

void BM_WindowModelWorkedExample(benchmark::State& state) {
    WindowModelOver(state, {kWorkedExample});
}
BENCHMARK(BM_WindowModelWorkedExample);

void BM_WindowModelRandom(benchmark::State& state) {
    WindowModelOver(state, RandomTexts());
}
BENCHMARK(BM_WindowModelRandom);

// Everything one key leads to, as a front end gets it: analysis::MakeView,
// without the curve (its tab not shown) and with its 1,000 points over
// stamping's entry for kitchens A.
void ViewOver(benchmark::State& state, const std::vector<Cells>& grids, bool withCurve) {
    std::size_t i = 0;
    analysis::Settings settings;
    settings.format.separator = ",";
    settings.withCurve = withCurve;
    for (auto _ : state) {
        analysis::View view = analysis::MakeView(plan::ReaderOf(grids[i]), settings);
        benchmark::DoNotOptimize(view);
        i = (i + 1) % grids.size();
    }
}

void BM_ViewWorkedExample(benchmark::State& state) {
    ViewOver(state, {kWorkedExample}, false);
}
BENCHMARK(BM_ViewWorkedExample)->Unit(benchmark::kMillisecond);

void BM_ViewRandom(benchmark::State& state) {
    ViewOver(state, RandomTexts(), false);
}
BENCHMARK(BM_ViewRandom)->Unit(benchmark::kMillisecond);

void BM_ViewWithCurveWorkedExample(benchmark::State& state) {
    ViewOver(state, {kWorkedExample}, true);
}
BENCHMARK(BM_ViewWithCurveWorkedExample)->Unit(benchmark::kMillisecond);

void BM_ViewWithCurveRandom(benchmark::State& state) {
    ViewOver(state, RandomTexts(), true);
}
BENCHMARK(BM_ViewWithCurveRandom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
