// Edge cases of the pulse-pair-symbol, unit-slicing, run-length, unit-stream and fixed-timing
// decode types, on hand-built captures where the synthesizer would only build the regular shape.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "decode/decode_standard.h"
#include "decode/protocol_table.h"
#include "decode/result_format.h"
#include "support/decode_outcome.h"
#include "support/row_cases.h"
#include "support/signal_synth.h"

namespace vireo {
namespace {

using test::DecodeOutcome;
using test::DecodeRowFresh;
using test::SymbolsLowFirst;
using test::SynthesizeCapture;
using test::SynthOptions;

// ---- family B

TEST(PulsePairSymbols, Type9ZeroPairWithoutPartnerAddsNoBitButCounts) {
    // Row 61: sync, then five bit positions. Position 1 is a zero pair followed by a (one) pair:
    // no bit, and the (one) pair is taken with it. Stored: 1, 1, 0, 1 -> four bits LSB first,
    // then the byte moved down by three.
    const ProtocolDescriptor& d = ProtocolRow(61);
    std::vector<int32_t> v;
    auto pair = [&](int32_t m, int32_t s) {
        v.push_back(m);
        v.push_back(s);
    };
    for (int i = 0; i < 3; ++i) {
        pair(d.zeroMark, d.zeroSpace);
        pair(d.leadMark, d.leadSpace);
    }
    pair(d.zeroMark, d.zeroSpace);
    pair(d.zeroMark, d.zeroSpace);
    pair(d.zeroMark, d.zeroSpace);  // 1
    pair(d.zeroMark, d.zeroSpace);
    pair(d.oneMark, d.oneSpace);  // nothing
    pair(d.zeroMark, d.zeroSpace);
    pair(d.zeroMark, d.zeroSpace);  // 1
    pair(d.oneMark, d.oneSpace);  // 0
    pair(d.zeroMark, d.zeroSpace);
    pair(d.zeroMark, d.zeroSpace);  // 1
    v.push_back(d.zeroMark);
    const DecodeOutcome o = DecodeRowFresh(61, v);
    ASSERT_TRUE(o.ok) << o.text;
    // 0b1011 in the top four bits (0xB0), >> 3 = 0x16; the cleared buffer supplies the rest.
    EXPECT_EQ(o.key, 0x16);
    EXPECT_EQ(o.text, "16 ");
}

TEST(PulsePairSymbols, Type10ExtraPairIsNotScaled) {
    // Row 63 at coefficient 2: every row timing doubles, the extra pair (493/2200 us) and the
    // 2700 us sync high level stay. A capture with them doubled too is rejected.
    const auto& c = test::StandardRowCases()[62];
    ASSERT_EQ(c.row, 63);
    SynthOptions o;
    o.coefficient = 2.0f;
    auto levels = SynthesizeCapture(63, c.symbols, o);
    ASSERT_TRUE(DecodeRowFresh(63, levels, 2.0f).ok);
    // Double the sync high level (index 5) as if it were scaled.
    auto scaledSync = levels;
    scaledSync[5] = 2 * 2700;
    EXPECT_FALSE(DecodeRowFresh(63, scaledSync, 2.0f).ok);
    // Double the extra pairs (the pairs after a (one) pair) as well.
    auto scaledExtra = levels;
    const ProtocolDescriptor d = test::ScaledRow(63, 2.0f);
    bool changed = false;
    for (size_t i = 8; i + 1 < scaledExtra.size(); i += 2) {
        if (scaledExtra[i - 1] == d.oneSpace) {
            scaledExtra[i] *= 2;
            scaledExtra[i + 1] *= 2;
            changed = true;
        }
    }
    ASSERT_TRUE(changed);
    EXPECT_FALSE(DecodeRowFresh(63, scaledExtra, 2.0f).ok);
}

TEST(PulsePairSymbols, Type20LastBitCarriesTheFrameEnd) {
    // Row 83: the 24th bit's second high level is the (one) length after a 0 and the lead length
    // after a 1; the ordinary second high level there fails.
    for (uint8_t last : {0, 1}) {
        std::vector<uint8_t> bits = test::ByteBits({0x5A, 0xC3, uint8_t(last ? 0x81 : 0x01)});
        auto levels = SynthesizeCapture(83, bits);
        ASSERT_TRUE(DecodeRowFresh(83, levels).ok) << int(last);
        const ProtocolDescriptor& d = ProtocolRow(83);
        // The last bit's second pair is the last pair before the stop pulse.
        const size_t lastSpace = levels.size() - 2;
        levels[lastSpace] = last ? d.extraSpace : d.zeroSpace;
        EXPECT_FALSE(DecodeRowFresh(83, levels).ok) << int(last);
    }
}

TEST(PulsePairSymbols, Type8OneNeedsItsShortFirstPair) {
    // Row 60: a 1 is (580, 580) then (580, 4020); a lone (580, 4020) pair is no bit at all.
    std::vector<uint8_t> bits(10, 1);
    auto levels = SynthesizeCapture(60, bits);
    ASSERT_TRUE(DecodeRowFresh(60, levels).ok);
    EXPECT_EQ(DecodeRowFresh(60, levels).key, 0xFF);
    levels.erase(levels.begin(), levels.begin() + 2);  // drop the first bit's short pair
    EXPECT_FALSE(DecodeRowFresh(60, levels).ok);
}

// ---- family D

std::vector<int32_t> Type3Capture(std::vector<int32_t> runs) {
    const ProtocolDescriptor& d = ProtocolRow(50);
    std::vector<int32_t> v{d.leadMark, d.leadSpace};
    v.insert(v.end(), runs.begin(), runs.end());
    return v;
}

TEST(UnitSlicing, Type3LevelsAreWholeUnitsWithinTheTolerance) {
    // Row 50: unit 1110 us, tolerance 300 us, end gap 20000 us. Bits 1 1 0 1 1 then a high level
    // that holds the sixth bit (0) and the gap.
    const int32_t u = 1110;
    struct Case {
        int32_t firstRun;  // the first low level, nominally two units
        bool ok;
    } cases[] = {{2 * u, true}, {2 * u + 299, true}, {2 * u - 299, true}, {2 * u + 300, false}, {2 * u - 300, false}};
    for (const Case& c : cases) {
        const DecodeOutcome o = DecodeRowFresh(50, Type3Capture({c.firstRun, u, 2 * u, u + 30000, u}));
        EXPECT_EQ(o.ok, c.ok) << c.firstRun;
        if (c.ok) {
            EXPECT_EQ(o.key, 0x0D) << c.firstRun;
        }
    }
}

TEST(UnitSlicing, Type3FrameEndsWithTheGap) {
    const int32_t u = 1110;
    // The sixth bit is the first unit of a high level: the rest of that level is the gap.
    EXPECT_TRUE(DecodeRowFresh(50, Type3Capture({2 * u, u, 2 * u, u + 19700})).ok);  // rest 19700 + 300
    EXPECT_FALSE(DecodeRowFresh(50, Type3Capture({2 * u, u, 2 * u, u + 19600, u})).ok);  // rest 19900
    // The sixth bit ends a low level: the next level must be the gap; a missing one passes.
    // Bits 1 0 1 0 1 1 -> key (bits 1..5, first lowest) 0b11010 = 0x1A.
    EXPECT_EQ(DecodeRowFresh(50, Type3Capture({u, u, u, u, 2 * u, 20000})).key, 0x1A);
    EXPECT_TRUE(DecodeRowFresh(50, Type3Capture({u, u, u, u, 2 * u})).ok);
    EXPECT_FALSE(DecodeRowFresh(50, Type3Capture({u, u, u, u, 2 * u, 19999})).ok);
}

TEST(UnitSlicing, Type3OneLowUnitThenTheGap) {
    // Bits 1 0 0 0 0 0: one low unit, then a high level holding five 0 units and the gap.
    const int32_t u = 1110;
    const DecodeOutcome o = DecodeRowFresh(50, Type3Capture({u, 5 * u + 30000}));
    ASSERT_TRUE(o.ok) << o.text;
    EXPECT_EQ(o.key, 0);
    EXPECT_EQ(o.custom, -1);
}

// ---- family E

std::vector<int32_t> WithLead(int row, std::vector<int32_t> runs) {
    const ProtocolDescriptor& d = ProtocolRow(row);
    std::vector<int32_t> v{d.leadMark, d.leadSpace};
    v.insert(v.end(), runs.begin(), runs.end());
    return v;
}

TEST(RunLengths, Type25RunsAndTheSeventhBit) {
    // Row 34: low unit 2500, high unit 2000. A 7500 us low level is three 1 bits; the frame ends
    // at its seventh bit without reading the final high level (whatever it is).
    // Bits 1 1 1 0 0 1 1: key = bits 1..6 = 0b110011 >> ... = 0x33.
    const auto frame = WithLead(34, {7500, 4000, 5000});
    const DecodeOutcome o = DecodeRowFresh(34, frame);
    ASSERT_TRUE(o.ok) << o.text;
    EXPECT_EQ(o.key, 0b110011);
    auto withJunk = frame;
    withJunk.push_back(123);
    EXPECT_EQ(DecodeRowFresh(34, withJunk).key, 0b110011);
    // A run longer than the bits left fails: 7 units after 1 bit.
    EXPECT_FALSE(DecodeRowFresh(34, WithLead(34, {2500, 14000})).ok);
    // A level between two run counts fails.
    EXPECT_FALSE(DecodeRowFresh(34, WithLead(34, {3750, 2000, 2500})).ok);
}

TEST(RunLengths, LeadToleranceIsFixedAtOneThousand) {
    // Row 34 at coefficient 2: the lead and the units double, the lead's 1000 us tolerance does
    // not. Bits 1 1 1 0 0 1 1 as above.
    const ProtocolDescriptor& d = ProtocolRow(34);
    for (int32_t off : {0, 999, 1000, 1500}) {
        const std::vector<int32_t> v{2 * d.leadMark + off, 2 * d.leadSpace, 15000, 8000, 10000};
        EXPECT_EQ(DecodeRowFresh(34, v, 2.0f).ok, off < 1000) << off;
    }
}

TEST(RunLengths, Type26FirstLowRunCarriesTheStartUnit) {
    // Row 37, unit 2920 us both ways. A first low run of three units is two data 1s; later low
    // runs count in full. Start+11, 00, 111, 0 -> data 1 1 0 0 1 1 1 0 = 0x73.
    const int32_t u = 2920;
    const DecodeOutcome o = DecodeRowFresh(37, WithLead(37, {3 * u, 2 * u, 3 * u, u, u}));
    ASSERT_TRUE(o.ok) << o.text;
    EXPECT_EQ(o.key, 0x73);
    // A first run of one unit is the start unit alone: data 0 ... (eight 0s is the whole frame).
    EXPECT_EQ(DecodeRowFresh(37, WithLead(37, {u, 8 * u, u})).key, 0x00);
}

TEST(RunLengths, Type27UnmatchedHighLevelAddsNothing) {
    // Row 38 (low unit 7330, high unit 6790): the frame of the case table, then the same frame
    // with its closing three-unit low run split by a short high glitch that matches no unit
    // count: the units, and so the code, are the same.
    const int32_t m = 7330, s = 6790;
    const std::vector<int32_t> runs{2 * m, 2 * s, m, s, 2 * m, 2 * s, 3 * m};
    const DecodeOutcome whole = DecodeRowFresh(38, WithLead(38, runs));
    ASSERT_TRUE(whole.ok) << whole.text;
    EXPECT_EQ(whole.key, 0x16);
    std::vector<int32_t> split(runs.begin(), runs.end() - 1);
    split.insert(split.end(), {m, 150, 2 * m});
    const DecodeOutcome glitched = DecodeRowFresh(38, WithLead(38, split));
    ASSERT_TRUE(glitched.ok) << glitched.text;
    EXPECT_EQ(glitched.key, 0x16);
    // Without the two closing low units the frame is refused.
    std::vector<int32_t> shortEnd(runs.begin(), runs.end() - 1);
    shortEnd.insert(shortEnd.end(), {m, 3 * s, m});
    EXPECT_FALSE(DecodeRowFresh(38, WithLead(38, shortEnd)).ok);
}

// ---- family F

TEST(UnitStreams, Type33FortyFourthUnitIsTheFinalHighLevelWhateverItsLength) {
    const auto& c = test::StandardRowCases()[31];
    ASSERT_EQ(c.row, 32);
    SynthOptions withGap;
    withGap.finalGap = 1;  // keeps the builder's last (one-unit) high level
    const auto base = SynthesizeCapture(32, c.symbols, withGap);
    for (int32_t last : {450, 2000, 100000}) {
        auto levels = base;
        levels.back() = last;
        const DecodeOutcome o = DecodeRowFresh(32, levels);
        ASSERT_TRUE(o.ok) << last << ": " << o.text;
        EXPECT_EQ(o.text, c.text) << last;
    }
    auto missing = base;
    missing.pop_back();
    EXPECT_EQ(DecodeRowFresh(32, missing).text, c.text);
}

TEST(UnitStreams, Type33TrailerBitSpansFourUnits) {
    // The trailer bit is low-low-high-high (stored 0, shown 1) or high-high-low-low (stored 1,
    // shown 0); the head must be the 2660/890 us pair.
    const auto& c = test::StandardRowCases()[31];
    auto symbols = c.symbols;
    symbols[4] = 0;
    EXPECT_EQ(DecodeRowFresh(32, SynthesizeCapture(32, symbols)).text, "9 1 12 35 ");
    auto levels = SynthesizeCapture(32, c.symbols);
    levels[1] = 1400;  // head high level 510 us long
    EXPECT_FALSE(DecodeRowFresh(32, levels).ok);
}

TEST(UnitStreams, Type35CompletesTheSixtyFourUnitsFromTheFinalGap) {
    // The last symbol's trailing high units run into the gap: 3, 2, 1 or 0 of them are missing
    // when the gap is read (61..64 units read) and the frame completes.
    for (uint8_t last = 0; last < 4; ++last) {
        std::vector<uint8_t> symbols(15, 1);
        symbols.push_back(last);
        for (int32_t gap : {0, 2500, 40000}) {
            auto levels = SynthesizeCapture(16, symbols);
            if (gap) levels.push_back(gap);
            const DecodeOutcome o = DecodeRowFresh(16, levels);
            ASSERT_TRUE(o.ok) << int(last) << " gap " << gap << ": " << o.text;
            EXPECT_EQ(o.codeBytes[3], uint8_t(0x54 | last)) << int(last);
        }
    }
    // Fifteen symbols, the last with its low unit last: 60 units when the gap comes, refused.
    std::vector<int32_t> levels{960, 960, 320};  // head, start unit
    for (int i = 0; i < 14; ++i) {
        levels.push_back(320 * 3);  // this symbol's high units before its low one (symbol 3)
        levels.push_back(320);
    }
    levels.push_back(320 * 3);
    levels.push_back(320);
    levels.push_back(30000);
    EXPECT_FALSE(DecodeRowFresh(16, levels).ok);
    // One more symbol 0 (its low unit right after) reaches 61 units: completed.
    levels.back() = 0;
    levels.pop_back();
    levels.back() = 640;
    levels.push_back(30000);
    const DecodeOutcome o = DecodeRowFresh(16, levels);
    ASSERT_TRUE(o.ok) << o.text;
    EXPECT_EQ(o.text, "FF FF FF FC ");
}

TEST(UnitStreams, Type36NeedsTwoFrames) {
    const auto& c = test::StandardRowCases()[14];
    ASSERT_EQ(c.row, 15);
    const auto two = test::CaptureOf(c);
    ASSERT_TRUE(DecodeRowFresh(15, two).ok);
    // The first frame alone (the same symbols as a one-frame capture) has no second lead.
    std::vector<uint8_t> first(c.symbols.begin(), c.symbols.begin() + 16);
    const auto one = SynthesizeCapture(16, first);
    ASSERT_TRUE(DecodeRowFresh(16, one).ok);
    EXPECT_FALSE(DecodeRowFresh(15, one).ok);
    auto oneWithGap = one;
    oneWithGap.push_back(40000);
    EXPECT_FALSE(DecodeRowFresh(15, oneWithGap).ok);
}

TEST(UnitStreams, Type37UpperBitsOfTheLastByteShowAsZero) {
    // The 28-bit frame receives nothing for the top four bits of its fourth byte; the text
    // shows them as 0 even when the byte holds something there.
    DecoderContext ctx;
    ctx.descriptor = ProtocolRow(17);
    const uint8_t bytes[4] = {0x5A, 0xC3, 0x96, 0xF9};
    for (int i = 0; i < 4; ++i) ctx.codeBytes[i] = bytes[i];
    FormatResult(ctx);
    ASSERT_FALSE(ctx.errorFlag);
    EXPECT_STREQ(ctx.textBuffer, "5A C3 96 09 ");
    // The 32-bit frame of row 16 shows its fourth byte whole.
    DecoderContext full;
    full.descriptor = ProtocolRow(16);
    for (int i = 0; i < 4; ++i) full.codeBytes[i] = bytes[i];
    FormatResult(full);
    EXPECT_STREQ(full.textBuffer, "5A C3 96 F9 ");
}

TEST(UnitStreams, Row87FieldsAreTheTwoFiveBitHalves) {
    // Row 87's decode type leaves five bits in the top of each of c0 and c1; its low three bits
    // carry nothing and do not change the codes.
    for (uint8_t low : {0x00, 0x07}) {
        DecoderContext ctx;
        ctx.descriptor = ProtocolRow(87);
        ctx.codeBytes[0] = uint8_t((0x13 << 3) | low);
        ctx.codeBytes[1] = uint8_t((0x0A << 3) | low);
        FormatResult(ctx);
        ASSERT_FALSE(ctx.errorFlag);
        EXPECT_EQ(ctx.customCode, 0x13);
        EXPECT_EQ(ctx.keyCode, 0x0A);
        EXPECT_STREQ(ctx.textBuffer, "13  0A  ");
    }
}

// ---- family G

std::vector<uint8_t> RepeatedFrames(int k) {
    std::vector<uint8_t> symbols;
    for (int f = 0; f < k; ++f) {
        const auto frame = SymbolsLowFirst({uint8_t(f), uint8_t(0xA5 ^ f), uint8_t(0x3C + f)});
        symbols.insert(symbols.end(), frame.begin(), frame.end());
    }
    return symbols;
}

std::string RepeatedFramesText(int k) {
    std::string text;
    char buf[16];
    for (int f = 0; f < k; ++f) {
        std::snprintf(buf, sizeof buf, "%02X %02X %02X  ", f & 0xFF, (0xA5 ^ f) & 0xFF, (0x3C + f) & 0xFF);
        text += buf;
    }
    return text;
}

TEST(FixedTiming, Type34DecodesEveryWholeFrame) {
    SynthOptions o;
    o.finalGap = 20000;
    for (int k : {1, 2, 5, 29}) {
        const auto levels = SynthesizeCapture(62, RepeatedFrames(k), o);
        ASSERT_EQ(levels.size(), size_t(28 * k));
        DecoderContext ctx;
        std::string text;
        ASSERT_TRUE(DecodeStandard(ctx, 62, levels.data(), int32_t(levels.size()), text, 1.0f)) << k;
        EXPECT_EQ(text, RepeatedFramesText(k)) << k;
        EXPECT_EQ(ctx.customCode, 0);
        for (int f = 0; f < k; ++f) EXPECT_EQ(ctx.codeBytes[3 * f + 2], uint8_t(0x3C + f)) << k;
    }
}

TEST(FixedTiming, Type34StopsAtTheFramesTheTextHolds) {
    // However long the capture, at most kMaxRepeatedFrames frames are decoded and shown; the
    // code bytes and the 300-character text stay in bounds.
    SynthOptions o;
    o.finalGap = 20000;
    const int k = 36;  // 1008 levels, within the 1024 of a capture
    const auto levels = SynthesizeCapture(62, RepeatedFrames(k), o);
    DecoderContext ctx;
    std::string text;
    ASSERT_TRUE(DecodeStandard(ctx, 62, levels.data(), int32_t(levels.size()), text, 1.0f));
    EXPECT_EQ(text, RepeatedFramesText(kMaxRepeatedFrames));
    EXPECT_LT(text.size(), size_t(kTextBufferSize));
    for (int i = 3 * kMaxRepeatedFrames; i < kCodeByteCount; ++i) EXPECT_EQ(ctx.codeBytes[i], 0) << i;
    // A bad frame beyond the limit is not looked at.
    auto badLate = levels;
    badLate[28 * 33 + 5] = 800;
    EXPECT_TRUE(DecodeStandard(ctx, 62, badLate.data(), int32_t(badLate.size()), text, 1.0f));
}

TEST(FixedTiming, Type34BadSymbolInAnyFrameFails) {
    SynthOptions o;
    o.finalGap = 20000;
    const auto levels = SynthesizeCapture(62, RepeatedFrames(4), o);
    for (int frame = 0; frame < 4; ++frame) {
        auto bad = levels;
        bad[size_t(28 * frame + 2 + 2 * 7 + 1)] = 800;  // the high level of symbol 7: no symbol
        EXPECT_FALSE(DecodeRowFresh(62, bad).ok) << frame;
    }
    // A broken frame head in a later frame fails as well.
    auto badHead = levels;
    badHead[28 * 2] = 600;
    EXPECT_FALSE(DecodeRowFresh(62, badHead).ok);
}

TEST(FixedTiming, Type39HighLevelComesBeforeItsLowLevel) {
    // Row 19: the 18 ms head low level is the first level; each bit is a 6 ms high level and
    // then a 6 or 12 ms low level; the first bit is bit 0.
    std::vector<int32_t> v{18000};
    for (int bit : {1, 0, 1, 1, 0, 1}) {
        v.push_back(6000);
        v.push_back(bit ? 12000 : 6000);
    }
    const DecodeOutcome o = DecodeRowFresh(19, v);
    ASSERT_TRUE(o.ok) << o.text;
    EXPECT_EQ(o.key, 0x2D);
    EXPECT_EQ(o.text, "2D ");
    // The same bits carried by the high levels (low level first, as in the pulse-pair codes)
    // are not this protocol.
    std::vector<int32_t> swapped{18000};
    for (int bit : {1, 0, 1, 1, 0, 1}) {
        swapped.push_back(bit ? 12000 : 6000);
        swapped.push_back(6000);
    }
    EXPECT_FALSE(DecodeRowFresh(19, swapped).ok);
    // Without the head the first bit's high level is taken as the head: refused.
    std::vector<int32_t> headless(v.begin() + 1, v.end());
    EXPECT_FALSE(DecodeRowFresh(19, headless).ok);
}

TEST(FixedTiming, Type32And38SymbolsAndTail) {
    // Row 31: a high level between two symbol lengths is no symbol.
    const auto& nokia = test::StandardRowCases()[30];
    auto levels = test::CaptureOf(nokia);
    ASSERT_TRUE(DecodeRowFresh(31, levels).ok);
    levels[3] = 700;  // within 100 us of 610: the first symbol becomes a 2
    EXPECT_EQ(DecodeRowFresh(31, levels).text, "21233210 1302");
    levels[3] = 1000;
    EXPECT_FALSE(DecodeRowFresh(31, levels).ok);
    // Row 18: the 500/4000 us tail is required.
    const auto& konka = test::StandardRowCases()[17];
    auto k = test::CaptureOf(konka);
    ASSERT_TRUE(DecodeRowFresh(18, k).ok);
    k[k.size() - 2] = 3000;  // the tail's high level
    EXPECT_FALSE(DecodeRowFresh(18, k).ok);
}

}  // namespace
}  // namespace vireo
