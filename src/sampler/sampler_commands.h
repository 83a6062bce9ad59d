// The cut-off time of the sampler and the three commands the program sends to the board, as
// pure functions: the serial port only writes the bytes these return.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vireo {

inline constexpr int kDefaultCutoffMs = 32;
// The cut-off box's first text, and what the settings file holds by default.
inline constexpr std::string_view kDefaultCutoffText = "32";

// The two timing values the board receives (and echoes back in its packets).
struct CutoffTiming {
    uint32_t reload = 0;  // CutoffReload, sent as 16 bits
    uint32_t coarse = 0;  // CutoffCoarse, sent as 16 bits
    bool operator==(const CutoffTiming&) const = default;
};

// The integer of a text box the way the program reads numbers typed into boxes: optional
// leading blanks, an optional sign, then decimal digits, or hexadecimal after "$" or "0x";
// nothing may follow; the value must fit 32 bits signed. Anything else is not an integer.
std::optional<int32_t> ParseBoxInteger(std::string_view text);

// Cut-off time in microseconds from the milliseconds typed: 1000 below 0 ms, 4 000 000 above
// 4000 ms, else 1000 x ms.
uint32_t CutoffMicroseconds(int32_t ms);
// The timing values for a cut-off time in microseconds (0..4 000 000), by the integer
// formulas that reproduce the board's historic extended-precision arithmetic.
CutoffTiming CutoffFromMicroseconds(uint32_t us);
// The timing values for the text of the cut-off box: a text that is not an integer counts as
// 32 ms; out-of-range values are clamped.
CutoffTiming CutoffFromText(std::string_view text);

// 55 55 0A reload(2) 66 66 80 coarse(2), 16-bit values little-endian.
std::array<uint8_t, 10> TimingCommand(const CutoffTiming& timing);
// 66 66 81 mode (the low byte of the board-mode tag).
std::array<uint8_t, 4> BoardModeCommand(int32_t boardMode);
// 66 66 82.
std::array<uint8_t, 3> SelfTestCommand();

}  // namespace vireo
