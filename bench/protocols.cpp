// One capture through the whole protocol library (every definition tried, the decodes ranked),
// as every new capture would get it: (a) 1024 levels of noise that nothing fits; (b) an NEC1
// frame with a repeat; (c) an RC6-6-32 frame (biphase, read in parts); (d) a long
// air-conditioner frame (a 3 ms lead and 112 pulse-distance bits, which no definition holds).
// The 88 rows' automatic decode of the noise runs beside them as the peer of the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "decode/decode_standard.h"
#include "decode/protocol_table.h"
#include "protocols/protocol_library.h"

namespace {

using vireo::protocols::DecodeAll;

std::vector<int32_t> Noise() {
    std::vector<int32_t> levels(1024);
    uint32_t state = 12345;
    for (int32_t& level : levels) {
        state = state * 1664525u + 1013904223u;
        level = 100 + int32_t((state >> 8) % 19900);
    }
    return levels;
}

std::vector<int32_t> Generated(const char* text) {
    auto g = vireo::protocols::GenerateFromText(text);
    if (!g.ok) {
        std::fprintf(stderr, "%s: %s\n", text, g.error.c_str());
        std::abort();
    }
    g.levels.pop_back();
    return g.levels;
}

std::vector<int32_t> AirConditionerFrame() {
    std::vector<int32_t> levels = {3000, 1500};
    uint32_t state = 99;
    for (int i = 0; i < 112; ++i) {
        state = state * 1664525u + 1013904223u;
        levels.push_back(500);
        levels.push_back((state >> 20) & 1 ? 1100 : 350);
    }
    levels.push_back(500);
    return levels;
}

void Measure(benchmark::State& state, const std::vector<int32_t>& levels, const char* expected) {
    const auto first = DecodeAll(levels);  // also parses the definitions, once
    const std::string got = first.empty() ? "" : first.front().protocol;
    if (got != expected) {
        std::fprintf(stderr, "benchmark capture decoded as '%s', expected '%s'\n", got.c_str(), expected);
        std::abort();
    }
    for (auto _ : state) benchmark::DoNotOptimize(DecodeAll(levels));
}

void BM_LibraryNoise1024(benchmark::State& state) { Measure(state, Noise(), ""); }
BENCHMARK(BM_LibraryNoise1024);

void BM_LibraryNec1(benchmark::State& state) { Measure(state, Generated("NEC1 D=0 F=0x12 repeat=1"), "NEC1"); }
BENCHMARK(BM_LibraryNec1);

void BM_LibraryRc6Mode6(benchmark::State& state) {
    Measure(state, Generated("RC6-6-32 D=0x1234 F=0x5678"), "RC6-6-32");
}
BENCHMARK(BM_LibraryRc6Mode6);

void BM_LibraryAirConditionerFrame(benchmark::State& state) { Measure(state, AirConditionerFrame(), ""); }
BENCHMARK(BM_LibraryAirConditionerFrame);

void BM_RowsNoise1024(benchmark::State& state) {
    const std::vector<int32_t> levels = Noise();
    std::string text;
    vireo::DecodeWorkspace ws;
    for (auto _ : state) {
        int found = 0;
        for (int row = 1; row <= vireo::kProtocolRowCount && !found; ++row)
            if (vireo::DecodeStandard(ws, row, levels.data(), int32_t(levels.size()), text, 1.0f)) found = row;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RowsNoise1024);

}  // namespace
