// A plain list of durations in microseconds, one signal per line, values separated by blanks or
// commas; a value may carry a sign, + for a burst and - for a gap (as ir-ctl prints them).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "interchange/ir_signal.h"

namespace vireo {

// Every line that holds values is a signal; blank lines and lines starting with '#' are skipped. A
// final gap of at least 32 ms (the lead-out) is dropped. Refused, naming the line and the value
// (counted from 1): a value that is not a whole number, zero, or beyond 32 bits; a signed value on
// the wrong side (a gap first, "-" where a burst belongs or "+" where a gap belongs); more than
// 1024 levels.
IrReadResult ReadDurations(std::string_view text);

// One line per signal, the values separated by single blanks, without signs.
std::string WriteDurations(std::span<const int32_t> levels);

}  // namespace vireo
