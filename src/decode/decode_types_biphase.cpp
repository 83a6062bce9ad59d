// Family C: biphase (Manchester) codes. The half-bit collector turns the levels into a sequence
// of low and high halves; a bit is two halves of different levels.
#include <cstring>

#include "decode/decode_types.h"

namespace vireo {

namespace {

constexpr int32_t kGeminiLeadMarkTol = 300;
constexpr int32_t kLeadSpaceTol = 1000;
constexpr int32_t kSingleFrameMinGap = 25000;  // type 14: the frame must end with a long gap
constexpr int32_t kFrameRepeatMaxGap = 30000;  // type 15: the second frame within 30 ms

void ClearHalfBits(DecoderContext& ctx) { std::memset(ctx.halfBits, 0, sizeof ctx.halfBits); }

// Bit i from halves (2i, 2i+1): `oneFirst` is the half pair that means 1 ((1,0) when true,
// (0,1) otherwise); the opposite pair means 0; equal halves give -1.
int HalfPairBit(const DecoderContext& ctx, int i, bool oneFirst) {
    const uint8_t a = ctx.halfBits[2 * i];
    const uint8_t b = ctx.halfBits[2 * i + 1];
    if (a == b) return -1;
    const bool highFirst = a == 1;
    return highFirst == oneFirst ? 1 : 0;
}

// Ten bits of one Gemini frame, LSB first, advancing before bit 8; (0,1) is a 1.
bool GeminiFrameBits(DecoderContext& ctx) {
    for (int i = 0; i < 10; ++i) {
        if (i == 8) ctx.Advance();
        const int bit = HalfPairBit(ctx, i, false);
        if (bit < 0) {
            ctx.Fail();
            return false;
        }
        ctx.StoreLsb(bit == 1);
    }
    return !ctx.errorFlag;
}

// Gemini lead: the row's tolerance on the low level, 1000 us on the high level.
bool GeminiLead(DecoderContext& ctx) {
    ctx.ReadPair();
    const ProtocolDescriptor& d = ctx.descriptor;
    return ctx.PairNear(d.leadMark, d.leadSpace, d.tolerance, kLeadSpaceTol);
}

// A Gemini frame up to its bits: the lead (the decode fails without it), then its half bits
// collected afresh. False when the decode has failed.
bool GeminiFrameHalves(DecoderContext& ctx) {
    if (!GeminiLead(ctx)) {
        ctx.Fail();
        return false;
    }
    ClearHalfBits(ctx);
    ctx.bitCounter = 0;
    ctx.CollectHalfBits();
    return !ctx.errorFlag;
}

}  // namespace

// RC-5: 14 bits, the first start bit's high half precedes the capture and is implied.
void DecodeType2(DecoderContext& ctx) {
    ClearHalfBits(ctx);
    ctx.halfBits[0] = 1;
    ctx.bitCounter = 1;
    ctx.CollectHalfBits();
    if (ctx.errorFlag) return;
    for (int i = 0; i < 14; ++i) {
        const int bit = HalfPairBit(ctx, i, true);
        if (bit < 0) {
            ctx.Fail();
            return;
        }
        ctx.StoreMsb(bit == 1);
        if (i == 2 || i == 7) ctx.Advance();
    }
}

// One frame of seven bits after a lead whose high level may already hold the first high half.
void DecodeType14(DecoderContext& ctx) {
    ctx.ReadPair();
    ClearHalfBits(ctx);
    const ProtocolDescriptor& d = ctx.descriptor;
    if (ctx.PairNear(d.leadMark, d.leadSpace, kGeminiLeadMarkTol, d.tolerance)) {
        ctx.bitCounter = 0;
    } else if (ctx.PairNear(d.leadMark, TimingSum(d.leadSpace, d.zeroMark), kGeminiLeadMarkTol, d.tolerance)) {
        ctx.halfBits[0] = 1;
        ctx.bitCounter = 1;
    } else {
        ctx.Fail();
        return;
    }
    ctx.CollectHalfBits();
    if (ctx.errorFlag) return;
    if (ctx.space < kSingleFrameMinGap) {
        ctx.Fail();
        return;
    }
    for (int i = 0; i < 7; ++i) {
        const int bit = HalfPairBit(ctx, i, false);
        if (bit < 0) {
            ctx.Fail();
            return;
        }
        ctx.StoreLsb(bit == 1);
    }
}

// Two frames of ten bits, the second within 30 ms of the first.
void DecodeType15(DecoderContext& ctx) {
    if (!GeminiFrameHalves(ctx)) return;
    if (ctx.space > kFrameRepeatMaxGap) {
        ctx.Fail();
        return;
    }
    if (!GeminiFrameBits(ctx)) return;
    ctx.Advance();
    if (!GeminiFrameHalves(ctx)) return;
    GeminiFrameBits(ctx);
}

}  // namespace vireo
