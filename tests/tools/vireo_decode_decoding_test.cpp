// Runs vireo-decode on text files, capture files, record lists and user schemes, and checks
// what it decodes, how it prints it and how it refuses bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/user_scheme.h"
#include "store/capture_file.h"
#include "store/capture_record.h"
#include "support/pulse_distance.h"
#include "support/row_cases.h"
#include "support/tool_test.h"

namespace vireo {
namespace {

using test::NecLevels;
using test::NecRowScheme;
using test::ShellQuote;
using test::ToolRun;

// Joins the levels with sep and ends the line, so {1, 2} with ", " gives "1, 2\n". The first value
// takes no separator.
std::string TextLine(const std::vector<int32_t>& L, const char* sep = " ") {
    std::string s;
    for (std::size_t i = 0; i < L.size(); ++i) s += (i ? sep : "") + std::to_string(L[i]);
    return s + "\n";
}

// One "388" air-conditioner frame: lead, 48 bits, separator; F[3] = 0x99 (on, cool, 26).
std::vector<int32_t> Air388() {
    // After the 6000/7200 lead, each of the 6 bytes goes least significant bit first. A bit is an
    // 800 mark, then a 3400 space for a 1 or a 1400 space for a 0. An 800 mark and a 7200
    // separator close the frame, giving 100 levels in all. 0x99 is therefore sent as 1, 0, 0, 1,
    // 1, 0, 0, 1.
    std::vector<int32_t> L{6000, 7200};
    const uint8_t bytes[6] = {0, 0, 0, 0x99, 0, 0x12};
    for (uint8_t b : bytes)
        for (int i = 0; i < 8; ++i) L.insert(L.end(), {800, (b >> i) & 1 ? 3400 : 1400});
    L.insert(L.end(), {800, 7200});
    return L;
}

class VireoDecodeDecoding : public test::ToolTest {
protected:
    VireoDecodeDecoding() : ToolTest("vireo-decode", "vireo-decode-decoding-") {}

