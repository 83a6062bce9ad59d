// LIRC mode2 text: what the `mode2` tool prints ("pulse N" / "space N" lines) and the short form
// of ir-ctl ("+N -N", several on a line), with "timeout N" and "carrier N" lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "interchange/ir_signal.h"

namespace vireo {

// The default cut-off: a space at least this long ends a signal, as the sampler's 32 ms.
inline constexpr uint32_t kMode2DefaultCutoffUs = 32000;

// Reads the signals of a mode2 text. A signal ends at a "timeout" line (also "# timeout N"), at a
// space of at least `cutoffUs`, or at the end of the text; the spaces before its first pulse (the
// idle time before a press) are not part of it, nor is the space that ends it; a shorter space
// just before a timeout stays. Two pulses or two spaces in a row add up. "carrier N" (or
// "frequency N") gives the carrier of the signal being read and of the ones after it. Blank lines
// and other '#' comments are skipped. Refused, naming the line: a line that is none of these, a
// zero, negative or beyond-32-bit value, a signal above 1024 levels; reading goes on with the next
// signal.
IrReadResult ReadMode2(std::string_view text, uint32_t cutoffUs = kMode2DefaultCutoffUs);

// The longest space line WriteMode2 writes inside a signal.
inline constexpr int32_t kMode2GapPieceUs = 30000;

// One signal: "# name" when it has one, "carrier N" when it has a carrier, a "pulse"/"space" line
// per level, then "timeout N" with the lead-out, so signals written one after the other stay
// apart. A gap of the cut-off (32 ms) or more inside the signal is written as several space
// lines of at most 30 ms, so that it reads back as one gap of one signal.
std::string WriteMode2(const IrSignal& signal);

}  // namespace vireo
