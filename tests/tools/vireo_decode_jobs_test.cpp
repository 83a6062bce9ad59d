// vireo-decode --jobs N prints byte for byte what one thread prints: captures of every row, with
// jitter and receiver stretch, captures nothing decodes and malformed lines, in every
// output form, and user schemes whose automatic selection carries over from capture to capture
// (across the batches the threads share out).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/receiver_compensation.h"
#include "decode/user_scheme.h"
#include "support/pulse_distance.h"
#include "support/row_cases.h"
#include "support/tool_test.h"

namespace vireo {
namespace {

using test::ShellQuote;
using test::ToolRun;

std::string TextLine(const std::vector<int32_t>& L) {
    std::string s;
    for (std::size_t i = 0; i < L.size(); ++i) s += (i ? " " : "") + std::to_string(L[i]);
    return s + "\n";
}

// About 1,900 captures: every row's own capture, jittered and stretched by a receiver, a line
// that is no capture now and then, and a user-scheme match (a NEC frame) only every 700 lines,
// so the scheme shown after the captures no scheme matches comes from batches decoded elsewhere.
std::string Captures() {
    std::string text;
    int line = 0;
    for (int round = 0; round < 7; ++round) {
        for (const test::RowCase& c : test::StandardRowCases()) {
            test::SynthOptions o;
            o.jitter = round * 30;
            o.seed = uint32_t(round * 100 + c.row);
            auto levels = test::CaptureOf(c, o);
            text += TextLine(levels);
            std::vector<int32_t> stretched;
            CompensateLevels(levels.data(), int32_t(levels.size()), -120 + 40 * round, stretched);
            text += TextLine(stretched);
            text += TextLine({700 + 13 * line, 300 + 7 * line, 450, 9000});
            if (++line % 50 == 0) text += "12 x 40\n";
            if (line % 233 == 0) text += TextLine(test::NecLevels({0x00, 0xFF, uint8_t(line), uint8_t(~line)}));
        }
    }
    return text;
}

class VireoDecodeJobs : public test::ToolTest {
protected:
    VireoDecodeJobs() : ToolTest("vireo-decode", "vireo-decode-jobs-") {}
};

TEST_F(VireoDecodeJobs, EveryThreadCountPrintsTheSameBytes) {
    const std::string caps = ShellQuote(WriteScratch("caps.txt", Captures()).string());
    std::vector<UserScheme> schemes{test::NecRowScheme(900, true, "wrong"), test::NecRowScheme(480, true, "nec")};
    ASSERT_TRUE(SaveUserSchemes((dir / "userdef").string(), schemes));
    const std::string userdef = ShellQuote((dir / "userdef").string());
    const std::string forms[] = {
        "--json --compensate",         "--levels --compensate",
        "--json --userdef " + userdef, "--userdef " + userdef + " --user-row 1",
        "--compare --row 1",           "--json --analyse --coefficient 1.05",
    };
    for (const std::string& form : forms) {
        const ToolRun one = Exec("--text " + caps + " " + form + " --jobs 1");
        EXPECT_EQ(one.status, 2) << form;  // the malformed lines
        ASSERT_GT(one.lines.size(), 1800u) << form;
        for (const char* jobs : {" --jobs 2", " --jobs 5", ""}) {
            const ToolRun many = Exec("--text " + caps + " " + form + jobs);
            EXPECT_EQ(many.status, one.status) << form << jobs;
            EXPECT_EQ(many.err, one.err) << form << jobs;
            EXPECT_TRUE(many.out == one.out) << form << jobs << ": the output differs";
        }
    }
}

TEST_F(VireoDecodeJobs, InputsKeepTheirOrder) {
    // Inputs of different sizes and one that is missing: the lines follow the inputs as given.
    const std::string a = ShellQuote(WriteScratch("a.txt", Captures().substr(0, 20000)).string());
    const std::string b = ShellQuote(WriteScratch("b.txt", TextLine(test::NecLevels({1, 0xFE, 2, 0xFD}))).string());
    const std::string args = "--text " + a + " --text " + ShellQuote((dir / "missing").string()) + " --text " + b +
                             " --text " + a + " --json";
    const ToolRun one = Exec(args + " --jobs 1");
    const ToolRun many = Exec(args + " --jobs 3");
    EXPECT_EQ(one.status, 2);
    EXPECT_EQ(many.status, 2);
    EXPECT_TRUE(many.out == one.out);
}

TEST_F(VireoDecodeJobs, RefusesABadThreadCount) {
    const std::string caps = ShellQuote(WriteScratch("caps.txt", "1 2 3\n").string());
    for (const char* bad : {"0", "-1", "x", "1025", ""}) {
        const ToolRun r = Exec("--text " + caps + " --jobs " + (std::string(bad).empty() ? "" : bad));
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("--jobs"), std::string::npos) << bad << ": " << r.err;
    }
}

}  // namespace
}  // namespace vireo
