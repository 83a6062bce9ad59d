/*
 * Tests averaging of capture levels: grouping levels within a tolerance into their integer mean,
 * estimating the carrier, copying or smoothing a channel's capture into its averaged record, and
 * reading the tolerance text. AverageChannel reads the tolerance text first and reports an invalid
 * one to the listener. It then either copies the capture record byte for byte or smooths the copy,
 * leaving the capture itself unchanged.
 */
#include "decode/averaging.h"

#include <gtest/gtest.h>

#include "ui/ui_text.h"

#include <vector>

#include "decode/decode_options.h"

namespace vireo {
namespace {

// Keeps every option box reported as invalid, in order, so a test can count the reports.
struct RecordingListener : OptionListener {
    std::vector<OptionBox> boxes;
    void InvalidOption(OptionBox box) override { boxes.push_back(box); }
};

// Only the first levels.size() entries are set; the rest keep the record's defaults.
CaptureRecord Rec(std::vector<int32_t> levels) {
    CaptureRecord r;
    r.count = int32_t(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) r.levels[i] = levels[i];
    return r;
}

std::vector<int32_t> Levels(const CaptureRecord& r) {
    // Reads just the counted levels, through LevelCount rather than count.
    return std::vector<int32_t>(r.levels.begin(), r.levels.begin() + r.LevelCount());
}

TEST(Averaging, SmoothingWorkedExamples) {
    struct Case {
        std::vector<int32_t> in;
        int32_t tol;
        std::vector<int32_t> out;
    } cases[] = {
        // four short levels pool (2237 / 4, remainder dropped), 1690 stays alone
        {{548, 571, 1690, 566, 552}, 200, {559, 559, 1690, 559, 559}},
        // an already averaged level joins a later group
        {{500, 750, 650}, 200, {575, 662, 662}},
        // exactly tol apart: not a member
        {{175, 375}, 200, {175, 375}},
        // tol - 1 apart: a member
        {{176, 375}, 200, {275, 275}},
        // the sum is unsigned: two large values do not go negative
        {{2000000000, 2000000001}, 200, {2000000000, 2000000000}},
        {{}, 200, {}},
    };
    for (const auto& c : cases) {
        CaptureRecord r = Rec(c.in);
        SmoothLevels(r, c.tol);
        EXPECT_EQ(Levels(r), c.out);
    }
}

TEST(Averaging, SmoothingLeavesLevelsBeyondCountAlone) {
    CaptureRecord r = Rec({560, 570, 580});
    r.levels[3] = 565;
    r.count = 3;
    SmoothLevels(r, 200);
    EXPECT_EQ(r.levels[3], 565);
    // (560 + 570 + 580) / 3 = 570. Level 3 would join this group by value but lies past count, so
    // it keeps 565.
    EXPECT_EQ(r.levels[0], 570);
}

TEST(Averaging, CarrierEstimate) {
    // The expected value is 1000 / 26 kHz, that is, a 26 µs period made of 10 + 16.
    EXPECT_NEAR(EstimateCarrierKHz(Rec({20, 20, 10, 16, 10, 16, 9000})), 2000.0 / 52.0, 1e-4);
    EXPECT_EQ(EstimateCarrierKHz(Rec({10, 10, 10, 10})), 0.0f);  // count <= 4: always 0
    EXPECT_EQ(EstimateCarrierKHz(Rec({9000, 4500, 560, 560, 560, 1690, 560})), 0.0f);
    // negative values are compared unsigned, so they end the run
    EXPECT_EQ(EstimateCarrierKHz(Rec({1, 1, -5, 10, 10, 10, 10})), 0.0f);
    EXPECT_EQ(EstimateCarrierKHz(Rec({})), 0.0f);
}

TEST(Averaging, ChannelCopiesExactlyWithoutShowAverage) {
    Channel ch;
    ch.capture = Rec({548, 571, 1690, 566, 552});
    ch.capture.SetNameBytes("abc");
    ch.capture.levels[900] = 7;
    ch.averaged.levels[5] = 99;
    std::string tol = "200";
    RecordingListener l;
    AverageChannel(ch, tol, &l);
    // Without smoothing the copy is exact down to the name bytes and the unused tail, and the
    // stale 99 at level 5 is overwritten.
    EXPECT_EQ(RecordBytes(ch.averaged), RecordBytes(ch.capture));
    EXPECT_TRUE(l.boxes.empty());

    ch.showAverage = true;
    AverageChannel(ch, tol, &l);
    EXPECT_EQ(Levels(ch.averaged), (std::vector<int32_t>{559, 559, 1690, 559, 559}));
    EXPECT_EQ(Levels(ch.capture), (std::vector<int32_t>{548, 571, 1690, 566, 552}));
    // The unused tail is still copied when smoothing.
    EXPECT_EQ(ch.averaged.levels[900], 7);

    ch.showAverage = false;  // turning it off restores the exact durations
    AverageChannel(ch, tol, &l);
    EXPECT_EQ(RecordBytes(ch.averaged), RecordBytes(ch.capture));
}

TEST(Averaging, ToleranceTexts) {
    struct Case {
        const char* text;
        int32_t tol;
        bool valid;
    } cases[] = {
        {"200", 200, true},  {"150", 150, true}, {" 90", 90, true},   {"+5", 5, true},
        {"abc", 200, false}, {"-1", 200, false}, {"", 200, false},    {"12x", 200, false},
        {"0", 200, false},   {"-7", 200, false}, {"1.5", 200, false}, {"99999999999", 200, false},
    };
    for (const auto& c : cases) {
        RecordingListener l;
        std::string text = c.text;
        EXPECT_EQ(ReadAverageTolerance(text, &l), c.tol) << c.text;
        if (c.valid) {
            EXPECT_EQ(text, c.text);
            EXPECT_TRUE(l.boxes.empty()) << c.text;
        } else {
            // An invalid text is replaced by "200" in place, reported once and read as 200.
            EXPECT_EQ(text, "200") << c.text;
            ASSERT_EQ(l.boxes.size(), 1u) << c.text;
            EXPECT_EQ(l.boxes[0], OptionBox::AverageTolerance);
        }
    }
}

TEST(Averaging, InvalidToleranceIsReportedOnceAndUsedAs200EvenUnsmoothed) {
    Channel ch;
    ch.capture = Rec({500, 650});
    std::string tol = "abc";
    RecordingListener l;
    AverageChannel(ch, tol, &l);  // not smoothed, still read first
    EXPECT_EQ(tol, "200");
    EXPECT_EQ(l.boxes.size(), 1u);
    ch.showAverage = true;
    AverageChannel(ch, tol, &l);
    // The first call rewrote the text to "200", so the second reads a valid value and adds no
    // report.
    EXPECT_EQ(l.boxes.size(), 1u);
    // Smoothed with the fallback 200: 500 and 650 are 150 apart and pool to 575.
    EXPECT_EQ(Levels(ch.averaged), (std::vector<int32_t>{575, 575}));
    EXPECT_EQ(UiTextStore().Get(InvalidOptionTextKey(OptionBox::AverageTolerance)),
              "平均处理误差时间无效,将使用默认值200us.");
}

TEST(Averaging, EmptyLaneGivesEmptyCopyAndNoCarrier) {
    Channel ch;
    ch.showAverage = true;
    ch.carrierKHz = 5.0f;
    std::string tol = "200";
    AverageChannel(ch, tol, nullptr);
    EXPECT_EQ(ch.averaged.count, 0);
    // An empty capture also resets a carrier left from before.
    EXPECT_EQ(ch.carrierKHz, 0.0f);
}

TEST(Averaging, HostileCountIsBounded) {
    Channel ch;
    ch.showAverage = true;
    ch.capture.count = 5000;
    std::string tol = "200";
    AverageChannel(ch, tol, nullptr);  // must stay inside the 1024 levels
    // The count is carried into the copy unchanged, even beyond the level storage.
    EXPECT_EQ(ch.averaged.count, 5000);
    ch.capture.count = -3;
    AverageChannel(ch, tol, nullptr);
    // A negative count yields no carrier.
    EXPECT_EQ(ch.carrierKHz, 0.0f);
}

}  // namespace
}  // namespace vireo
