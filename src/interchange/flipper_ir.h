// Flipper-style infrared files (.ir): "key: value" lines, every signal opened by "name:". Raw
// signals carry "type: raw", "frequency:", "duty_cycle:" and "data:" (durations in us, first a
// burst). Parsed signals (a protocol name with address and command) hold no timings.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "interchange/ir_signal.h"

namespace vireo {

// Reads every raw signal of the file, with its name and carrier. The header lines ("Filetype:",
// "Version:"), comments and keys other than the raw ones are skipped; several "data:" lines of one
// signal add up; a final gap of at least 32 ms (the lead-out) is dropped. Refused, naming the
// line: a parsed signal (it has no timings), a raw signal without data, a frequency that is not a
// positive whole number, a data value that is not a positive whole number of at most 32 bits, a
// signal above 1024 levels; reading goes on with the next signal. A line outside any signal that
// is not a header line is refused as well.
IrReadResult ReadFlipper(std::string_view text);

// The whole file: header, then per signal a "#" line, name (or "signal N", counted from 1, for a
// signal without one), type raw, frequency (38000 when the signal has none), duty cycle 0.33, data
// on one line.
std::string WriteFlipper(std::span<const IrSignal> all);

}  // namespace vireo
