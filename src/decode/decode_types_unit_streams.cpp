// Family F: unit streams. The levels are cut into fixed-length units collected in the 64-bit shift
// register shift64, and the code is read from the register afterwards. The timings and tolerances
// belong to these encoders and are fixed (the coefficient does not scale them). Like the run-length
// types, these use errorFlag as the flag of the running step.
#include "decode/decode_types.h"

namespace vireo {

namespace {

// ---- decode type 33: 444 us units, a 6-unit/2-unit head, 44 units with a double-length trailer.
constexpr int32_t kRc6HeadMark = 2660;
constexpr int32_t kRc6HeadSpace = 890;
constexpr int32_t kRc6HeadTol = 500;
constexpr int32_t kRc6Unit1 = 450;
constexpr int32_t kRc6Unit2 = 890;
constexpr int32_t kRc6Unit3 = 1350;
constexpr int32_t kRc6UnitTol = 200;
constexpr int kRc6Units = 44;

// ---- decode types 35, 36, 37: pulse-position code, 320 us units, one low unit in four.
constexpr int32_t kPpmHead = 960;
constexpr int32_t kPpmHeadTol = 300;
constexpr int32_t kPpmUnit = 320;
constexpr int32_t kPpmUnitTol = 160;
constexpr int kPpmLongestHigh = 6;  // symbol 0 followed by symbol 3

// The k highest bits of 64 set.
constexpr uint64_t TopBits64(int k) { return k <= 0 ? 0 : ~uint64_t(0) << (64 - k); }

// One pulse-position frame of `units` units: the head pair, then units into shift64 (the newest at
// the top: low units 0, high units 1), then units / 4 two-bit symbols, four to a byte, the first
// symbol in the top bits of its byte. The frame's first low level carries one start unit that is
// not data. The frame ends with a high level longer than any run; it completes the units with
// high units when at most three are missing (the last symbols' trailing high units merge into it).
void PpmFrame(DecoderContext& ctx, int units) {
    if (!ctx.RequirePair(kPpmHead, kPpmHead, kPpmHeadTol, kPpmHeadTol)) return;
    uint64_t& s = ctx.shift64;
    ctx.bitCounter = 0;
    uint8_t& n = ctx.bitCounter;
    while (n < units) {
        ctx.ReadPair();
        if (ctx.MarkNear(2 * kPpmUnit, kPpmUnitTol)) {
            if (n == 0) {
                s >>= 1;
                n = 1;
            } else {
                s >>= 2;
                n = uint8_t(n + 2);
            }
        } else if (ctx.MarkNear(kPpmUnit, kPpmUnitTol)) {
            if (n != 0) {
                s >>= 1;
                n = uint8_t(n + 1);
            }
        } else {
            ctx.Fail();
            return;
        }
        bool matched = false;
        for (int k = 1; k <= kPpmLongestHigh; ++k) {
            if (ctx.SpaceNear(kPpmUnit * k, kPpmUnitTol)) {
                s = (s >> k) | TopBits64(k);
                n = uint8_t(n + k);
                matched = true;
                break;
            }
        }
        if (!matched) {
            // The final gap.
            if (n <= units - 4) {
                ctx.Fail();
                return;
            }
            while (n < units) {
                s = (s >> 1) | TopBits64(1);
                n = uint8_t(n + 1);
            }
        }
    }
    // A shorter frame sits in the top of the register: move it down to bit 0.
    s >>= 64 - units;
    const int symbols = units / 4;
    for (int i = 0; i < symbols; ++i) {
        int symbol;
        switch (s & 0xF) {
            case 0xE: symbol = 0; break;
            case 0xD: symbol = 1; break;
            case 0xB: symbol = 2; break;
            case 0x7: symbol = 3; break;
            default: ctx.Fail(); return;
        }
        uint8_t* const code = ctx.CodeByte();
        if (!code) return;  // cursor outside the buffer: the decode has failed
        uint8_t& b = *code;
        b = uint8_t((b << 2) + symbol);
        s >>= 4;
        if (i % 4 == 3) ctx.Advance();
    }
}

}  // namespace

// 44 units after the head: four two-unit bits (the leader and mode), a four-unit trailer bit and
// sixteen two-unit bits. The 44th unit is the frame's last high level, which merges with the gap,
// so it counts as one high unit whatever its length.
void DecodeType33(DecoderContext& ctx) {
    uint64_t& s = ctx.shift64;
    s = 0;
    if (!ctx.RequirePair(kRc6HeadMark, kRc6HeadSpace, kRc6HeadTol, kRc6HeadTol)) return;
    ctx.bitCounter = 0;
    uint8_t& n = ctx.bitCounter;
    for (;;) {
        ctx.errorFlag = true;
        ctx.ReadMark();
        if (ctx.MarkNear(kRc6Unit1, kRc6UnitTol)) {
            s <<= 1;
            n = uint8_t(n + 1);
            ctx.errorFlag = false;
        }
        if (ctx.MarkNear(kRc6Unit2, kRc6UnitTol)) {
            s <<= 2;
            n = uint8_t(n + 2);
            ctx.errorFlag = false;
        }
        if (ctx.MarkNear(kRc6Unit3, kRc6UnitTol)) {
            s <<= 3;
            n = uint8_t(n + 3);
            ctx.errorFlag = false;
        }
        if (ctx.errorFlag || n >= kRc6Units) break;
        ctx.errorFlag = true;
        ctx.ReadSpace();
        if (ctx.SpaceNear(kRc6Unit1, kRc6UnitTol) || n == kRc6Units - 1) {
            s = (s << 1) | 1;
            n = uint8_t(n + 1);
            ctx.errorFlag = false;
        }
        if (ctx.SpaceNear(kRc6Unit2, kRc6UnitTol)) {
            s = (s << 2) | 3;
            n = uint8_t(n + 2);
            ctx.errorFlag = false;
        }
        if (ctx.SpaceNear(kRc6Unit3, kRc6UnitTol)) {
            s = (s << 3) | 7;
            n = uint8_t(n + 3);
            ctx.errorFlag = false;
        }
        if (ctx.errorFlag || n >= kRc6Units) break;
    }
    if (ctx.errorFlag) return;
    // Low units are 0, high units 1, the oldest unit highest. A bit is low-high (0) or high-low (1).
    for (int i = 0; i < 4; ++i) {
        const uint64_t v = (s >> (42 - 2 * i)) & 3;
        if (v == 1) {
            ctx.StoreMsb(false);
        } else if (v == 2) {
            ctx.StoreMsb(true);
        } else {
            ctx.Fail();
            return;
        }
    }
    ctx.Advance();
    // The trailer bit spans four units: low-low-high-high (0) or high-high-low-low (1).
    const uint64_t t = (s >> 32) & 0xF;
    if (t == 3) {
        ctx.StoreMsb(false);
    } else if (t == 12) {
        ctx.StoreMsb(true);
    } else {
        ctx.Fail();
        return;
    }
    ctx.Advance();
    const int base = ctx.codeCursor;
    for (int i = 0; i < 16; ++i) {
        const uint64_t v = (s >> (30 - 2 * i)) & 3;
        if (v != 1 && v != 2) {
            ctx.Fail();
            return;
        }
        ctx.codeCursor = base + i / 8;
        ctx.StoreMsb(v == 2);
    }
    ctx.codeCursor = base;
}

// One 64-unit frame, 16 symbols into four bytes. The register is not cleared: a frame always
// fills all 64 units.
void DecodeType35(DecoderContext& ctx) { PpmFrame(ctx, 64); }

// Two 64-unit frames, the second one's bytes after the first one's four.
void DecodeType36(DecoderContext& ctx) {
    PpmFrame(ctx, 64);
    if (ctx.errorFlag) return;
    PpmFrame(ctx, 64);
}

// One 56-unit frame, 14 symbols: three whole bytes and the last two symbols in the low four bits
// of the fourth.
void DecodeType37(DecoderContext& ctx) { PpmFrame(ctx, 56); }

}  // namespace vireo
