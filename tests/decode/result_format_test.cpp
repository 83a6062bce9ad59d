// Format types on given code bytes: codes, texts and the redundancy checks, including the format
// types of rows whose decode types live in other files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "decode/decode_standard.h"
#include "decode/result_format.h"

namespace vireo {
namespace {

// One expectation for FormatResult: the row and the code bytes placed in the context, whether the
// row's checks accept them, and the custom and key codes it leaves behind. levelCount sizes the
// capture handed to LoadRow.
struct FormatCase {
    int row;
    std::vector<uint8_t> bytes;
    bool accepted;
    int32_t custom;
    int32_t key;
    const char* text;  // only checked when accepted
    int32_t levelCount = 0;
};

// accepted is the inverse of the context's errorFlag after FormatResult.
struct Formatted {
    bool accepted;
    int32_t custom, key;
    std::string text;
};

// LoadRow sets up the row's descriptor, and the code bytes are then written directly, so the
// format type runs without any pulse decode. Every capture level is 500.
Formatted Format(int row, const std::vector<uint8_t>& bytes, int32_t levelCount = 0) {
    DecoderContext ctx;
    std::vector<int32_t> levels(size_t(levelCount), 500);
    LoadRow(ctx, row, levels.data(), levelCount, 1.0f);
    // bytes must fit the code byte buffer, which holds kCodeByteCount bytes.
    std::memcpy(ctx.codeBytes, bytes.data(), bytes.size());
    ctx.codeCursor = 7;  // format types start from the first byte whatever the decode left
    // A non-zero text cursor shows that the text is written from its start, since every expected
    // text begins at the first character.
    ctx.textCursor = 11;
    FormatResult(ctx);
    return {!ctx.errorFlag, ctx.customCode, ctx.keyCode, ctx.textBuffer};
}

// The format types compute the custom and key codes before their checks, so rejected cases still
// list the codes they produced. For example, row 7 reads bytes 00 FF lowest first as custom 0xFF00
// and takes 0x12 as key. It accepts only 0xED as the fourth byte, because 0x12 ^ 0xFF = 0xED.
TEST(ResultFormat, CodesTextsAndChecks) {
    // Row 12 shifts each byte right by three. 0x58 and 0xA8 give 0x0B and 0x15, and the second
    // frame's 0xA0 and 0x50 give 0x14 and 0x0A, their 5-bit complements (0x0B ^ 0x1F = 0x14). A
    // last byte of 0x58 gives 0x0B instead and is rejected. Row 23 reads its 32-bit custom as
    // signed, so four FF bytes give -1.
    const std::vector<FormatCase> cases = {
        // Inverted key byte.
        {7, {0x00, 0xFF, 0x12, 0xED}, true, 0xFF00, 0x12, "00 FF 12 ED "},
        {7, {0x00, 0xFF, 0x12, 0xEC}, false, 0xFF00, 0x12, ""},
        {6, {0x12, 0x34, 0x56, 0xA9}, true, 0x3412, 0x56, "12 34 56 A9 "},
        {9, {0x12, 0x34, 0x56, 0xA8}, false, 0x3412, 0x56, ""},
        {52, {0x12, 0x34, 0x57, 0xA9}, false, 0x3412, 0x57, ""},
        // Whole bytes.
        {10, {0x5C, 0x3E}, true, 0x5C, 0x3E, "5C 3E "},
        {8, {0x11, 0x22, 0x33, 0x44}, true, 0x332211, 0x44, "11 22 33 44 "},
        {23, {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD}, true, 0x00802002, 0x3D, "20 02 00 80 BD 3D "},
        {23, {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00}, true, -1, 0x01, "FF FF FF FF 00 01 "},
        // Fixed field values.
        {28, {0x22, 0x5B}, true, 0x0B, 0x22, "22 5B "},
        {28, {0x23, 0x5B}, false, 0x0B, 0x23, ""},
        {14, {0xC5, 0x19}, true, 0xC5, 0x19, "C5 19 "},
        {14, {0xE5, 0x19}, false, 0xE5, 0x19, ""},
        {14, {0x45, 0x19}, false, 0x45, 0x19, ""},
        {50, {0xAC}, true, -1, 0x15, "15 "},
        {50, {0xA8}, false, -1, 0x15, ""},
        // Inverted copies of 6- and 5-bit fields.
        {25, {0xED, 0x24, 0xB1}, true, 0x2D, 0x13, "101101 110010 2D 13 "},
        {25, {0xED, 0x24, 0xB0}, false, 0x2D, 0x13, ""},
        {25, {0xED, 0x34, 0xB1}, false, 0x2D, 0x13, ""},
        {26, {0xEB, 0xA4, 0x18}, true, 0x0B, 0x27, "11010 111001 0B 27 "},
        {26, {0xEB, 0xA4, 0x19}, false, 0x0B, 0x27, ""},
        {12, {0x58, 0xA8, 0xA0, 0x50}, true, 0x0B, 0x15, "0B 15 14 0A "},
        {12, {0x58, 0xA8, 0xA0, 0x58}, false, 0x0B, 0x15, ""},
        // Bit rows.
        {1, {0x07, 0x05, 0x35}, true, 0xE5, 0x35, "111 00101 110101 35 "},
        {1, {0xFA, 0xE5, 0xC0}, true, 0x45, 0x00, "110 00101 000000 00 "},
        {20, {0xB1, 0x56}, true, 0x11, 0xB5, "10001 10101101 01 B5 "},
        {22, {0x91, 0x36}, true, 0x11, 0xB4, "10001 00101101 1 B4 "},
        {53, {0xC0, 0xB6}, true, 6, 0x5B, "011 1101101 5B "},
        {55, {0xDE, 0x02}, true, 6, 0x5B, "011 1101101 5B "},
        {5, {0xA0, 0xA7}, true, 5, 0xA7, "101 11100101 A7 "},
        {27, {0xB5, 0x09}, true, 0x13, 0x35, "1010110 11001 35 "},
        {46, {0xB3, 0x01}, true, 0x13, 0x2C, "11001 101100 2C "},
        // Hexadecimal fields.
        {24, {0xBC, 0x7A, 0x0D, 0x7B, 0x85, 0x02}, true, 0x1ABC, 0x5E, "1ABC 5E "},
        {30, {0x35, 0x1A, 0x09}, true, 0x1234, 0x35, "35 1234 "},
        {36, {0xAE, 0xC7}, true, 0x2C7, 0x2B, "2B 02C7 "},
        {2, {0xA5, 0x80, 0xB5, 0x80}, true, 0x2A5, 0x5A, "2A5  15A "},
        {4, {0xAE}, true, 1, 0x2B, "01  2B "},
        {57, {0x55}, true, 1, 0x2A, "01  2A "},
        {59, {0x55, 0x0D}, true, 0x15, 0x2A, "15  2A  1"},
        {45, {0x6A, 0x05}, true, 0x2A, 0x15, "2A  15  "},
        {64, {0xA5, 0xC5, 0xA3}, true, 0x0A, 0x5C, "0A  5C "},
        {69, {0x05, 0x2A, 0x01, 0x05, 0x2A, 0x00}, true, 5, 0x2A, "05 2A 01 05 2A 00 "},
        {73, {0xB3, 0xD0}, true, 0x13, 0x2D, "13  2D  1"},
        {74, {0xAB, 0xA0}, true, 0x2B, 0x16, "2B  16 "},
        {87, {0x98, 0x50}, true, 0x13, 0x0A, "13  0A  "},
        {44, {1, 2, 3, 4, 5, 6, 0xFE}, true, 0x04030201, 5, "01 02 03 04 05 06 02 "},
        // Rows of the other decode families.
        {60, {0x07, 0x9F}, true, 3, 0x9F, "03  9F "},
        {61, {0xF5}, true, -1, 0x15, "15 "},
        {63, {0x42, 0x06}, true, 2, 0x42, "42  02 "},
        {68, {0x03, 0x44, 0xE5, 0x66, 0xFF}, true, 0x66, 0x05, "01 44 05 66 1F "},
        {83, {0xD5, 0x3B, 0x2A}, true, 0x55, 0x17, "55 17 23 05 "},
        {31, {0x1B, 0xE4, 0x5A}, true, -1, 0, "01233210 1122"},
        {32, {0xF5, 0xFE, 0xED, 0x00}, true, 0x12, 0xFF, "A 1 12 FF "},
        {16, {0x10, 0x20, 0x30, 0x40}, true, -1, 0, "10 20 30 40 "},
        {15, {1, 2, 3, 4, 5, 6, 7, 8}, true, -1, 0, "01 02 03 04 05 06 07 08 "},
        {19, {0x2D}, true, -1, 0x2D, "2D "},
        {34, {0xB4}, true, -1, 0x2D, "2D "},
        {37, {0x81}, true, -1, 0x81, "81 "},
        {40, {0x9C, 0xF7}, true, 0x07, 0x9C, "9C 07 "},
        {42, {0x10, 0x20, 0x30, 0x40}, true, 0x30, 0x10, "10 20 30 40 "},
        {47, {0xFD, 0x9A}, true, 5, 0x9A, "05 9A "},
        {49, {0xBA, 0x00}, true, -1, 0x1A, "1A 05 "},
        {76, {0xF6}, true, -1, 0x16, "16 "},
        {75, {0xFE, 0xC4}, true, 2, 0xC4, "02 C4 "},
        {86, {0x36}, true, -1, 0x16, "16 "},
        {33, {0x4D, 0xB2}, true, 0xB2, 0x4D, "4D B2 "},
        {39, {0x11, 0x22, 0x33, 0x44, 0x55}, true, 0x55443311, 0x22, "11 22 33 44 55 "},
        {41, {0x11, 0x22, 0x33, 0x44}, true, 0x332211, 0x44, "11 22 33 44 "},
        {48, {0x2D}, true, -1, 0x2D, "2D "},
        {62, {1, 2, 3}, true, 1, 0, "01 02 03  ", 0},  // at least one group
    };
    // Codes are compared in every case, but the text only when the case is accepted.
    for (const FormatCase& c : cases) {
        const Formatted f = Format(c.row, c.bytes, c.levelCount);
        EXPECT_EQ(f.accepted, c.accepted) << "row " << c.row;
        EXPECT_EQ(f.custom, c.custom) << "row " << c.row;
        EXPECT_EQ(f.key, c.key) << "row " << c.row;
        if (c.accepted) {
            EXPECT_EQ(f.text, c.text) << "row " << c.row;
        }
    }
}

// Builds row 7's frame by hand from its table timings: a 9080/4420 lead, then each byte lowest bit
// first as a 640 mark with a 1600 space for 1 or a 480 space for 0, and a closing 640 mark.
TEST(ResultFormat, RejectionReachesTheEngineAsTheErrorText) {
    // Row 7 capture whose fourth byte is not the inverse of the third.
    std::vector<int32_t> levels = {9080, 4420};
    for (uint8_t byte : {0x00, 0xFF, 0x12, 0xEC})
        for (int k = 0; k < 8; ++k) {
            levels.push_back(640);
            levels.push_back(((byte >> k) & 1) ? 1600 : 480);
        }
    levels.push_back(640);
    DecoderContext ctx;
    std::string text;
    // The pulses themselves are well formed, so the false result and kErrorPulseText come from the
    // format type's inverse-byte check.
    EXPECT_FALSE(DecodeStandard(ctx, 7, levels.data(), int32_t(levels.size()), text, 1.0f));
    EXPECT_EQ(text, kErrorPulseText);
    // The codes were set before the check.
    EXPECT_EQ(ctx.customCode, 0xFF00);
    EXPECT_EQ(ctx.keyCode, 0x12);
}

// Row 62 prints the code bytes three per frame as a 10-character group. With a long capture the
// groups stop at kMaxRepeatedFrames, and the last group, at offset 280, reads bytes 84..86, that
// is 0x54..0x56.
TEST(ResultFormat, RepeatedFramesStopWhereTheTextIsFull) {
    std::vector<uint8_t> bytes(kCodeByteCount);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i);
    const Formatted f = Format(62, bytes, 28 * 40);
    EXPECT_TRUE(f.accepted);
    EXPECT_EQ(f.text.size(), size_t(10 * kMaxRepeatedFrames));
    EXPECT_EQ(f.text.substr(0, 10), "00 01 02  ");
    EXPECT_EQ(f.text.substr(280), "54 55 56  ");
}

// Format numbers 30, 59 and 200 have no format, and FormatResult reports them through errorFlag.
// The flag is cleared before each try, so a set flag comes from that call.
TEST(ResultFormat, UnusedFormatNumberRejects) {
    DecoderContext ctx;
    LoadRow(ctx, 7, nullptr, 0, 1.0f);
    for (uint8_t type : {30, 59, 200}) {
        ctx.errorFlag = false;
        ctx.descriptor.formatType = type;
        FormatResult(ctx);
        EXPECT_TRUE(ctx.errorFlag) << int(type);
    }
}

}  // namespace
}  // namespace vireo
