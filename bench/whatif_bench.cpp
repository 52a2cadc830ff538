// The what-if engine on random 32-bit grids at random prices: the best whole
// plan alone, the whole solution with the hull, price ranges and fractional
// optimum, the expansions, the capacity ranges, and a sweep of 1,000 values. The problems are made
// once, so that the generator is not timed; 4096 of them keep the branch predictor from learning
// one.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "analysis/sweep.h"
#include "exact/whatif.h"

namespace {

std::vector<exact::Problem> RandomProblems() {
    std::mt19937 random(2026);
    std::vector<exact::Problem> problems(4096);
    for (auto& problem : problems) {
        for (auto& column : problem.entries)
            for (auto& entry : column) entry = static_cast<std::int32_t>(random() >> 1);
        problem.prices = {1 + static_cast<std::int64_t>(random()) % exact::kMaxPriceCents,
                          1 + static_cast<std::int64_t>(random()) % exact::kMaxPriceCents};
    }
    return problems;
}

template <exact::Solution (*solve)(const exact::Problem&)>
void RunOver(benchmark::State& state) {
    const auto problems = RandomProblems();
    std::size_t i = 0;
    for (auto _ : state) {
        exact::Solution solution = solve(problems[i]);
        benchmark::DoNotOptimize(solution);
        i = (i + 1) % problems.size();
    }
}

void BM_WhatIfBestPlan(benchmark::State& state) {
    RunOver<exact::SolveBest>(state);
}
BENCHMARK(BM_WhatIfBestPlan);

void BM_WhatIfSolveWithHull(benchmark::State& state) {
    RunOver<exact::Solve>(state);
}
BENCHMARK(BM_WhatIfSolveWithHull);

void BM_WhatIfExpand(benchmark::State& state) {
    const auto problems = RandomProblems();
    std::size_t i = 0;
    for (auto _ : state) {
        auto expansion = exact::Expand(problems[i], 10);
        benchmark::DoNotOptimize(expansion);
        i = (i + 1) % problems.size();
    }
}
BENCHMARK(BM_WhatIfExpand);

// All four departments' capacity ranges, with today's best plan at hand.
void BM_CapacityRanges(benchmark::State& state) {
    const auto problems = RandomProblems();
    std::vector<exact::Solution> today;
    for (const exact::Problem& problem : problems) today.push_back(exact::SolveBest(problem));
    std::size_t i = 0;
    for (auto _ : state) {
        auto ranges = exact::RangeCapacities(problems[i], today[i]);
        benchmark::DoNotOptimize(ranges);
        i = (i + 1) % problems.size();
    }
}
BENCHMARK(BM_CapacityRanges);

// The worked example's stamping entry for B over its whole 32-bit range.
void BM_Sweep1000(benchmark::State& state) {
    analysis::SweepRequest request;
    request.entries = {{{61, 85, 32, 0}, {60, 51, 0, 37}}};
    request.prices = {2000, 1050};
    request.product = exact::Product::kB;
    request.from = 0;
    request.to = 2147483647;
    request.maxPoints = 1000;
    for (auto _ : state) {
        auto points = analysis::Sweep(request);
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK(BM_Sweep1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
