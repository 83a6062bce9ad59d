// The format types. c0, c1, ... are the code bytes; a field shown as a row of 0 and 1 digits is
// shown lowest bit first unless said otherwise. A format type that rejects the capture writes no
// text (the engine then answers with its error text).
#include "decode/result_format.h"

namespace vireo {

namespace {

// Indexed by a value's low four bits in Hex3 and Digit.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Gives each format type short calls that write into the shared context. Each writer appends at
// ctx.textCursor, so text comes out in call order.
struct Formatter {
    DecoderContext& ctx;

    // Returns a reference, so format types 52 and 54 can rewrite the code bytes in place.
    uint8_t& c(int i) { return ctx.codeBytes[i]; }
    int bitCount() const { return ctx.descriptor.bitCount; }

    void Codes(int32_t custom, int32_t key) {
        ctx.customCode = custom;
        ctx.keyCode = key;
    }
    // Fails the context on a rejected check but leaves the codes already set by Codes. Callers
    // return at once, so no text follows.
    bool Check(bool ok) {
        if (!ok) ctx.Fail();
        return ok;
    }
    void Hex(uint32_t b) { ctx.AppendHexByte(uint8_t(b)); }
    // Four hexadecimal digits of a 16-bit value and a blank.
    void Hex4(uint32_t v) {
        // AppendHexByte writes two digits and a blank; stepping the cursor back over the first
        // blank joins the two bytes. 0x1A2B shows as "1A2B ".
        ctx.AppendHexByte(uint8_t(v >> 8));
        --ctx.textCursor;
        ctx.AppendHexByte(uint8_t(v));
    }
    // Three hexadecimal digits of a value below 0x400 and a blank.
    void Hex3(uint32_t v) {
        // The digit for bits 8..11, then the low byte with its blank: 0x2F5 shows as "2F5 ".
        ctx.AppendChar(kHexDigits[(v >> 8) & 0x0F]);
        ctx.AppendHexByte(uint8_t(v));
    }
    void Digit(uint32_t v) { ctx.AppendChar(kHexDigits[v & 0x0F]); }
    void BitChar(uint32_t x, int k) { ctx.AppendChar(((x >> k) & 1) ? '1' : '0'); }
    // m bits of x, lowest first.
    void Bits(uint32_t x, int m) {
        for (int k = 0; k < m; ++k) BitChar(x, k);
    }
    // m bits of x, highest first.
    void BitsHighFirst(uint32_t x, int m) {
        for (int k = m - 1; k >= 0; --k) BitChar(x, k);
    }
    // The first `count` received bits, lowest first through c0, c1, ..., with a blank after each
    // bit number listed in `blankAfter`.
    void ReceivedBits(int count, std::initializer_list<int> blankAfter) {
        // Bit n is bit n % 8 of byte n / 8. The loop stops at the end of the code buffer even if
        // count runs past it.
        for (int n = 0; n < count && n / 8 < kCodeByteCount; ++n) {
            BitChar(c(n / 8), n % 8);
            for (int b : blankAfter)
                if (n == b) Blank();
        }
    }
    void Blank() { ctx.AppendChar(' '); }
    void All() { ctx.AppendCodeBytes(); }
    void End() { ctx.EndText(); }
};

// Builds a little-endian 32-bit value from four chosen code bytes, which need not be consecutive
// (format type 44 skips c1).
uint32_t Le32(DecoderContext& ctx, int a, int b, int cc, int d) {
    return uint32_t(ctx.codeBytes[a]) | (uint32_t(ctx.codeBytes[b]) << 8) | (uint32_t(ctx.codeBytes[cc]) << 16) |
           (uint32_t(ctx.codeBytes[d]) << 24);
}

// Reverses the order of the lowest k bits of v.
uint32_t ReverseLowBits(uint32_t v, int k) {
    // Bit i moves to bit k - 1 - i and the bits above k are kept: v = 6 (binary 110) with k = 3
    // gives 3 (binary 011). k = 0 returns v unchanged.
    uint32_t low = 0;
    for (int i = 0; i < k; ++i)
        if (v & (1u << i)) low |= 1u << (k - 1 - i);
    const uint32_t highMask = k >= 32 ? 0 : ~((1u << k) - 1);
    return (v & highMask) | low;
}

// Format types 3 and 51 (Sharp): the received bits with blanks after bits 4 and 12, a blank and
// the key code.
void SharpText(Formatter& f) {
    // The custom code is bits 0..4 of the received stream and the key code bits 5..12: c0 = 0xE3
    // and c1 = 0x05 give custom 0x03 and key (0x28 | 0x07) = 0x2F.
    f.Codes(f.c(0) & 0x1F, ((f.c(1) << 3) | (f.c(0) >> 5)) & 0xFF);
    f.ReceivedBits(f.bitCount(), {4, 12});
    f.Blank();
    f.Hex(uint32_t(f.ctx.keyCode));
    f.End();
}

}  // namespace

void FormatResult(DecoderContext& ctx) {
    // Both cursors restart at 0, so each call replaces the previous text rather than appending to
    // it.
    ctx.textCursor = 0;
    ctx.codeCursor = 0;
    Formatter f{ctx};
    // Widens each byte to uint32_t, so shifts such as c(1) << 8 keep their high bits.
    auto c = [&](int i) -> uint32_t { return ctx.codeBytes[i]; };

    switch (ctx.descriptor.formatType) {
        case 0:
        case 2:
            f.Codes(int32_t(c(0) + 256 * c(1)), int32_t(c(2)));
            // Byte 3 must be the bitwise complement of byte 2: c2 = 0x12 passes only with c3 =
            // 0xED.
            if (!f.Check(c(2) == (c(3) ^ 0xFF))) return;
            f.Hex(c(0));
            f.Hex(c(1));
            f.Hex(c(2));
            f.Hex(c(3));
            break;
        case 1:
            f.Codes(int32_t(c(0)), int32_t(c(1)));
            f.All();
            return;
        case 3:
        case 51: SharpText(f); return;
        case 4: {
            // The custom code is the top three bits of c0 and is shown bit by bit. The key code is
            // c1 without its lowest bit, shown as seven bits lowest first and then in hex.
            f.Codes(int32_t((c(0) >> 5) & 7), int32_t(c(1) >> 1));
            const uint32_t key = uint32_t(ctx.keyCode);
            f.BitChar(c(0), 5);
            f.BitChar(c(0), 6);
            f.BitChar(c(0), 7);
            f.Blank();
            f.Bits(key, 7);
            f.Blank();
            f.Hex(key);
            break;
        }
        case 5: {
            // The custom code is bits 0..2 and the key code everything from bit 3 on. The text
            // uses only the key's low seven bits and low byte.
            f.Codes(int32_t(c(0) & 7), int32_t((c(0) >> 3) | (c(1) << 5)));
            const uint32_t key = uint32_t(ctx.keyCode);
            f.BitChar(c(0), 0);
            f.BitChar(c(0), 1);
            f.BitChar(c(0), 2);
            f.Blank();
            f.Bits(key, 7);
            f.Blank();
            f.Hex(key & 0xFF);
            break;
        }
        case 6:
            // The key code is bits 0..6 and the custom code bits 7..14.
            f.Codes(int32_t((c(0) >> 7) | (c(1) << 1)), int32_t(c(0) & 0x7F));
            f.ReceivedBits(f.bitCount(), {6});
            f.Blank();
            f.Hex(c(0) & 0x7F);
            break;
        case 7: {
            // k is the number of key bits the frame has after the five custom bits, clamped to
            // 0..6. A 12-bit row gives 7, clamped to 6, and an 8-bit row gives 3. Only those k low
            // bits of the 6-bit field are reversed.
            int k = f.bitCount() - 5;
            if (k < 0) k = 0;
            if (k > 6) k = 6;
            const uint32_t v = ((c(0) >> 5) | (c(1) << 3)) & 0x3F;
            f.Codes(int32_t(c(0) & 0x1F), int32_t(ReverseLowBits(v, k)));
            f.ReceivedBits(f.bitCount(), {4});
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            break;
        }
        case 8: {
            // The frame is custom (bits 0..5), key (6..11), then the complement of each (12..17
            // and 18..23). Both copies must agree before anything is shown.
            const uint32_t custom = c(0) & 0x3F;
            const uint32_t key = (c(0) >> 6) | ((c(1) << 2) & 0x3C);
            f.Codes(int32_t(custom), int32_t(key));
            if (!f.Check(custom == (((c(1) >> 4) | ((c(2) << 4) & 0x30)) ^ 0x3F) && key == ((c(2) >> 2) ^ 0x3F)))
                return;
            f.Bits(custom, 6);
            f.Blank();
            f.Bits(key, 6);
            f.Blank();
            f.Hex(custom);
            f.Hex(key);
            break;
        }
        case 9: {
            // The same layout with a 5-bit custom code: custom in bits 0..4, key in 5..10,
            // inverted custom in 11..15 and inverted key in 16..21.
            const uint32_t custom = c(0) & 0x1F;
            const uint32_t key = (c(0) >> 5) | ((c(1) << 3) & 0x38);
            f.Codes(int32_t(custom), int32_t(key));
            if (!f.Check(custom == ((c(1) >> 3) ^ 0x1F) && key == ((c(2) & 0x3F) ^ 0x3F))) return;
            f.Bits(custom, 5);
            f.Blank();
            f.Bits(key, 6);
            f.Blank();
            f.Hex(custom);
            f.Hex(key);
            break;
        }
        case 10: {
            f.Codes(int32_t(((c(0) << 5) | (c(1) & 0x1F)) & 0xFF), int32_t(c(2) & 0x3F));
            // A fixed '1', bits 1 and 0 of c0, then c1's five and c2's six bits highest first.
            ctx.AppendChar('1');
            f.BitChar(c(0), 1);
            f.BitChar(c(0), 0);
            f.Blank();
            f.BitsHighFirst(c(1), 5);
            f.Blank();
            f.BitsHighFirst(c(2), 6);
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            break;
        }
        case 11:
            f.Codes(-1, int32_t(c(0) >> 3));
            // Bit 2 of c0 must be set; the key code is the bits above it.
            if (!f.Check((c(0) & 0x04) != 0)) return;
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 12:
            f.Codes(int32_t(c(1) & 0x0F), int32_t(c(0)));
            // Only a first byte of exactly 0x22 is accepted.
            if (!f.Check(c(0) == 0x22)) return;
            f.All();
            return;
        case 13:
            f.Codes(int32_t(c(0)), int32_t(c(1)));
            // The top three bits of c0 must read 110.
            if (!f.Check((c(0) & 0xE0) == 0xC0)) return;
            f.All();
            return;
        case 14:
            f.Codes(int32_t(c(0) >> 5), int32_t(c(1)));
            f.BitChar(c(0), 5);
            f.BitChar(c(0), 6);
            f.BitChar(c(0), 7);
            f.Blank();
            f.Bits(c(1), 8);
            f.Blank();
            f.Hex(c(1));
            break;
        case 15:
            f.Codes(int32_t(Le32(ctx, 0, 1, 2, 3)), int32_t(c(4)));
            // The bytes are shown swapped in pairs: c1 c0, c3 c2, c5 c4.
            f.Hex(c(1));
            f.Hex(c(0));
            f.Hex(c(3));
            f.Hex(c(2));
            f.Hex(c(5));
            f.Hex(c(4));
            break;
        case 16:
            // A 13-bit custom code from c0 and the low five bits of c1, and a key code from bits
            // 26..33 of the stream.
            f.Codes(int32_t((c(1) & 0x1F) * 256 + c(0)), int32_t(((c(3) >> 2) | (c(4) << 6)) & 0xFF));
            f.Hex4(uint32_t(ctx.customCode));
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 17:
            f.Codes(int32_t(c(0) & 1), int32_t((c(0) >> 1) & 0x3F));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 18:
            f.Codes(int32_t(c(0) + (c(1) << 8) + (c(2) << 16)), int32_t(c(3)));
            f.Hex(c(0));
            f.Hex(c(1));
            f.Hex(c(2));
            f.Hex(c(3));
            break;
        case 19:
            f.Codes(-1, int32_t(c(0)));
            f.Hex(c(0));
            break;
        case 20:
            f.Codes(-1, int32_t(c(0) & 0x1F));
            f.Hex(c(0) & 0x1F);
            f.Hex(((c(0) >> 5) | (c(1) << 3)) & 0x1F);
            break;
        case 21:
            f.Codes(int32_t(c(0) & 0x1F), int32_t(((c(1) << 3) | (c(0) >> 5)) & 0x3F));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            f.Blank();
            f.BitChar(c(1), 3);
            break;
        case 22:
            f.Codes(int32_t(c(0) & 3), int32_t(c(1)));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 23:
            f.Codes(-1, int32_t(c(0) & 0x1F));
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 24:
            f.Codes(int32_t(c(1) & 3), int32_t(c(0)));
            f.Hex(uint32_t(ctx.keyCode));
            f.Blank();
            f.Hex(uint32_t(ctx.customCode));
            break;
        case 25:
            f.Codes(int32_t(c(0) & 0x1F), int32_t(((c(0) >> 5) | ((c(1) >> 2) & 0x38)) & 0x3F));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 26:
            f.Codes(int32_t(c(0) & 0x1F), int32_t(((c(0) >> 5) | ((c(1) >> 1) & 0x78)) & 0x3F));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            f.Blank();
            f.BitChar(c(1), 7);
            break;
        case 27:
            f.Codes(int32_t(c(0) & 0x3F), int32_t(((c(0) >> 6) | ((c(1) >> 3) & 0x1C)) & 0x1F));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 28:
            f.Codes(int32_t((c(0) >> 1) & 1), int32_t((c(0) >> 2) & 0x3F));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 29:
            // The custom code is c0 plus the top two bits of c1 as bits 8 and 9, so it stays below
            // 0x400 as Hex3 needs. The key code joins bits 17..23 with bit 30 as its top bit, and
            // bit 31 is shown on its own before it.
            f.Codes(int32_t(c(0) + (c(1) >> 6) * 256), int32_t((c(2) >> 1) | ((c(3) << 1) & 0x80)));
            f.Hex3(uint32_t(ctx.customCode));
            f.Blank();
            f.BitChar(c(3), 7);
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 31:
            f.Codes(int32_t(c(0) >> 4), int32_t(((c(0) << 4) | (c(1) >> 4)) & 0xFF));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 32:
            f.Codes(-1, int32_t(c(0) & 0x1F));
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 33:
        case 35:
            f.Codes(int32_t(c(0) & 3), int32_t(c(1)));
            f.Hex(uint32_t(ctx.customCode));
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 34:
            // The custom code is bits 0..6, the key code bits 7..11; bits 12..18 and the bits from
            // 19 on follow as two more bytes.
            f.Codes(int32_t(c(0) & 0x7F), int32_t((c(0) >> 7) | ((c(1) << 1) & 0x1E)));
            f.Hex(c(0) & 0x7F);
            f.Hex(uint32_t(ctx.keyCode));
            f.Hex((c(1) >> 4) | ((c(2) << 4) & 0x70));
            f.Hex(c(2) >> 3);
            break;
        case 36:
            f.Codes(int32_t(c(3)), int32_t(c(2) & 0x1F));
            f.Hex(c(0) & 1);
            f.Hex(c(1));
            f.Hex(c(2) & 0x1F);
            f.Hex(c(3));
            f.Hex(c(4) & 0x1F);
            break;
        case 37:
            f.Codes(int32_t(c(0) & 7), int32_t(c(1) & 0x3F));
            f.Hex(c(0) & 7);
            f.Hex(c(1) & 0x3F);
            f.Hex(c(2) & 1);
            f.Hex(c(3) & 7);
            f.Hex(c(4) & 0x3F);
            f.Hex(c(5) & 1);
            break;
        case 38:
            f.Codes(-1, int32_t(c(0) & 0x1F));
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 39:
            f.Codes(int32_t(c(1)), int32_t(c(0)));
            f.Hex(c(0));
            f.Hex(c(1));
            break;
        case 40:
            f.Codes(-1, int32_t(c(0) >> 2));
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 41:
            f.Codes(int32_t((c(0) & 3) * 256 + c(1)), int32_t(c(0) >> 2));
            f.Hex(uint32_t(ctx.keyCode));
            f.Hex4(uint32_t(ctx.customCode));
            break;
        case 42:
        case 43:
            f.Codes(-1, int32_t(c(0)));
            f.Hex(c(0));
            break;
        case 44:
            f.Codes(int32_t(Le32(ctx, 0, 2, 3, 4)), int32_t(c(1)));
            f.Hex(c(0));
            f.Hex(c(1));
            f.Hex(c(2));
            f.Hex(c(3));
            f.Hex(c(4));
            break;
        case 45:
            f.Codes(int32_t(c(1) & 0x0F), int32_t(c(0)));
            f.Hex(c(0));
            f.Hex(c(1) & 0x0F);
            break;
        case 46:
            f.Codes(int32_t(c(0) & 7), int32_t(c(1)));
            f.Hex(uint32_t(ctx.customCode));
            f.Hex(uint32_t(ctx.keyCode));
            break;
        case 47:
            f.Codes(int32_t(c(2)), int32_t(c(0)));
            f.Hex(c(0));
            f.Hex(c(1));
            f.Hex(c(2));
            f.Hex(c(3));
            break;
        case 48:
            f.Codes(int32_t(Le32(ctx, 0, 1, 2, 3)), int32_t(c(4)));
            for (int i = 0; i < 6; ++i) f.Hex(c(i));
            f.Hex(c(6) & 3);
            break;
        case 49: {
            // The custom code is bits 7..19 of the 24-bit value, so it fits Hex4's four digits;
            // the key code is the low seven bits.
            const uint32_t v = c(0) + (c(1) << 8) + (c(2) << 16);
            f.Codes(int32_t((v >> 7) & 0x1FFF), int32_t(c(0) & 0x7F));
            f.Hex(uint32_t(ctx.keyCode));
            f.Hex4(uint32_t(ctx.customCode));
            break;
        }
        case 50:
            // Row 87's decode type leaves its ten bits as two five-bit fields in the top of c0 and
            // c1: the first five are the custom code, the last five the key code.
            f.Codes(int32_t(c(0) >> 3), int32_t(c(1) >> 3));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            f.Blank();
            break;
        case 52:
            // Each of c0..c3 keeps only its top five bits, written back into the code bytes. c2
            // and c3 must then be the 5-bit complements of c0 and c1.
            for (int i = 0; i < 4; ++i) f.c(i) = uint8_t((f.c(i) >> 3) & 0x1F);
            f.Codes(int32_t(c(0)), int32_t(c(1)));
            if (!f.Check((c(0) ^ c(2)) == 0x1F && (c(1) ^ c(3)) == 0x1F)) return;
            f.Hex(c(0));
            f.Hex(c(1));
            f.Hex(c(2));
            f.Hex(c(3));
            break;
        case 53:
            f.Codes(-1, 0);
            // Twelve 2-bit digits, read from the top pair of each byte down (digit 0 is bits 6..7
            // of c0), with a blank before the ninth.
            for (int i = 0; i < 12; ++i) {
                if (i == 8) f.Blank();
                f.Digit((c(i / 4) >> (2 * (3 - i % 4))) & 3);
            }
            break;
        case 54:
            // c0..c3 are inverted in place before anything is read, so the codes and text come
            // from the inverted bytes.
            for (int i = 0; i < 4; ++i) f.c(i) = uint8_t(f.c(i) ^ 0xFF);
            f.Codes(int32_t(c(2)), int32_t(c(3)));
            f.Digit(c(0) & 0x0F);
            f.Blank();
            f.BitChar(c(1), 0);
            f.Blank();
            f.Hex(c(2));
            f.Hex(c(3));
            break;
        case 55:
            f.Codes(int32_t(c(0) & 0x3F), int32_t(((c(0) >> 6) | ((c(1) << 2) & 0xFC)) & 0x3F));
            f.Hex(uint32_t(ctx.customCode));
            f.Blank();
            f.Hex(uint32_t(ctx.keyCode));
            f.Blank();
            break;
        case 56: {
            // Repeated three-byte frames: one group per whole frame of 28 levels (at least one), as
            // many as the code buffer and the text hold. A capture of k frames with their final gap
            // has 28 k levels and shows k groups, the frames its decode type read.
            f.Codes(int32_t(c(0)), 0);
            // 60 levels give two groups. Under 28 levels gives 0, yet g == 0 still shows the first
            // group.
            const int frames = ctx.levelCount / 28;
            for (int g = 0; g == 0 || (g < frames && g < kMaxRepeatedFrames); ++g) {
                f.Hex(c(3 * g));
                f.Hex(c(3 * g + 1));
                f.Hex(c(3 * g + 2));
                f.Blank();
            }
            break;
        }
        case 57: {
            f.Codes(-1, 0);
            // The 28-bit frame (decode type 37) leaves its last two symbols in the low four bits of
            // c3 and receives nothing for the upper four: they are shown as 0, so the text is the
            // frame's seven hexadecimal digits with a leading 0 in the last byte.
            const uint32_t last = ctx.descriptor.decodeType == 37 ? (c(3) & 0x0F) : c(3);
            f.Hex(c(0));
            f.Hex(c(1));
            f.Hex(c(2));
            f.Hex(last);
            break;
        }
        case 58:
            f.Codes(-1, 0);
            for (int i = 0; i < 8; ++i) f.Hex(c(i));
            break;
        default:
            // No row uses another number: nothing to show.
            ctx.Fail();
            return;
    }
    f.End();
}

}  // namespace vireo
