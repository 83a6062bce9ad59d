// Unknown signals on the session: a lane analysed, the proposed scheme added and decoding the
// lane at once, the lanes' bits compared.
#include <gtest/gtest.h>

#include <vector>

#include "app/session.h"
#include "support/temp_dir.h"

namespace vireo {
namespace {

// A pulse-distance frame no built-in row knows: lead 3000/1500, 400/400 for 0, 400/1200 for 1,
// custom 0x5A and its complement, then a key and its complement, least significant bit first.
std::vector<int32_t> Frame(uint8_t key) {
    std::vector<int32_t> L{3000, 1500};
    const uint8_t bytes[] = {0x5A, 0xA5, key, uint8_t(~key)};
    for (uint8_t b : bytes)
        for (int i = 0; i < 8; ++i) L.insert(L.end(), {400, (b >> i) & 1 ? 1200 : 400});
    L.push_back(400);
    return L;
}

TEST(SessionAnalysis, ALaneIsAnalysedAndItsSchemeDecodesItAtOnce) {
    test::TempDir dir;
    Session wb(dir.path());
    wb.Start();
    wb.AcceptCaptureMessage(Frame(0x3C));
    const std::string report = wb.Lanes().AnalysisReport(0);
    EXPECT_NE(report.find("pulse-distance"), std::string::npos) << report;
    EXPECT_NE(report.find("5A A5 3C C3"), std::string::npos) << report;
    EXPECT_NE(report.find(wb.Texts().Get("sConfidenceHigh")), std::string::npos) << report;
    EXPECT_EQ(report.find(" us"), std::string::npos) << report;  // times in µs
    EXPECT_NE(report.find(" µs"), std::string::npos) << report;

    ASSERT_TRUE(wb.Lanes().AddAnalysedScheme(0, 1700000000));
    ASSERT_EQ(wb.GetLibrary().Schemes().size(), 1u);
    EXPECT_EQ(wb.GetLibrary().Schemes()[0].enabled, 1);
    EXPECT_EQ(wb.GetLibrary().Schemes()[0].SplitText(), "8,8,8,8");
    EXPECT_TRUE(wb.Decoding().userMatched);  // the lane was decoded with it at once
    // The next capture of the remote is recognised by the scheme.
    wb.AcceptCaptureMessage(Frame(0x11));
    EXPECT_TRUE(wb.Decoding().userMatched);

    // Noise proposes nothing, and says so.
    test::TempDir other;
    Session noise(other.path());
    noise.Start();
    std::vector<int32_t> random;
    uint32_t x = 12345;
    for (int i = 0; i < 101; ++i) {
        x = x * 1103515245u + 12345u;
        random.push_back(int32_t(60 + (x >> 8) % 6000));
    }
    noise.AcceptCaptureMessage(random);
    EXPECT_FALSE(noise.Lanes().AddAnalysedScheme(0, 0));
    EXPECT_TRUE(noise.GetLibrary().Schemes().empty());
}

TEST(SessionAnalysis, LanesAreComparedBitByBit) {
    test::TempDir dir;
    Session wb(dir.path());
    wb.Start();
    for (int lane = 1; lane < kLaneCount; ++lane) {
        wb.Lanes().SetMenuLane(lane);
        wb.Lanes().SetMode(SourceMode::Scroll);
    }
    EXPECT_EQ(wb.Lanes().Compare().lanes, 0);
    for (uint8_t key : {0x10, 0x11, 0x13}) wb.AcceptCaptureMessage(Frame(key));
    const LaneComparison c = wb.Lanes().Compare();
    ASSERT_EQ(c.lanes, 4);  // the sampler lane and three scroll lanes
    ASSERT_EQ(c.table.rows.size(), 4u);
    EXPECT_EQ(c.table.columns, 32);
    // Keys 0x10, 0x11, 0x13 differ in their two lowest bits, and so do their complements.
    EXPECT_EQ(c.table.differing, (std::vector<int>{16, 17, 24, 25}));
}

}  // namespace
}  // namespace vireo
