// Runs vireo-decode on the raw IR text formats (Pronto, mode2, Flipper, duration lists), from
// files and from standard input, and with --export back into them.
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

// Joins the levels with single spaces and adds no line end; callers append "\n" where they need a
// line.
std::string Joined(const std::vector<int32_t>& L) {
    std::string s;
    for (std::size_t i = 0; i < L.size(); ++i) s += (i ? " " : "") + std::to_string(L[i]);
    return s;
}

// Row 1 (SAA3010 RC-5), an odd number of levels.
const std::vector<int32_t> kRc5 = {828, 870, 825, 820, 1697, 815,  828,  1663, 1695, 1669,
                                   843, 826, 850, 867, 1646, 1637, 1700, 1636, 833};

class VireoDecodeInterchange : public test::ToolTest {
protected:
    VireoDecodeInterchange() : ToolTest("vireo-decode", "vireo-decode-interchange-") {}
    std::string File(const std::string& name, const std::string& text) {
        return ShellQuote(WriteScratch(name, text).string());
    }
};

TEST_F(VireoDecodeInterchange, EveryExportReadsBackToTheSameDecodeLines) {
    const std::vector<int32_t> nec = NecLevels({0x00, 0xFF, 0x12, 0xED});
    const std::string text = File("caps.txt", Joined(nec) + "\n" + Joined(kRc5) + "\n");
    // The plain table of the two captures is the reference that every format must reproduce after
    // export and re-import.
    const ToolRun direct = Exec("--text " + text);
    ASSERT_EQ(direct.status, 0) << direct.err;
    ASSERT_EQ(direct.lines.size(), 3u);  // header and two captures
    EXPECT_NE(direct.lines[1].find("uPD6121G"), std::string::npos);
    const std::vector<std::pair<std::string, std::string>> formats = {
        {"pronto", "--pronto"}, {"mode2", "--mode2"}, {"flipper", "--flipper"}, {"durations", "--durations"}};
    for (const auto& [format, option] : formats) {
        SCOPED_TRACE(format);
        // --export writes the captures to stdout in that format, in place of the decode table.
        const ToolRun out = Exec("--text " + text + " --export " + format);
        ASSERT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(out.out.find("uPD6121G"), std::string::npos);  // the export replaces the decode lines
        const std::string exported = File("exported." + format, out.out);
        // Reading the export back with the matching input option must give exactly the direct
        // table, header included.
        const ToolRun back = Exec(option + " " + exported);
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.lines, direct.lines);
        // The same text through standard input.
        const ToolRun piped = Exec(option + " - < " + exported);
        EXPECT_EQ(piped.lines, direct.lines);
    }
    // Pronto: one learned code a line, 38 kHz when nothing says otherwise.
    const ToolRun pronto = Exec("--text " + text + " --export pronto");
    // There is one line per capture: the NEC frame, then the RC-5 one.
    ASSERT_EQ(pronto.lines.size(), 2u);
    // rfind with position 0 tests for a prefix. Pronto word 0000 marks a learned code, and 006D
    // (109 units of 0.241246 µs) gives about 38 kHz. 000A counts 10 burst pairs, which holds the
    // 19 RC-5 levels rounded up to whole pairs.
    EXPECT_EQ(pronto.lines[1].rfind("0000 006D 000A 0000 ", 0), 0u);
}

TEST_F(VireoDecodeInterchange, ExportKeepsTheInputCarrierAndNames) {
    const std::string flipper = File("remote.ir",
                                     "Filetype: IR signals file\nVersion: 1\n#\nname: Power\ntype: raw\n"
                                     "frequency: 36000\nduty_cycle: 0.330000\ndata: " +
                                         Joined(kRc5) + "\n");
    // Exporting back to Flipper keeps the name, type and frequency lines of the input.
    const ToolRun out = Exec("--flipper " + flipper + " --export flipper");
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_NE(out.out.find("name: Power\ntype: raw\nfrequency: 36000\n"), std::string::npos) << out.out;
    const ToolRun pronto = Exec("--flipper " + flipper + " --export pronto");
    // 0x0073 is 115 units of 0.241246 µs, about 27.7 µs, which is close to 36 kHz. So the Flipper
    // frequency carries into the Pronto export.
    EXPECT_EQ(pronto.out.rfind("0000 0073 ", 0), 0u);  // 36 kHz
    const ToolRun mode2 = Exec("--flipper " + flipper + " --export mode2");
    // The mode2 output opens with the name as a comment and a carrier line, then gives the levels
    // in order as pulse and space lines.
    EXPECT_EQ(mode2.out.rfind("# Power\ncarrier 36000\npulse 828\nspace 870\n", 0), 0u) << mode2.out;
}

TEST_F(VireoDecodeInterchange, RefusedSignalsNameTheirLineAndTheRestDecode) {
    struct Case {
        const char* option;
        std::string text;
        const char* where;  // FILE:LINE in the message
        std::size_t captures;
    };
    // In each case one signal is refused and the other decodes, so exactly one JSON line appears.
    // The refused signals are: a Pronto word 5 with a non-hex character, a mode2 pulse of zero, a
    // Flipper signal A of type parsed, and a duration list starting with a negative value.
    const std::vector<Case> cases = {
        {"--pronto", "0000 006D 0001 0000 0010 0010\n0000 006D 0001 0000 00Z0 0010\n", "in.txt:2: word 5 '00Z0'", 1},
        {"--mode2", "pulse 900\nspace 450\npulse 500\ntimeout 1\npulse 0\ntimeout 1\n", "in.txt:5: pulse holds a zero",
         1},
        {"--flipper", "name: A\ntype: parsed\nname: B\ntype: raw\ndata: 500 400 500\n", "in.txt:2: signal 'A'", 1},
        {"--durations", "-900 450 500\n" + Joined(kRc5) + "\n", "in.txt:1: the signal starts with a gap", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Every case writes in.txt anew, so the paths in the messages match where.
        const ToolRun r = Exec(std::string(c.option) + " " + File("in.txt", c.text) + " --json");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
        EXPECT_EQ(r.lines.size(), c.captures) << r.out;
    }
}

TEST_F(VireoDecodeInterchange, BadExportFormatAndTwoStandardInputsAreCommandLineErrors) {
    const std::string text = File("caps.txt", Joined(kRc5) + "\n");
    // An unknown export format, two inputs both read from standard input, and an option missing
    // its path each fail with status 2 and print the usage text.
    for (const std::string& args :
         {"--text " + text + " --export wav", std::string("--pronto - --mode2 -"), std::string("--pronto")}) {
        SCOPED_TRACE(args);
        const ToolRun r = Exec(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

}  // namespace
}  // namespace vireo
