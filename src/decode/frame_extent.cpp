#include "decode/frame_extent.h"

namespace vireo {

int32_t ConsumedLevels(const DecoderContext& ctx) {
    if (ctx.levelCursor < 0) return 0;
    return ctx.levelCursor < ctx.levelCount ? ctx.levelCursor : ctx.levelCount;
}

bool FrameContinues(const int32_t* levels, int32_t levelCount, int32_t consumed) {
    if (!levels || consumed <= 0 || consumed > levelCount) return false;
    // Even indexes are bursts, odd ones gaps: an even count means the decode ended on a gap.
    const int32_t gap = (consumed % 2 == 0) ? consumed - 1 : consumed;
    if (gap + 1 >= levelCount) return false;  // nothing after the gap
    return (levels[gap] & 0x0FFFFFFF) < kContinuingGapUs;
}

}  // namespace vireo
