// Averaging runs before every redraw of a receiving lane: the smoothing is quadratic in the level
// count, so the worst case is a full capture of 1024 levels that all differ by more than the
// tolerance (every level opens its own group and scans the rest).
#include <benchmark/benchmark.h>

#include <string>

#include "decode/averaging.h"

namespace vireo {
namespace {

Channel FullLane(int32_t step) {
    Channel ch;
    ch.showAverage = true;
    ch.capture.count = int32_t(kMaxLevels);
    for (std::size_t i = 0; i < kMaxLevels; ++i) ch.capture.levels[i] = int32_t(100 + step * int32_t(i));
    return ch;
}

// One averaging of the lane per iteration, with the default tolerance.
void Measure(benchmark::State& state, Channel ch) {
    std::string tol = "200";  // a rejected text would be reset in place
    for (auto _ : state) {
        AverageChannel(ch, tol, nullptr);
        benchmark::DoNotOptimize(ch.averaged.levels.data());
    }
}

void BM_AverageChannel_1024DistinctLevels(benchmark::State& state) {
    Measure(state, FullLane(250));  // 250 us apart: no two levels share a group at tolerance 200
}
BENCHMARK(BM_AverageChannel_1024DistinctLevels)->Unit(benchmark::kMicrosecond);

void BM_AverageChannel_1024ChainedLevels(benchmark::State& state) {
    Measure(state, FullLane(150));  // each level within tolerance of its neighbours: groups of two
}
BENCHMARK(BM_AverageChannel_1024ChainedLevels)->Unit(benchmark::kMicrosecond);

void BM_AverageChannel_CopyOnly(benchmark::State& state) {
    Channel ch = FullLane(250);
    ch.showAverage = false;
    Measure(state, ch);
}
BENCHMARK(BM_AverageChannel_CopyOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vireo
