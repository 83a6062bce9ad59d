// Family G: fixed-timing symbol codes. Each symbol is one pair whose lengths belong to the encoder
// and are written here, not taken from the row, so the coefficient does not scale them.
#include "decode/decode_types.h"

namespace vireo {

// Twelve two-bit symbols after a 400/300 us head, told by the high level after a short low level;
// four symbols to a byte, the first in the top bits.
void DecodeType32(DecoderContext& ctx) {
    if (!ctx.RequirePair(400, 300, 200, 200)) return;
    for (int n = 0; n < 12; ++n) {
        ctx.bitCounter = uint8_t(n);
        // A new byte every four symbols; the first symbol starts in byte 0.
        if (n % 4 == 0 && n != 0) ctx.Advance();
        ctx.ReadPair();
        int symbol;
        if (!ctx.MarkNear(150, 150)) {
            ctx.Fail();
            return;
        }
        if (ctx.SpaceNear(290, 150))
            symbol = 0;
        else if (ctx.SpaceNear(450, 100))
            symbol = 1;
        else if (ctx.SpaceNear(610, 100))
            symbol = 2;
        else if (ctx.SpaceNear(800, 100))
            symbol = 3;
        else {
            ctx.Fail();
            return;
        }
        uint8_t* const code = ctx.CodeByte();
        if (!code) return;  // cursor outside the buffer: the decode has failed
        uint8_t& b = *code;
        b = uint8_t((b << 2) + symbol);
    }
}

// Frames of a 900/450 us head, twelve two-bit symbols (told by the high level, symbols LSB first,
// four to a byte) and one pair that closes the frame; a frame takes 28 levels. The encoder repeats
// its frame while the key is held, and every whole frame in the capture is decoded, up to
// kMaxRepeatedFrames: the result text has room for no more, and the levels after them are not
// looked at, as with the other repeating protocols.
void DecodeType34(DecoderContext& ctx) {
    int frames = 0;
    for (;;) {
        if (!ctx.RequirePair(900, 450, 200, 200)) return;
        for (int n = 0; n < 12; ++n) {
            ctx.bitCounter = uint8_t(n);
            ctx.ReadPair();
            if (!ctx.MarkNear(450, 200)) {
                ctx.Fail();
                return;
            }
            uint8_t* const code = ctx.CodeByte();
            if (!code) return;  // cursor outside the buffer: the decode has failed
            uint8_t& b = *code;
            b = uint8_t(b >> 2);
            if (ctx.SpaceNear(450, 50)) {
            } else if (ctx.SpaceNear(690, 50)) {
                b |= 0x40;
            } else if (ctx.SpaceNear(930, 50)) {
                b |= 0x80;
            } else if (ctx.SpaceNear(1160, 50)) {
                b |= 0xC0;
            } else {
                ctx.Fail();
                return;
            }
            if (n % 4 == 3) ctx.Advance();
        }
        ctx.ReadPair();  // closes the frame; carries nothing
        ++frames;
        if (frames >= kMaxRepeatedFrames) return;
        if ((ctx.codeCursor / 3) * 28 + 26 >= ctx.levelCount) return;
    }
}

// Sixteen bits after a 3000/3000 us head, a 1 told by a long high level; MSB first, then a
// 500/4000 us tail.
void DecodeType38(DecoderContext& ctx) {
    if (!ctx.RequirePair(3000, 3000, 500, 500)) return;
    for (int n = 0; n < 16; ++n) {
        ctx.bitCounter = uint8_t(n);
        if (n == 8) ctx.Advance();
        ctx.ReadPair();
        if (!ctx.MarkNear(500, 200)) {
            ctx.Fail();
            return;
        }
        uint8_t* const code = ctx.CodeByte();
        if (!code) return;  // cursor outside the buffer: the decode has failed
        uint8_t& b = *code;
        b = uint8_t(b << 1);
        if (ctx.SpaceNear(1500, 200)) {
        } else if (ctx.SpaceNear(2500, 200)) {
            b |= 1;
        } else {
            ctx.Fail();
            return;
        }
    }
    ctx.RequirePair(500, 4000, 200, 500);
}

// Six bits of long pulses after an 18 ms head low level. Each bit is a 6 ms high level followed by
// its low level, 6 ms for a 0 and 12 ms for a 1 (so the pairing is high-low, the reverse of the
// other types). LSB first, moved down to the low end of the byte at the end, also after a failure.
void DecodeType39(DecoderContext& ctx) {
    constexpr int32_t kTol = 1000;
    ctx.ReadMark();
    if (!ctx.MarkNear(18000, kTol)) {
        ctx.Fail();
    } else {
        for (int n = 0; n < 6; ++n) {
            ctx.bitCounter = uint8_t(n);
            ctx.ReadSpace();
            if (!ctx.SpaceNear(6000, kTol)) {
                ctx.Fail();
                break;
            }
            uint8_t* const code = ctx.CodeByte();
            if (!code) return;  // cursor outside the buffer: the decode has failed
            uint8_t& b = *code;
            b = uint8_t(b >> 1);
            ctx.ReadMark();
            if (ctx.MarkNear(6000, kTol)) {
            } else if (ctx.MarkNear(12000, kTol)) {
                b |= 0x80;
            } else {
                ctx.Fail();
                break;
            }
        }
    }
    uint8_t* const code = ctx.CodeByte();
    if (!code) return;  // cursor outside the buffer: the decode has failed
    uint8_t& b = *code;
    b = uint8_t(b >> 2);
}

}  // namespace vireo
