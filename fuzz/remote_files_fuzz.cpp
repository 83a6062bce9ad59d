// Remote files as the identification index and the import read them (LIRC configurations,
// kernel keymaps, Flipper files with parsed signals, irdb CSV) and the Broadlink packets an export writes:
// every button read must be a capture the program can keep, its coded description must send
// what it describes, and every export of the buttons must be written without a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "identify/remote_files.h"
#include "interchange/coded_signal.h"
#include "interchange/lircd_conf.h"
#include "interchange/remote_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo;
    fuzz::FuzzInput in(data, size);
    const int kind = in.Byte() % 4;
    const auto rest = in.Rest();
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());

    std::vector<ExportCapture> captures;
    if (kind == 3) {
        for (IrSignal& s : ReadBroadlinkJson(text).items) captures.push_back({s.name, s.carrierHz, s.levels, false});
    } else {
        static const char* const names[] = {"lircd.conf.x", "keymap.toml", "remote.ir"};
        const RemoteFileRead read = ReadRemoteText(text, names[kind], "maker");
        for (const RemoteButton& b : read.buttons) captures.push_back({b.button, b.carrierHz, b.levels, true});
    }
    for (const ExportCapture& c : captures) {
        VIREO_FUZZ_CHECK(!c.levels.empty() && c.levels.size() <= kMaxSignalLevels);
        for (int32_t level : c.levels) VIREO_FUZZ_CHECK(level > 0);
        if (const auto coded = DescribeCoded(c.levels)) {
            VIREO_FUZZ_CHECK(int(CodedLevels(*coded).size()) == coded->frameLevels);
            if (const auto known = RecogniseKnown(*coded)) (void)CodedFromKnown(*known);
        }
    }
    if (captures.size() > 64) captures.resize(64);
    for (RemoteFormat f : kRemoteFormats) {
        const RemoteExport out = WriteRemoteFormat(f, captures, "fuzz");
        if (f == RemoteFormat::Lircd) VIREO_FUZZ_CHECK(LircSignals(out.text).Ok());
        if (f == RemoteFormat::Broadlink) VIREO_FUZZ_CHECK(ReadBroadlinkJson(out.text).items.size() == captures.size());
    }
    return 0;
}
