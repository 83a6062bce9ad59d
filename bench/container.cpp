// Throughput of the container decoder in MB (10^6 bytes) of unpacked output per second
// (MB_out), on the kinds of content it meets: capture-message payloads (scrambled level
// durations), text-like repetitive data, and incompressible bytes (every symbol a literal, the
// slowest case for the adaptive tree).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "store/capture_message.h"
#include "store/container.h"
#include "store/lzhuf_encoder.h"

namespace vireo {
namespace {

std::vector<uint8_t> Payload(int kind, std::size_t size) {
    std::mt19937 rng(42);
    std::vector<uint8_t> data;
    if (kind == 0) {
        // Capture messages of 1024 levels (4.1 KB each) back to back.
        const int32_t durations[] = {560, 1690, 9000, 4500, 2250, 40000};
        while (data.size() < size) {
            std::vector<int32_t> levels(1024);
            for (auto& l : levels) l = durations[rng() % 6] + int(rng() % 50);
            std::vector<uint8_t> p = EncodeCaptureMessagePayload(levels, uint32_t(rng()));
            data.insert(data.end(), p.begin(), p.end());
        }
    } else if (kind == 1) {
        const char* words[] = {"uPD6121G ", "custom ", "key ", "0000FF ", "lead code ", "\r\n"};
        while (data.size() < size) {
            const char* w = words[rng() % 6];
            data.insert(data.end(), w, w + std::char_traits<char>::length(w));
        }
    } else {
        data.resize(size);
        for (auto& b : data) b = uint8_t(rng());
    }
    data.resize(size);
    return data;
}

// Packs `data` once, then unpacks it every iteration; reports output bytes per second and MB_out.
// Returns the packed size.
std::size_t UnpackEveryIteration(benchmark::State& state, const std::vector<uint8_t>& data) {
    const std::vector<uint8_t> packed = PackContainer(data);
    for (auto _ : state) {
        UnpackResult r = UnpackContainer(packed);
        benchmark::DoNotOptimize(r.bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
    state.counters["MB_out"] =
        benchmark::Counter(double(state.iterations()) * double(data.size()) / 1e6, benchmark::Counter::kIsRate);
    return packed.size();
}

void BM_UnpackContainer(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const std::vector<uint8_t> data = Payload(kind, 1 << 20);
    const std::size_t packedSize = UnpackEveryIteration(state, data);
    state.SetLabel(kind == 0 ? "capture payloads" : kind == 1 ? "repetitive text" : "random bytes");
    state.counters["ratio"] = double(packedSize) / double(data.size());
}
BENCHMARK(BM_UnpackContainer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The inputs of the whole-process comparison (bench/container_vs_classic.sh), unpacked through
// the streaming form as `vireo-decode --unpack -` does (the container read in pieces, the output
// handed on in pieces): 1,000 capture records, 4 MiB of text, 2 MiB of random bytes. Nothing is
// kept, and the pieces are read from memory, so this is the decoder alone.
void BM_UnpackStreamed(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const std::size_t size = kind == 0 ? 1000 * 4100 : kind == 1 ? std::size_t(4) << 20 : std::size_t(2) << 20;
    const std::vector<uint8_t> data = Payload(kind, size);
    const std::vector<uint8_t> packed = PackContainer(data);
    for (auto _ : state) {
        std::size_t total = 0, read = 0;
        UnpackContainerFrom(
            [&](std::span<uint8_t> buffer) {
                const std::size_t n = std::min(buffer.size(), packed.size() - read);
                std::memcpy(buffer.data(), packed.data() + read, n);
                read += n;
                return n;
            },
            [&total](std::span<const uint8_t> piece) {
                total += piece.size();
                benchmark::DoNotOptimize(piece.data());
                return true;
            });
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(kind == 0 ? "1,000 capture records" : kind == 1 ? "4 MiB text" : "2 MiB random bytes");
    state.counters["MB_out"] =
        benchmark::Counter(double(state.iterations()) * double(size) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UnpackStreamed)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One real capture message: the work the server does per message.
void BM_UnpackOneCapture(benchmark::State& state) { UnpackEveryIteration(state, Payload(0, 4100)); }
BENCHMARK(BM_UnpackOneCapture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vireo
