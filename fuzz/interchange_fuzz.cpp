// The raw IR text formats (Pronto, LIRC mode2, Flipper .ir, duration lists) as read from files
// and standard input; every signal read must be a capture the program can keep, and what the
// writer makes of them must read back without errors.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "interchange/ir_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo;
    fuzz::FuzzInput in(data, size);
    const IrFormat format = IrFormat(in.Byte() % 4);
    const uint32_t cutoff = in.U32();
    const auto rest = in.Rest();
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());

    const IrReadResult read = ReadIrText(format, text, cutoff);
    for (const IrSignal& s : read.items) {
        VIREO_FUZZ_CHECK(!s.levels.empty() && s.levels.size() <= kMaxSignalLevels);
        for (int32_t level : s.levels) VIREO_FUZZ_CHECK(level > 0);
    }
    if (read.items.empty()) return 0;
    for (int out = 0; out < 4; ++out) {
        const std::string written = WriteIrText(IrFormat(out), read.items);
        const IrReadResult again = ReadIrText(IrFormat(out), written);
        VIREO_FUZZ_CHECK(again.Ok());
    }
    return 0;
}
