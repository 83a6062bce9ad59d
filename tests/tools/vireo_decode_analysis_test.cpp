// Runs vireo-decode --analyse and --compare on text captures and checks the analysis keys, the
// readable block and the bit table, and that the decode output is otherwise unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pulse_distance.h"
#include "support/tool_test.h"

namespace vireo {
namespace {

// Joins levels with single spaces and ends the line with a newline, one capture per line: {9000,
// 4500} gives "9000 4500\n".
std::string TextLine(const std::vector<int32_t>& L) {
    std::string s;
    for (std::size_t i = 0; i < L.size(); ++i) s += (i ? " " : "") + std::to_string(L[i]);
    return s + "\n";
}

class VireoDecodeAnalysis : public test::ToolTest {
protected:
    VireoDecodeAnalysis() : ToolTest("vireo-decode", "vireo-decode-analysis-") {}
    // Three captures: two NEC frames that differ only in the command byte and its complement, then
    // eleven irregular levels that fit no scheme. The file path comes back shell-quoted.
    std::string Captures() {
        const std::string text = TextLine(test::NecLevels({0x00, 0xFF, 0x12, 0xED})) +
                                 TextLine(test::NecLevels({0x00, 0xFF, 0x13, 0xEC})) +
                                 TextLine({150, 3000, 700, 260, 1800, 90, 4000, 333, 1200, 2500, 610});
        return test::ShellQuote(WriteScratch("caps.txt", text).string());
    }
};

// The plain run is the reference: adding --analyse may only append a key, never change earlier
// output.
TEST_F(VireoDecodeAnalysis, JsonCarriesTheAnalysisKeyAfterTheUnchangedDecodeKeys) {
    const std::string file = Captures();
    const test::ToolRun plain = Exec("--text " + file + " --json");
    const test::ToolRun r = Exec("--text " + file + " --json --analyse");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    ASSERT_EQ(plain.lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Every key the decoder printed before is still there, in the same order and form.
        const std::string head = plain.lines[i].substr(0, plain.lines[i].size() - 1);
        EXPECT_EQ(r.lines[i].rfind(head + ", \"analysis\": {", 0), 0u) << r.lines[i];
    }
    // The bytes are read least significant bit first: 0x12 (00010010) reads 01001000 and 0xED
    // (11101101) reads 10110111.
    EXPECT_NE(r.lines[0].find("\"kind\": \"pulse-distance\", \"bits\": \"00000000111111110100100010110111\""),
              std::string::npos)
        << r.lines[0];
    for (const char* key :
         {"\"lead\": [9080, 4420]", "\"zero\": [640, 480]", "\"one\": [640, 1600]", "\"tolerance\": 560",
          "\"lsb_first\": true", "\"split\": \"8,8,8,8\"", "\"frames\": 1", "\"scheme_decodes\": true"})
        EXPECT_NE(r.lines[0].find(key), std::string::npos) << key << " in " << r.lines[0];
    // The irregular capture still gets the key, as kind unknown with empty bits and null timings.
    EXPECT_NE(r.lines[2].find("\"kind\": \"unknown\", \"bits\": \"\", \"lead\": null, \"zero\": null"),
              std::string::npos)
        << r.lines[2];
}

TEST_F(VireoDecodeAnalysis, TableGetsABlockPerCaptureAndCompareTheBitTable) {
    const test::ToolRun r = Exec("--text " + Captures() + " --analyse --compare");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  analysis: pulse-distance\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    scheme:    reads the capture back\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  analysis: unknown\n"), std::string::npos) << r.out;
    // Bits are grouped by the 8,8,8,8 split. Capture 1's 0x13 and 0xEC read 11001000 and 00110111,
    // and the capture with no bits shows dots.
    EXPECT_NE(r.out.find("compare: pulse-distance, split 8,8,8,8\n"
                         "capture 0  00000000 11111111 01001000 10110111\n"
                         "capture 1  00000000 11111111 11001000 00110111\n"
                         "capture 2  ........ ........ ........ ........\n"),
              std::string::npos)
        << r.out;
    // Captures 0 and 1 first differ at bit 16, which the table names as field 3 bit 0, the first
    // bit of the third byte.
    EXPECT_NE(r.out.find("bit 16: field 3 bit 0\n"), std::string::npos) << r.out;

    const test::ToolRun j = Exec("--text " + Captures() + " --json --compare");
    ASSERT_FALSE(j.lines.empty());
    // With --json, the comparison is one extra line after the capture lines.
    EXPECT_EQ(j.lines.back().rfind("{\"compare\": {\"kind\": \"pulse-distance\"", 0), 0u) << j.lines.back();
    // The field starts are the bit offsets of the 8,8,8,8 split.
    EXPECT_NE(j.lines.back().find("\"field_starts\": [0, 8, 16, 24]"), std::string::npos) << j.lines.back();
}

}  // namespace
}  // namespace vireo
