/*
 * Tests DecodeChannel, which decodes a Channel's capture against the standard protocol rows, the
 * user schemes and the air-conditioner rows, writing the results into the Channel and a
 * DecodeState. A DecodeWorkspace carries decode state from one call to the next. The tests trace
 * how the options steer each decode: automatic or single-row search, the port-index limit,
 * coefficient texts, and scheme selection. They also check what happens on a failed decode. When a
 * caller passes an OptionListener, it hears about each coefficient text that had to be replaced.
 */
#include "decode/decode_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "decode/protocol_table.h"
#include "support/pulse_distance.h"
#include "support/row_cases.h"

namespace vireo {
namespace {

// The error text passed to every decode here; a failed decode must put exactly this string into
// the result fields.
const std::string kError = "错误";

// Keeps every box reported invalid, in call order, so a test can compare the whole sequence.
struct RecordingListener : OptionListener {
    std::vector<OptionBox> boxes;
    void InvalidOption(OptionBox box) override { boxes.push_back(box); }
};

using test::NecRowScheme;
constexpr test::PulseTiming kNec = test::kNecTiming;  // row 7 (uPD6121G)
constexpr test::PulseTiming kPanasonic{3568, 1664, 516, 356, 1228, 516};  // row 23 (LC7464M)

// Lead, bytes lowest bit first, a stop burst; every duration times scale.
CaptureRecord Pulses(const test::PulseTiming& t, const std::vector<uint8_t>& bytes, double scale = 1.0) {
    // Builds the level list first, then wraps it as a capture record.
    return test::RecordOfLevels(test::PulseDistanceLevels(t, bytes, scale));
}

// Preloads a name and custom code that no decode produces, so the tests can see DecodeChannel
// overwrite them on success and clear them on failure.
Channel Lane(const CaptureRecord& r) {
    Channel ch;
    ch.capture = r;
    ch.protocolName = "stale";
    ch.customCode = 77;
    return ch;
}

TEST(DecodeDriver, AutoModeTakesTheFirstMatchingRow) {
    DecodeState st;
    DecodeWorkspace ws;
    // An unrelated starting index: automatic mode does not start from it, and overwrites it with
    // the matched row.
    st.options.stdIndex = 40;
    Channel ch = Lane(Pulses(kNec, {0x00, 0xFF, 0x12, 0xED}));
    DecodeChannel(st, ws, ch, kError, nullptr);
    // rows 7, 8 and 9 all accept this capture; row 7 comes first
    EXPECT_EQ(ch.protocolRow, 7);
    // The index is zero-based, so row 7 is stored as 6.
    EXPECT_EQ(st.options.stdIndex, 6);
    EXPECT_EQ(ch.protocolName, ProtocolRowName(7));
    EXPECT_EQ(ch.resultText, "00 FF 12 ED");  // the engine's trailing blank removed
    EXPECT_EQ(st.stdResultText, "00 FF 12 ED");
    // The first two bytes, lowest first: 0x00 then 0xFF gives 0xFF00.
    EXPECT_EQ(ch.customCode, 0xFF00);
    EXPECT_EQ(ch.keyCode, 0x12);
    EXPECT_EQ(SelectedProtocolText(st), ProtocolRowName(7));
}

TEST(DecodeDriver, SingleRowModeKeepsTheSelection) {
    DecodeState st;
    DecodeWorkspace ws;
    st.options.stdAuto = false;
    st.options.stdIndex = 7;  // row 8: same timings, no inverted-byte check
    Channel ch = Lane(Pulses(kNec, {0x01, 0x02, 0x03, 0x04}));
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(ch.protocolRow, 8);
    EXPECT_EQ(st.options.stdIndex, 7);
    // Under row 8 the custom code packs the first three bytes lowest first, where row 7 takes only
    // two.
    EXPECT_EQ(ch.customCode, 0x030201);
    EXPECT_EQ(ch.keyCode, 0x04);

    // row 7 selected: its check rejects the same capture although row 8 would take it
    st.options.stdIndex = 6;
    ch = Lane(Pulses(kNec, {0x01, 0x02, 0x03, 0x04}));
    DecodeChannel(st, ws, ch, kError, nullptr);
    // On failure the row is 0, name and codes are cleared, and both result texts get the error
    // text.
    EXPECT_EQ(ch.protocolRow, 0);
    EXPECT_EQ(ch.resultText, kError);
    EXPECT_EQ(ch.protocolName, "");
    EXPECT_EQ(ch.customCode, 0);
    EXPECT_EQ(ch.keyCode, 0);
    EXPECT_EQ(st.stdResultText, kError);

    // no selection: nothing is tried
    st.options.stdIndex = -1;
    ch = Lane(Pulses(kNec, {0x00, 0xFF, 0x12, 0xED}));
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(ch.protocolRow, 0);
    // With no selected row the selected-protocol text is empty.
    EXPECT_EQ(SelectedProtocolText(st), "");
}

TEST(DecodeDriver, PortIndexLimitsTheAutomaticSearch) {
    // Port indices below 2, including -1, search all 88 rows; 2 and above stop at 20.
    EXPECT_EQ(AutoRowLimit(-1), 88);
    EXPECT_EQ(AutoRowLimit(0), 88);
    EXPECT_EQ(AutoRowLimit(1), 88);
    EXPECT_EQ(AutoRowLimit(2), 20);
    EXPECT_EQ(AutoRowLimit(7), 20);
    // This capture only decodes as row 23, past the 20-row limit, so only ports 0 and 1 find it.
    const CaptureRecord r = Pulses(kPanasonic, {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD});
    for (int port : {0, 1, 2, 5}) {
        DecodeState st;
        DecodeWorkspace ws;
        st.options.portIndex = port;
        Channel ch = Lane(r);
        DecodeChannel(st, ws, ch, kError, nullptr);
        EXPECT_EQ(ch.protocolRow, port < 2 ? 23 : 0) << port;
    }
}

TEST(DecodeDriver, CoefficientTexts) {
    RecordingListener l;
    DecodeState st;
    DecodeWorkspace ws;
    // Coefficient 2 scales the row timings, so a capture built at scale 2.0 matches row 7 with no
    // listener message.
    st.options.stdCoefficientText = "2";
    Channel ch = Lane(Pulses(kNec, {0x00, 0xFF, 0x12, 0xED}, 2.0));
    DecodeChannel(st, ws, ch, kError, &l);
    EXPECT_EQ(ch.protocolRow, 7);
    EXPECT_TRUE(l.boxes.empty());

    st.options.stdCoefficientText = "abc";  // reads as 0: no message, nothing with timings decodes
    ch = Lane(Pulses(kNec, {0x00, 0xFF, 0x12, 0xED}));
    DecodeChannel(st, ws, ch, kError, &l);
    EXPECT_EQ(ch.protocolRow, 0);
    EXPECT_TRUE(l.boxes.empty());
    EXPECT_EQ(st.options.stdCoefficientText, "abc");

    // All three values are outside the float range. Each box is reported in the order standard,
    // air, user, and its text is rewritten.
    st.options.stdCoefficientText = "1e40";
    st.options.airCoefficientText = "-9e99";
    st.options.userCoefficientText = "5e38";
    DecodeChannel(st, ws, ch, kError, &l);
    EXPECT_EQ(ch.protocolRow, 7);  // decoding goes on with 1.0
    EXPECT_EQ(l.boxes, (std::vector<OptionBox>{OptionBox::StdCoefficient, OptionBox::AirCoefficient,
                                               OptionBox::UserCoefficient}));
    // The rewritten text makes the next call read a valid 1.0 without another message.
    EXPECT_EQ(st.options.stdCoefficientText, "1.0");
    EXPECT_EQ(st.options.airCoefficientText, "1.0");
    EXPECT_EQ(st.options.userCoefficientText, "1.0");
}

TEST(DecodeDriver, ErrorTextFollowsTheCurrentText) {
    DecodeState st;
    DecodeWorkspace ws;
    st.options.userAuto = false;
    st.options.userIndex = -1;
    Channel ch = Lane(Pulses(kNec, {0x01, 0x02, 0x03}));
    // The caller's text, not a fixed one, is what every failed result field receives, for both the
    // standard and the user decode.
    DecodeChannel(st, ws, ch, "Error", nullptr);
    EXPECT_EQ(ch.resultText, "Error");
    EXPECT_EQ(st.stdResultText, "Error");
    EXPECT_EQ(st.userResultText, "Error");
}

TEST(DecodeDriver, UserSchemesAutomaticAndSelected) {
    DecodeState st;
    DecodeWorkspace ws;
    st.stdResultText = "x";
    // In automatic mode the first scheme is checked but fails to match (its parameter is 900, not
    // 480), and the second is skipped because it is unchecked. The third is therefore selected as
    // index 2.
    st.schemes = {NecRowScheme(900, true, "first"), NecRowScheme(480, false, "unchecked"),
                  NecRowScheme(480, true, "third"), NecRowScheme(480, true, "fourth")};
    st.options.userIndex = 0;
    Channel ch = Lane(Pulses(kNec, {0x00, 0xFF, 0x12, 0xED}));
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(st.options.userIndex, 2);  // the first checked scheme that matches
    // User results come out as 16-bit words, high byte first, with the trailing blank kept; the
    // standard text is trimmed.
    EXPECT_EQ(st.userResultText, "FF00 ED12 ");
    EXPECT_TRUE(st.userMatched);
    std::string name;
    ASSERT_TRUE(SelectedUserSchemeName(st, name));
    EXPECT_EQ(name, "third");

    // nothing checked: the text stays as it was
    for (auto& s : st.schemes) s.enabled = 0;
    st.userResultText = "before";
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(st.userResultText, "before");
    EXPECT_FALSE(st.userMatched);
    // The selection stays on the last scheme that matched.
    EXPECT_EQ(st.options.userIndex, 2);

    // checked but none matches: the error text of the last one tried
    st.schemes[0].enabled = 1;
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(st.userResultText, kError);

    // automatic mode off: only the selected scheme, checked or not
    st.options.userAuto = false;
    st.options.userIndex = 1;
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(st.userResultText, "FF00 ED12 ");
    // An index past the four schemes gives the error text, and no name can be selected.
    st.options.userIndex = 9;
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(st.userResultText, kError);
    EXPECT_FALSE(SelectedUserSchemeName(st, name));
}

TEST(DecodeDriver, AirConditionerRunsAfterEveryDecode) {
    DecodeState st;
    DecodeWorkspace ws;
    st.options.airIndex = 1;  // "09NV"
    // Hand-built frame: a head pair, 112 bit pairs with one long space, then a closing burst.
    std::vector<int32_t> L{3500, 1700};
    for (int i = 0; i < 112; ++i) L.insert(L.end(), {450, i == 42 ? 1300 : 450});  // B[5] bit 2: power on
    L.push_back(450);
    CaptureRecord r;
    r.count = int32_t(L.size());
    // The 227 levels are copied into the record's fixed-size level array.
    std::copy(L.begin(), L.end(), r.levels.begin());
    Channel ch = Lane(r);
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_TRUE(st.airDecoded);
    EXPECT_EQ(st.airGrid.Cell(1, 1), "开");
    // The air decode succeeds while no standard row matches.
    EXPECT_EQ(ch.protocolRow, 0);

    ch = Lane(Pulses(kNec, {0x00, 0xFF, 0x12, 0xED}));
    DecodeChannel(st, ws, ch, kError, nullptr);
    // A later capture that is not an air frame clears the flag and the grid, so no earlier air
    // result stays shown.
    EXPECT_FALSE(st.airDecoded);
    EXPECT_TRUE(st.airGrid.Empty());
}

TEST(DecodeDriver, DecodesTheCaptureNotTheAveragedCopy) {
    DecodeState st;
    DecodeWorkspace ws;
    Channel ch = Lane(Pulses(kNec, {0x00, 0xFF, 0x12, 0xED}));
    // An empty averaged copy does not matter, because the decode reads only the capture.
    ch.averaged.count = 0;
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(ch.protocolRow, 7);
    ch.capture.count = 9999;  // a hostile count is bounded
    // There is no expectation; the call only has to return.
    DecodeChannel(st, ws, ch, kError, nullptr);
}

TEST(DecodeDriver, EveryRowThroughTheDriver) {
    // Each row case is decoded in single-row mode at its own row, then again in automatic mode.
    for (const auto& c : test::StandardRowCases()) {
        DecodeState st;
        DecodeWorkspace ws;
        st.options.stdAuto = false;
        st.options.stdIndex = c.row - 1;
        Channel ch = Lane(NewCapture(test::CaptureOf(c)));
        DecodeChannel(st, ws, ch, kError, nullptr);
        EXPECT_EQ(ch.protocolRow, c.row) << test::RowCaseName(c);
        EXPECT_EQ(ch.protocolName, ProtocolRowName(c.row));
        EXPECT_EQ(ch.customCode, c.custom) << test::RowCaseName(c);
        EXPECT_EQ(ch.keyCode, c.key) << test::RowCaseName(c);
        // The shown text is the case's text with its blanks trimmed.
        EXPECT_EQ(ch.resultText, TrimResultText(c.text)) << test::RowCaseName(c);
        EXPECT_EQ(st.stdResultText, ch.resultText);
        // automatic mode: some row takes it, never one after its own
        st.options.stdAuto = true;
        DecodeChannel(st, ws, ch, kError, nullptr);
        EXPECT_GE(ch.protocolRow, 1) << test::RowCaseName(c);
        // Automatic mode may settle on an earlier row that also accepts the capture, as rows 7 to
        // 9 do above.
        EXPECT_LE(ch.protocolRow, c.row) << test::RowCaseName(c);
        EXPECT_EQ(st.options.stdIndex, ch.protocolRow - 1);
    }
}

TEST(DecodeDriver, AirDecoderLeavesTheStandardStateAlone) {
    // The air-conditioner decoder runs after the standard one and clears its own code buffer;
    // what the standard decode left (codes, code bytes) must survive it, whichever air row runs.
    for (int airIndex : {0, 1}) {
        DecodeState st;
        DecodeWorkspace ws;
        st.options.airIndex = airIndex;
        Channel ch = Lane(Pulses(kNec, {0x00, 0xFF, 0x12, 0xED}));
        DecodeChannel(st, ws, ch, kError, nullptr);
        ASSERT_EQ(ch.protocolRow, 7) << airIndex;
        EXPECT_FALSE(st.airDecoded) << airIndex;
        // The workspace keeps the standard decode's codes even after the air decoder has run.
        EXPECT_EQ(ws.standard.customCode, 0xFF00) << airIndex;
        EXPECT_EQ(ws.standard.keyCode, 0x12) << airIndex;
        const uint8_t bytes[4] = {0x00, 0xFF, 0x12, 0xED};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ws.standard.codeBytes[i], bytes[i]) << airIndex << " byte " << i;
    }
}

TEST(DecodeDriver, WorkspacesAreIndependent) {
    // Two owners decoding in turn (the program and a tool, say) never see each other's state,
    // and a workspace reused with another coefficient rescales its rows.
    DecodeState a, b;
    DecodeWorkspace wsA, wsB;
    // State b reads coefficient 2 and decodes a capture built at that scale; state a keeps the
    // default.
    b.options.stdCoefficientText = "2";
    Channel nec = Lane(Pulses(kNec, {0x00, 0xFF, 0x12, 0xED}));
    Channel pan = Lane(Pulses(kPanasonic, {0x02, 0x20, 0x80, 0x00, 0x3D, 0xBD}, 2.0));
    // Two rounds show that alternating calls with separate workspaces give the same results each
    // time.
    for (int round = 0; round < 2; ++round) {
        DecodeChannel(a, wsA, nec, kError, nullptr);
        DecodeChannel(b, wsB, pan, kError, nullptr);
        EXPECT_EQ(nec.protocolRow, 7) << round;
        EXPECT_EQ(wsA.standard.keyCode, 0x12) << round;
        EXPECT_EQ(pan.protocolRow, 23) << round;
    }
    // The same workspace at the other coefficient: each capture only decodes at its own.
    DecodeChannel(b, wsB, nec, kError, nullptr);
    // The workspace is still scaled by 2, so the unscaled capture fails. Reading "1" rescales its
    // rows, and the capture decodes again.
    EXPECT_EQ(nec.protocolRow, 0);
    b.options.stdCoefficientText = "1";
    DecodeChannel(b, wsB, nec, kError, nullptr);
    EXPECT_EQ(nec.protocolRow, 7);
}

TEST(DecodeDriver, TrimRemovesBlanksAndControlCharacters) {
    // Leading and trailing blanks and control characters go, inner blanks stay, and a string made
    // only of them becomes empty.
    EXPECT_EQ(TrimResultText("  00 FF \t\r\n"), "00 FF");
    EXPECT_EQ(TrimResultText("    Error Pulse     "), "Error Pulse");
    EXPECT_EQ(TrimResultText(" \x01 "), "");
}

}  // namespace
}  // namespace vireo
