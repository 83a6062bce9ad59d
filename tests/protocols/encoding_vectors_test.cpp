// Known signals of the tricky encodings, worked out from the protocols' public descriptions:
// biphase with merged halves (RC-5), "the same again" symbols (B&O), the double-length trailer (RC-6), pulse width (Sony),
// four space lengths (RC-MM), sixteen (XMP), and a Kaseikyo XOR check read back by the
// built-in row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocols/protocol_library.h"
#include "support/decode_outcome.h"

namespace vireo::protocols {
namespace {

std::vector<int32_t> Repeat(std::vector<int32_t> v, const std::vector<int32_t>& part, int times) {
    for (int i = 0; i < times; ++i) v.insert(v.end(), part.begin(), part.end());
    return v;
}

std::vector<int32_t> Capture(const std::string& text) {
    GeneratedSignal g = GenerateFromText(text);
    EXPECT_TRUE(g.ok) << g.error;
    if (g.levels.size() % 2 == 0) g.levels.pop_back();
    return g.levels;
}

std::string FieldsText(const ProtocolMatch& m) {
    std::string s = m.protocol;
    for (const auto& f : m.fields) s += " " + f.name + "=" + std::to_string(f.value);
    return s;
}

TEST(ProtocolEncodings, KnownSignalsAreGeneratedAndReadBack) {
    struct Case {
        const char* text;  // what generates it
        const char* decoded;  // the best decode, all fields
        std::vector<int32_t> levels;
    };
    const std::vector<Case> cases = {
        // RC-5 address 0, command 1: start bits 1 1, toggle 0, then 0 00000 000001; a 1 is gap
        // then burst, so the first gap is not in the capture and equal halves merge.
        {"RC5 D=0 F=1", "RC5 D=0 F=1 T=0",
         [] {
             auto v = Repeat({889, 889, 1778, 889}, {889, 889}, 9);
             v.insert(v.end(), {889, 1778, 889});
             return v;
         }()},
        // RC-6 mode 0: lead 6/2 units of 444 us, start bit 1 (burst then gap), mode 000, the
        // trailer bit twice as long, sixteen zeros.
        {"RC6-0-16 D=0 F=0", "RC6-0-16 D=0 F=0 T=0",
         Repeat({2664, 888, 444, 888, 444, 444, 444, 444, 444, 888, 888}, {444, 444}, 16)},
        // Sony 12 bits: lead 2400/600, a 1 is a 1200 us burst, lowest bit first: command 21,
        // device 1.
        {"Sony12 D=1 F=21", "Sony12 F=21 D=1", {2400, 600, 1200, 600,  600, 600, 1200, 600, 600, 600, 1200, 600, 600,
                                                600,  600, 600,  1200, 600, 600, 600,  600, 600, 600, 600,  600}},
        // Bang & Olufsen: four start bits, then a bit equal to the one before (the first compared
        // with 0) is sent as the 6250 us "same" symbol, a 0 as 3125 us and a 1 as 9375 us of gap.
        {"B&O F=0x00F3", "B&O F=243",
         [] {
             auto v = Repeat({200, 3125, 200, 3125, 200, 15625, 200, 3125}, {200, 6250}, 8);
             v = Repeat(Repeat(v, {200, 9375}, 1), {200, 6250}, 3);
             v.insert(v.end(), {200, 3125, 200, 6250, 200, 9375, 200, 6250, 200, 12500, 200});
             return v;
         }()},
        // RC-MM: two bits a symbol, gaps of 278/444/611/778 us for 00/01/10/11, highest first.
        {"RC-MM-12 D=9 F=0x2D",
         "RC-MM-12 D=9 F=45",
         {417, 278, 167, 611, 167, 444, 167, 278, 167, 611, 167, 778, 167, 444, 167}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<int32_t> got = Capture(c.text);
        ASSERT_EQ(got.size(), c.levels.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.levels[i], 1) << "level " << i;
        ProtocolMatch m;
        ASSERT_TRUE(DecodeBest(c.levels, m));
        EXPECT_EQ(FieldsText(m), c.decoded);
    }
}

TEST(ProtocolEncodings, XmpSendsNibblesAsSixteenGapLengthsWithTheirChecksums) {
    const std::vector<int32_t> levels = Capture("XMP D=0x31 S=0x2A F=0x1234");
    ASSERT_EQ(levels.size(), 35u);  // two halves of eight nibbles, each half closed by a burst
    // The first nibble is S's high nibble: a 210 us burst and 760 + 2 * 136 us of gap.
    EXPECT_EQ(levels[0], 210);
    EXPECT_EQ(levels[1], 760 + 2 * 136);
    // The second is the check: the nibbles of the first half sum to 0 modulo 16.
    const int sum = 2 + (levels[3] - 760) / 136 + 0xA + 0xF + 4 + 4 + 3 + 1;
    EXPECT_EQ(sum % 16, 0);
    ProtocolMatch m;
    ASSERT_TRUE(DecodeBest(levels, m));
    EXPECT_EQ(FieldsText(m), "XMP D=49 S=42 F=4660 OEM=68");
    // A wrong check nibble: no longer XMP.
    std::vector<int32_t> bad = levels;
    bad[3] += 136;
    ASSERT_TRUE(DecodeBest(bad, m) ? m.protocol != "XMP" : true);
}

TEST(ProtocolEncodings, LgAirConditionerFrameEndsWithTheNibbleSumOfItsSettings) {
    // Address 0x88, settings 0x0B14 (nibbles 0, B, 1, 4: sum 16, so the check nibble is 0).
    const std::vector<int32_t> levels = Capture("LG-AC D=0x0B14");
    ASSERT_EQ(levels.size(), 2u + 2 * 28 + 1);
    std::string bits;
    for (std::size_t i = 3; i < levels.size(); i += 2) bits += levels[i] > 1000 ? '1' : '0';
    EXPECT_EQ(bits,
              "10001000"
              "0000101100010100"
              "0000");
    ProtocolMatch m;
    ASSERT_TRUE(DecodeBest(levels, m));
    EXPECT_EQ(FieldsText(m), "LG-AC A=136 D=2836");
}

TEST(ProtocolEncodings, PanasonicCheckByteIsWhatTheBuiltInRowReads) {
    // Row 23 decodes the library's Panasonic signal and finds the same bytes.
    const test::DecodeOutcome o = test::DecodeRowFresh(23, Capture("Panasonic D=0x80 S=0 F=0x3D"));
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.text, "20 02 00 80 BD 3D ");
}

}  // namespace
}  // namespace vireo::protocols