    // The written file's path, quoted for the command line.
    std::string WriteText(const std::string& name, const std::string& text) {
        return ShellQuote(WriteScratch(name, text).string());
    }
    // Writes raw bytes for capture files and record lists, and returns the quoted path as
    // WriteText does.
    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        return ShellQuote(WriteScratch(name, bytes).string());
    }
};

TEST_F(VireoDecodeDecoding, TextFileToJsonWithEveryKey) {
    // The input lines are, in order: a comment, a blank, an NEC frame, a malformed line, a short
    // capture and the air-conditioner frame. The comment and the blank line are skipped, so three
    // captures reach the JSON output.
    const std::string file =
        WriteText("caps.txt", "# a comment\n\n" + TextLine(NecLevels({0x00, 0xFF, 0x12, 0xED}), ", ") + "1 2 x 3\n" +
                                  TextLine({20, 20, 10, 16, 10, 16, 9000}) + TextLine(Air388()));
    const ToolRun r = Exec("--text " + file + " --json");
    EXPECT_EQ(r.status, 2);  // the malformed line is bad input...
    // The message names the bad line as FILE:LINE, and the count includes the comment and the
    // blank line.
    EXPECT_NE(r.err.find("caps.txt:4:"), std::string::npos) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;  // ...and the rest still decodes
    const std::string& nec = r.lines[0];
    // custom 65280 is 0xFF00: the first two bytes, 0x00 and 0xFF, with the second one high. key 18
    // is the third byte, 0x12.
    for (const char* key : {"\"index\": 0", "\"protocol\": \"uPD6121G\"", "\"row\": 7", "\"custom\": 65280",
                            "\"key\": 18", "\"result\": \"00 FF 12 ED\"", "\"carrier\": 0.00", "\"air\": null"})
        EXPECT_NE(nec.find(key), std::string::npos) << key << " in " << nec;
    EXPECT_EQ(nec.find("\"user\""), std::string::npos);  // only with --userdef
    // The short capture decodes to no protocol (row 0, error text), yet a carrier is still
    // reported from its levels.
    EXPECT_NE(r.lines[1].find("\"carrier\": 38.46"), std::string::npos) << r.lines[1];
    EXPECT_NE(r.lines[1].find("\"result\": \"错误\""), std::string::npos);
    EXPECT_NE(r.lines[1].find("\"row\": 0"), std::string::npos);
    const std::string& air = r.lines[2];
    // Empty cells are kept as "", so every grid row holds six entries in label and value pairs.
    EXPECT_NE(air.find("\"air\": {\"row\": \"388\", \"grid\": [[\"\", \"\", \"\", \"\", \"\", \"\"], "
                       "[\"开关状态\", \"开\", \"模式\", \"制冷\", \"温度\", \"26\"]"),
              std::string::npos)
        << air;
    // The 12 matches the last byte, 0x12, and the grid closes with an all-empty row.
    EXPECT_NE(
        air.find("[\"预开标志\", \"无\", \"\", \"\", \"客户码\", \"12\"], [\"\", \"\", \"\", \"\", \"\", \"\"]]}"),
        std::string::npos)
        << air;
    // the other air-conditioner protocol does not take it
    EXPECT_NE(Exec("--text " + file + " --json --air-row 2").lines[2].find("\"air\": null"), std::string::npos);
}

// Column offsets are taken from the header line and applied to the data rows, so any column that
// is not aligned under its heading fails the test.
TEST_F(VireoDecodeDecoding, DefaultOutputIsAnAlignedTable) {
    const std::string file =
        WriteText("caps.txt", TextLine(NecLevels({0x00, 0xFF, 0x12, 0xED})) + TextLine({300, 300, 300}));
    const ToolRun r = Exec("--text " + file);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    const std::size_t custom = r.lines[0].find("custom");
    const std::size_t key = r.lines[0].find("key");
    const std::size_t result = r.lines[0].find("result");
    ASSERT_NE(custom, std::string::npos);
    EXPECT_EQ(r.lines[0].substr(0, 5), "index");
    EXPECT_EQ(r.lines[1].substr(custom, 8), "0000FF00");
    EXPECT_EQ(r.lines[1].substr(key, 2), "12");
    // result is the last column, so the rest of the row is the result text alone.
    EXPECT_EQ(r.lines[1].substr(result), "00 FF 12 ED");
    EXPECT_NE(r.lines[1].find("uPD6121G"), std::string::npos);
    // A capture that decodes as nothing still fills the custom column with zeros and shows the
    // error text.
    EXPECT_EQ(r.lines[2].substr(custom, 8), "00000000");
    EXPECT_EQ(r.lines[2].substr(result), "错误");

    // a protocol without custom code shows NO
    for (const auto& c : test::StandardRowCases()) {
        // Only a case whose custom is -1 is used. The first one found is written and checked, and
        // then the loop stops.
        if (c.custom != -1) continue;
        const ToolRun no = Exec("--text " + WriteText("no.txt", TextLine(test::CaptureOf(c))));
        ASSERT_EQ(no.lines.size(), 2u) << no.out;
        // The two lines are the header and the one capture. The 10 characters at the custom offset
        // are NO padded with spaces, so the column is at least that wide.
        EXPECT_EQ(no.lines[1].substr(custom, 10), "NO        ") << no.out;
        break;
    }
}

TEST_F(VireoDecodeDecoding, RowCoefficientAndPortIndex) {
    const std::string nec = WriteText("nec.txt", TextLine(NecLevels({0x01, 0x02, 0x03, 0x04})));
    EXPECT_NE(Exec("--text " + nec + " --json").out.find("\"row\": 8"), std::string::npos);  // row 7 rejects it
    // Starting the search at row 9 finds nothing, so rows below the given one are not tried.
    EXPECT_NE(Exec("--text " + nec + " --json --row 9").out.find("\"row\": 0"), std::string::npos);
    EXPECT_NE(Exec("--text " + nec + " --json --row 8").out.find("\"row\": 8"), std::string::npos);

    // The frame built with a factor of 2.0 decodes as nothing by default. --coefficient 2 lets row
    // 7 take it again, so the coefficient scales the expected times to fit the capture.
    const std::string slow = WriteText("slow.txt", TextLine(NecLevels({0x00, 0xFF, 0x12, 0xED}, 2.0)));
    EXPECT_NE(Exec("--text " + slow + " --json").out.find("\"row\": 0"), std::string::npos);
    EXPECT_NE(Exec("--text " + slow + " --json --coefficient 2").out.find("\"row\": 7"), std::string::npos);

    // Panasonic (row 23) is beyond the 20 rows tried from port index 2 on
    std::vector<int32_t> pana{3568, 1664};
    for (uint8_t b : {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD})
        for (int i = 0; i < 8; ++i) pana.insert(pana.end(), {516, (b >> i) & 1 ? 1228 : 356});
    pana.push_back(516);
    const std::string p = WriteText("pana.txt", TextLine(pana));
    // From port index 1 the search reaches row 23. From port index 2 it does not, and the result
    // is row 0.
    EXPECT_NE(Exec("--text " + p + " --json --port-index 1").out.find("\"row\": 23"), std::string::npos);
    EXPECT_NE(Exec("--text " + p + " --json --port-index 2").out.find("\"row\": 0"), std::string::npos);
}

TEST_F(VireoDecodeDecoding, CaptureFilesAndRecordLists) {
    CaptureRecord rec = NewCapture(NecLevels({0x00, 0xFF, 0x45, 0xBA}));
    rec.levels[3] |= int32_t(0x80000000u);  // bit 31 is cleared when a capture file is read
    // The flagged level checks that reading the file clears bit 31, and that the frame still
    // decodes to key 0x45, which is 69.
    const std::vector<uint8_t> wir = CaptureFileBytes(rec);
    const std::string good = WriteBytes("one.wir", wir);
    // A bare path with no option in front of it is read as a capture file.
    ToolRun r = Exec(good + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0].find("\"key\": 69"), std::string::npos) << r.lines[0];

