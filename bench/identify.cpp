// Naming the remote of one capture once the index is built, with a folder of 3,000 remote files
// (2,000 LIRC configurations of 40 buttons, 600 Flipper files of raw signals, 400 keymaps) and,
// for comparison in the same run, with the same index a tenth of the size. A code match and a
// capture that matches only by timings (the slow path: every button of about as many levels is
// compared) are measured; building the index and reading it back from its cache as well.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/remote_identifier.h"
#include "identify/remote_import.h"
#include "identify/remote_index.h"
#include "interchange/lircd_conf.h"

namespace {

namespace fs = std::filesystem;

uint32_t Next(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

std::string LircFile(int n, uint32_t& rng) {
    char buf[160];
    std::string text = "begin remote\n  name remote_" + std::to_string(n) + "\n  bits 16\n  flags SPACE_ENC\n";
    const int header = 8000 + int(Next(rng) % 2000);
    std::snprintf(buf, sizeof buf, "  header %d %d\n  one 560 1690\n  zero 560 560\n  ptrail 560\n", header,
                  header / 2);
    text += buf;
    std::snprintf(buf, sizeof buf, "  pre_data_bits 16\n  pre_data 0x%04X\n  gap 108000\n  begin codes\n",
                  Next(rng) & 0xFFFF);
    text += buf;
    for (int k = 0; k < 40; ++k) {
        std::snprintf(buf, sizeof buf, "    KEY_%d 0x%04X\n", k, Next(rng) & 0xFFFF);
        text += buf;
    }
    return text + "  end codes\nend remote\n";
}

std::string FlipperFile(uint32_t& rng) {
    std::string text = "Filetype: IR signals file\nVersion: 1\n";
    for (int k = 0; k < 20; ++k) {
        text += "#\nname: B" + std::to_string(k) + "\ntype: raw\nfrequency: 38000\nduty_cycle: 0.33\ndata:";
        const int n = 21 + 2 * int(Next(rng) % 20);
        for (int i = 0; i < n; ++i) text += " " + std::to_string(200 + Next(rng) % 3000);
        text += "\n";
    }
    return text;
}

std::string KeymapFile(int n, uint32_t& rng) {
    std::string text =
        "[[protocols]]\nname = \"km_" + std::to_string(n) + "\"\nprotocol = \"nec\"\n[protocols.scancodes]\n";
    for (int k = 0; k < 30; ++k) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "0x%04x = \"KEY_%d\"\n", Next(rng) & 0xFFFF, k);
        text += buf;
    }
    return text;
}

// A folder of remote files, made once per size.
fs::path MakeFolder(int lirc, int flipper, int keymaps) {
    const fs::path dir =
        fs::temp_directory_path() / ("vireo-bench-remotes-" + std::to_string(lirc) + "-" + std::to_string(::getpid()));
    if (fs::exists(dir)) return dir;
    uint32_t rng = 7;
    for (int i = 0; i < lirc; ++i) {
        fs::create_directories(dir / ("maker" + std::to_string(i % 50)));
        std::ofstream(dir / ("maker" + std::to_string(i % 50)) / ("lircd.conf." + std::to_string(i)))
            << LircFile(i, rng);
    }
    for (int i = 0; i < flipper; ++i) {
        fs::create_directories(dir / "flipper");
        std::ofstream(dir / "flipper" / ("f" + std::to_string(i) + ".ir")) << FlipperFile(rng);
    }
    for (int i = 0; i < keymaps; ++i) {
        fs::create_directories(dir / "keymaps");
        std::ofstream(dir / "keymaps" / ("k" + std::to_string(i) + ".toml")) << KeymapFile(i, rng);
    }
    return dir;
}

struct Fixture {
    fs::path folder;
    vireo::RemoteIndex index;
    std::vector<int32_t> coded, rawOnly;
};

Fixture& Get(int scale) {
    static Fixture* small = nullptr;
    static Fixture* large = nullptr;
    Fixture*& f = scale == 1 ? large : small;
    if (!f) {
        f = new Fixture;
        const int lirc = scale == 1 ? 2000 : 200, flipper = scale == 1 ? 600 : 60, keymaps = scale == 1 ? 400 : 40;
        f->folder = MakeFolder(lirc, flipper, keymaps);
        f->index = vireo::RemoteIndex::Build({f->folder});
        uint32_t rng = 7;
        const auto signals = vireo::LircSignals(LircFile(0, rng));
        f->coded = signals.items.at(17).levels;
        // Noise of 41 levels: no code, so every button of 39 to 43 levels is compared.
        for (int i = 0; i < 41; ++i) f->rawOnly.push_back(200 + int32_t(Next(rng) % 3000));
        if (f->index.Identify(f->coded).empty()) std::fprintf(stderr, "the coded capture found no remote\n");
    }
    return *f;
}

void BM_IdentifyCoded(benchmark::State& state) {
    Fixture& f = Get(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(f.index.Identify(f.coded));
    state.counters["buttons"] = double(f.index.Stats().buttons);
}

void BM_IdentifyByTimings(benchmark::State& state) {
    Fixture& f = Get(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(f.index.Identify(f.rawOnly));
    state.counters["buttons"] = double(f.index.Stats().buttons);
}

void BM_BuildIndex(benchmark::State& state) {
    Fixture& f = Get(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(vireo::RemoteIndex::Build({f.folder}));
}

void BM_ReadCachedIndex(benchmark::State& state) {
    Fixture& f = Get(int(state.range(0)));
    const std::string bytes = f.index.Serialise();
    for (auto _ : state) benchmark::DoNotOptimize(vireo::RemoteIndex::Deserialise(bytes));
    state.counters["cache_bytes"] = double(bytes.size());
}

// What the window's identify panel does for each capture: the same question through the shared
// identifier (the index built in the background beforehand).
void BM_IdentifyPanelCapture(benchmark::State& state) {
    Fixture& f = Get(int(state.range(0)));
    static vireo::RemoteIdentifier* identifier = nullptr;
    static int scale = 0;
    if (!identifier || scale != state.range(0)) {
        delete identifier;
        scale = int(state.range(0));
        identifier = new vireo::RemoteIdentifier(
            {f.folder}, fs::temp_directory_path() / ("vireo-bench-cache-" + std::to_string(::getpid())));
        identifier->WaitReady();
    }
    for (auto _ : state) benchmark::DoNotOptimize(identifier->Identify(f.coded));
}

// "Import this remote": a keymap's 30 buttons generated through the protocol library, and a
// LIRC remote's 40 buttons as lircd sends them.
void BM_ImportRemote(benchmark::State& state) {
    Fixture& f = Get(10);
    const bool keymap = state.range(0) == 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vireo::ImportRemoteButtons(f.index, keymap ? "keymaps" : "maker0", keymap ? "km_0" : "remote_0"));
}

// Argument 1: 3,000 files; 10: a tenth of them (the peer in the same run).
BENCHMARK(BM_IdentifyCoded)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdentifyByTimings)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdentifyPanelCapture)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportRemote)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCachedIndex)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (int scale : {1, 10}) {
        std::error_code ec;
        fs::remove_all(Get(scale).folder, ec);
    }
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("vireo-bench-cache-" + std::to_string(::getpid())), ec);
    return 0;
}
