// The capture road with the real averaging and decoding: what a placement hands back carries
// the values the decoders found.
#include <gtest/gtest.h>

#include <vector>

#include "app/capture_road.h"
#include "app/decode_processor.h"
#include "decode/protocol_table.h"
#include "store/capture_record.h"

namespace vireo {
namespace {

// What the placements came to, with the voice prompt on.
struct Watch {
    std::vector<std::string> stdLines, userLines, spoken;
    std::string bigRow, bigResult;
    // Lines and spoken words pile up across placements, while the big row, big result and 100-byte
    // notice keep only the latest placement's values.
    std::array<uint8_t, 100> notice{};
    void Add(const Placement& p) {
        stdLines.push_back(p.standardLine);
        if (p.userLine) userLines.push_back(*p.userLine);
        bigRow = p.bigRowText;
        bigResult = p.bigResultText;
        if (p.spoken) spoken.push_back(*p.spoken);
        notice = p.notice;
    }
};

struct Boxes : OptionListener {
    std::vector<OptionBox> boxes;
    void InvalidOption(OptionBox box) override { boxes.push_back(box); }
};

// Builds an NEC-like frame: a 9080/4420 leader, then each byte least significant bit first, with a
// 1600 gap for a one and 480 for a zero, and a closing 640 mark. Marks cycle 640, 660, 680 by i %
// 3, so for 0x00 the first three marks sit at levels 2, 4 and 6.
std::vector<int32_t> Nec(std::vector<uint8_t> bytes) {
    std::vector<int32_t> L{9080, 4420};
    for (uint8_t b : bytes)
        for (int i = 0; i < 8; ++i) L.insert(L.end(), {640 + (i % 3) * 20, (b >> i) & 1 ? 1600 : 480});
    L.push_back(640);
    return L;
}

TEST(CaptureRoadDecoding, PlacementReportsRealResults) {
    UiTextStore texts;
    Watch w;
    DecodeProcessor p;
    CaptureRoad a(texts, p);
    a.Lane(0).mode = SourceMode::Sampler;
    a.Lane(0).showAverage = true;
    // Lane 0 is a Sampler lane, so levels accepted from the sampler land there, and showAverage
    // makes the lane keep an averaged copy beside the raw capture.
    w.Add(a.AcceptLevels(Nec({0x00, 0xFF, 0x1A, 0xE5})));

    const Channel& lane = a.Lane(0);
    EXPECT_EQ(lane.protocolRow, 7);
    EXPECT_EQ(lane.keyCode, 0x1A);
    // the marks 640, 660, 680 (and the short gaps near them) are smoothed to one average
    EXPECT_EQ(lane.averaged.levels[2], lane.averaged.levels[4]);
    EXPECT_EQ(lane.averaged.levels[4], lane.averaged.levels[6]);
    EXPECT_EQ(lane.capture.levels[2], 640);
    const std::string row(ProtocolRowName(7));
    ASSERT_EQ(w.stdLines.size(), 1u);
    EXPECT_EQ(w.stdLines[0], row + ": 00 FF 1A E5");
    EXPECT_EQ(w.bigRow, row);
    EXPECT_EQ(w.bigResult, "00 FF 1A E5");
    EXPECT_EQ(w.spoken, std::vector<std::string>{"1A"});
    // The notice holds the key code as a 32-bit value at byte 0, the custom code at byte 4, and
    // the row name as a NUL-terminated string from byte 8.
    EXPECT_EQ(GetI32(&w.notice[0]), 0x1A);
    EXPECT_EQ(GetI32(&w.notice[4]), 0xFF00);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&w.notice[8])), row);
    EXPECT_EQ(p.State().options.stdIndex, 6);
}

TEST(CaptureRoadDecoding, UnrecognisedCaptureUsesTheCurrentErrorText) {
    UiTextStore texts;
    texts.Set("sError", "Error");
    Watch w;
    DecodeProcessor p;
    CaptureRoad a(texts, p);
    DecodeState& st = p.State();
    UserScheme s;
    // The user scheme needs these timings, its split and a name, and enabled set, for the
    // processor to try it. Three 300 levels match nothing, so its line shows the current error
    // text and the prompt speaks "r".
    s.zeroFirst = 100;
    s.zeroSecond = 100;
    s.bitTolerance = 10;
    s.SetSplitText("8");
    s.SetNameBytes("mine");
    s.enabled = 1;
    st.schemes.push_back(s);
    // Place is called directly with the History source and no lane set to History. The result
    // lines still come back.
    w.Add(a.Place(SourceMode::History, NewCapture(std::vector<int32_t>{300, 300, 300})));
    ASSERT_EQ(w.userLines.size(), 1u);
    EXPECT_EQ(w.userLines[0], "mine: Error");
    EXPECT_EQ(w.bigResult, "Error");
    EXPECT_EQ(w.spoken, std::vector<std::string>{"r"});
}

TEST(CaptureRoadDecoding, RejectedTextsReachTheOptionListener) {
    UiTextStore texts;
    DecodeProcessor p;
    CaptureRoad a(texts, p);
    Boxes b;
    p.SetOptionListener(&b);
    // Both texts fail to parse. Each box is reported to the listener in the order it was checked
    // and reset to its default ("200", "1.0"). The decode still goes ahead and finds row 7.
    p.State().options.toleranceText = "abc";
    p.State().options.stdCoefficientText = "1e99";
    a.Lane(1).mode = SourceMode::File;
    a.Place(SourceMode::File, NewCapture(Nec({0x00, 0xFF, 0x1A, 0xE5})));
    EXPECT_EQ(b.boxes.front(), OptionBox::AverageTolerance);
    EXPECT_EQ(b.boxes[1], OptionBox::StdCoefficient);
    EXPECT_EQ(p.State().options.toleranceText, "200");
    EXPECT_EQ(p.State().options.stdCoefficientText, "1.0");
    EXPECT_EQ(a.Lane(1).protocolRow, 7);
}

}  // namespace
}  // namespace vireo
