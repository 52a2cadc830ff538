// The what-if engine on random 32-bit grids at random prices: the best whole
// plan alone, the whole solution with the hull, price ranges and fractional
// optimum, the expansions, the capacity ranges, the same with bounds, and a sweep of 1,000 values.
// The problems are made once, so that the generator is not timed; 4096 of them keep the branch
// predictor from learning one.

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The same problems with bounds at random around each best plan: a least and
// a greatest quantity of each product, each present half the time, most of
// them binding; only those that leave a plan are kept.
std::vector<exact::Problem> BoundedProblems() {
    std::mt19937 random(28);
    std::vector<exact::Problem> problems;
    for (exact::Problem problem : RandomProblems()) {
        const exact::Solution free = exact::SolveBest(problem);
        if (free.status != exact::Status::kOptimal) continue;
        // 0 .. 2v + 1, within 32 bits.
        const auto around = [&](std::int64_t v) {
            return static_cast<std::int32_t>(std::min<std::int64_t>(
                static_cast<std::int64_t>(random()) % (2 * v + 2), 2147483647));
        };
        exact::Bounds& b = problem.bounds;
        if (random() % 2 == 0) b.minA = around(free.best.x) / 2;
        if (random() % 2 == 0) b.minB = around(free.best.y) / 2;
        if (random() % 2 == 0) b.maxA = std::max(b.minA.value_or(0), around(free.best.x));
        if (random() % 2 == 0) b.maxB = std::max(b.minB.value_or(0), around(free.best.y));
        if (exact::SolveBest(problem).status == exact::Status::kOptimal)
            problems.push_back(problem);
    }
    return problems;
}

template <exact::Solution (*solve)(const exact::Problem&)>
void RunOverBounded(benchmark::State& state) {
    const auto problems = BoundedProblems();
    std::size_t i = 0;
    for (auto _ : state) {
        exact::Solution solution = solve(problems[i]);
        benchmark::DoNotOptimize(solution);
        i = (i + 1) % problems.size();
    }
}

void BM_BoundsBestPlan(benchmark::State& state) {
    RunOverBounded<exact::SolveBest>(state);
}
BENCHMARK(BM_BoundsBestPlan);

void BM_BoundsSolveWithHull(benchmark::State& state) {
    RunOverBounded<exact::Solve>(state);
}
BENCHMARK(BM_BoundsSolveWithHull);

void BM_BoundsCapacityRanges(benchmark::State& state) {
    const auto problems = BoundedProblems();
    std::vector<exact::Solution> today;
    for (const exact::Problem& problem : problems) today.push_back(exact::SolveBest(problem));
    std::size_t i = 0;
    for (auto _ : state) {
        auto ranges = exact::RangeCapacities(problems[i], today[i]);
        benchmark::DoNotOptimize(ranges);
        i = (i + 1) % problems.size();
    }
}
BENCHMARK(BM_BoundsCapacityRanges);

// A loss of 20 % in each department alone, within the bounds.
void BM_BoundsLoss(benchmark::State& state) {
    const auto problems = BoundedProblems();
    std::size_t i = 0;
    for (auto _ : state) {
        auto expansion = exact::Expand(problems[i], -20);
        benchmark::DoNotOptimize(expansion);
        i = (i + 1) % problems.size();
    }
}
BENCHMARK(BM_BoundsLoss);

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