    // Two bytes are too few for a capture. The tool names the file, exits 2, and still decodes the
    // good file given after it.
    const std::string empty = WriteBytes("empty.wir", {0x57, 0x00});
    r = Exec(empty + " " + good);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("empty.wir"), std::string::npos) << r.err;
    EXPECT_EQ(r.lines.size(), 2u);  // header and the good file's line

    std::vector<uint8_t> list;
    // Two records, with keys 0x12 and 0x45, are laid end to end as a record list.
    for (auto bytes : {std::vector<uint8_t>{0x00, 0xFF, 0x12, 0xED}, std::vector<uint8_t>{0x00, 0xFF, 0x45, 0xBA}}) {
        const auto b = RecordBytes(NewCapture(NecLevels(bytes)));
        list.insert(list.end(), b.begin(), b.end());
    }
    list.resize(list.size() + 100);  // a partial record at the end is ignored, as the program does
    r = Exec("--records " + WriteBytes("history", list) + " --json");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 2u);
    // The second line is the 0x45 frame, so the output follows the order in the file.
    EXPECT_NE(r.lines[1].find("\"key\": 69"), std::string::npos);
    // The 100 leftover bytes are reported on stderr, and the status stays 0.
    EXPECT_NE(r.err.find("100 bytes"), std::string::npos);
}

