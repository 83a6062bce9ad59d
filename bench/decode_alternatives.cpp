// The full automatic decode of a new capture with the further rows: every row is tried whatever
// wins. (a) a capture only row 88 accepts; (b) 1024 levels no row accepts; (c) the same with
// receiver compensation on, so every amount is retried over every row.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "decode/decode_driver.h"
#include "store/capture_record.h"
#include "support/row_cases.h"

namespace {

std::vector<int32_t> Unrecognised() {
    std::vector<int32_t> levels(1024);
    uint32_t state = 12345;
    for (int32_t& level : levels) {
        state = state * 1664525u + 1013904223u;
        level = 100 + int32_t((state >> 8) % 19900);
    }
    return levels;
}

std::vector<int32_t> Row88() { return vireo::test::CaptureOf(vireo::test::StandardRowCases().back()); }

// Checks once that the capture decodes as expected, then measures DecodeChannel.
void Measure(benchmark::State& state, const std::vector<int32_t>& levels, int expectedRow, bool compensate) {
    vireo::DecodeState st;
    st.options.compensate = compensate;
    vireo::DecodeWorkspace ws;
    vireo::Channel ch;
    ch.capture = vireo::NewCapture(levels);
    const std::string error = "Error";
    vireo::DecodeChannel(st, ws, ch, error, nullptr);
    if (ch.protocolRow != expectedRow || !ch.alsoDecodes.empty()) {
        std::fprintf(stderr, "benchmark capture decoded by row %d (+%zu), expected %d alone\n", ch.protocolRow,
                     ch.alsoDecodes.size(), expectedRow);
        std::abort();
    }
    for (auto _ : state) {
        vireo::DecodeChannel(st, ws, ch, error, nullptr);
        benchmark::DoNotOptimize(ch.protocolRow);
    }
}

void BM_FullDecodeOnlyRow88(benchmark::State& state) { Measure(state, Row88(), 88, false); }
BENCHMARK(BM_FullDecodeOnlyRow88);

void BM_FullDecodeUnrecognised1024(benchmark::State& state) { Measure(state, Unrecognised(), 0, false); }
BENCHMARK(BM_FullDecodeUnrecognised1024);

void BM_CompensationRetryUnrecognised1024(benchmark::State& state) { Measure(state, Unrecognised(), 0, true); }
BENCHMARK(BM_CompensationRetryUnrecognised1024);

}  // namespace
