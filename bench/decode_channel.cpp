// The whole decode of one lane, as every placement runs it for each receiving lane and the
// scratch lane: up to 88 standard rows, the air-conditioner decoder and the user schemes.
// The capture is a full 1024 levels that no protocol and no scheme accepts.
#include <benchmark/benchmark.h>

#include <string>

#include "decode/decode_driver.h"
#include "support/pulse_distance.h"

namespace vireo {
namespace {

// A 12 ms lead no protocol uses, then pulse-distance pairs (560 us bursts, 560 or 1690 us gaps).
CaptureRecord FullCapture() {
    CaptureRecord r;
    r.count = int32_t(kMaxLevels);
    uint32_t bits = 0x9E3779B9u;
    for (std::size_t i = 0; i < kMaxLevels; i += 2) {
        bits = bits * 1664525u + 1013904223u;
        r.levels[i] = 560;
        r.levels[i + 1] = (bits >> 31) ? 1690 : 560;
    }
    r.levels[0] = 12000;
    r.levels[1] = 12000;
    return r;
}

// 500 checked schemes with leads the capture does not have: the usual case, each one is
// turned away by its lead test.
DecodeState StateWithSchemes(bool deep) {
    DecodeState st;
    for (int i = 0; i < kMaxUserSchemes; ++i) {
        // deep: the lead and every pair match, but the fields want more bits than the capture
        // holds, so each scheme reads all 511 pairs before it fails (the worst case).
        const test::PulseTiming t{deep ? 12000 : 3000 + 10 * i, deep ? 12000 : 1500 + 5 * i, 560, 560, 1690, 0};
        st.schemes.push_back(test::PulseDistanceScheme(
            t, 200, 200, deep ? "32,32,32,32,32,32,32,32,32,32,32,32,32,32,32,32" : "8,8,8,8", (i & 1) != 0));
    }
    return st;
}

void Run(benchmark::State& state, bool deep) {
    DecodeState st = StateWithSchemes(deep);
    Channel ch;
    ch.capture = FullCapture();
    const std::string error = "错误";
    DecodeWorkspace ws;
    for (auto _ : state) {
        DecodeChannel(st, ws, ch, error, nullptr);
        benchmark::DoNotOptimize(st.userResultText.data());
    }
    if (ch.protocolRow != 0 || st.userResultText != error) state.SkipWithError("the capture decoded");
}

void BM_DecodeChannel_500Schemes_LeadMismatch(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_DecodeChannel_500Schemes_LeadMismatch)->Unit(benchmark::kMicrosecond);

void BM_DecodeChannel_500Schemes_FullScan(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_DecodeChannel_500Schemes_FullScan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vireo
