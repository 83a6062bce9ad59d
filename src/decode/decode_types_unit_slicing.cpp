// Family D: unit slicing. The encoder sends its bits as a plain level stream of fixed-length
// units (the row's leadMark): a low unit is a 1, a high unit a 0, and runs of equal bits merge
// into one longer level. Each level is cut into whole units.
#include "decode/decode_types.h"

namespace vireo {

namespace {

constexpr int kType3Bits = 6;
// A level shorter than this (after the tolerance is added) is a glitch and replaced by the next.
constexpr int32_t kGlitchLevel = 200;

}  // namespace

void DecodeType3(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    const int32_t unit = d.leadMark;
    const int32_t tol = d.tolerance;
    if (!ctx.RequirePair(d.leadMark, d.leadSpace)) return;
    int stored = 0;
    bool exhaustedBefore = false;
    while (stored < kType3Bits) {
        // Step 1: the next level, whatever its polarity, lengthened by the tolerance so that a
        // level up to one tolerance short of a whole number of units still counts them all.
        const bool exhausted = ctx.levelCursor >= ctx.levelCount;
        // Nothing new can arrive once the list is exhausted: a second pass over the end-of-list
        // value that stored no bit would repeat for ever (only with absurd coefficients).
        if (exhausted && exhaustedBefore) {
            ctx.Fail();
            return;
        }
        exhaustedBefore = exhausted;
        ctx.ReadMark();
        ctx.runCounter = 0;
        ctx.mark = SaturateTiming(int64_t(ctx.mark) + tol);
        while (ctx.mark < kGlitchLevel) {
            ctx.ReadMark();
            ++ctx.runCounter;
            if (ctx.runCounter >= 2) {
                ctx.Fail();
                return;
            }
        }
        // Even index in the capture: a low level, whose units are 1s. Once the list is exhausted
        // the cursor stays on the end, so the last level's polarity is kept.
        const bool low = ((ctx.levelCursor - 1) & 1) == 0;
        // Step 2: one bit per whole unit; what is left must be a whole unit within the tolerance.
        for (;;) {
            ctx.mark = SaturateTiming(int64_t(ctx.mark) - unit);
            if (ctx.mark > 0) {
                ctx.StoreLsb(low);
                if (++stored == kType3Bits) break;
                continue;
            }
            ctx.mark = SaturateTiming(2 * int64_t(unit) + ctx.mark - tol);
            if (!ctx.MarkNear(unit, tol)) {
                ctx.Fail();
                return;
            }
            break;
        }
    }
    // Step 3: the frame ends with a gap of at least endGap, either the rest of the level that
    // carried the last bit or the next level.
    if (uint32_t(ctx.mark) >= d.endGap) return;
    ctx.ReadSpace();
    if (uint32_t(ctx.space) < d.endGap) ctx.Fail();
}

}  // namespace vireo