// The schemes are saved with indexes 0 to 2 to the file that --userdef reads. --user-row picks one
// by index; without it the tool chooses.
TEST_F(VireoDecodeDecoding, UserSchemes) {
    std::vector<UserScheme> schemes{NecRowScheme(900, true, "wrong"), NecRowScheme(480, false, "unchecked"),
                                    NecRowScheme(480, true, "\xB7\xBD\xB0\xB8")};  // GBK "方案"
    const std::string userdef = ShellQuote((dir / "userdef").string());
    ASSERT_TRUE(SaveUserSchemes((dir / "userdef").string(), schemes));
    const std::string caps = WriteText("caps.txt", TextLine(NecLevels({0x00, 0xFF, 0x12, 0xED})) + TextLine({1, 2, 3}));

    ToolRun r = Exec("--text " + caps + " --json --userdef " + userdef);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    // Without --user-row the report names index 2. The result pairs the bytes 00 FF 12 ED into
    // words with the second byte high, FF00 and ED12, each followed by a space.
    EXPECT_NE(
        r.lines[0].find("\"user\": {\"index\": 2, \"name\": \"方案\", \"result\": \"FF00 ED12 \", \"matched\": true}"),
        std::string::npos)
        << r.lines[0];
    // no scheme matches: the selection stays, the text is the error text
    EXPECT_NE(r.lines[1].find("\"user\": {\"index\": 2, \"name\": \"方案\", \"result\": \"错误\", \"matched\": false}"),
              std::string::npos)
        << r.lines[1];

    // Index 1 matches the same frame when --user-row asks for it, even though the automatic choice
    // reported index 2.
    r = Exec("--text " + caps + " --json --userdef " + userdef + " --user-row 1");
    EXPECT_NE(r.lines[0].find("\"index\": 1, \"name\": \"unchecked\", \"result\": \"FF00 ED12 \", \"matched\": true"),
              std::string::npos)
        << r.lines[0];
    // Scheme 0 with --user-coefficient 2 does not match this frame.
    r = Exec("--text " + caps + " --json --userdef " + userdef + " --user-row 0 --user-coefficient 2");
    EXPECT_NE(r.lines[0].find("\"matched\": false"), std::string::npos) << r.lines[0];

    // Three schemes hold indexes 0 to 2, so 3 is refused with a message that names the userdef
    // file.
    r = Exec("--text " + caps + " --userdef " + userdef + " --user-row 3");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("userdef"), std::string::npos);
}

// Each command line must exit 2 and print the stderrHas text on stderr, pointing at the bad option
// or path.
TEST_F(VireoDecodeDecoding, RefusedCommandLines) {
    const std::string caps = WriteText("caps.txt", TextLine({1, 2, 3}));
    // For --row, 0 and 89 are both refused, and 1e39 and 1.5x are refused like non-numbers.
    // --user-row without --userdef is refused, and so is a folder given to --records. A bare path
    // that is not a capture file, an unknown option and a final --text with no value are refused
    // too.
    struct Case {
        std::string args;
        const char* stderrHas;
    } cases[] = {
        {"--text " + caps + " --row 0", "--row"},
        {"--text " + caps + " --row 89", "--row"},
        {"--text " + caps + " --row x", "--row"},
        {"--text " + caps + " --coefficient abc", "--coefficient"},
        {"--text " + caps + " --coefficient 1e39", "--coefficient"},
        {"--text " + caps + " --air-coefficient 1.5x", "--air-coefficient"},
        {"--text " + caps + " --port-index 8", "--port-index"},
        {"--text " + caps + " --air-row 3", "--air-row"},
        {"--text " + caps + " --user-row 0", "--userdef"},
        {"--text " + caps + " --userdef " + ShellQuote((dir / "nope").string()), "nope"},
        {"--text " + ShellQuote((dir / "missing.txt").string()), "missing.txt"},
        {"--records " + ShellQuote(dir.string()), "cannot read"},
        {"capture.txt", "not a capture file"},
        {"--text " + caps + " --frobnicate", "unknown option"},
        {"--text", "needs a value"},
    };
    for (const auto& c : cases) {
        const ToolRun r = Exec(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << c.args << ": " << r.err;
    }
}

}  // namespace
}  // namespace vireo
