// The golden cases: one capture per row, built by the signal synthesizer from chosen field
// values, with the custom code, key code and text the row must decode it to. The pulse-pair and
// biphase round-trip test runs its rows from here as well.
#include "support/row_cases.h"

#include "decode/protocol_table.h"

namespace vireo::test {

namespace {

// Shorthand for MSB-first fields in the table below; a field that omits it takes SynthField's
// default order.
constexpr BitOrder M = BitOrder::MsbFirst;

// Appends raw symbols after byte-derived ones, for a frame whose tail is not a whole byte: row 17
// ends with symbols 2 and 1 after three bytes. `a` is taken by value, so the caller's vector is
// untouched.
std::vector<uint8_t> Join(std::vector<uint8_t> a, std::initializer_list<uint8_t> b) {
    a.insert(a.end(), b);
    return a;
}

}  // namespace

// One element, 0 or 1, per bit: 0x12 lowest bit first gives 0,1,0,0,1,0,0,0, and highest first
// gives 0,0,0,1,0,0,1,0.
std::vector<uint8_t> ByteBits(std::initializer_list<uint8_t> bytes, BitOrder order) {
    std::vector<uint8_t> bits;
    for (uint8_t b : bytes) {
        for (int i = 0; i < 8; ++i) {
            // k walks the bit index upward from 0 or downward from 7.
            const int k = order == BitOrder::LsbFirst ? i : 7 - i;
            bits.push_back(uint8_t((b >> k) & 1));
        }
    }
    return bits;
}

// Each byte gives four two-bit values, from bits 7..6 down to bits 1..0: 0x1B gives 0, 1, 2, 3.
std::vector<uint8_t> SymbolsHighFirst(std::initializer_list<uint8_t> bytes) {
    std::vector<uint8_t> symbols;
    for (uint8_t b : bytes)
        for (int k = 6; k >= 0; k -= 2) symbols.push_back(uint8_t((b >> k) & 3));
    return symbols;
}

// The same split, read from bits 1..0 upward: 0x1B gives 3, 2, 1, 0.
std::vector<uint8_t> SymbolsLowFirst(std::initializer_list<uint8_t> bytes) {
    std::vector<uint8_t> symbols;
    for (uint8_t b : bytes)
        for (int k = 0; k <= 6; k += 2) symbols.push_back(uint8_t((b >> k) & 3));
    return symbols;
}

// The vectors are function-local statics, built once on the first call and shared by later ones;
// the returned reference stays valid for the rest of the program. Shared symbol lists serve rows
// that decode the same frame, such as kTwoBytes for rows 10, 11, 13, 51 and 58.
const std::vector<RowCase>& StandardRowCases() {
    // NEC-style frames: custom, custom', key, ~key.
    static const std::vector<uint8_t> kNec = ByteBits({0x12, 0x34, 0x56, 0xA9});
    // Custom 00 FF with key 0x12 and its complement 0xED. Rows 7 and 52 expect custom 0xFF00, with
    // the first byte in the low half, just as row 6 turns 12 34 into 0x3412.
    static const std::vector<uint8_t> kNecRow7 = ByteBits({0x00, 0xFF, 0x12, 0xED});
    static const std::vector<uint8_t> kTwoBytes = ByteBits({0x5C, 0x3E});
    // Sharp: five address bits, eight command bits, then the expansion bits.
    static const std::vector<uint8_t> kSharp15 = FieldSymbols({{0x11, 5}, {0xB4, 8}, {0b10, 2}});
    // Fields go lowest bit first, so address 0x11 reads 10001 and command 0xB4 reads 00101101 in
    // the expected text. kSharp15 ends with the two expansion bits 0,1 (text 01); this list ends
    // with the single bit 1.
    static const std::vector<uint8_t> kSharp14 = FieldSymbols({{0x11, 5}, {0xB4, 8}, {1, 1}});
    // Address 0xA and command 0x5C, each followed by its complement (0x5 = 0xA ^ 0xF, 0xA3 = 0x5C
    // ^ 0xFF), all highest bit first; rows 64 to 67 share it.
    static const std::vector<uint8_t> kRca = FieldSymbols({{0xA, 4, M}, {0x5C, 8, M}, {0x5, 4, M}, {0xA3, 8, M}});

    // Each entry is row, symbols, expected custom, expected key, expected text (trailing blanks
    // count) and, for row 62 alone, a final gap of 20000 us. Row 1 shows how custom relates to the
    // fields: bits 1 1 1 then 0x05 as 00101 give 0b11100101 = 0xE5, and 0x35 as 110101 is the key.
    // Rows 31, 34, 35 and 50 give their symbols literally rather than through a helper.
    static const std::vector<RowCase> cases = {
        {1, FieldSymbols({{1, 1}, {1, 1}, {1, 1}, {0x05, 5, M}, {0x35, 6, M}}), 0xE5, 0x35, "111 00101 110101 35 "},
        {2, FieldSymbols({{0x2A5, 10}, {0x2B5, 10}}), 0x2A5, 0x5A, "2A5  15A "},
        {3, FieldSymbols({{0x0F1, 10}, {0x003, 10}}), 0x0F1, 0x01, "0F1  001 "},
        {4, FieldSymbols({{0b1010111, 7}}), 1, 0x2B, "01  2B "},
        {5, FieldSymbols({{5, 3}, {0xA7, 8}}), 5, 0xA7, "101 11100101 A7 "},
        {6, kNec, 0x3412, 0x56, "12 34 56 A9 "},
        {7, kNecRow7, 0xFF00, 0x12, "00 FF 12 ED "},
        {8, ByteBits({0x11, 0x22, 0x33, 0x44}), 0x332211, 0x44, "11 22 33 44 "},
        {9, kNec, 0x3412, 0x56, "12 34 56 A9 "},
        {10, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {11, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {12, FieldSymbols({{0x0B, 5}, {0x15, 5}, {0x14, 5}, {0x0A, 5}}), 0x0B, 0x15, "0B 15 14 0A "},
        {13, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {14, ByteBits({0xC5, 0x19}), 0xC5, 0x19, "C5 19 "},
        {15, SymbolsHighFirst({0x1B, 0xE4, 0x27, 0x9C, 0x36, 0xC9, 0x8D, 0x72}), -1, 0, "1B E4 27 9C 36 C9 8D 72 "},
        {16, SymbolsHighFirst({0xE4, 0x1B, 0x9C, 0x27}), -1, 0, "E4 1B 9C 27 "},
        {17, Join(SymbolsHighFirst({0x5A, 0xC3, 0x96}), {2, 1}), -1, 0, "5A C3 96 09 "},
        {18, ByteBits({0xA5, 0x3C}, M), 0xA5, 0x3C, "A5 3C "},
        {19, FieldSymbols({{0x2D, 6}}), -1, 0x2D, "2D "},
        {20, kSharp15, 0x11, 0xB4, "10001 00101101 01 B4 "},
        {21, kSharp15, 0x11, 0xB4, "10001 00101101 01 B4 "},
        {22, kSharp14, 0x11, 0xB4, "10001 00101101 1 B4 "},
        {23, ByteBits({0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD}), 0x00802002, 0x3D, "20 02 00 80 BD 3D "},
        {24, FieldSymbols({{0x1ABC, 13}, {0x0543, 13}, {0x5E, 8}, {0xA1, 8}}), 0x1ABC, 0x5E, "1ABC 5E "},
        {25, FieldSymbols({{0x2D, 6}, {0x13, 6}, {0x12, 6}, {0x2C, 6}}), 0x2D, 0x13, "101101 110010 2D 13 "},
        {26, FieldSymbols({{0x0B, 5}, {0x27, 6}, {0x14, 5}, {0x18, 6}}), 0x0B, 0x27, "11010 111001 0B 27 "},
        {27, FieldSymbols({{0x35, 7}, {0x13, 5}}), 0x13, 0x35, "1010110 11001 35 "},
        {28, ByteBits({0x22, 0x5B}), 0x0B, 0x22, "22 5B "},
        {29, FieldSymbols({{0x35, 7}, {0xA6, 8}}), 0xA6, 0x35, "1010110 01100101 35 "},
        {30, FieldSymbols({{0x35, 7}, {0x1234, 13}}), 0x1234, 0x35, "35 1234 "},
        {31, {0, 1, 2, 3, 3, 2, 1, 0, 1, 3, 0, 2}, -1, 0, "01233210 1302"},
        // Stored bits (the text shows them inverted): leader 0 and mode 110, trailer 1, then
        // custom and key; the last data bit 0 makes the 44th unit the final high level.
        {32, FieldSymbols({{0b0110, 4, M}, {1, 1}, {0xED, 8, M}, {0xCA, 8, M}}), 0x12, 0x35, "9 0 12 35 "},
        {33, ByteBits({0x4D, 0xB2}), 0xB2, 0x4D, "4D B2 "},
        {34, {1, 1, 1, 0, 1, 0, 1}, -1, 0x2B, "2B "},
        {35, {1, 0, 0, 1, 0, 1, 0}, -1, 0x14, "14 "},
        {36, FieldSymbols({{0x2B, 6, M}, {0x2C7, 10, M}}), 0x2C7, 0x2B, "2B 02C7 "},
        {37, FieldSymbols({{0x6E, 8}}), -1, 0x6E, "6E "},
        {38, FieldSymbols({{0x16, 5}}), -1, 0x16, "16 "},
        {39, ByteBits({0x11, 0x22, 0x33, 0x44, 0x55}), 0x55443311, 0x22, "11 22 33 44 55 "},
        {40, FieldSymbols({{0x9C, 8}, {0x7, 4}}), 0x07, 0x9C, "9C 07 "},
        {41, ByteBits({0x11, 0x22, 0x33, 0x44}), 0x332211, 0x44, "11 22 33 44 "},
        {42, ByteBits({0x10, 0x20, 0x30, 0x40}), 0x30, 0x10, "10 20 30 40 "},
        {43, ByteBits({0x11, 0x22, 0x33, 0x44, 0x55}, M), 0x55443311, 0x22, "11 22 33 44 55 "},
        {44, FieldSymbols({{0x04030201, 32}, {0x0605, 16}, {0x2, 2}}), 0x04030201, 0x05, "01 02 03 04 05 06 02 "},
        {45, FieldSymbols({{0x2A, 6}, {0x15, 6}}), 0x2A, 0x15, "2A  15  "},
        {46, FieldSymbols({{0x13, 5}, {0x2C, 6, M}}), 0x13, 0x2C, "11001 101100 2C "},
        {47, FieldSymbols({{5, 3, M}, {0x9A, 8, M}}), 5, 0x9A, "05 9A "},
        {48, FieldSymbols({{0x2D, 6}}), -1, 0x2D, "2D "},
        {49, FieldSymbols({{0x1A, 5}, {0x05, 5}}), -1, 0x1A, "1A 05 "},
        {50, {1, 1, 0, 1, 1, 0}, -1, 0x0D, "0D "},
        {51, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {52, kNecRow7, 0xFF00, 0x12, "00 FF 12 ED "},
        {53, FieldSymbols({{6, 3}, {0x5B, 7}}), 6, 0x5B, "011 1101101 5B "},
        {54, FieldSymbols({{6, 3}, {0x5B, 7}}), 6, 0x5B, "011 1101101 5B "},
        {55, FieldSymbols({{6, 3}, {0x5B, 7}}), 6, 0x5B, "011 1101101 5B "},
        {56, FieldSymbols({{6, 3}, {0x5B, 7}}), 6, 0x5B, "011 1101101 5B "},
        {57, FieldSymbols({{1, 1}, {0x2A, 6}}), 1, 0x2A, "01  2A "},
        {58, kTwoBytes, 0x5C, 0x3E, "5C 3E "},
        {59, FieldSymbols({{0x15, 5}, {0x2A, 6}, {1, 1}}), 0x15, 0x2A, "15  2A  1"},
        {60, FieldSymbols({{2, 2, M}, {0xB6, 8, M}}), 2, 0xB6, "02  B6 "},
        {61, FieldSymbols({{0x19, 5}}), -1, 0x19, "19 "},
        {62, SymbolsLowFirst({0x1B, 0xE4, 0x72, 0x00, 0xFF, 0x5A}), 0x1B, 0, "1B E4 72  00 FF 5A  ", 20000},
        {63, FieldSymbols({{0x4E, 8, M}, {1, 2, M}}), 1, 0x4E, "4E  01 "},
        {64, kRca, 0xA, 0x5C, "0A  5C "},
        {65, kRca, 0xA, 0x5C, "0A  5C "},
        {66, kRca, 0xA, 0x5C, "0A  5C "},
        {67, kRca, 0xA, 0x5C, "0A  5C "},
        {68, FieldSymbols({{1, 1, M}, {0x5A, 8, M}, {0x13, 5, M}, {0xC6, 8, M}, {0x0B, 5, M}}), 0xC6, 0x13,
         "01 5A 13 C6 0B "},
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
        {83, ByteBits({0xA5, 0x3C, 0x96}), 0x25, 0x19, "25 19 63 12 "},
        {84, ByteBits({0x0F, 0x0F, 0x01}), 0x0F, 0x1E, "0F 1E 10 00 "},
        {85, FieldSymbols({{2, 2, M}, {0xC4, 8, M}}), 2, 0xC4, "02 C4 "},
        {86, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
        {87, FieldSymbols({{0x13, 5}, {0x0A, 5}}), 0x13, 0x0A, "13  0A  "},
        {88, FieldSymbols({{0x16, 5, M}}), -1, 0x16, "16 "},
    };
    return cases;
}

// options arrives by copy, so filling its gap here leaves the caller's untouched. A case's own gap
// applies only when the caller set none: row 62 with default options ends on a 20000 us high
// level, while a caller's nonzero gap replaces it.
std::vector<int32_t> CaptureOf(const RowCase& c, SynthOptions options) {
    if (c.finalGap > 0 && options.finalGap == 0) options.finalGap = c.finalGap;
    return SynthesizeCapture(c.row, c.symbols, options);
}

// Joins the row number with the name the protocol table gives that row.
std::string RowCaseName(const RowCase& c) {
    return "row " + std::to_string(c.row) + " (" + std::string(ProtocolRowName(c.row)) + ")";
}

}  // namespace vireo::test
