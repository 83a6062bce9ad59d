// A full redraw of the waveform view: four lanes of 1024 levels each, decoded as a protocol with
// cyclic labels (so bit labels run over the whole capture), at the finest zoom ("5000%", 1 us
// per pixel) and the coarsest ("0.5%", 10000 us per pixel), at the start of the captures and
// scrolled to their middle (every level left of the view still walked and labelled).
#include <array>
#include <cstdint>

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include "view/qt/view_renderer.h"

namespace {

using namespace vireo;

std::array<Channel, kLaneCount> Lanes() {
    std::array<Channel, kLaneCount> lanes{};
    for (int l = 0; l < kLaneCount; ++l) {
        Channel& ch = lanes[std::size_t(l)];
        ch.laneTop = 20 + 80 * l;
        ch.mode = SourceMode::Sampler;
        ch.protocolName = "M50560";
        ch.resultText = "00 FF 1A E5";
        ch.customCode = 0xFF00;
        ch.keyCode = 0x1A;
        ch.protocolRow = 11;  // labels with labelsCyclic
        CaptureRecord& r = ch.averaged;
        r.count = 1024;
        r.levels[0] = 8550;
        r.levels[1] = 4150;
        for (int i = 2; i < 1024; ++i) r.levels[std::size_t(i)] = (i % 2 == 0) ? 590 : ((i / 2 + l) % 3 ? 425 : 1520);
        ch.capture = r;
    }
    return lanes;
}

void Redraw(benchmark::State& state, int32_t scale, bool middle) {
    static const auto lanes = Lanes();
    UiTextStore texts;
    ViewInput in;
    in.lanes = lanes;
    in.texts = &texts;
    in.scale = scale;
    in.position = middle ? TotalDuration(lanes[0].capture) / 2 / scale : 0;
    in.measure = true;
    in.markerA = 1000;
    in.markerB = 30000;
    QImage image;
    for (auto _ : state) {
        RedrawView(image, in);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Redraw5000Percent(benchmark::State& s) { Redraw(s, 1, false); }
void BM_Redraw5000PercentMiddle(benchmark::State& s) { Redraw(s, 1, true); }
void BM_Redraw0_5Percent(benchmark::State& s) { Redraw(s, 10000, false); }
void BM_Redraw100Percent(benchmark::State& s) { Redraw(s, 50, false); }

BENCHMARK(BM_Redraw5000Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw5000PercentMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw0_5Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw100Percent)->Unit(benchmark::kMillisecond);

}  // namespace

// Fonts need an application object; the benchmark draws offscreen.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
