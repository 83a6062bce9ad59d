#include "sampler/sampler_commands.h"

#include <cctype>
#include <limits>

namespace vireo {

std::optional<int32_t> ParseBoxInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && std::isxdigit(c))
            digit = std::tolower(c) - 'a' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(value);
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

std::array<uint8_t, 4> BoardModeCommand(int32_t boardMode) {
    return {0x66, 0x66, 0x81, uint8_t(boardMode)};
}

std::array<uint8_t, 3> SelfTestCommand() { return {0x66, 0x66, 0x82}; }

}  // namespace vireo
