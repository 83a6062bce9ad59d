/*
 * Tests capture analysis end to end. Synthesized captures with known bits are analysed for kind,
 * lead, bit order and frame count, and any proposed scheme must read the captures back.
 * Parameterised cases vary timing row, field layout and jitter. Single tests cover lanes sharing a
 * scheme, repeated frames, extreme levels, a biphase signal without a scheme, and input that must
 * come out Unknown with a note.
 */
#include "analysis/signal_analysis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/scheme_proposal.h"
#include "support/signal_synth.h"

namespace vireo {
namespace {

// Renders symbols as the 0/1 text the analysis reports, with any nonzero symbol counting as 1.
std::string BitText(const std::vector<uint8_t>& symbols) {
    std::string s;
    for (uint8_t b : symbols) s += b ? '1' : '0';
    return s;
}

struct SchemeCase {
    const char* what;
    int row;
    std::vector<uint8_t> symbols;
    int32_t jitter;
    SignalKind kind;
    bool lead;
    bool lsbFirst;
    int unreadTail;  // bits at the end a user scheme cannot read
};

// Each field layout is listed twice, once without jitter and once with 60 us, so the same bits
// must survive the noise. The pulse-width layouts have 12 symbols, of which the scheme reads 11.
std::vector<SchemeCase> Cases() {
    using test::BitOrder;
    using test::FieldSymbols;
    return {
        {"NEC-like, complement bytes", 7, FieldSymbols({{0x12, 8}, {0xED, 8}, {0x34, 8}, {0xCB, 8}}), 0,
         SignalKind::PulseDistance, true, true, 0},
        {"NEC-like, jittered 60 us", 7, FieldSymbols({{0x40, 8}, {0xBF, 8}, {0x07, 8}, {0xF8, 8}}), 60,
         SignalKind::PulseDistance, true, true, 0},
        {"pulse-width with lead (Sony-like)", 27, FieldSymbols({{0x15, 7}, {0x01, 5}}), 0, SignalKind::PulseWidth, true,
         false, 1},
        {"pulse-width, jittered 60 us", 27, FieldSymbols({{0x6A, 7}, {0x11, 5}}), 60, SignalKind::PulseWidth, true,
         false, 1},
        {"no lead", 51, FieldSymbols({{0xA5, 8}, {0x3C, 8}}), 0, SignalKind::PulseDistance, false, false, 0},
        {"no lead, jittered 60 us", 51, FieldSymbols({{0xA5, 8}, {0x3C, 8}}), 60, SignalKind::PulseDistance, false,
         false, 0},
        {"48 bits", 23, FieldSymbols({{0x2002, 16}, {0x0080, 16}, {0x3DBD, 16, BitOrder::MsbFirst}}), 0,
         SignalKind::PulseDistance, true, false, 0},
        {"48 bits, jittered 60 us", 23, FieldSymbols({{0x2002, 16}, {0x0080, 16}, {0x3DBD, 16, BitOrder::MsbFirst}}),
         60, SignalKind::PulseDistance, true, false, 0},
    };
}

class AnalysisScheme : public testing::TestWithParam<SchemeCase> {};

TEST_P(AnalysisScheme, RecoversBitsAndProposesASchemeThatReadsThem) {
    const SchemeCase& c = GetParam();
    test::SynthOptions options;
    options.jitter = c.jitter;
    options.seed = 7;
    const std::vector<int32_t> levels = test::SynthesizeCapture(c.row, c.symbols, options);
    ASSERT_FALSE(levels.empty());

    const SignalAnalysis a = AnalyseCapture(levels);
    EXPECT_EQ(a.kind, c.kind) << a.note;
    EXPECT_EQ(a.hasLead, c.lead) << a.note;
    EXPECT_EQ(a.bits, BitText(c.symbols)) << a.note;
    EXPECT_EQ(a.schemeBits, int(c.symbols.size()) - c.unreadTail);
    EXPECT_EQ(a.frames, 1);
    // Only an expected LSB-first order is checked; where it is false, a.lsbFirst is left
    // unchecked.
    if (c.lsbFirst) {
        EXPECT_TRUE(a.lsbFirst) << a.note;
    }

    // The proposal must carry the given name and be enabled, and reading the original capture with
    // it must succeed.
    const auto scheme = ProposeScheme(a, "probe");
    ASSERT_TRUE(scheme.has_value());
    EXPECT_EQ(scheme->NameBytes(), "probe");
    EXPECT_EQ(scheme->enabled, 1);
    std::vector<std::vector<int32_t>> captures{levels};
    EXPECT_TRUE(SchemeReadsCaptures(*scheme, a, captures)) << a.note;
}

INSTANTIATE_TEST_SUITE_P(Timings, AnalysisScheme, testing::ValuesIn(Cases()));

TEST(SignalAnalysis, LanesOfOneRemoteShareOneSchemeAndKeepTheirOwnBits) {
    using test::FieldSymbols;
    const auto keyA = FieldSymbols({{0x00, 8}, {0xFF, 8}, {0x10, 8}, {0xEF, 8}});
    const auto keyB = FieldSymbols({{0x00, 8}, {0xFF, 8}, {0x11, 8}, {0xEE, 8}});
    // Both keys share the first two bytes and differ only in the last two. One scheme must serve
    // both, while captureBits keeps each capture's own bits.
    std::vector<std::vector<int32_t>> captures{test::SynthesizeCapture(7, keyA), test::SynthesizeCapture(7, keyB)};
    const SignalAnalysis a = AnalyseCaptures(captures);
    ASSERT_EQ(a.kind, SignalKind::PulseDistance) << a.note;
    ASSERT_EQ(a.captureBits.size(), 2u);
    EXPECT_EQ(a.captureBits[0], BitText(keyA));
    EXPECT_EQ(a.captureBits[1], BitText(keyB));
    EXPECT_EQ(a.split, "8,8,8,8");
    const auto scheme = ProposeScheme(a, "lanes");
    ASSERT_TRUE(scheme);
    EXPECT_TRUE(SchemeReadsCaptures(*scheme, a, captures));
}

TEST(SignalAnalysis, RepeatedFramesAreCountedWithTheirGap) {
    const auto bits = test::FieldSymbols({{0x20, 8}, {0xDF, 8}, {0x05, 8}, {0xFA, 8}});
    std::vector<int32_t> one = test::SynthesizeCapture(7, bits);
    std::vector<int32_t> levels = one;
    // A 40000 us space between two copies of the same frame. The analysis must count two frames,
    // report that gap and find them alike.
    levels.push_back(40000);
    levels.insert(levels.end(), one.begin(), one.end());
    const SignalAnalysis a = AnalyseCapture(levels);
    EXPECT_EQ(a.kind, SignalKind::PulseDistance);
    EXPECT_EQ(a.frames, 2);
    EXPECT_EQ(a.frameGap, 40000);
    EXPECT_TRUE(a.repeatsAlike);
    EXPECT_EQ(a.bits, BitText(bits));
    EXPECT_GT(a.trailingBurst, 0);
    const auto scheme = ProposeScheme(a, "x");
    ASSERT_TRUE(scheme);
    std::vector<std::vector<int32_t>> captures{levels};
    EXPECT_TRUE(SchemeReadsCaptures(*scheme, a, captures));
}

// Found by fuzzing: a typical level above 214 s overflowed the frame threshold (10 x median),
// and differences of extreme levels overflowed further on.
TEST(SignalAnalysis, LevelsBeyondAnyTimingAreBoundedNotOverflowed) {
    const auto bits = test::FieldSymbols({{0x20, 8}, {0xDF, 8}, {0x05, 8}, {0xFA, 8}});
    const std::vector<int32_t> one = test::SynthesizeCapture(7, bits);
    std::vector<int32_t> levels = one;
    levels.push_back(INT32_MAX);
    levels.insert(levels.end(), one.begin(), one.end());
    const SignalAnalysis a = AnalyseCapture(levels);
    EXPECT_EQ(a.frames, 2);
    // A gap of INT32_MAX comes back as 100000000, so the reported frame gap is capped rather than
    // taken as given.
    EXPECT_EQ(a.frameGap, 100000000);
    EXPECT_EQ(a.bits, BitText(bits));

    // Each row holds levels whose sums, products or differences exceed int32: equal huge levels,
    // alternating extremes, 64 maxima, and maxima mixed with tiny and negative levels. Each must
    // come out Unknown with a note.
    const std::vector<std::vector<int32_t>> extreme = {
        {1359022136, 1359022136, 1359022136},
        {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN},
        std::vector<int32_t>(64, INT32_MAX),
        {INT32_MAX, 1, INT32_MAX, 1, INT32_MAX, 2, INT32_MIN},
    };
    for (const auto& levels : extreme) {
        const SignalAnalysis b = AnalyseCapture(levels);
        EXPECT_EQ(b.kind, SignalKind::Unknown);
        EXPECT_FALSE(b.note.empty());
    }
    EXPECT_EQ(AnalyseCaptures(extreme).kind, SignalKind::Unknown);
}

TEST(SignalAnalysis, BiphaseIsRecognisedWithItsHalfBitAndNoScheme) {
    const auto bits = test::FieldSymbols(
        {{1, 1}, {1, 1}, {0, 1}, {0x05, 5, test::BitOrder::MsbFirst}, {0x0C, 6, test::BitOrder::MsbFirst}});
    // Row 1 with 40 us of jitter: three single-bit fields, one, one and zero, come before a 5-bit
    // and a 6-bit field sent most significant bit first.
    const std::vector<int32_t> levels = test::SynthesizeCapture(1, bits, {.jitter = 40});
    ASSERT_FALSE(levels.empty());
    const SignalAnalysis a = AnalyseCapture(levels);
    EXPECT_EQ(a.kind, SignalKind::Biphase) << a.note;
    // The half-bit must come out within 60 us of 837 despite the jitter, and a biphase analysis
    // gets no proposed scheme.
    EXPECT_NEAR(a.halfBit, 837, 60);
    EXPECT_FALSE(ProposeScheme(a, "rc5").has_value());
}

TEST(SignalAnalysis, WhatCannotBeExplainedIsSaidPlainly) {
    // A fixed seed gives the same 120 levels of 150 to 4000 us on every run.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int32_t> d(150, 4000);
    std::vector<int32_t> noise(120);
    for (auto& v : noise) v = d(rng);
    const struct {
        const char* what;
        std::vector<int32_t> levels;
    } cases[] = {
        {"random noise", noise},
        {"empty", {}},
        {"too short", {9000, 4500, 560}},
        {"every pair alike", {560, 560, 560, 560, 560, 560, 560, 560, 560}},
    };
    // Each case must give Unknown, a non-empty note and no scheme. The short case is only a header
    // and one mark, and equal levels offer no two timings to tell bits apart.
    for (const auto& c : cases) {
        const SignalAnalysis a = AnalyseCapture(c.levels);
        EXPECT_EQ(a.kind, SignalKind::Unknown) << c.what << ": " << a.note;
        EXPECT_FALSE(a.note.empty()) << c.what;
        EXPECT_FALSE(ProposeScheme(a, "n").has_value()) << c.what;
    }
}

}  // namespace
}  // namespace vireo
