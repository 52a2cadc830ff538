// One whole run, from eight cell texts to the result text, as a click does it.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "plan/run.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/message_sink.h"

namespace {

// Reader and sink are made once ahead of the loop, so an iteration times only the calculation and
// the copying of text it reports into `shown`.
void RunOnTexts(benchmark::State& state, const std::array<const char*, 8>& cells) {
    platform::SetFpuState();
    std::string shown;
    // The lambda holds `shown` by reference, so the string is declared first: locals are destroyed
    // in reverse order, and the sink goes before it.
    const platform::ScopedMessageSink sink([&shown](std::string_view text) { shown = text; });
    const plan::CellReader reader = plan::ReaderOf(cells);
    for (auto _ : state) {
        plan::RunCalculation(reader, plan::PlanStages());
        benchmark::DoNotOptimize(shown.data());
    }
}

void BM_WorkedExample(benchmark::State& state) {
    RunOnTexts(state, {"61", "85", "32", "0", "60", "51", "0", "37"});
}
BENCHMARK(BM_WorkedExample);

void BM_AllFourLinesCross(benchmark::State& state) {
    RunOnTexts(state, {"20", "40", "30", "25", "30", "20", "45", "50"});
}
BENCHMARK(BM_AllFourLinesCross);

// The worked example with its third cell "32" turned into "3.2"; no handler here, unlike in
// BM_DivisionError.
void BM_BadEntry(benchmark::State& state) {
    RunOnTexts(state, {"61", "85", "3.2", "0", "60", "51", "0", "37"});
}
BENCHMARK(BM_BadEntry);

// An error report costs a C++ exception; this shows what that adds.
void BM_DivisionError(benchmark::State& state) {
    platform::SetFpuState();
    const platform::ScopedMessageSink sink([](std::string_view) {});
    const plan::CellReader zeros = [](int, int) { return std::string("0"); };
    for (auto _ : state) {
        // Inside the loop, so that a throw ends one iteration and not the benchmark, and its
        // unwinding is timed.
        try {
            plan::RunCalculation(zeros, plan::PlanStages());
        } catch (const std::exception& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(BM_DivisionError);

}  // namespace

BENCHMARK_MAIN();
