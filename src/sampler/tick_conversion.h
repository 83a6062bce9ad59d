// Sampler ticks to microseconds. One tick is taken as 1.0850694444444444 us, a constant just
// below 625/576, with the product truncated: exact integer arithmetic reproduces that for every
// tick count (576 ticks give 624 us, not 625), which plain double arithmetic does not.
#pragma once

#include <cstdint>

namespace vireo {

// floor((625 x - 1) / 576) for x >= 1; 0 for x <= 0.
constexpr int64_t TicksToMicroseconds(int64_t ticks) { return ticks <= 0 ? 0 : (625 * ticks - 1) / 576; }

// The smallest tick count whose conversion is at least us (us >= 0).
constexpr int64_t MicrosecondsToTicks(int64_t us) { return us <= 0 ? 0 : (576 * us + 1 + 624) / 625; }

}  // namespace vireo
