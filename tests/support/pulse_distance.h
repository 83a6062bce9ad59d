// Pulse-distance frames for tests that need an ordinary remote-control capture without going
// through a protocol row: a lead, one mark and a space per bit (the space's length tells the
// bit), a stop mark; and user schemes that describe such frames.
#pragma once

#include <cstdint>
#include <vector>

#include "decode/user_scheme.h"
#include "store/capture_record.h"

namespace vireo::test {

struct PulseTiming {
    int32_t leadMark, leadSpace, mark, zeroSpace, oneSpace, stop;  // stop 0: the frame has none
};

// Row 7 (uPD6121G) as its table entry times it.
inline constexpr PulseTiming kNecTiming{9080, 4420, 640, 480, 1600, 640};

// The frame's levels: lead, the bytes lowest bit first, stop mark; every duration times scale.
std::vector<int32_t> PulseDistanceLevels(const PulseTiming& t, const std::vector<uint8_t>& bytes, double scale = 1.0);
inline std::vector<int32_t> NecLevels(const std::vector<uint8_t>& bytes, double scale = 1.0) {
    return PulseDistanceLevels(kNecTiming, bytes, scale);
}

// An NEC remote's key (custom 00 FF, the key, its complement), as row 7 decodes it.
inline std::vector<int32_t> NecKeyLevels(uint8_t key) { return NecLevels({0x00, 0xFF, key, uint8_t(~key)}); }

// An RC-5 frame (address 5, command 12) as a receiver that stretches every burst by 150 us hands
// it on: only the receiver compensation decodes it.
std::vector<int32_t> StretchedRc5Levels();

// A record holding just these levels (no name, no stamp); at most kMaxLevels of them.
CaptureRecord RecordOfLevels(const std::vector<int32_t>& levels);

// A user scheme for frames of this timing: lead and both logic levels as first/second pairs
// (the stop mark plays no part), with the given tolerances and split text.
UserScheme PulseDistanceScheme(const PulseTiming& t, int32_t leadTolerance, int32_t bitTolerance, const char* split,
                               bool lsbFirst = true, bool enabled = true);

// A named scheme for row 7's frames but for the logic-0 gap it expects (480 us matches them):
// lead tolerance 500, bit tolerance 150, split "16,16", lowest bit first.
UserScheme NecRowScheme(int32_t zeroSpace, bool enabled, const char* name);

}  // namespace vireo::test
