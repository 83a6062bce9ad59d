// vireo-decode's keys for the further rows, continuing frames and receiver compensation, and
// vireo-accuracy's counts over a small labelled corpus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pulse_distance.h"
#include "support/tool_test.h"

namespace vireo {
namespace {

using test::ShellQuote;
using test::ToolRun;

// Puts `sep` between the values and nothing at either end, so {9000, 4500, 560} with " " gives
// "9000 4500 560".
std::string Joined(const std::vector<int32_t>& L, const char* sep) {
    std::string s;
    for (std::size_t i = 0; i < L.size(); ++i) s += (i ? sep : "") + std::to_string(L[i]);
    return s;
}

// A NEC frame as levels: the 9000/4500 lead, 32 bits as 560 us bursts each followed by a 560 us
// gap (0) or a 1690 us gap (1), and a closing 560 us burst, 67 levels in all.
std::vector<int32_t> Nec() {
    std::vector<int32_t> L{9000, 4500};
    // Each byte goes out lowest bit first, and each second byte is the complement of the one
    // before it; 0x12 sends 0,1,0,0,1,0,0,0.
    for (uint8_t b : {0x00, 0xFF, 0x12, 0xED})
        for (int i = 0; i < 8; ++i) L.insert(L.end(), {560, (b >> i) & 1 ? 1690 : 560});
    L.push_back(560);
    return L;
}

// A 32-bit RC-MM frame: the 417/278 head, sixteen 167 us bursts each followed by a gap picked by
// two bits of the value, and a final burst, 35 levels in all.
std::vector<int32_t> RcMm32() {
    static constexpr int32_t kGaps[4] = {278, 444, 611, 778};
    std::vector<int32_t> L{417, 278};
    // Bit pairs are taken from the top down; the first two symbols of 0x12345678 are 0 and 1,
    // giving gaps of 278 and 444 us.
    for (int i = 30; i >= 0; i -= 2) L.insert(L.end(), {167, kGaps[(0x12345678u >> i) & 3]});
    L.push_back(167);
    return L;
}

// RC5 address 5 command 12, 940 us half bits, bursts 150 us longer and gaps 150 us shorter.

class VireoDecodeAlternatives : public test::ToolTest {
protected:
    VireoDecodeAlternatives() : ToolTest("vireo-decode", "vireo-decode-alt-") {}
};

// The three captures share one text file, one per line, and the JSON output gives one line per
// capture in file order.
TEST_F(VireoDecodeAlternatives, JsonCarriesAlsoContinuesAndCompensation) {
    const std::string file = ShellQuote(WriteScratch("c.txt", Joined(Nec(), " ") + "\n" + Joined(RcMm32(), " ") + "\n" +
                                                                  Joined(test::StretchedRc5Levels(), " ") + "\n")
                                            .string());
    // Without --compensate, the NEC capture reports row 7 with rows 8 and 52 as alternatives, the
    // RC-MM capture is marked as continuing, and the stretched RC5 capture matches row 0 with no
    // compensation.
    const ToolRun off = Exec("--text " + file + " --json");
    ASSERT_EQ(off.status, 0) << off.err;
    ASSERT_EQ(off.lines.size(), 3u);
    const std::string& nec = off.lines[0];
    EXPECT_NE(nec.find("\"row\": 7,"), std::string::npos) << nec;
    EXPECT_NE(nec.find("\"also\": [{\"row\": 8, \"protocol\": \"uPD6121G-001\", \"custom\": "), std::string::npos)
        << nec;
    EXPECT_NE(nec.find("{\"row\": 52, \"protocol\": \"TC9028\""), std::string::npos) << nec;
    EXPECT_NE(nec.find("\"continues\": false, \"compensation\": 0"), std::string::npos) << nec;
    EXPECT_NE(off.lines[1].find("\"also\": [], \"continues\": true"), std::string::npos) << off.lines[1];
    EXPECT_NE(off.lines[2].find("\"row\": 0,"), std::string::npos) << off.lines[2];
    EXPECT_NE(off.lines[2].find("\"compensation\": 0"), std::string::npos);

    // With --compensate, only the stretched RC5 capture changes: it moves to row 1 with a 150 us
    // compensation.
    const ToolRun on = Exec("--text " + file + " --json --compensate");
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(on.lines[0], off.lines[0]);  // a capture that matches as received is untouched
    EXPECT_NE(on.lines[2].find("\"row\": 1,"), std::string::npos) << on.lines[2];
    EXPECT_NE(on.lines[2].find("\"compensation\": 150"), std::string::npos) << on.lines[2];

    // In the table output, the RC-MM frame and the compensated RC5 frame sit one line further down
    // than in the JSON output, at indexes 2 and 3.
    const ToolRun table = Exec("--text " + file + " --compensate");
    ASSERT_EQ(table.status, 0);
    EXPECT_NE(table.lines[2].find("..."), std::string::npos) << table.lines[2];  // the RC-MM frame
    EXPECT_NE(table.lines[3].find("(compensation 150 us)"), std::string::npos) << table.lines[3];
}

class VireoAccuracy : public test::ToolTest {
protected:
    VireoAccuracy() : ToolTest("vireo-accuracy", "vireo-accuracy-") {}
};

TEST_F(VireoAccuracy, CountsPerLabelAndInTotal) {
    auto line = [](const char* label, const std::vector<int32_t>& L) {
        return std::string("{\"source\": \"t\", \"protocol_hint\": \"") + label +
               "\", \"meta\": {\"levels\": [1]}, \"levels\": [" + Joined(L, ", ") + "]}\n";
    };
    // Six corpus lines: five readable captures, one line with a negative level that is skipped and
    // reported, and a blank line that counts as neither.
    const std::string corpus = line("NEC", Nec()) + line("NEC", Nec()) + line("RC-MM", RcMm32()) +
                               line("RC5", test::StretchedRc5Levels()) + line("noise", {100, 100, 100}) +
                               "{\"protocol_hint\": \"bad\", \"levels\": [1, -2]}\n" + "\n";
    const std::string file = ShellQuote(WriteScratch("corpus.jsonl", corpus).string());
    const ToolRun r = Exec("--json " + file);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    const std::string& j = r.lines[0];
    EXPECT_NE(
        j.find("\"NEC\": {\"captures\": 2, \"decoded\": 2, \"also\": 2, \"continues\": 0, \"compensation_only\": 0, "
               "\"undecoded\": 0, \"rows\": {\"7\": 2}}"),
        std::string::npos)
        << j;
    EXPECT_NE(j.find("\"RC-MM\": {\"captures\": 1, \"decoded\": 1, \"also\": 0, \"continues\": 1"), std::string::npos)
        << j;
    EXPECT_NE(
        j.find("\"RC5\": {\"captures\": 1, \"decoded\": 0, \"also\": 0, \"continues\": 0, \"compensation_only\": 1, "
               "\"undecoded\": 0, \"rows\": {\"1\": 1}}"),
        std::string::npos)
        << j;
    // The total of 5 captures splits as 3 decoded (both NEC captures and the RC-MM one), 1
    // compensation-only (RC5) and 1 undecoded (the noise line).
    EXPECT_NE(
        j.find("\"total\": {\"captures\": 5, \"decoded\": 3, \"also\": 2, \"continues\": 1, \"compensation_only\": 1, "
               "\"undecoded\": 1"),
        std::string::npos)
        << j;
    EXPECT_NE(j.find("\"skipped\": 1}"), std::string::npos) << j;
    EXPECT_NE(r.err.find("corpus.jsonl:6: level 2 is not a whole number"), std::string::npos) << r.err;

    const ToolRun text = Exec(file);
    ASSERT_EQ(text.status, 0);
    // Without --json, the report is a table that starts with a `label` header and ends with the
    // skipped-line count.
    EXPECT_EQ(text.lines[0].rfind("label", 0), 0u);
    EXPECT_EQ(text.lines.back(), "skipped lines: 1");

    // Each bad invocation (no arguments, an unknown option, two paths or a missing file) exits
    // with status 2.
    for (const char* bad : {"", "--nope x", "a b", "missing.jsonl"}) EXPECT_EQ(Exec(bad).status, 2) << bad;
}

}  // namespace
}  // namespace vireo
