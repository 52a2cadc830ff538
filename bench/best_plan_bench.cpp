// The exact best whole plan on random grids, one call per iteration, so the
// time per iteration is the time per call.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "analysis/best_plan.h"

namespace {

// Entries random below 2^31, a quarter of them 0 when withZeros is set. The
// grids are made once so that the generator is not timed; 4096 of them keep
// the branch predictor from learning one grid.
std::vector<analysis::Capacities> RandomGrids(bool withZeros) {
    std::mt19937 random(12345);
    std::vector<analysis::Capacities> grids(4096);
    for (auto& grid : grids)
        for (auto& column : grid)
            for (auto& entry : column)
                entry =
                    withZeros && random() % 4 == 0 ? 0 : static_cast<std::int32_t>(random() >> 1);
    return grids;
}

void RunOver(benchmark::State& state, const std::vector<analysis::Capacities>& grids) {
    std::size_t i = 0;
    for (auto _ : state) {
        analysis::BestPlan plan = analysis::FindBestPlan(grids[i]);
        benchmark::DoNotOptimize(plan);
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
    const std::vector<analysis::Capacities> grids = {{{{61, 85, 32, 0}, {60, 51, 0, 37}}}};
    RunOver(state, grids);
}
BENCHMARK(BM_BestPlanWorkedExample);

// The chart's region: corners and fractional best, for comparison.
void BM_RegionRandomWithZeros(benchmark::State& state) {
    const auto grids = RandomGrids(true);
    std::size_t i = 0;
    for (auto _ : state) {
        analysis::PlanRegion region = analysis::DescribeRegion(grids[i]);
        benchmark::DoNotOptimize(region);
        i = (i + 1) % grids.size();
    }
}
BENCHMARK(BM_RegionRandomWithZeros);

}  // namespace

BENCHMARK_MAIN();
