// Family E: run lengths. After a lead, every level is a run of equal units (the row's zeroMark
// for low levels, zeroSpace for high levels); a low run of k units is k ones, a high run k zeros.
// These types use errorFlag as the flag of the running step: each step sets it and a matching
// run count clears it; a step that ends with it set ends the decode with the failure.
#include "decode/decode_types.h"

namespace vireo {

namespace {

constexpr int32_t kLeadTol = 1000;

// k units of a length, saturated like the scaled unit itself.
int32_t Units(int k, int32_t unit) { return SaturateTiming(int64_t(k) * unit); }

bool Lead1000(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    return ctx.RequirePair(d.leadMark, d.leadSpace, kLeadTol, kLeadTol);
}

// k ones (low units) shifted in LSB first.
void ShiftInOnes(DecoderContext& ctx, int k) {
    uint8_t* const code = ctx.CodeByte();
    if (!code) return;  // cursor outside the buffer: the decode has failed
    uint8_t& b = *code;
    b = uint8_t((b >> k) | topMask[k]);
}

// k zeros (high units) shifted in LSB first.
void ShiftInZeros(DecoderContext& ctx, int k) {
    uint8_t* const code = ctx.CodeByte();
    if (!code) return;  // cursor outside the buffer: the decode has failed
    uint8_t& b = *code;
    b = uint8_t(b >> k);
}

}  // namespace

// Seven bits. Each run count k is tried in turn while k < 8 - n, the bound following n as runs
// are taken; a frame that reaches its seventh bit on a low run ends there, without its final high
// level.
void DecodeType25(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    if (!Lead1000(ctx)) return;
    constexpr int kBits = 7;
    ctx.bitCounter = 0;
    uint8_t& n = ctx.bitCounter;
    for (;;) {
        ctx.ReadMark();
        ctx.errorFlag = true;
        for (int k = 1; k < kBits + 1 - n; ++k) {
            if (ctx.MarkNear(Units(k, d.zeroMark))) {
                ShiftInOnes(ctx, k);
                n = uint8_t(n + k);
                ctx.errorFlag = false;
            }
        }
        if (ctx.errorFlag || n == kBits) return;
        ctx.ReadSpace();
        ctx.errorFlag = true;
        for (int k = 1; k < kBits + 1 - n; ++k) {
            if (ctx.SpaceNear(Units(k, d.zeroSpace))) {
                ShiftInZeros(ctx, k);
                n = uint8_t(n + k);
                ctx.errorFlag = false;
            }
        }
        if (ctx.errorFlag || n == kBits) return;
    }
}

// Eight data bits after one start unit: the first low run of the frame carries the start unit,
// so it yields one 1 less than its length. Each run takes the first count that matches.
void DecodeType26(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    if (!Lead1000(ctx)) return;
    constexpr int kBits = 8;
    ctx.bitCounter = 0;
    ctx.firstRunDone = false;
    uint8_t& n = ctx.bitCounter;
    for (;;) {
        ctx.ReadMark();
        ctx.errorFlag = true;
        for (int k = 1; k < kBits + 1 - n; ++k) {
            if (ctx.MarkNear(Units(k, d.zeroMark))) {
                const int ones = ctx.firstRunDone ? k : k - 1;
                ctx.firstRunDone = true;
                ShiftInOnes(ctx, ones);
                n = uint8_t(n + ones);
                ctx.errorFlag = false;
                break;
            }
        }
        if (ctx.errorFlag || n == kBits) return;
        ctx.ReadSpace();
        ctx.errorFlag = true;
        for (int k = 1; k < kBits + 1 - n; ++k) {
            if (ctx.SpaceNear(Units(k, d.zeroSpace))) {
                ShiftInZeros(ctx, k);
                n = uint8_t(n + k);
                ctx.errorFlag = false;
                break;
            }
        }
        if (ctx.errorFlag || n == kBits) return;
    }
}

// Units into shift32, the newest at the top (low units 1, high units 0), until at least 13 are
// in; the newest 12 are five two-unit symbols (high-low is 1, low-high is 0, the oldest first)
// and two low units that end the frame. The register is not cleared: only fresh units are used.
// A high level that matches no run count adds nothing and is not an error, so a glitch that
// splits a low run leaves the code as it was.
void DecodeType27(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    if (!Lead1000(ctx)) return;
    constexpr int kUnits = 13;
    ctx.bitCounter = 0;
    uint8_t& n = ctx.bitCounter;
    uint32_t& s = ctx.shift32;
    for (;;) {
        ctx.ReadMark();
        ctx.errorFlag = true;
        if (ctx.MarkNear(d.zeroMark)) {
            s = (s >> 1) | 0x80000000u;
            n = uint8_t(n + 1);
            ctx.errorFlag = false;
        }
        if (n >= kUnits) break;
        if (ctx.MarkNear(Units(2, d.zeroMark))) {
            s = (s >> 2) | 0xC0000000u;
            n = uint8_t(n + 2);
            ctx.errorFlag = false;
        }
        if (n >= kUnits) break;
        if (ctx.MarkNear(Units(3, d.zeroMark))) {
            s = (s >> 3) | 0xE0000000u;
            n = uint8_t(n + 3);
            ctx.errorFlag = false;
        }
        if (n >= kUnits || ctx.errorFlag) break;
        ctx.ReadSpace();
        if (ctx.SpaceNear(d.zeroSpace)) {
            s >>= 1;
            n = uint8_t(n + 1);
            ctx.errorFlag = false;
        }
        if (n >= kUnits) break;
        if (ctx.SpaceNear(Units(2, d.zeroSpace))) {
            s >>= 2;
            n = uint8_t(n + 2);
            ctx.errorFlag = false;
        }
        if (n >= kUnits || ctx.errorFlag) break;
    }
    if (ctx.errorFlag) return;
    s >>= 20;
    for (int i = 0; i < 5; ++i) {
        const uint32_t v = s & 3;
        if (v == 2) {
            ctx.StoreLsb(true);
        } else if (v == 1) {
            ctx.StoreLsb(false);
        } else {
            ctx.Fail();
            return;
        }
        s >>= 2;
    }
    if ((s & 3) != 3) {
        ctx.Fail();
        return;
    }
    uint8_t* const code = ctx.CodeByte();
    if (!code) return;  // cursor outside the buffer: the decode has failed
    uint8_t& b = *code;
    b = uint8_t(b >> 3);
}

}  // namespace vireo
