// Throughput of the sampler packet parser, and the cost of resynchronising through garbage.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "sampler/packet_encoder.h"
#include "sampler/packet_parser.h"

namespace vireo {
namespace {

struct CountLevels : PacketListener {
    std::size_t levels = 0, timing = 0;
    void OnLevels(std::span<const int32_t> l) override { levels += l.size(); }
    void OnSendTimingRequested() override { ++timing; }
};

std::vector<int32_t> NecFrame(uint8_t key) {
    std::vector<int32_t> lv{9000, 4500};
    for (uint8_t byte : {uint8_t(0x00), uint8_t(0xFF), key, uint8_t(~key)})
        for (int i = 0; i < 8; ++i) {
            lv.push_back(560);
            lv.push_back((byte >> i) & 1 ? 1690 : 560);
        }
    lv.push_back(560);
    return lv;
}

std::vector<uint8_t> ValidStream(PacketKind kind, int packets) {
    const uint16_t echo = uint16_t(CutoffFromText("32").reload);
    std::vector<uint8_t> s;
    for (int i = 0; i < packets; ++i) {
        const auto p = EncodeLevels(kind, NecFrame(uint8_t(i)), echo, {uint8_t(i), uint8_t(3 * i)});
        s.insert(s.end(), p.begin(), p.end());
    }
    return s;
}

void ParseAll(const std::vector<uint8_t>& stream, benchmark::State& state, std::size_t expectLevels) {
    for (auto _ : state) {
        CountLevels out;
        PacketParser parser(&out);
        parser.SetTiming(CutoffFromText("32"));
        parser.Append(stream);
        while (parser.ParseOnePacket().outcome != ParseOutcome::Waiting) {
        }
        if (expectLevels && out.levels != expectLevels) state.SkipWithError("lost levels");
        benchmark::DoNotOptimize(out.levels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

void BM_ParseValidPackets(benchmark::State& state) {
    const auto kind = static_cast<PacketKind>(state.range(0));
    const int packets = 1000;
    // The table coding carries levels in pairs: the odd NEC frame gains a 0 level.
    ParseAll(ValidStream(kind, packets), state, std::size_t(packets) * (kind == PacketKind::Table ? 68 : 67));
}
BENCHMARK(BM_ParseValidPackets)->Arg(0xAA)->Arg(0xBB)->Arg(0xCC)->Unit(benchmark::kMillisecond);

// 1 MiB of garbage, then one packet: time to work through the garbage and find it.
void BM_ResyncOneMiB(benchmark::State& state) {
    std::vector<uint8_t> garbage(1 << 20);
    if (state.range(0) == 0) {
        std::mt19937 rng(1);
        for (auto& b : garbage) {
            b = uint8_t(rng());
            if (b == 0xAA) b = 0x2A;
        }
    } else {
        // Worst case for the search: a sync byte at every other position, never followed by a kind.
        for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = i % 2 ? 0x00 : 0xAA;
    }
    auto stream = garbage;
    const auto packet = EncodeLevels(PacketKind::Words, NecFrame(0x12), uint16_t(CutoffFromText("32").reload), {});
    stream.insert(stream.end(), packet.begin(), packet.end());
    ParseAll(stream, state, 67);
}
BENCHMARK(BM_ResyncOneMiB)->Arg(0)->Arg(1)->ArgNames({"sync_every_2nd"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vireo
