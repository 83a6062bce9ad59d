#include "decode/frame_extent.h"

namespace vireo {

int32_t ConsumedLevels(const DecoderContext& ctx) {
    if (ctx.levelCursor < 0) return 0;
    return ctx.levelCursor < ctx.levelCount ? ctx.levelCursor : ctx.levelCount;
}

bool FrameContinues(const int32_t* levels, int32_t levelCount, int32_t consumed) {
    if (!levels || consumed <= 0 || consumed > levelCount) return false;
    auto at = [levels](int32_t i) { return levels[i] & 0x0FFFFFFF; };
    // Even indexes are bursts, odd ones gaps. Many decode types stop after the last data gap
    // without reading the closing burst: that burst still belongs to the frame, and the gap
    // that matters is the one after it.
    int32_t gap = consumed;
    if (consumed % 2 == 0) {
        if (at(consumed - 1) >= kContinuingGapUs) return false;  // the decode ended on a long gap
        gap = consumed + 1;
    }
    if (gap + 1 >= levelCount) return false;  // no burst after the gap
    return at(gap) < kContinuingGapUs;
}

}  // namespace vireo
