// The engine's frame: scaling, level readers, near tests, bit assembly, the half-bit collector,
// the text routines and the start and end of a decode, with hand-built captures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "decode/decode_standard.h"
#include "decode/decoder_context.h"
#include "support/signal_synth.h"

namespace vireo {
namespace {

using test::FieldSymbols;
using test::SynthesizeCapture;
using test::SynthOptions;

// Row 7 (lead 9080/4420, 0 = 640/480, 1 = 640/1600, tolerance 300): code bytes 00 FF 12 ED,
// built by hand so the synthesizer is not the only witness.
std::vector<int32_t> Row7Capture(int32_t leadMark = 9080, int32_t leadSpace = 4420, int scale = 1) {
    std::vector<int32_t> levels = {leadMark, leadSpace};
    for (uint8_t byte : {0x00, 0xFF, 0x12, 0xED}) {
        for (int k = 0; k < 8; ++k) {
            levels.push_back(640 * scale);
            levels.push_back(((byte >> k) & 1) ? 1600 * scale : 480 * scale);
        }
    }
    levels.push_back(640 * scale);  // stop burst; the gap after it is not recorded
    return levels;
}

bool Decode(int row, const std::vector<int32_t>& levels, std::string* text = nullptr, float coefficient = 1.0f,
            DecoderContext* out = nullptr) {
    DecoderContext local;
    DecoderContext& ctx = out ? *out : local;
    std::string t;
    const bool ok = DecodeStandard(ctx, row, levels.data(), int32_t(levels.size()), t, coefficient);
    if (text) *text = t;
    return ok;
}

TEST(DecoderEngine, HandBuiltRow7Capture) {
    DecoderContext ctx;
    std::string text;
    ASSERT_TRUE(Decode(7, Row7Capture(), &text, 1.0f, &ctx));
    EXPECT_EQ(text, "00 FF 12 ED ");
    EXPECT_EQ(ctx.customCode, 0xFF00);
    EXPECT_EQ(ctx.keyCode, 0x12);
}

TEST(DecoderEngine, FailureTextIsTwentyCharacters) {
    std::string text = "something";
    EXPECT_FALSE(Decode(7, {100, 200, 300}, &text));
    EXPECT_EQ(text, "    Error Pulse     ");
    EXPECT_EQ(text.size(), 20u);
}

TEST(DecoderEngine, NearTestIsStrict) {
    // A data bit's high level 480 with tolerance 300: 180 and 780 fail, 181 and 779 pass; the
    // same for the low level 640.
    const struct {
        int index;
        int32_t value;
        bool ok;
    } cases[] = {
        {3, 480 + 300, false},   {3, 480 - 300, false}, {3, 480 + 299, true},    {3, 480 - 299, true},
        {2, 640 + 300, false},   {2, 640 - 300, false}, {2, 640 + 299, true},    {2, 640 - 299, true},
        {0, 9080 + 1000, false}, {0, 9080 + 999, true}, {1, 4420 - 1000, false}, {1, 4420 - 999, true},
    };
    for (const auto& c : cases) {
        auto levels = Row7Capture();
        levels[c.index] = c.value;
        EXPECT_EQ(Decode(7, levels), c.ok) << "level " << c.index << " = " << c.value;
    }
}

TEST(DecoderEngine, ReadersMaskTheTopFourBitsAndYieldTheExhaustedValue) {
    const int32_t levels[] = {int32_t(0x70000000 | 640), 480};
    DecoderContext ctx;
    LoadRow(ctx, 7, levels, 2, 1.0f);
    ctx.ReadMark();
    EXPECT_EQ(ctx.mark, 640);
    ctx.ReadSpace();
    EXPECT_EQ(ctx.space, 480);
    ctx.ReadMark();
    EXPECT_EQ(ctx.mark, 0x0FFFFFFF);
    EXPECT_EQ(ctx.levelCursor, 2);
    ctx.ReadSpace();
    EXPECT_EQ(ctx.space, 0x0FFFFFFF);
}

TEST(DecoderEngine, MissingFinalGapPassesAndAShortOneFails) {
    auto levels = Row7Capture();
    levels.pop_back();  // ends right after the last data bit's high level
    EXPECT_TRUE(Decode(7, levels));
    levels = Row7Capture();
    levels.push_back(4999);  // final gap below endGap 5000
    EXPECT_FALSE(Decode(7, levels));
    levels.back() = 5000;
    EXPECT_TRUE(Decode(7, levels));
}

TEST(DecoderEngine, CoefficientScalesRowTimingsButNotFixedTolerances) {
    // Row 7 at coefficient 2: lead 18160/8840 with the fixed 1000 us lead tolerance.
    EXPECT_TRUE(Decode(7, Row7Capture(18160, 8840, 2), nullptr, 2.0f));
    EXPECT_FALSE(Decode(7, Row7Capture(), nullptr, 2.0f));
    EXPECT_TRUE(Decode(7, Row7Capture(18160 + 999, 8840 - 999, 2), nullptr, 2.0f));
    EXPECT_FALSE(Decode(7, Row7Capture(18160 + 1000, 8840, 2), nullptr, 2.0f));
    EXPECT_FALSE(Decode(7, Row7Capture(18160, 8840 - 1000, 2), nullptr, 2.0f));
    // The row tolerance doubles with the timings: 960 + 599 passes, 960 + 600 fails.
    auto levels = Row7Capture(18160, 8840, 2);
    levels[3] = 960 + 599;
    EXPECT_TRUE(Decode(7, levels, nullptr, 2.0f));
    levels[3] = 960 + 600;
    EXPECT_FALSE(Decode(7, levels, nullptr, 2.0f));
}

TEST(DecoderEngine, ExtraTimingsAreNotScaled) {
    // Row 59 (decode type 7): a 1 on an even bit has the high level extraSpace = 4500 us, used
    // as stored at any coefficient.
    const auto bits = FieldSymbols({{0x15, 5}, {0x2A, 6}, {1, 1}});
    SynthOptions o;
    o.coefficient = 2.0f;
    auto levels = SynthesizeCapture(59, bits, o);
    ASSERT_TRUE(Decode(59, levels, nullptr, 2.0f));
    // Bit 0 is a 1 (even): its high level (index 3) is the unscaled 4500.
    ASSERT_EQ(levels[3], 4500);
    levels[3] = 9000;
    EXPECT_FALSE(Decode(59, levels, nullptr, 2.0f));
}

TEST(DecoderEngine, ScalingTruncatesTheExtendedProductTowardZero) {
    EXPECT_EQ(ScaleTiming(int32_t(9080), 2.0f), 18160);
    EXPECT_EQ(ScaleTiming(int32_t(1000), 0.7f), 699);  // 0.7f is 0.69999998...
    EXPECT_EQ(ScaleTiming(int32_t(300), 1.1f), 330);  // 1.1f is 1.10000002...
    EXPECT_EQ(ScaleTiming(int32_t(837), -1.5f), -1255);
    EXPECT_EQ(ScaleTiming(int32_t(9080), 0.0f), 0);
    EXPECT_EQ(ScaleTiming(5000u, 2.5f), 12500u);
    EXPECT_EQ(ScaleTiming(5000u, -1.0f), 0u);
    EXPECT_EQ(ScaleTiming(int32_t(9080), 1e30f), INT32_MAX);
    EXPECT_EQ(ScaleTiming(int32_t(9080), std::numeric_limits<float>::quiet_NaN()), 0);

    DecoderContext ctx;
    LoadRow(ctx, 59, nullptr, 0, 2.0f);
    EXPECT_EQ(ctx.descriptor.leadMark, 460);
    EXPECT_EQ(ctx.descriptor.leadSpace, 12000);
    EXPECT_EQ(ctx.descriptor.oneSpace, 5700);
    EXPECT_EQ(ctx.descriptor.tolerance, 600);
    EXPECT_EQ(ctx.descriptor.endGap, 12000u);
    EXPECT_EQ(ctx.descriptor.extraMark, 230);
    EXPECT_EQ(ctx.descriptor.extraSpace, 4500);
}

TEST(DecoderEngine, RowZeroAndUnknownRowsDecodeNothing) {
    const auto levels = Row7Capture();
    for (int row : {0, -3, 89}) {
        std::string text;
        EXPECT_FALSE(Decode(row, levels, &text)) << row;
        EXPECT_EQ(text, kErrorPulseText);
    }
    EXPECT_FALSE(Decode(7, {}));
    std::string text;
    DecodeWorkspace ws;
    EXPECT_FALSE(DecodeStandard(ws, 7, nullptr, 5, text, 1.0f));
}

TEST(DecoderEngine, BitAssemblyOrdersAlignmentAndMasks) {
    DecoderContext ctx;
    LoadRow(ctx, 20, nullptr, 0, 1.0f);  // 15 bits
    for (bool b : {true, false, true, true}) ctx.StoreLsb(b);
    EXPECT_EQ(ctx.codeBytes[0], 0xD0);  // first bit received ends up lowest of the four
    ctx.codeBytes[1] = 0;
    ctx.Advance();
    for (int i = 0; i < 7; ++i) ctx.StoreLsb(i % 2 == 0);  // 1010101 -> top seven bits
    ctx.AlignFinal();
    EXPECT_EQ(ctx.codeBytes[1], 0x55);
    ctx.codeCursor = 2;
    for (bool b : {true, false, true, true, false, false, true, true, true}) ctx.StoreMsb(b);
    EXPECT_EQ(ctx.codeBytes[2], 0x67);  // only the last eight stay
    const uint8_t expectMask[9] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF};
    EXPECT_EQ(0, std::memcmp(topMask, expectMask, 9));
}

TEST(DecoderEngine, StoresOutsideTheCodeBufferFailInsteadOfWriting) {
    DecoderContext ctx;
    LoadRow(ctx, 7, nullptr, 0, 1.0f);
    ctx.codeCursor = kCodeByteCount;
    ctx.StoreLsb(true);
    EXPECT_TRUE(ctx.errorFlag);
    ctx.errorFlag = false;
    ctx.codeCursor = -1;
    ctx.StoreMsb(true);
    EXPECT_TRUE(ctx.errorFlag);
}

TEST(DecoderEngine, TextRoutines) {
    DecoderContext ctx;
    LoadRow(ctx, 20, nullptr, 0, 1.0f);  // 15 bits: one whole byte
    ctx.AppendHexByte(0xAB);
    ctx.AppendHexByte(0x05);
    ctx.EndText();
    EXPECT_STREQ(ctx.textBuffer, "AB 05 ");
    ctx.codeBytes[0] = 0x3C;
    ctx.codeBytes[1] = 0x7F;
    ctx.textCursor = 0;
    ctx.codeCursor = 5;
    ctx.AppendCodeBytes();
    EXPECT_STREQ(ctx.textBuffer, "3C ");
    EXPECT_EQ(ctx.codeCursor, 1);
}

TEST(DecoderEngine, TextNeverRunsPastTheBuffer) {
    DecoderContext ctx;
    LoadRow(ctx, 7, nullptr, 0, 1.0f);
    for (int i = 0; i < 200; ++i) ctx.AppendHexByte(0x11);
    ctx.EndText();
    EXPECT_EQ(std::strlen(ctx.textBuffer), size_t(kTextBufferSize - 1));
}

TEST(DecoderEngine, EachDecodeStartsFromAClearedCodeBuffer) {
    DecoderContext ctx;
    std::memset(ctx.codeBytes, 0xFF, sizeof ctx.codeBytes);
    std::string text;
    // Row 48 (6 bits, right-aligned): the two upper bits come out 0 however the buffer was left.
    const auto levels = SynthesizeCapture(48, FieldSymbols({{0x2D, 6}}));
    ASSERT_TRUE(DecodeStandard(ctx, 48, levels.data(), int32_t(levels.size()), text, 1.0f));
    EXPECT_EQ(ctx.codeBytes[0], 0x2D);
    EXPECT_EQ(ctx.codeBytes[1], 0x00);
}

// ---- half-bit collector: half 500, two halves 1000, leadSpace 3000, tolerance 200.
struct CollectorRun {
    DecoderContext ctx;
    explicit CollectorRun(const std::vector<int32_t>& levels, int start = 0) : levels_(levels) {
        ctx.descriptor = ProtocolDescriptor{};
        ctx.descriptor.zeroMark = 500;
        ctx.descriptor.zeroSpace = 1000;
        ctx.descriptor.leadSpace = 3000;
        ctx.descriptor.tolerance = 200;
        ctx.levels = levels_.data();
        ctx.levelCount = int32_t(levels_.size());
        std::memset(ctx.halfBits, 7, sizeof ctx.halfBits);  // to see what is written
        ctx.bitCounter = uint8_t(start);
        ctx.CollectHalfBits();
    }
    std::string Halves() const {
        std::string s;
        for (int i = 0; i < ctx.bitCounter && i < kHalfBitCount; ++i) s += char('0' + ctx.halfBits[i]);
        return s;
    }
    std::vector<int32_t> levels_;
};

TEST(HalfBitCollector, SinglesDoublesAndTheEndingHighLevel) {
    CollectorRun run({500, 500, 1000, 1000, 500, 4000});
    EXPECT_FALSE(run.ctx.errorFlag);
    EXPECT_EQ(run.Halves(), "0100110111");
    EXPECT_EQ(run.ctx.space, 4000);
}

TEST(HalfBitCollector, GlitchJoinsTheTwoLowLevels) {
    // 300 + (glitch 150) + 700 = 1000 of low level: two low halves; the glitch length is dropped.
    CollectorRun run({300, 150, 700, 500, 500, 5000});
    EXPECT_FALSE(run.ctx.errorFlag);
    EXPECT_EQ(run.Halves(),
              "001"
              "0111");
}

TEST(HalfBitCollector, UnmatchedHighLevelFailsUnlessLongerThanLeadSpace) {
    EXPECT_TRUE(CollectorRun({500, 2000}).ctx.errorFlag);  // neither length, below leadSpace
    EXPECT_TRUE(CollectorRun({500, 3000}).ctx.errorFlag);  // equal to leadSpace: not longer
    EXPECT_FALSE(CollectorRun({500, 3001}).ctx.errorFlag);
    EXPECT_TRUE(CollectorRun({800, 500}).ctx.errorFlag);  // a low level of no half length
}

TEST(HalfBitCollector, StopsAtFiftyHalvesAndNeverWritesPastTheEnd) {
    std::vector<int32_t> levels;
    for (int i = 0; i < 40; ++i) {
        levels.push_back(1000);
        levels.push_back(1000);
    }
    CollectorRun run(levels, 1);
    EXPECT_FALSE(run.ctx.errorFlag);
    EXPECT_GE(run.ctx.bitCounter, 50);
    EXPECT_LE(run.ctx.bitCounter, 51);
    // From 49 halves, a long high level adds three: indices 49, 50, 51.
    std::vector<int32_t> tail;
    for (int i = 0; i < 12; ++i) {
        tail.push_back(1000);
        tail.push_back(1000);
    }  // 48 halves
    tail.push_back(500);
    tail.push_back(90000);
    CollectorRun end(tail, 0);
    EXPECT_FALSE(end.ctx.errorFlag);
    EXPECT_EQ(end.ctx.bitCounter, 52);
    EXPECT_EQ(end.ctx.halfBits[51], 1);
}

// ---- decode-type edge cases with hand-chosen levels.

TEST(PulsePairTypes, Type1NeedsTheSeparationPair) {
    const auto bits = FieldSymbols({{0x5C, 8}, {0x3E, 8}});
    auto levels = SynthesizeCapture(11, bits);
    ASSERT_TRUE(Decode(11, levels));
    // The separation pair sits at levels 18, 19 (after the lead and 8 bits): low 590, high 4150.
    ASSERT_EQ(levels[19], 4150);
    auto cut = levels;
    cut.erase(cut.begin() + 18, cut.begin() + 20);
    EXPECT_FALSE(Decode(11, cut));
    for (int32_t d : {300, -300}) {
        auto off = levels;
        off[19] += d;
        EXPECT_FALSE(Decode(11, off)) << d;
        off[19] = 4150 + (d > 0 ? 299 : -299);
        EXPECT_TRUE(Decode(11, off)) << d;
    }
}

TEST(PulsePairTypes, Type0FifteenBitsRightAlignTheSecondByte) {
    DecoderContext ctx;
    const auto levels = SynthesizeCapture(20, FieldSymbols({{0x7FFF, 15}}));
    ASSERT_TRUE(Decode(20, levels, nullptr, 1.0f, &ctx));
    EXPECT_EQ(ctx.codeBytes[0], 0xFF);
    EXPECT_EQ(ctx.codeBytes[1], 0x7F);
}

TEST(PulsePairTypes, Type5FinalGapOfAtLeast5000) {
    const auto bits = FieldSymbols({{0x35, 7}, {0x13, 5}});
    for (const auto& [gap, ok] : std::vector<std::pair<int32_t, bool>>{{4999, false}, {5000, true}}) {
        SynthOptions o;
        o.finalGap = gap;
        auto levels = SynthesizeCapture(27, bits, o);
        EXPECT_EQ(levels.back(), gap);
        EXPECT_EQ(Decode(27, levels), ok) << gap;
    }
}

TEST(PulsePairTypes, Type4And11KeepPartialBytesInTheirTopBits) {
    DecoderContext ctx;
    auto levels = SynthesizeCapture(5, FieldSymbols({{5, 3}, {0xA7, 8}}));
    ASSERT_TRUE(Decode(5, levels, nullptr, 1.0f, &ctx));
    EXPECT_EQ(ctx.codeBytes[0], 0xA0);
    levels = SynthesizeCapture(70, FieldSymbols({{0x13, 5}, {0x2D, 6}}));
    ASSERT_TRUE(Decode(70, levels, nullptr, 1.0f, &ctx));
    EXPECT_EQ(ctx.codeBytes[1], 0xA0);  // bits 8..10 = 1, 0, 1 in the top three bits
}

TEST(PulsePairTypes, ShortLowLevelsUseTheFixed50UsTolerance) {
    // Row 70: 10 us low levels; the row tolerance is 50 as well, so use row 75 (tolerance 300):
    // a low level of 10 + 50 fails there although the row's tolerance would allow it.
    const auto bits = FieldSymbols({{2, 2, test::BitOrder::MsbFirst}, {0xC4, 8, test::BitOrder::MsbFirst}});
    auto levels = SynthesizeCapture(75, bits);
    ASSERT_TRUE(Decode(75, levels));
    levels[6] = 10 + 49;
    EXPECT_TRUE(Decode(75, levels));
    levels[6] = 10 + 50;
    EXPECT_FALSE(Decode(75, levels));
}

TEST(PulsePairTypes, Type31RejectsASecondFrameThatIsNotTheComplement) {
    const auto good = FieldSymbols({{0x0B, 5}, {0x15, 5}, {0x14, 5}, {0x0A, 5}});
    ASSERT_TRUE(Decode(12, SynthesizeCapture(12, good)));
    const auto bad = FieldSymbols({{0x0B, 5}, {0x15, 5}, {0x14, 5}, {0x0B, 5}});
    std::string text;
    EXPECT_FALSE(Decode(12, SynthesizeCapture(12, bad), &text));
    EXPECT_EQ(text, kErrorPulseText);
}

// ---- biphase.

TEST(BiphaseTypes, Rc5PairOfEqualHalvesFails) {
    const auto bits = FieldSymbols(
        {{1, 1}, {1, 1}, {0, 1}, {0x05, 5, test::BitOrder::MsbFirst}, {0x35, 6, test::BitOrder::MsbFirst}});
    auto levels = SynthesizeCapture(1, bits);
    ASSERT_TRUE(Decode(1, levels));
    ASSERT_EQ(levels[0], 837);
    // Lengthen a single half by one more half: from there on the halves pair up wrongly.
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        if (levels[i] == 837) {
            auto bad = levels;
            bad[i] = 1674;
            EXPECT_FALSE(Decode(1, bad)) << "level " << i;
            break;
        }
    }
}

