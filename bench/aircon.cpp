// One capture through every air-conditioner brand, as the live road would run it on each new
// capture: noise (1024 levels no brand accepts), a TV remote's frame, and the longest frames
// (Daikin's three sections, Hitachi's 53 bytes, Mitsubishi's two sends). The standard decode of
// the 88 rows on the same noise runs beside it as the peer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "aircon/aircon.h"
#include "decode/decode_standard.h"
#include "decode/protocol_table.h"

namespace {

std::vector<int32_t> Noise() {
    std::vector<int32_t> levels(1024);
    uint32_t state = 12345;
    for (int32_t& level : levels) {
        state = state * 1664525u + 1013904223u;
        level = 100 + int32_t((state >> 8) % 19900);
    }
    return levels;
}

std::vector<int32_t> Nec() {
    std::vector<int32_t> levels{9000, 4500};
    for (int i = 0; i < 32; ++i) levels.insert(levels.end(), {560, i % 3 ? 560 : 1690});
    levels.push_back(560);
    return levels;
}

std::vector<int32_t> Brand(const char* name) {
    const auto g = vireo::aircon::GenerateAirConditioner(name, {{"mode", "heat"}});
    if (!g.error.empty()) {
        std::fprintf(stderr, "%s\n", g.error.c_str());
        std::abort();
    }
    return g.levels;
}

// Checks once what the capture decodes to (a benchmark of the wrong path would mislead).
void Measure(benchmark::State& state, const std::vector<int32_t>& levels, const char* expected) {
    const auto found = vireo::aircon::DecodeAirConditioners(levels);
    const std::string first = found.empty() ? "" : found[0].brand;
    if (first != expected) {
        std::fprintf(stderr, "benchmark capture decoded as '%s', expected '%s'\n", first.c_str(), expected);
        std::abort();
    }
    for (auto _ : state) benchmark::DoNotOptimize(vireo::aircon::DecodeAirConditioners(levels));
}

void BM_AirconNoise1024(benchmark::State& state) { Measure(state, Noise(), ""); }
BENCHMARK(BM_AirconNoise1024);

void BM_AirconTvRemote(benchmark::State& state) { Measure(state, Nec(), ""); }
BENCHMARK(BM_AirconTvRemote);

void BM_AirconDaikin(benchmark::State& state) { Measure(state, Brand("Daikin"), "Daikin"); }
BENCHMARK(BM_AirconDaikin);

void BM_AirconHitachi424(benchmark::State& state) { Measure(state, Brand("Hitachi-AC424"), "Hitachi-AC424"); }
BENCHMARK(BM_AirconHitachi424);

void BM_AirconMitsubishiTwoSends(benchmark::State& state) { Measure(state, Brand("Mitsubishi-AC"), "Mitsubishi-AC"); }
BENCHMARK(BM_AirconMitsubishiTwoSends);

// The peer: the 88 rows tried in order on the same noise.
void BM_StandardRowsNoise1024(benchmark::State& state) {
    const std::vector<int32_t> levels = Noise();
    vireo::DecodeWorkspace ws;
    std::string text;
    for (auto _ : state) {
        int row = 1;
        while (row <= vireo::kProtocolRowCount &&
               !vireo::DecodeStandard(ws, row, levels.data(), int32_t(levels.size()), text, 1.0f))
            ++row;
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_StandardRowsNoise1024);

}  // namespace
