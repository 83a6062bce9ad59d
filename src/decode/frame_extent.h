// Where a decoded frame ends in its capture, and whether the capture goes on right after it.
//
// A row that accepts the first part of a longer frame (a 24-bit row reading the start of a 32-bit
// frame, a short biphase mode inside a longer one) succeeds although more bursts follow at once.
// Such a result is kept, but marked, so the user knows the frame was longer than the row.
#pragma once

#include <cstdint>

#include "decode/decoder_context.h"

namespace vireo {

// A gap shorter than this between the decoded part and a following burst means the frame goes
// on; repeat frames come after much longer gaps (tens of milliseconds).
inline constexpr int32_t kContinuingGapUs = 5000;

// How many levels the decode that just ran in ctx read (at most the capture's level count).
int32_t ConsumedLevels(const DecoderContext& ctx);

// Whether, after the first `consumed` levels, a gap shorter than kContinuingGapUs is followed by
// a burst. When the decode ended on a short gap, the next burst closes the frame and the gap
// after that one is tested; when it ended on a burst, the next level is the gap.
bool FrameContinues(const int32_t* levels, int32_t levelCount, int32_t consumed);

}  // namespace vireo
