#include "decode/decoder_context.h"

namespace vireo {

namespace {

// Appends one half bit; true once the collector must stop (50 halves filled).
inline bool AppendHalf(DecoderContext& ctx, uint8_t half) {
    if (ctx.bitCounter < kHalfBitCount) ctx.halfBits[ctx.bitCounter] = half;
    ++ctx.bitCounter;
    return ctx.bitCounter >= kHalfBitLimit;
}

}  // namespace

void DecoderContext::CollectHalfBits() {
    const int32_t half = descriptor.zeroMark;
    const int32_t twoHalves = descriptor.zeroSpace;
    for (;;) {
        ReadPair();
        if (space < 200) {
            // A glitch in the middle of a low level: join the two low levels, drop the glitch.
            space = mark;
            ReadMark();
            mark += space;
            ReadSpace();
        }
        bool matched = false;
        if (MarkNear(half)) {
            if (AppendHalf(*this, 0)) return;
            matched = true;
        }
        if (MarkNear(twoHalves)) {
            AppendHalf(*this, 0);
            if (AppendHalf(*this, 0)) return;
            matched = true;
        }
        if (!matched) {
            errorFlag = true;
            return;
        }
        matched = false;
        if (SpaceNear(half)) {
            if (AppendHalf(*this, 1)) return;
            matched = true;
        }
        if (SpaceNear(twoHalves)) {
            AppendHalf(*this, 1);
            if (AppendHalf(*this, 1)) return;
            matched = true;
        }
        if (!matched) {
            if (space > descriptor.leadSpace) {
                // A long high level ends the frame; its first half belongs to the last bit.
                AppendHalf(*this, 1);
                AppendHalf(*this, 1);
                AppendHalf(*this, 1);
            } else {
                errorFlag = true;
            }
            return;
        }
    }
}

void DecoderContext::AppendCodeBytes() {
    codeCursor = 0;
    const int count = descriptor.bitCount / 8;
    for (int i = 0; i < count && codeCursor < kCodeByteCount; ++i) {
        AppendHexByte(codeBytes[codeCursor]);
        ++codeCursor;
    }
    EndText();
}

}  // namespace vireo
