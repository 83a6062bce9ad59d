// vireo-decode and the protocol library: "extended" in the JSON lines, --generate as an input
// (with --json, --export and --levels), and --protocols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pulse_distance.h"
#include "support/tool_test.h"

namespace vireo {
namespace {

using test::NecLevels;
using test::ShellQuote;
using test::ToolRun;

// Fixture that runs the vireo-decode program through test::ToolTest, which gets the program name
// and a second, prefix-like name in its constructor.
class VireoDecodeProtocols : public test::ToolTest {
protected:
    VireoDecodeProtocols() : ToolTest("vireo-decode", "vireo-decode-protocols-") {}
};

TEST_F(VireoDecodeProtocols, JsonLinesNameWhatTheLibraryFindsBesideTheRows) {
    // A row-7 capture keeps its row results; an RC6 mode-6 capture, of which row 32 reads only the
    // start (a frame that goes on), gets its name and fields.
    std::string nec;
    // NecLevels turns the four bytes into the levels of one NEC frame, and they are joined with
    // spaces into a single text line. The row fields expected below come from the same bytes:
    // custom 65280 = 0xFF * 256 + 0x00, and key 18 = 0x12.
    for (int32_t v : NecLevels({0x00, 0xFF, 0x12, 0xED})) nec += std::to_string(v) + " ";
    // ShellQuote keeps the scratch path a single argument on the command line that Exec runs.
    const std::string text = ShellQuote(WriteScratch("caps.txt", nec + "\n").string());
    // --text and --generate each add an input, and the JSON lines come out in that order: the text
    // capture first, then the generated MCE signal.
    const ToolRun r = Exec("--text " + text + " --generate 'MCE D=4 F=13 T=1' --json");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    // The row-7 result still gives the first byte as the low half of custom and the second as the
    // high half.
    EXPECT_NE(r.lines[0].find("\"row\": 7, \"custom\": 65280, \"key\": 18"), std::string::npos) << r.lines[0];
    // The library decodes the same frame as NEC1 with D=0, S=255 and F=18, which are the same
    // bytes taken one field each.
    EXPECT_NE(r.lines[0].find("\"compensation\": 0, \"extended\": [{\"protocol\": \"NEC1\", \"fields\": "
                              "{\"D\": 0, \"S\": 255, \"F\": 18}, \"frames\": 1, \"continues\": false}"),
              std::string::npos)
        << r.lines[0];
    // A generated input names its generate text as its source.
    EXPECT_NE(r.lines[1].find("\"source\": \"MCE D=4 F=13 T=1\""), std::string::npos);
    EXPECT_NE(r.lines[1].find("\"row\": 32"), std::string::npos);
    EXPECT_NE(r.lines[1].find("\"extended\": [{\"protocol\": \"MCE\", \"fields\": {\"D\": 4, \"F\": 13, \"T\": 1}, "
                              "\"frames\": 1, \"continues\": false}"),
              std::string::npos)
        << r.lines[1];
    // Noise: an empty list.
    const ToolRun noise =
        Exec("--text " + ShellQuote(WriteScratch("noise.txt", "300 7000 12000\n").string()) + " --json");
    // These three levels match no protocol, but the "extended" key is still written, with an empty
    // list.
    EXPECT_NE(noise.out.find("\"extended\": []"), std::string::npos) << noise.out;
}

TEST_F(VireoDecodeProtocols, GeneratedSignalsDecodeExportAndRepeat) {
    // Repeats: NEC1 sends its ditto frame; the table shows the row's decode.
    ToolRun r = Exec("--generate 'NEC1 D=0 F=0x12 repeat=2' --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"count\": 75"), std::string::npos);  // frame 67 levels, two dittos of 4
    // "frames" counts the first frame and each ditto: 1 + 2 = 3.
    EXPECT_NE(r.out.find("\"frames\": 3"), std::string::npos);
    r = Exec("--generate 'NEC1 D=0 F=0x12' --generate 'RC5 D=5 F=53'");
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_NE(r.lines[1].find("uPD6121G"), std::string::npos);
    EXPECT_NE(r.lines[2].find("SAA3010 RC-5"), std::string::npos);
    // --levels: the levels in the table; --export: the protocol's carrier in the Pronto code.
    r = Exec("--generate 'RC5 D=1 F=2' --levels");
    // 889 is the RC5 half bit; 1778 is two neighbouring halves of the same level merged into one
    // level.
    EXPECT_NE(r.out.find("levels: 889 889 1778"), std::string::npos) << r.out;
    r = Exec("--generate 'RC5 D=1 F=2' --export pronto");
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind(..., 0) == 0 means "starts with". The 0x0073 word is the Pronto carrier word: 115
    // units of about 0.2412 us give a period of about 27.7 us.
    EXPECT_EQ(r.out.rfind("0000 0073 ", 0), 0u) << r.out;  // 36 kHz
    r = Exec("--generate 'Sony12 D=1 F=21' --export durations");
    // Sony12 starts with a 2400/600 header, then sends a bit as 1200 (one) or 600 (zero) followed
    // by 600. F=21 is 10101 in binary, and sent low bit first it starts 1, 0, 1.
    EXPECT_EQ(r.out.rfind("2400 600 1200 600 600 600 1200", 0), 0u) << r.out;
}

TEST_F(VireoDecodeProtocols, BadGenerateTextsNameTheProtocolOrField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Every bad text must end with exit status 2, a message naming the protocol or field at fault,
    // and no standard output.
    const std::vector<Case> cases = {
        {"Foo D=1", "unknown protocol 'Foo'"},
        {"NEC1 D=256 F=1", "NEC1: D=256 is out of range 0..255"},
        {"NEC1 Q=1 F=1", "NEC1 has no field 'Q'"},
        {"NEC1 D=1", "NEC1: field F needs a value"},
        {"NEC1 D=x F=1", "'D=x' is no FIELD=VALUE"},
        {"", "no protocol named"},
        {"NEC2 D=1 F=2 repeat=40", "more than a capture holds"},
        {"NEC1 D=1 F=2 repeat=500", "NEC1: repeat=500 is out of range 0..100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty text is quoted as well, so it reaches the program as one empty argument.
        const ToolRun r = Exec("--generate " + ShellQuote(c.text) + " --json");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(VireoDecodeProtocols, ProtocolsListsEveryProtocolWithItsFields) {
    ToolRun r = Exec("--protocols --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // --protocols --json writes one line per protocol; at least 120 are expected.
    EXPECT_GE(r.lines.size(), 120u);
    // NEC1 comes first in the library's order, with each field's range and the carrier in Hz.
    EXPECT_EQ(r.lines[0],
              "{\"protocol\": \"NEC1\", \"fields\": [{\"name\": \"D\", \"min\": 0, \"max\": 255}, {\"name\": \"S\", "
              "\"min\": 0, \"max\": 255}, {\"name\": \"F\", \"min\": 0, \"max\": 255}], \"carrier\": 38000}");
    // Nikon is looked for anywhere in the list, so its place in the order does not matter.
    bool nikon = false;
    for (const auto& line : r.lines)
        if (line ==
            "{\"protocol\": \"Nikon\", \"fields\": [{\"name\": \"F\", \"min\": 0, \"max\": 3}], "
            "\"carrier\": 38400}")
            nikon = true;
    EXPECT_TRUE(nikon);
    r = Exec("--protocols");
    ASSERT_EQ(r.status, 0);
    // The plain form starts each line with the protocol name and marks S as optional. This matches
    // the NEC1 signals generated above without an S.
    EXPECT_EQ(r.lines[0].rfind("NEC1 ", 0), 0u);
    EXPECT_NE(r.lines[0].find("S=0..255 (may be left out)"), std::string::npos) << r.lines[0];
}

}  // namespace
}  // namespace vireo
