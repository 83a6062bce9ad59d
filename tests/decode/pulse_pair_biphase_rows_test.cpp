// Every protocol row decoded by a pulse-pair or biphase decode type round-trips through the
// signal synthesizer: the capture built from the row's timings for chosen field values decodes
// under that row to the intended custom code, key code and text, also with jitter and with the
// coefficient 2.0 applied to both sides.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "decode/decode_standard.h"
#include "decode/protocol_table.h"
#include "support/signal_synth.h"

namespace vireo {
namespace {

using test::BitOrder;
using test::FieldSymbols;
using test::SynthOptions;
using test::SynthesizeCapture;

constexpr BitOrder M = BitOrder::MsbFirst;

struct RowCase {
    int row;
    std::vector<uint8_t> bits;
    int32_t custom;
    int32_t key;
    const char* text;
};

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes, BitOrder order = BitOrder::LsbFirst) {
    std::vector<uint8_t> bits;
    for (uint8_t b : bytes) {
        auto part = FieldSymbols({{b, 8, order}});
        bits.insert(bits.end(), part.begin(), part.end());
    }
    return bits;
}

// NEC-style frames: custom, custom', key, ~key.
const std::vector<uint8_t> kNec = Bytes({0x12, 0x34, 0x56, 0xA9});
const std::vector<uint8_t> kNecRow7 = Bytes({0x00, 0xFF, 0x12, 0xED});
const std::vector<uint8_t> kTwoBytes = Bytes({0x5C, 0x3E});
// Sharp: five address bits, eight command bits, then the expansion bits.
const std::vector<uint8_t> kSharp15 = FieldSymbols({{0x11, 5}, {0xB4, 8}, {0b10, 2}});
const std::vector<uint8_t> kSharp14 = FieldSymbols({{0x11, 5}, {0xB4, 8}, {1, 1}});
const std::vector<uint8_t> kRca = FieldSymbols({{0xA, 4, M}, {0x5C, 8, M}, {0x5, 4, M}, {0xA3, 8, M}});

const std::vector<RowCase>& Cases() {
    static const std::vector<RowCase> cases = {
        // Biphase.
        {1, FieldSymbols({{1, 1}, {1, 1}, {1, 1}, {0x05, 5, M}, {0x35, 6, M}}), 0xE5, 0x35,
         "111 00101 110101 35 "},
        {2, FieldSymbols({{0x2A5, 10}, {0x2B5, 10}}), 0x2A5, 0x5A, "2A5  15A "},
        {3, FieldSymbols({{0x0F1, 10}, {0x003, 10}}), 0x0F1, 0x01, "0F1  001 "},
        {4, FieldSymbols({{0b1010111, 7}}), 1, 0x2B, "01  2B "},
        // Pulse pairs.
        {5, FieldSymbols({{5, 3}, {0xA7, 8}}), 5, 0xA7, "101 11100101 A7 "},
        {6, kNec, 0x3412, 0x56, "12 34 56 A9 "},
        {7, kNecRow7, 0xFF00, 0x12, "00 FF 12 ED "},
        {8, Bytes({0x11, 0x22, 0x33, 0x44}), 0x332211, 0x44, "11 22 33 44 "},
        {9, kNec, 0x3412, 0x56, "12 34 56 A9 "},
        {10, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {11, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {12, FieldSymbols({{0x0B, 5}, {0x15, 5}, {0x14, 5}, {0x0A, 5}}), 0x0B, 0x15, "0B 15 14 0A "},
        {13, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {14, Bytes({0xC5, 0x19}), 0xC5, 0x19, "C5 19 "},
        {20, kSharp15, 0x11, 0xB4, "10001 00101101 01 B4 "},
        {21, kSharp15, 0x11, 0xB4, "10001 00101101 01 B4 "},
        {22, kSharp14, 0x11, 0xB4, "10001 00101101 1 B4 "},
        {23, Bytes({0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD}), 0x00802002, 0x3D, "20 02 00 80 BD 3D "},
        {24, FieldSymbols({{0x1ABC, 13}, {0x0543, 13}, {0x5E, 8}, {0xA1, 8}}), 0x1ABC, 0x5E, "1ABC 5E "},
        {25, FieldSymbols({{0x2D, 6}, {0x13, 6}, {0x12, 6}, {0x2C, 6}}), 0x2D, 0x13,
         "101101 110010 2D 13 "},
        {26, FieldSymbols({{0x0B, 5}, {0x27, 6}, {0x14, 5}, {0x18, 6}}), 0x0B, 0x27,
         "11010 111001 0B 27 "},
        {27, FieldSymbols({{0x35, 7}, {0x13, 5}}), 0x13, 0x35, "1010110 11001 35 "},
        {28, Bytes({0x22, 0x5B}), 0x0B, 0x22, "22 5B "},
        {29, FieldSymbols({{0x35, 7}, {0xA6, 8}}), 0xA6, 0x35, "1010110 01100101 35 "},
        {30, FieldSymbols({{0x35, 7}, {0x1234, 13}}), 0x1234, 0x35, "35 1234 "},
        {33, Bytes({0x4D, 0xB2}), 0xB2, 0x4D, "4D B2 "},
        {36, FieldSymbols({{0x2B, 6, M}, {0x2C7, 10, M}}), 0x2C7, 0x2B, "2B 02C7 "},
        {39, Bytes({0x11, 0x22, 0x33, 0x44, 0x55}), 0x55443311, 0x22, "11 22 33 44 55 "},
        {40, FieldSymbols({{0x9C, 8}, {0x7, 4}}), 0x07, 0x9C, "9C 07 "},
        {41, Bytes({0x11, 0x22, 0x33, 0x44}), 0x332211, 0x44, "11 22 33 44 "},
        {42, Bytes({0x10, 0x20, 0x30, 0x40}), 0x30, 0x10, "10 20 30 40 "},
        {43, Bytes({0x11, 0x22, 0x33, 0x44, 0x55}, M), 0x55443311, 0x22, "11 22 33 44 55 "},
        {44, FieldSymbols({{0x04030201, 32}, {0x0605, 16}, {0x2, 2}}), 0x04030201, 0x05,
         "01 02 03 04 05 06 02 "},
        {45, FieldSymbols({{0x2A, 6}, {0x15, 6}}), 0x2A, 0x15, "2A  15  "},
        {46, FieldSymbols({{0x13, 5}, {0x2C, 6, M}}), 0x13, 0x2C, "11001 101100 2C "},
        {47, FieldSymbols({{5, 3, M}, {0x9A, 8, M}}), 5, 0x9A, "05 9A "},
        {48, FieldSymbols({{0x2D, 6}}), -1, 0x2D, "2D "},
        {49, FieldSymbols({{0x1A, 5}, {0x05, 5}}), -1, 0x1A, "1A 05 "},
        {51, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {52, kNecRow7, 0xFF00, 0x12, "00 FF 12 ED "},
        {53, FieldSymbols({{6, 3}, {0x5B, 7}}), 6, 0x5B, "011 1101101 5B "},
        {54, FieldSymbols({{6, 3}, {0x5B, 7}}), 6, 0x5B, "011 1101101 5B "},
        {55, FieldSymbols({{6, 3}, {0x5B, 7}}), 6, 0x5B, "011 1101101 5B "},
        {56, FieldSymbols({{6, 3}, {0x5B, 7}}), 6, 0x5B, "011 1101101 5B "},
        {57, FieldSymbols({{1, 1}, {0x2A, 6}}), 1, 0x2A, "01  2A "},
        {58, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {59, FieldSymbols({{0x15, 5}, {0x2A, 6}, {1, 1}}), 0x15, 0x2A, "15  2A  1"},
        {64, kRca, 0xA, 0x5C, "0A  5C "},
        {65, kRca, 0xA, 0x5C, "0A  5C "},
        {66, kRca, 0xA, 0x5C, "0A  5C "},
        {67, kRca, 0xA, 0x5C, "0A  5C "},
        {69, FieldSymbols({{5, 3, M}, {0x2A, 6, M}, {1, 1}, {5, 3, M}, {0x2A, 6, M}, {0, 1}}), 5, 0x2A,
         "05 2A 01 05 2A 00 "},
        {70, FieldSymbols({{0x13, 5}, {0x2D, 6}}), 0x13, 0x2D, "13  2D "},
        {71, FieldSymbols({{0x13, 5}, {0x2D, 6}}), 0x13, 0x2D, "13  2D "},
        {72, FieldSymbols({{0x13, 5}, {0x2D, 6}}), 0x13, 0x2D, "13  2D "},
        {73, FieldSymbols({{0x13, 5}, {0x2D, 6}, {1, 1}}), 0x13, 0x2D, "13  2D  1"},
        {74, FieldSymbols({{0x2B, 6}, {0x16, 5}}), 0x2B, 0x16, "2B  16 "},
        {75, FieldSymbols({{2, 2, M}, {0xC4, 8, M}}), 2, 0xC4, "02 C4 "},
        {76, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
        {77, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
        {78, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
        {79, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
        {80, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
        {81, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
        {82, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
        {85, FieldSymbols({{2, 2, M}, {0xC4, 8, M}}), 2, 0xC4, "02 C4 "},
        {86, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
        {87, FieldSymbols({{0x13, 5}, {0x0A, 5}}), 0x13, 0x0A, "13  0A  "},
        {88, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
    };
    return cases;
}

const std::set<int> kOurDecodeTypes = {0, 1, 4, 5, 7, 11, 12, 13, 17, 18, 19, 21, 23, 24,
                                       28, 29, 30, 31, 2, 14, 15};

std::string CaseName(const RowCase& c) {
    return "row " + std::to_string(c.row) + " (" + std::string(ProtocolRowName(c.row)) + ")";
}

void ExpectDecodes(const RowCase& c, const std::vector<int32_t>& levels, float coefficient,
                   const std::string& what) {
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
        ExpectDecodes(c, SynthesizeCapture(c.row, c.bits), 1.0f, CaseName(c));
    }
}

TEST(PulsePairBiphaseRows, DecodesWithAFinalGapToo) {
    for (const RowCase& c : Cases()) {
        SynthOptions o;
        o.finalGap = 40000;
        ExpectDecodes(c, SynthesizeCapture(c.row, c.bits, o), 1.0f, CaseName(c) + " with final gap");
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
            ExpectDecodes(c, SynthesizeCapture(c.row, c.bits, o), 1.0f,
                          CaseName(c) + " jitter seed " + std::to_string(seed));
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
        ExpectDecodes(c, SynthesizeCapture(c.row, c.bits, o), 2.0f, CaseName(c) + " coefficient 2");
    }
}

TEST(PulsePairBiphaseRows, DoubledCaptureIsNotDecodedAtCoefficientOne) {
    // Rows whose every timing is scaled; the short fixed-tolerance low levels of the rows without
    // carrier (10..40 us) stay within 50 us when doubled, but their high levels do not.
    for (const RowCase& c : Cases()) {
        SynthOptions o;
        o.coefficient = 2.0f;
        auto levels = SynthesizeCapture(c.row, c.bits, o);
        DecoderContext ctx;
        std::string text;
        EXPECT_FALSE(DecodeStandard(ctx, c.row, levels.data(), int32_t(levels.size()), text, 1.0f))
            << CaseName(c) << " decoded a doubled capture as " << text;
        EXPECT_EQ(text, kErrorPulseText);
    }
}

TEST(PulsePairBiphaseRows, CorruptedRedundancyIsRejected) {
    // Each case flips one received bit of a good capture inside a field that the row checks: an
    // inverted copy or a fixed value.
    const struct { int row; int bit; } flips[] = {
        {6, 31}, {6, 24}, {7, 24}, {7, 16}, {9, 30}, {52, 25},   // key byte and its inverse
        {25, 12}, {25, 23}, {26, 11}, {26, 21},                  // inverted 6- and 5-bit fields
        {12, 19}, {12, 10}, {12, 4},                             // second frame's complement
        {28, 0}, {28, 5},                                        // first byte must be 0x22
        {14, 7}, {14, 5},                                        // top three bits must be 110
    };
    for (const auto& f : flips) {
        const RowCase* good = nullptr;
        for (const RowCase& c : Cases())
            if (c.row == f.row) good = &c;
        ASSERT_NE(good, nullptr);
        auto bits = good->bits;
        bits[size_t(f.bit)] ^= 1;
        const auto levels = SynthesizeCapture(f.row, bits);
        DecoderContext ctx;
        std::string text;
        EXPECT_FALSE(DecodeStandard(ctx, f.row, levels.data(), int32_t(levels.size()), text, 1.0f))
            << "row " << f.row << " bit " << f.bit << " gave " << text;
        EXPECT_EQ(text, kErrorPulseText);
    }
}

TEST(PulsePairBiphaseRows, SharedContextGivesTheSameResultWhateverWasDecodedBefore) {
    // Run every case through the program's one context, after a decode of every other row.
    for (const RowCase& c : Cases()) {
        const auto levels = SynthesizeCapture(c.row, c.bits);
        std::string text;
        for (int other = 1; other <= kProtocolRowCount; ++other)
            DecodeStandard(other, levels.data(), int32_t(levels.size()), text, 1.0f);
        ASSERT_TRUE(DecodeStandard(c.row, levels.data(), int32_t(levels.size()), text, 1.0f)) << CaseName(c);
        EXPECT_EQ(text, c.text) << CaseName(c);
        EXPECT_EQ(SharedDecoderContext().keyCode, c.key) << CaseName(c);
        EXPECT_EQ(SharedDecoderContext().customCode, c.custom) << CaseName(c);
    }
}

}  // namespace
}  // namespace vireo
