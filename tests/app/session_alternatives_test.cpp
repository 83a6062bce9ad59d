// The session side of the further rows: the channel menu's "also decodes as" items, a lane
// shown as one of them until its next capture, the continuing mark and the compensation note in
// the result list, and the receiver-compensation setting in ir.ini.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session.h"
#include "app/session_recorder.h"
#include "decode/protocol_table.h"
#include "store/ini_file.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "support/pulse_distance.h"

namespace vireo {
namespace {

using test::EditDecode;

using test::TempDir;

std::vector<int32_t> Nec(uint8_t key) { return test::NecKeyLevels(key); }

// A 32-bit RC-MM frame, which the 24-bit row 31 reads in part.
std::vector<int32_t> RcMm32() {
    static constexpr int32_t kGaps[4] = {278, 444, 611, 778};
    std::vector<int32_t> L{417, 278};
    const uint32_t v = 0x12345678;
    for (int i = 30; i >= 0; i -= 2) L.insert(L.end(), {167, kGaps[(v >> i) & 3]});
    L.push_back(167);
    return L;
}

// RC5 (address 5, command 12) with 940 us half bits from a receiver that lengthens each burst
// and shortens each gap by 150 us.

std::vector<int32_t> RowsOf(const Channel& ch) {
    std::vector<int32_t> rows;
    for (const RowDecode& a : ch.alsoDecodes) rows.push_back(a.row);
    return rows;
}

TEST(SessionAlternatives, TheMenuListsTheFurtherRowsAndALaneShowsOneUntilItsNextCapture) {
    TempDir dir;
    Session wb(dir.path());
    wb.Start();
    wb.AcceptCaptureMessage(Nec(0x12));
    wb.Lanes().SetMenuLane(0);
    const Channel& lane = wb.Road().Lane(0);
    ASSERT_EQ(lane.protocolRow, 7);
    const ChannelMenuState menu = wb.Road().ChannelMenu();
    ASSERT_EQ(menu.alsoDecodesItems.size(), 3u);
    EXPECT_EQ(menu.alsoDecodesItems[0], std::string(ProtocolRowName(8)) + ": " + lane.alsoDecodes[0].resultText);

    EXPECT_FALSE(wb.Lanes().ShowAlternative(3));
    EXPECT_FALSE(wb.Lanes().ShowAlternative(-1));
    EXPECT_EQ(lane.protocolRow, 7);

    ASSERT_TRUE(wb.Lanes().ShowAlternative(1));  // row 9
    EXPECT_EQ(lane.protocolRow, 9);
    EXPECT_EQ(lane.protocolName, ProtocolRowName(9));
    EXPECT_EQ(RowsOf(lane), (std::vector<int32_t>{7, 8, 52}));  // the winner can be chosen back
    ASSERT_TRUE(wb.Lanes().ShowAlternative(0));
    EXPECT_EQ(lane.protocolRow, 7);
    ASSERT_TRUE(wb.Lanes().ShowAlternative(2));
    EXPECT_EQ(lane.protocolRow, 52);

    // Averaging again keeps the choice; the next capture brings the first matching row back.
    wb.Lanes().ToggleAverage();
    EXPECT_EQ(lane.protocolRow, 52);
    wb.AcceptCaptureMessage(Nec(0x13));
    EXPECT_EQ(lane.protocolRow, 7);
    EXPECT_EQ(RowsOf(lane), (std::vector<int32_t>{8, 9, 52}));
    wb.Close(0);
}

TEST(SessionAlternatives, ContinuingFramesAndCompensationAreMarkedInTheResultList) {
    TempDir dir;
    test::Recorder lines;
    {
        Session wb(dir.path());
        lines.Attach(wb);
        wb.Start();
        EXPECT_FALSE(wb.GetSettings().decode.receiverCompensation);
        wb.AcceptCaptureMessage(RcMm32());
        ASSERT_EQ(lines.stdLines.size(), 1u);
        EXPECT_EQ(lines.stdLines.back().substr(lines.stdLines.back().size() - 3), "…");
        wb.AcceptCaptureMessage(test::StretchedRc5Levels());
        EXPECT_EQ(lines.stdLines.back().find("补偿"), std::string::npos);
        EXPECT_EQ(wb.Road().Lane(0).protocolRow, 0);

        EditDecode(wb, [&](DecodeSettings& g) { g.receiverCompensation = true; });
        wb.AcceptCaptureMessage(test::StretchedRc5Levels());
        EXPECT_EQ(wb.Road().Lane(0).protocolRow, 1);
        EXPECT_EQ(wb.Road().Lane(0).compensationUs, 150);
        EXPECT_NE(lines.stdLines.back().find("(补偿 150µs)"), std::string::npos) << lines.stdLines.back();
        wb.Close(0);
    }
    EXPECT_TRUE(IniFile::Parse(test::ReadText(dir.File("ir.ini"))).ReadBool("System", "ReceiverCompensation", false));
    Session again(dir.path());
    again.Start();
    EXPECT_TRUE(again.GetSettings().decode.receiverCompensation);
    again.AcceptCaptureMessage(test::StretchedRc5Levels());
    EXPECT_EQ(again.Road().Lane(0).protocolRow, 1);
    again.Close(0);
}

}  // namespace
}  // namespace vireo
