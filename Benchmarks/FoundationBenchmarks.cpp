// Costs of the foundation library's hot paths: matrix cell access and copies, strict JSON decoding.
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/Matrix.hpp"
#include "Utils/UtilsCore/Sources/Percent.hpp"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

using pellwyn::Matrix;
using pellwyn::MatrixPosition;

Matrix<int> numbered(std::int64_t side) {
    std::vector<int> grid(static_cast<std::size_t>(side * side));
    std::iota(grid.begin(), grid.end(), 0);
    return *Matrix<int>::initGrid(side, side, std::move(grid));
}

// Every cell read by position through the optional lookup.
void MatrixElementAt(benchmark::State& state) {
    const auto matrix = numbered(state.range(0));
    for (auto _ : state) {
        long sum = 0;
        for (std::int64_t r = 0; r < matrix.rows(); ++r) {
            for (std::int64_t c = 0; c < matrix.columns(); ++c) {
                sum += *matrix.elementAt(MatrixPosition{r, c});
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * matrix.count());
}
BENCHMARK(MatrixElementAt)->Arg(8)->Arg(64);

// A copy shares the grid: copying stays cheap whatever the size, until the first write.
void MatrixCopyThenWrite(benchmark::State& state) {
    const auto matrix = numbered(state.range(0));
    for (auto _ : state) {
        auto copy = matrix;
        benchmark::DoNotOptimize(copy.grid().data());
        copy.setElementAt(0, 0, 1);
        benchmark::DoNotOptimize(copy.grid().data());
    }
}
BENCHMARK(MatrixCopyThenWrite)->Arg(8)->Arg(64);

void StrictJsonDecodeMatrix(benchmark::State& state) {
    const auto data = pellwyn::toJSONData(numbered(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(pellwyn::fromJSONData<Matrix<int>>(data));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(StrictJsonDecodeMatrix)->Arg(8)->Arg(64);

void PercentClamp(benchmark::State& state) {
    double value = -0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pellwyn::Percent(value).value());
        value += 0.001;
    }
}
BENCHMARK(PercentClamp);

} // namespace
