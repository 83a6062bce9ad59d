// The working state of the standard decoder and the primitives every decode type, format type and
// the air-conditioner decoder are built from: level readers, near tests, bit assembly into the
// code buffer, the half-bit collector of the biphase codes and the two text routines.
//
// The caller owns the context (normally inside a DecodeWorkspace) and reuses it for every decode,
// so a decode allocates nothing; nothing here is process-wide.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "decode/protocol_table.h"

namespace vireo {

inline constexpr int kCodeByteCount = 100;
inline constexpr int kTextBufferSize = 300;  // 299 characters and the NUL
inline constexpr int kHalfBitCount = 52;  // the collector stops at 50, one step may add 3
inline constexpr int kHalfBitLimit = 50;
// What the readers deliver once the level list is exhausted: fails every near test with the
// table's timings, passes every "gap at least endGap" test.
inline constexpr int32_t kExhaustedLevel = 0x0FFFFFFF;
// Repeated three-byte frames (decode type 34, format type 56): one frame's text takes 10
// characters, so 29 frames are the most the 300-character text holds; decoding stops there.
inline constexpr int kMaxRepeatedFrames = 29;

// Arithmetic on scaled timings. A coefficient may scale a timing to either end of the 32-bit range
// (the scaling saturates there), so sums and multiples of timings are formed in 64 bits and
// saturated the same way: they stay extreme instead of overflowing or wrapping to a plausible
// length.
inline constexpr int32_t SaturateTiming(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}
inline constexpr int32_t TimingSum(int32_t a, int32_t b) { return SaturateTiming(int64_t(a) + int64_t(b)); }

// k highest bits of a byte set, k = 0..8.
inline constexpr uint8_t topMask[9] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF};

struct DecoderContext {
    // The row being decoded, timings scaled. A standard decode leaves its labels out (labelCount
    // 0): they belong to the view.
    ProtocolDescriptor descriptor{};
    const int32_t* levels = nullptr;  // even index: low level (mark), odd: high level (space)
    int32_t levelCount = 0;
    int32_t levelCursor = 0;  // next level to read
    int32_t mark = 0;  // last value delivered by ReadMark
    int32_t space = 0;  // last value delivered by ReadSpace
    bool errorFlag = false;  // set by any failed test; the decode then fails
    uint8_t codeBytes[kCodeByteCount] = {};
    int codeCursor = 0;  // byte being filled
    char textBuffer[kTextBufferSize] = {};
    int textCursor = 0;
    uint8_t bitCounter = 0;  // bit, symbol or half-bit counter of the running type
    uint8_t runCounter = 0;  // second counter (run lengths, glitch counts)
    bool firstRunDone = false;  // decode type 26
    uint8_t halfBits[kHalfBitCount] = {};  // 0 = low half, 1 = high half
    uint32_t shift32 = 0;  // unit shift register of decode type 27
    uint64_t shift64 = 0;  // unit shift register of decode types 33, 35, 36, 37
    int32_t customCode = 0;  // -1: the protocol has no custom code
    int32_t keyCode = 0;

    // ---- level readers: the next level in order, masked to 28 bits; kExhaustedLevel after the
    // end (the cursor then stays).
    int32_t NextLevel() {
        if (levelCursor < levelCount) return levels[levelCursor++] & 0x0FFFFFFF;
        return kExhaustedLevel;
    }
    void ReadMark() { mark = NextLevel(); }
    void ReadSpace() { space = NextLevel(); }
    // A pair: a mark and the following space.
    void ReadPair() {
        ReadMark();
        ReadSpace();
    }

