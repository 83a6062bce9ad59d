// The shorthands the brand tables build their frame formats with: a frame's pulse timing, a
// section of whole state bytes, a lone closing mark.
#pragma once

#include <array>
#include <cstdint>

#include "aircon/frame_format.h"

namespace vireo::aircon {

// Pulse-distance bits: every bit sends `mark`, then `zero` or `one` of space.
inline FrameFormat Pulses(uint16_t mark, uint16_t zero, uint16_t one, BitOrder order = BitOrder::LsbFirst) {
    FrameFormat f;
    f.bitMark = mark;
    f.zeroSpace = zero;
    f.oneSpace = one;
    f.order = order;
    return f;
}

// `count` state bytes from byte `first`, after `header` (mark, space, ...), closed by a footer
// mark and `gap` (0 at the end of the frame).
inline Section Bytes(std::array<uint16_t, 4> header, int first, int count, uint16_t footer, uint32_t gap) {
    return {SectionKind::Data, header, uint16_t(first), uint16_t(count * 8), 0, footer, gap, false};
}

// A lone mark that closes a frame after its gap (a receiver may not report it).
inline Section ClosingMark(uint16_t mark) { return {SectionKind::Constant, {mark}, 0, 0, 0, 0, 0, true}; }

}  // namespace vireo::aircon
