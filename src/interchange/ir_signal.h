// A raw IR signal as the interchange formats hold it, and what reading a text gave: the
// signals, per-signal warnings and the errors that refused a signal, each naming its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vireo {

// The carrier written when a signal has none of its own (the usual consumer remote carrier).
inline constexpr uint32_t kDefaultCarrierHz = 38000;
// A capture holds at most this many levels.
inline constexpr std::size_t kMaxSignalLevels = 1024;
// The gap written after the last burst where a format needs whole burst/gap pairs.
inline constexpr int32_t kLeadOutGapUs = 100000;
// A gap at least this long ends a capture, as the sampler's default cut-off does: a signal's
// final gap of this length is its lead-out, not a level of the capture.
inline constexpr int32_t kLeadOutMinUs = 32000;

struct IrSignal {
    std::string name;  // "" when the format has no names
    uint32_t carrierHz = 0;  // 0: the text gave no carrier
    std::vector<int32_t> levels;  // even index: burst, odd: gap; the first is a burst
    std::vector<std::string> warnings;  // what was changed while reading (e.g. a clipped repeat)
    int line = 0;  // line of the text where the signal begins (from 1)
};

struct IrReadError {
    int line = 0;  // from 1; 0 when the text as a whole is meant
    std::string message;  // says which value or word is at fault
    std::string Text() const { return line > 0 ? "line " + std::to_string(line) + ": " + message : message; }
};

// A read keeps every good signal; a bad one is refused with an error and the rest are still read.
struct IrReadResult {
    std::vector<IrSignal> items;
    std::vector<IrReadError> errors;
    bool Ok() const { return errors.empty(); }
};

// The rules every reader applies to a duration and to a finished signal.
namespace levelrules {

// A decimal number with an optional sign; false when the text holds anything else. Values far
// beyond 32 bits saturate, so the range check below still refuses them.
bool ParseDecimal(std::string_view text, int64_t& value);

// "" when `value` may be a level duration, else why not (zero, negative, beyond 32 bits).
std::string DurationProblem(int64_t value);

// Drops a final gap of at least kLeadOutMinUs (the lead-out); a shorter final gap stays.
void DropLeadOut(std::vector<int32_t>& levels);

// "" when the finished levels make a capture, else why not (none, or more than 1024).
std::string LengthProblem(const std::vector<int32_t>& levels);

// A level as a writer puts it out: below 1 us becomes 1 us (a record from an old or damaged file
// may hold anything; no format can carry a zero or negative duration).
inline int32_t Writable(int32_t us) { return us < 1 ? 1 : us; }

// A signal name on one line: line breaks become blanks.
std::string OneLine(std::string_view name);

}  // namespace levelrules

}  // namespace vireo
