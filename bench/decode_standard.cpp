// Automatic standard decode (rows 1..88 in order, first match wins) of one capture, as every new
// capture gets it: (a) 1024 levels that no row accepts, so all 88 rows are tried; (b) a capture
// of row 7, found at the seventh try.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "decode/decode_standard.h"
#include "decode/protocol_table.h"
#include "support/signal_synth.h"

namespace {

int AutoDecode(vireo::DecodeWorkspace& ws, const std::vector<int32_t>& levels, std::string& text) {
    for (int row = 1; row <= vireo::kProtocolRowCount; ++row)
        if (vireo::DecodeStandard(ws, row, levels.data(), int32_t(levels.size()), text, 1.0f)) return row;
    return 0;
}

// Pseudo-random levels between 100 and 20000 us: the shape of noise, accepted by no row.
std::vector<int32_t> Unrecognised() {
    std::vector<int32_t> levels(1024);
    uint32_t state = 12345;
    for (int32_t& level : levels) {
        state = state * 1664525u + 1013904223u;
        level = 100 + int32_t((state >> 8) % 19900);
    }
    return levels;
}

std::vector<int32_t> Row7() {
    return vireo::test::SynthesizeCapture(7, vireo::test::FieldSymbols({{0x00, 8}, {0xFF, 8}, {0x12, 8}, {0xED, 8}}));
}

// Checks once that the capture decodes as expected (a benchmark of the wrong path would
// mislead), then measures the automatic decode.
void Measure(benchmark::State& state, const std::vector<int32_t>& levels, int expectedRow) {
    std::string text;
    text.reserve(300);
    vireo::DecodeWorkspace ws;
    const int row = AutoDecode(ws, levels, text);
    if (row != expectedRow) {
        std::fprintf(stderr, "benchmark capture decoded by row %d, expected %d\n", row, expectedRow);
        std::abort();
    }
    for (auto _ : state) benchmark::DoNotOptimize(AutoDecode(ws, levels, text));
}

void BM_AutoDecodeUnrecognised1024(benchmark::State& state) { Measure(state, Unrecognised(), 0); }
BENCHMARK(BM_AutoDecodeUnrecognised1024);

void BM_AutoDecodeRow7(benchmark::State& state) { Measure(state, Row7(), 7); }
BENCHMARK(BM_AutoDecodeRow7);

}  // namespace
