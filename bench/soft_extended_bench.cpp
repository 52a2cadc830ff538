// What one operation costs in the software extended type against the x87,
// on operands of the kind the calculation meets (percentages 100/n, whole
// numbers, their products); and in Boost.Multiprecision's type of the same
// precision and range, which SoftExtended was preferred to. A whole run with the software type is
// timed by kitchenplan-bench built with KITCHENPLAN_SOFT_EXTENDED=ON: see bench/soft_extended.sh.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "platform/runtime/soft_extended.h"

namespace {

using platform::SoftExtended;
using X87 = long double;  // one word in the benchmarks' names
using Boost = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void,
                                         std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

constexpr std::size_t kOperands = 1024;

// The same values for both types.
template <typename T>
const std::array<T, kOperands>& Operands() {
    static const std::array<T, kOperands> values = [] {
        std::array<T, kOperands> v{};
        std::uint64_t state = 12345;
        for (std::size_t i = 0; i < kOperands; ++i) {
            state = state * 6364136223846793005 + 1442695040888963407;
            const auto n = static_cast<std::int64_t>(state >> 40 | 1);
            const double percent = static_cast<double>(T{100} / static_cast<T>(n));
            v[i] = i % 3 == 0   ? T{percent}
                   : i % 3 == 1 ? static_cast<T>(n)
                                : T{percent} * static_cast<T>(n % 1000);
        }
        return v;
    }();
    return values;
}

template <typename T, typename Op>
void Binary(benchmark::State& state, Op op) {
    const auto& v = Operands<T>();
    std::size_t i = 0;
    for (auto _ : state) {
        T result = op(v[i], v[(i + 1) % kOperands]);
        benchmark::DoNotOptimize(result);
        i = (i + 1) % kOperands;
    }
}

template <typename T>
void BM_Add(benchmark::State& state) {
    Binary<T>(state, [](T a, T b) { return a + b; });
}
template <typename T>
void BM_Subtract(benchmark::State& state) {
    Binary<T>(state, [](T a, T b) { return a - b; });
}
template <typename T>
void BM_Multiply(benchmark::State& state) {
    Binary<T>(state, [](T a, T b) { return a * b; });
}
template <typename T>
void BM_Divide(benchmark::State& state) {
    Binary<T>(state, [](T a, T b) { return a / b; });
}
template <typename T>
void BM_Compare(benchmark::State& state) {
    Binary<T>(state, [](T a, T b) { return a > b; });
}
template <typename T>
void BM_StoreToDouble(benchmark::State& state) {
    Binary<T>(state, [](T a, T) { return static_cast<double>(a); });
}
template <typename T>
void BM_FromDouble(benchmark::State& state) {
    const auto& v = Operands<T>();
    std::array<double, kOperands> doubles{};
    for (std::size_t i = 0; i < kOperands; ++i) doubles[i] = static_cast<double>(v[i]);
    std::size_t i = 0;
    for (auto _ : state) {
        T result{doubles[i]};
        benchmark::DoNotOptimize(result);
        i = (i + 1) % kOperands;
    }
}
// A load as the calculation tests it: two products and a sum, compared.
template <typename T>
void BM_Load(benchmark::State& state) {
    Binary<T>(state, [](T a, T b) { return T{static_cast<double>(a)} * 7 + T{12.5} * b > 100; });
}

BENCHMARK_TEMPLATE(BM_Add, X87);
BENCHMARK_TEMPLATE(BM_Add, SoftExtended);
BENCHMARK_TEMPLATE(BM_Add, Boost);
BENCHMARK_TEMPLATE(BM_Subtract, X87);
BENCHMARK_TEMPLATE(BM_Subtract, SoftExtended);
BENCHMARK_TEMPLATE(BM_Subtract, Boost);
BENCHMARK_TEMPLATE(BM_Multiply, X87);
BENCHMARK_TEMPLATE(BM_Multiply, SoftExtended);
BENCHMARK_TEMPLATE(BM_Multiply, Boost);
BENCHMARK_TEMPLATE(BM_Divide, X87);
BENCHMARK_TEMPLATE(BM_Divide, SoftExtended);
BENCHMARK_TEMPLATE(BM_Divide, Boost);
BENCHMARK_TEMPLATE(BM_Compare, X87);
BENCHMARK_TEMPLATE(BM_Compare, SoftExtended);
BENCHMARK_TEMPLATE(BM_Compare, Boost);
BENCHMARK_TEMPLATE(BM_StoreToDouble, X87);
BENCHMARK_TEMPLATE(BM_StoreToDouble, SoftExtended);
BENCHMARK_TEMPLATE(BM_StoreToDouble, Boost);
BENCHMARK_TEMPLATE(BM_FromDouble, X87);
BENCHMARK_TEMPLATE(BM_FromDouble, SoftExtended);
BENCHMARK_TEMPLATE(BM_FromDouble, Boost);
BENCHMARK_TEMPLATE(BM_Load, X87);
BENCHMARK_TEMPLATE(BM_Load, SoftExtended);
BENCHMARK_TEMPLATE(BM_Load, Boost);

}  // namespace

BENCHMARK_MAIN();