TEST(BiphaseTypes, Rc5FirstHalfIsImplied) {
    // Start bits 1, 1: the capture begins with a single low half, the implied high half before it.
    DecoderContext ctx;
    const auto levels = SynthesizeCapture(1, FieldSymbols({{0x3FFF, 14}}));
    ASSERT_EQ(levels[0], 837);
    ASSERT_TRUE(Decode(1, levels, nullptr, 1.0f, &ctx));
    EXPECT_EQ(ctx.keyCode, 0x3F);
    EXPECT_EQ(ctx.customCode, 0xFF);
}

TEST(BiphaseTypes, Type14LeadWithOrWithoutTheFirstHalf) {
    const auto withHalf = SynthesizeCapture(4, FieldSymbols({{0b1010110, 7}}));
    const auto without = SynthesizeCapture(4, FieldSymbols({{0b1010111, 7}}));
    EXPECT_EQ(withHalf[1], 2550 + 510);
    EXPECT_EQ(without[1], 2550);
    DecoderContext ctx;
    ASSERT_TRUE(Decode(4, withHalf, nullptr, 1.0f, &ctx));
    EXPECT_EQ(ctx.customCode, 0);
    EXPECT_EQ(ctx.keyCode, 0x2B);
    ASSERT_TRUE(Decode(4, without, nullptr, 1.0f, &ctx));
    EXPECT_EQ(ctx.customCode, 1);
    EXPECT_EQ(ctx.keyCode, 0x2B);
}

