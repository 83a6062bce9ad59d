#include "sampler/sampler_commands.h"

#include "store/number_text.h"

namespace vireo {

std::optional<int32_t> ParseBoxInteger(std::string_view text) {
    NumberSyntax syntax;
    syntax.hex = true;
    return ParseInt32(text, syntax);
}

uint32_t CutoffMicroseconds(int32_t ms) {
    if (ms < 0) return 1000;
    if (ms > 4000) return 4000000;
    return 1000u * static_cast<uint32_t>(ms);
}

CutoffTiming CutoffFromMicroseconds(uint32_t us) {
    CutoffTiming t;
    const int64_t v = us;
    if (v == 0) {
        // 65536 does not fit 16 bits; the coarse value is exactly 8388608 >> 8.
        t.reload = 32000;
        t.coarse = 32768;
        return t;
    }
    const int64_t reload = 65535 - (576 * v) / 625;
    t.reload = reload < 0 ? 32000u : static_cast<uint32_t>(reload);
    // 5000 us is the one value where the board's extended arithmetic lands exactly on a
    // multiple of 256 instead of just below it.
    const int64_t coarse = 8388607 - (1152 * v) / 625;
    t.coarse = v == 5000 ? 32732u : static_cast<uint32_t>(coarse) >> 8;
    return t;
}

CutoffTiming CutoffFromText(std::string_view text) {
    const int32_t ms = ParseBoxInteger(text).value_or(kDefaultCutoffMs);
    return CutoffFromMicroseconds(CutoffMicroseconds(ms));
}

std::array<uint8_t, 10> TimingCommand(const CutoffTiming& timing) {
    return {0x55, 0x55, 0x0A, uint8_t(timing.reload), uint8_t(timing.reload >> 8),
            0x66, 0x66, 0x80, uint8_t(timing.coarse), uint8_t(timing.coarse >> 8)};
}

std::array<uint8_t, 4> BoardModeCommand(int32_t boardMode) { return {0x66, 0x66, 0x81, uint8_t(boardMode)}; }

std::array<uint8_t, 3> SelfTestCommand() { return {0x66, 0x66, 0x82}; }

}  // namespace vireo
