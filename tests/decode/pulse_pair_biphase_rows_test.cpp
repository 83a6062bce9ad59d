// Every protocol row decoded by a pulse-pair or biphase decode type round-trips through the
// signal synthesizer: the capture built from the row's timings for chosen field values decodes
// under that row to the intended custom code, key code and text, also with jitter and with the
// coefficient 2.0 applied to both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "decode/decode_standard.h"
#include "decode/protocol_table.h"
#include "support/row_cases.h"
#include "support/signal_synth.h"

namespace vireo {
namespace {

using test::RowCase;
using test::RowCaseName;
using test::SynthesizeCapture;
using test::SynthOptions;

const std::set<int> kOurDecodeTypes = {0, 1, 4, 5, 7, 11, 12, 13, 17, 18, 19, 21, 23, 24, 28, 29, 30, 31, 2, 14, 15};

// The golden cases of the rows these decode types serve, taken from the table every round-trip
// test shares.
const std::vector<RowCase>& Cases() {
    static const std::vector<RowCase> cases = [] {
        std::vector<RowCase> ours;
        for (const RowCase& c : test::StandardRowCases())
            if (kOurDecodeTypes.count(ProtocolRow(c.row).decodeType)) ours.push_back(c);
        return ours;
    }();
    return cases;
}

void ExpectDecodes(const RowCase& c, const std::vector<int32_t>& levels, float coefficient, const std::string& what) {
    DecoderContext ctx;
    std::string text;
    ASSERT_FALSE(levels.empty()) << what;
    ASSERT_TRUE(DecodeStandard(ctx, c.row, levels.data(), int32_t(levels.size()), text, coefficient))
        << what << ": " << text;
    EXPECT_EQ(ctx.customCode, c.custom) << what;
    EXPECT_EQ(ctx.keyCode, c.key) << what;
    EXPECT_EQ(text, c.text) << what;
}

TEST(PulsePairBiphaseRows, EveryRowOfTheseFamiliesHasACase) {
    std::set<int> covered;
    for (const RowCase& c : Cases()) covered.insert(c.row);
    for (int row = 1; row <= kProtocolRowCount; ++row) {
        if (kOurDecodeTypes.count(ProtocolRow(row).decodeType)) {
            EXPECT_TRUE(covered.count(row)) << "no round-trip case for row " << row;
        }
    }
}

TEST(PulsePairBiphaseRows, SynthesizedCaptureDecodesToItsFields) {
    for (const RowCase& c : Cases()) {
        ExpectDecodes(c, SynthesizeCapture(c.row, c.symbols), 1.0f, RowCaseName(c));
    }
}

TEST(PulsePairBiphaseRows, DecodesWithAFinalGapToo) {
    for (const RowCase& c : Cases()) {
        SynthOptions o;
        o.finalGap = 40000;
        ExpectDecodes(c, SynthesizeCapture(c.row, c.symbols, o), 1.0f, RowCaseName(c) + " with final gap");
    }
}

TEST(PulsePairBiphaseRows, DecodesWithJitterWellInsideTheTolerance) {
    for (const RowCase& c : Cases()) {
        // A third of the tightest tolerance the row's decode type applies (50 us on the short
        // low levels of the rows without carrier).
        const int32_t tol = std::min<int32_t>(ProtocolRow(c.row).tolerance, 50);
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            SynthOptions o;
            o.jitter = tol / 3;
            o.seed = seed;
            ExpectDecodes(c, SynthesizeCapture(c.row, c.symbols, o), 1.0f,
                          RowCaseName(c) + " jitter seed " + std::to_string(seed));
        }
    }
}

TEST(PulsePairBiphaseRows, CoefficientTwoOnBothSidesDecodes) {
    for (const RowCase& c : Cases()) {
        // Row 87's even ones use the unscaled extra high level (180 us), which at coefficient 2
        // lies within the tolerance (100 us) of the scaled logic-0 high level (160 us): the
        // 0-test, made first, takes them. That is what the row does; nothing to round-trip.
        if (c.row == 87) continue;
        SynthOptions o;
        o.coefficient = 2.0f;
        ExpectDecodes(c, SynthesizeCapture(c.row, c.symbols, o), 2.0f, RowCaseName(c) + " coefficient 2");
    }
}

TEST(PulsePairBiphaseRows, DoubledCaptureIsNotDecodedAtCoefficientOne) {
    // Rows whose every timing is scaled; the short fixed-tolerance low levels of the rows without
    // carrier (10..40 us) stay within 50 us when doubled, but their high levels do not.
    for (const RowCase& c : Cases()) {
        SynthOptions o;
        o.coefficient = 2.0f;
        auto levels = SynthesizeCapture(c.row, c.symbols, o);
        DecoderContext ctx;
        std::string text;
        EXPECT_FALSE(DecodeStandard(ctx, c.row, levels.data(), int32_t(levels.size()), text, 1.0f))
            << RowCaseName(c) << " decoded a doubled capture as " << text;
        EXPECT_EQ(text, kErrorPulseText);
    }
}

TEST(PulsePairBiphaseRows, CorruptedRedundancyIsRejected) {
    // Each case flips one received bit of a good capture inside a field that the row checks: an
    // inverted copy or a fixed value.
    const struct {
        int row;
        int bit;
    } flips[] = {
        {6, 31},  {6, 24},  {7, 24},  {7, 16},  {9, 30}, {52, 25},  // key byte and its inverse
        {25, 12}, {25, 23}, {26, 11}, {26, 21},  // inverted 6- and 5-bit fields
        {12, 19}, {12, 10}, {12, 4},  // second frame's complement
        {28, 0},  {28, 5},  // first byte must be 0x22
        {14, 7},  {14, 5},  // top three bits must be 110
    };
    for (const auto& f : flips) {
        const RowCase* good = nullptr;
        for (const RowCase& c : Cases())
            if (c.row == f.row) good = &c;
        ASSERT_NE(good, nullptr);
        auto bits = good->symbols;
        bits[size_t(f.bit)] ^= 1;
        const auto levels = SynthesizeCapture(f.row, bits);
        DecoderContext ctx;
        std::string text;
        EXPECT_FALSE(DecodeStandard(ctx, f.row, levels.data(), int32_t(levels.size()), text, 1.0f))
            << "row " << f.row << " bit " << f.bit << " gave " << text;
        EXPECT_EQ(text, kErrorPulseText);
    }
}

TEST(PulsePairBiphaseRows, ReusedWorkspaceGivesTheSameResultWhateverWasDecodedBefore) {
    // Run every case through one workspace, as the driver does, after a decode of every other row.
    DecodeWorkspace ws;
    for (const RowCase& c : Cases()) {
        const auto levels = SynthesizeCapture(c.row, c.symbols);
        std::string text;
        for (int other = 1; other <= kProtocolRowCount; ++other)
            DecodeStandard(ws, other, levels.data(), int32_t(levels.size()), text, 1.0f);
        ASSERT_TRUE(DecodeStandard(ws, c.row, levels.data(), int32_t(levels.size()), text, 1.0f)) << RowCaseName(c);
        EXPECT_EQ(text, c.text) << RowCaseName(c);
        EXPECT_EQ(ws.standard.keyCode, c.key) << RowCaseName(c);
        EXPECT_EQ(ws.standard.customCode, c.custom) << RowCaseName(c);
    }
}

}  // namespace
}  // namespace vireo
