// Family B: pulse-pair symbols. A bit is told by one pair or by two consecutive pairs: these
// encoders send one of the two logic values as a pair of pairs, so the first pair says which value
// follows and the second one must be its fixed partner.
#include "decode/decode_types.h"

namespace vireo {

namespace {

// Fixed tolerance of the short low levels of the rows without carrier (not scaled).
constexpr int32_t kShortMarkTol = 50;
// High level of the third synchronisation pair of decode type 10 (fixed, not scaled; the row's
// tolerance applies).
constexpr int32_t kType10SyncSpace = 2700;

}  // namespace

// A 0 is one (zero) pair; a 1 is a short pair whose high level has the low level's length,
// followed by a (one) pair. MSB first; the first byte holds the two leading bits.
void DecodeType8(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    for (int n = 0; n < d.bitCount; ++n) {
        ctx.bitCounter = uint8_t(n);
        if (n == 2) ctx.Advance();
        ctx.ReadPair();
        if (ctx.PairNear(d.zeroMark, d.zeroSpace)) {
            ctx.StoreMsb(false);
        } else if (ctx.PairNear(d.oneMark, d.oneMark)) {
            if (!ctx.RequirePair(d.oneMark, d.oneSpace)) return;
            ctx.StoreMsb(true);
        } else {
            ctx.Fail();
            return;
        }
    }
}

// A synchronisation sequence (three zero-lead pairs and a zero pair), then bits: a 1 is two zero
// pairs, a 0 one (one) pair. A zero pair whose partner is not a zero pair adds no bit, but its
// position still counts, so the frame keeps its length. LSB first, the five bits moved down to the
// low end of the byte at the end.
void DecodeType9(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    for (int i = 0; i < 3; ++i) {
        if (!ctx.RequirePair(d.zeroMark, d.zeroSpace)) return;
        if (!ctx.RequirePair(d.leadMark, d.leadSpace)) return;
    }
    if (!ctx.RequirePair(d.zeroMark, d.zeroSpace)) return;
    for (int n = 0; n < d.bitCount; ++n) {
        ctx.bitCounter = uint8_t(n);
        ctx.ReadPair();
        if (ctx.PairNear(d.zeroMark, d.zeroSpace)) {
            ctx.ReadPair();
            if (ctx.PairNear(d.zeroMark, d.zeroSpace)) ctx.StoreLsb(true);
        } else if (ctx.PairNear(d.oneMark, d.oneSpace)) {
            ctx.StoreLsb(false);
        } else {
            ctx.Fail();
            return;
        }
    }
    uint8_t* const code = ctx.CodeByte();
    if (!code) return;  // cursor outside the buffer: the decode has failed
    uint8_t& b = *code;
    b = uint8_t(b >> 3);
}

// Three sync pairs: lead, zero, and a lead-length low level with a fixed 2700 us high level. Then
// a 1 is a lead pair followed by a zero pair, a 0 a (one) pair followed by the extra pair (whose
// timings are used as stored). MSB first, advancing before bit 8.
void DecodeType10(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    const int32_t tol = d.tolerance;
    if (!ctx.RequirePair(d.leadMark, d.leadSpace)) return;
    if (!ctx.RequirePair(d.zeroMark, d.zeroSpace)) return;
    if (!ctx.RequirePair(d.leadMark, kType10SyncSpace, tol, tol)) return;
    for (int n = 0; n < d.bitCount; ++n) {
        ctx.bitCounter = uint8_t(n);
        if (n == 8) ctx.Advance();
        ctx.ReadPair();
        if (ctx.PairNear(d.leadMark, d.leadSpace)) {
            if (!ctx.RequirePair(d.zeroMark, d.zeroSpace)) return;
            ctx.StoreMsb(true);
        } else if (ctx.PairNear(d.oneMark, d.oneSpace)) {
            if (!ctx.RequirePair(d.extraMark, d.extraSpace)) return;
            ctx.StoreMsb(false);
        } else {
            ctx.Fail();
            return;
        }
    }
}

// Rows without carrier: a 0 is a lead pair followed by a zero pair, a 1 a (one) pair followed by
// the extra pair; low levels with the fixed 50 us tolerance. The 24th bit's second pair carries
// the frame's end in its high level: the (one) length after a 0, the lead length after a 1.
// LSB first, every eight bits a byte.
void DecodeType20(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    const int32_t tol = d.tolerance;
    for (int n = 0; n < d.bitCount; ++n) {
        ctx.bitCounter = uint8_t(n);
        const bool last = n == 23;
        ctx.ReadPair();
        if (ctx.PairNear(d.leadMark, d.leadSpace, kShortMarkTol, tol)) {
            if (!ctx.RequirePair(d.zeroMark, last ? d.oneSpace : d.zeroSpace, kShortMarkTol, tol)) return;
            ctx.StoreLsb(false);
        } else if (ctx.PairNear(d.oneMark, d.oneSpace, kShortMarkTol, tol)) {
            if (!ctx.RequirePair(d.extraMark, last ? d.leadSpace : d.extraSpace, kShortMarkTol, tol)) return;
            ctx.StoreLsb(true);
        } else {
            ctx.Fail();
            return;
        }
        if (n % 8 == 7) ctx.Advance();
    }
}

// A 0 is one zero pair, a 1 two (one) pairs. MSB first into fields of 1, 8, 5, 8 and 5 bits
// (advancing before bits 1, 9, 14 and 22).
void DecodeType22(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    for (int n = 0; n < d.bitCount; ++n) {
        ctx.bitCounter = uint8_t(n);
        if (n == 1 || n == 9 || n == 14 || n == 22) ctx.Advance();
        ctx.ReadPair();
        if (ctx.PairNear(d.zeroMark, d.zeroSpace)) {
            ctx.StoreMsb(false);
        } else if (ctx.PairNear(d.oneMark, d.oneSpace)) {
            if (!ctx.RequirePair(d.oneMark, d.oneSpace)) return;
            ctx.StoreMsb(true);
        } else {
            ctx.Fail();
            return;
        }
    }
}

}  // namespace vireo