    // ---- near tests: strictly closer than tol (a deviation equal to tol fails).
    static bool Near(int32_t nominal, int32_t measured, int32_t tol) {
        int64_t d = int64_t(nominal) - int64_t(measured);
        if (d < 0) d = -d;
        return d < int64_t(tol);
    }
    bool MarkNear(int32_t nominal, int32_t tol) const { return Near(nominal, mark, tol); }
    bool SpaceNear(int32_t nominal, int32_t tol) const { return Near(nominal, space, tol); }
    // With the row's (scaled) tolerance.
    bool MarkNear(int32_t nominal) const { return Near(nominal, mark, descriptor.tolerance); }
    bool SpaceNear(int32_t nominal) const { return Near(nominal, space, descriptor.tolerance); }
    // A pair matches (markNominal, spaceNominal) with the given tolerances.
    bool PairNear(int32_t markNominal, int32_t spaceNominal, int32_t markTol, int32_t spaceTol) const {
        return MarkNear(markNominal, markTol) && SpaceNear(spaceNominal, spaceTol);
    }
    bool PairNear(int32_t markNominal, int32_t spaceNominal) const {
        return PairNear(markNominal, spaceNominal, descriptor.tolerance, descriptor.tolerance);
    }

    void Fail() { errorFlag = true; }

    // Reads a pair and fails the decode unless it matches (markNominal, spaceNominal).
    bool RequirePair(int32_t markNominal, int32_t spaceNominal, int32_t markTol, int32_t spaceTol) {
        ReadPair();
        if (PairNear(markNominal, spaceNominal, markTol, spaceTol)) return true;
        Fail();
        return false;
    }
    bool RequirePair(int32_t markNominal, int32_t spaceNominal) {
        return RequirePair(markNominal, spaceNominal, descriptor.tolerance, descriptor.tolerance);
    }

    // ---- bit assembly into codeBytes[codeCursor]. A cursor outside the buffer (only possible
    // with endless repeated frames) fails the decode instead of writing past the buffer: the
    // byte is then null and the store is dropped.
    bool CodeCursorValid() const { return codeCursor >= 0 && codeCursor < kCodeByteCount; }
    uint8_t* CodeByte() {
        if (!CodeCursorValid()) {
            errorFlag = true;
            return nullptr;
        }
        return &codeBytes[codeCursor];
    }
    // LSB first: after eight bits the first bit received is bit 0.
    void StoreLsb(bool one) {
        if (uint8_t* b = CodeByte()) *b = uint8_t((*b >> 1) | (one ? 0x80 : 0x00));
    }
    // MSB first: after eight bits the first bit received is bit 7.
    void StoreMsb(bool one) {
        if (uint8_t* b = CodeByte()) *b = uint8_t((*b << 1) | (one ? 1 : 0));
    }
    void Advance() { ++codeCursor; }
    // Final right alignment of an LSB-first partial last byte (by bitCount mod 8).
    void AlignFinal() {
        const int r = descriptor.bitCount % 8;
        if (r == 0) return;
        if (uint8_t* b = CodeByte()) *b = uint8_t(*b >> (8 - r));
    }

    // ---- half-bit collector of the biphase codes (decode types 2, 14, 15). Appends from index
    // bitCounter on (the caller clears halfBits and sets bitCounter); zeroMark is one half bit,
    // zeroSpace two. Ends without error on a high level longer than leadSpace that matches no
    // half-bit length (three high halves appended) or once 50 halves are filled.
    void CollectHalfBits();

    // ---- text routines of the format types.
    void AppendChar(char c) {
        if (textCursor >= 0 && textCursor < kTextBufferSize - 1) textBuffer[textCursor] = c;
        ++textCursor;
    }
    // Two upper-case hexadecimal digits and a blank.
    void AppendHexByte(uint8_t b) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        AppendChar(kHex[b >> 4]);
        AppendChar(kHex[b & 0x0F]);
        AppendChar(' ');
    }
    // Hex of the first bitCount div 8 code bytes, then the NUL.
    void AppendCodeBytes();
    // Writes the NUL at textCursor (within the buffer).
    void EndText() {
        int at = textCursor < kTextBufferSize - 1 ? textCursor : kTextBufferSize - 1;
        if (at < 0) at = 0;
        textBuffer[at] = '\0';
    }
};

}  // namespace vireo
