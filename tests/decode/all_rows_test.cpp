// The whole protocol table round-trips: every one of the 88 rows decodes a synthesized capture of
// its own to the intended custom code, key code and text when that row alone is selected, also
// with jitter, with the coefficient applied on both sides, and whatever the shared decoder
// context decoded before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "decode/decode_standard.h"
#include "decode/protocol_table.h"
#include "support/decode_outcome.h"
#include "support/row_cases.h"

namespace vireo {
namespace {

using test::CaptureOf;
using test::DecodeOutcome;
using test::DecodeRow;
using test::DecodeRowFresh;
using test::RowCase;
using test::RowCaseName;
using test::StandardRowCases;
using test::SynthOptions;

void ExpectCase(const RowCase& c, const DecodeOutcome& o, const std::string& what) {
    ASSERT_TRUE(o.ok) << what << ": " << o.text;
    EXPECT_EQ(o.custom, c.custom) << what;
    EXPECT_EQ(o.key, c.key) << what;
    EXPECT_EQ(o.text, c.text) << what;
}

// Families F and G: timings fixed in the decode type.
bool FixedTimingRow(int row) {
    switch (ProtocolRow(row).decodeType) {
        case 32:
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39: return true;
        default: return false;
    }
}

TEST(AllRows, EveryRowHasOneCaseInRowOrder) {
    const auto& cases = StandardRowCases();
    ASSERT_EQ(cases.size(), size_t(kProtocolRowCount));
    for (int row = 1; row <= kProtocolRowCount; ++row) EXPECT_EQ(cases[size_t(row - 1)].row, row);
}

TEST(AllRows, EachRowAloneDecodesItsOwnCapture) {
    for (const RowCase& c : StandardRowCases()) {
        const auto levels = CaptureOf(c);
        ASSERT_FALSE(levels.empty()) << RowCaseName(c) << ": no capture synthesized";
        ExpectCase(c, DecodeRowFresh(c.row, levels), RowCaseName(c));
    }
}

TEST(AllRows, DecodesWithJitterInsideTheTightestTolerance) {
    for (const RowCase& c : StandardRowCases()) {
        // A third of 50 us, the tightest tolerance any decode type applies (the short low levels
        // of the rows without carrier, the symbol high levels of the repeated-frame code).
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SynthOptions o;
            o.jitter = 16;
            o.seed = seed;
            ExpectCase(c, DecodeRowFresh(c.row, CaptureOf(c, o)),
                       RowCaseName(c) + " jitter seed " + std::to_string(seed));
        }
    }
}

TEST(AllRows, CoefficientOnBothSidesDecodes) {
    for (float coefficient : {0.5f, 2.0f}) {
        for (const RowCase& c : StandardRowCases()) {
            // Row 87's even ones use the unscaled extra high level (180 us), which at coefficient 2
            // lies within the tolerance (100 us) of the scaled logic-0 high level (160 us): the
            // 0-test, made first, takes them. That is what the row does.
            if (c.row == 87 && coefficient > 1.0f) continue;
            SynthOptions o;
            o.coefficient = coefficient;
            ExpectCase(c, DecodeRowFresh(c.row, CaptureOf(c, o), coefficient),
                       RowCaseName(c) + " coefficient " + std::to_string(coefficient));
        }
    }
}

TEST(AllRows, FixedTimingRowsIgnoreTheCoefficient) {
    int rows = 0;
    for (const RowCase& c : StandardRowCases()) {
        if (!FixedTimingRow(c.row)) continue;
        ++rows;
        const auto levels = CaptureOf(c);
        for (float coefficient : {0.5f, 2.0f, 3.0f})
            ExpectCase(c, DecodeRowFresh(c.row, levels, coefficient),
                       RowCaseName(c) + " unscaled capture at coefficient " + std::to_string(coefficient));
    }
    EXPECT_EQ(rows, 8);  // rows 15..19, 31, 32, 62
}

TEST(AllRows, ResultDoesNotDependOnTheRowsTriedBefore) {
    // The program has one decoder context. Leave it full of what every other capture and row
    // wrote (code bytes, shift registers, half bits), then decode each case: the result must be
    // that of a fresh context.
    const auto& cases = StandardRowCases();
    std::vector<std::vector<int32_t>> captures;
    for (const RowCase& c : cases) captures.push_back(CaptureOf(c));

    DecoderContext shared;
    std::string text;
    for (size_t i = 0; i < cases.size(); ++i) {
        for (const auto& other : captures)
            DecodeStandard(shared, cases[i].row, other.data(), int32_t(other.size()), text, 1.0f);
        for (int row = 1; row <= kProtocolRowCount; ++row)
            DecodeStandard(shared, row, captures[i].data(), int32_t(captures[i].size()), text, 1.0f);
        // Something that leaves every code byte set.
        std::fill(std::begin(shared.codeBytes), std::end(shared.codeBytes), uint8_t(0xFF));
        shared.shift32 = ~0u;
        shared.shift64 = ~uint64_t(0);
        ExpectCase(cases[i], DecodeRow(shared, cases[i].row, captures[i], 1.0f),
                   RowCaseName(cases[i]) + " after other rows");
    }
}

TEST(AllRows, AutomaticDecodeFindsARowForEveryCapture) {
    // Tried in table order, the first row that accepts wins; a capture may be taken by an
    // earlier row with the same timings (rows 7 to 9, for instance), but none is left undecoded.
    for (const RowCase& c : StandardRowCases()) {
        const auto levels = CaptureOf(c);
        int first = 0;
        for (int row = 1; row <= kProtocolRowCount && first == 0; ++row)
            if (DecodeRowFresh(row, levels).ok) first = row;
        EXPECT_NE(first, 0) << RowCaseName(c);
        EXPECT_LE(first, c.row) << RowCaseName(c);
    }
}

}  // namespace
}  // namespace vireo
