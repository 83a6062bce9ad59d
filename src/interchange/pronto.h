// Pronto hex, learned form: "0000 FREQ N1 N2" and then N1 burst/gap pairs sent once and N2 pairs
// sent while the key is held, every word four hexadecimal digits. Durations count periods of the
// carrier, FREQ x 0.241246 us long, so a duration survives a round trip within half a period.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "interchange/ir_signal.h"

namespace vireo {

// The unit of the Pronto clock in microseconds: FREQ words of this length make one period.
inline constexpr double kProntoClockUs = 0.241246;

// The FREQ word for a carrier (0 means the default 38 kHz), and the carrier a FREQ word means.
uint16_t ProntoFrequencyWord(uint32_t carrierHz);
uint32_t ProntoCarrierHz(uint16_t frequencyWord);

// Reads every code of the text, one after the other; words may be separated by any white space (a
// code may span lines, several codes may share one). A code becomes its once part followed by one
// copy of its repeat part; a final gap of at least 32 ms (the lead-out) is dropped. Refused,
// naming the line and the word (counted from 1 within its code): a word that is not four
// hexadecimal digits, a first word other than 0000, FREQ 0, no pairs, a code cut short, a zero
// duration, a once part above 1024 levels. Once and repeat together above 1024 levels are clipped
// to 1024 with a warning. Reading stops at the first bad word, as the words after it cannot be
// placed.
IrReadResult ReadPronto(std::string_view text);

// One code on one line: all levels as the once part; a capture with an odd number of levels gets a
// final gap of kLeadOutGapUs. A duration longer than 65535 periods is written as 65535 (and
// `clipped` set when given).
std::string WritePronto(std::span<const int32_t> levels, uint32_t carrierHz, bool* clipped = nullptr);

}  // namespace vireo