TEST(BiphaseTypes, Type14NeedsALongFinalGap) {
    const auto bits = FieldSymbols({{0b1010111, 7}});
    // The last bit is a 1 (low, high): its high half merges into the gap.
    for (const auto& [gap, ok] : std::vector<std::pair<int32_t, bool>>{{24000, false}, {24490, true}}) {
        SynthOptions o;
        o.finalGap = gap;
        EXPECT_EQ(Decode(4, SynthesizeCapture(4, bits, o)), ok) << gap;
    }
}

TEST(BiphaseTypes, Type15SecondFrameWithin30Ms) {
    const auto bits = FieldSymbols({{0x2A5, 10}, {0x2B5, 10}});
    // Frame one ends with a high half (510 us) that merges into the gap between the frames.
    for (const auto& [gap, ok] : std::vector<std::pair<int32_t, bool>>{{29490, true}, {29491, false}}) {
        SynthOptions o;
        o.frameGap = gap;
        DecoderContext ctx;
        EXPECT_EQ(Decode(2, SynthesizeCapture(2, bits, o), nullptr, 1.0f, &ctx), ok) << gap;
        if (ok) {
            EXPECT_EQ(ctx.codeBytes[0], 0xA5);
            EXPECT_EQ(ctx.codeBytes[1], 0x80);  // bits 8, 9 = 0, 1 in the top two positions
            EXPECT_EQ(ctx.codeBytes[2], 0xB5);
            EXPECT_EQ(ctx.codeBytes[3], 0x80);
        }
    }
    // A single frame followed by a long gap fails.
    auto levels = SynthesizeCapture(2, bits);
    levels.resize(levels.size() / 2);
    levels.push_back(40000);
    EXPECT_FALSE(Decode(2, levels));
}

}  // namespace
}  // namespace vireo
