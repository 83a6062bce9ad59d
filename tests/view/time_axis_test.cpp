#include "view/time_axis.h"

#include <array>
#include <initializer_list>
#include <limits>

#include <gtest/gtest.h>

namespace vireo {
namespace {

CaptureRecord Record(std::initializer_list<int32_t> levels) {
    CaptureRecord r;
    for (int32_t v : levels) r.levels[std::size_t(r.count++)] = v;
    return r;
}

std::array<Channel, kLaneCount> Lanes(std::initializer_list<int32_t> lane0Levels) {
    std::array<Channel, kLaneCount> lanes{};
    lanes[0].capture = Record(lane0Levels);
    return lanes;
}

TEST(ZoomSteps, ItemTextsAndScales) {
    const char* texts[kZoomSteps] = {"5000%", "2500%", "1000%", "500%", "250%", "100%",
                                     "50%",   "25%",   "10%",   "5%",   "1%",   "0.5%"};
    for (int i = 0; i < kZoomSteps; ++i) {
        EXPECT_EQ(ZoomItemText(i), texts[i]) << i;
        EXPECT_EQ(ZoomScale(i), kZoomScale[std::size_t(i)]);
    }
    EXPECT_EQ(ZoomScale(-1), 50);
    EXPECT_EQ(ZoomScale(12), 50);
}

TEST(LevelAt, BoundaryRules) {
    const CaptureRecord r = Record({9000, 4500, 560, 560});
    struct Case {
        int32_t t;
        int32_t idx;
    } cases[] = {
        {-1, -1},   {0, 0},     {8999, 0},   {9000, 0},  // a boundary belongs to the earlier level
        {9001, 1},  {13500, 1}, {13501, 2},  {14060, 2},
        {14061, 3}, {14620, 3}, {14621, -1}, {std::numeric_limits<int32_t>::min(), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelAt(r, c.t), c.idx) << "t=" << c.t;
    EXPECT_EQ(LevelAt(CaptureRecord{}, 0), -1);
}

TEST(LevelAt, HostileCountsStayInsideTheRecord) {
    CaptureRecord r = Record({100, 200});
    r.count = -3;
    EXPECT_EQ(LevelAt(r, 50), -1);
    EXPECT_EQ(TotalDuration(r), 0);
    r.count = 5000;  // read as 1024 levels: the two set ones and zeros
    EXPECT_EQ(LevelAt(r, 250), 1);
    EXPECT_EQ(TotalDuration(r), 300);
}

TEST(TotalDuration, SumsAndSaturates) {
    EXPECT_EQ(TotalDuration(Record({9000, 4500, 560})), 14060);
    CaptureRecord big;
    big.count = 1024;
    big.levels.fill(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TotalDuration(big), std::numeric_limits<int32_t>::max());
}

TEST(UpdateScrollRange, RangeFromLongestCaptureAndClampedPosition) {
    std::array<Channel, kLaneCount> lanes{};
    lanes[1].capture = Record({30000, 20000});  // 50000 us
    lanes[2].capture = Record({10000});
    lanes[3].averaged = Record({900000});  // only unsmoothed captures count
    struct Case {
        int64_t leftTime;
        int32_t scale;
        int32_t pos;
        int32_t max;
    } cases[] = {
        {0, 50, 0, 1000},   {5000, 50, 100, 1000},  {999999, 50, 1000, 1000},
        {-70, 50, 0, 1000}, {5000, 1, 5000, 50000}, {5000, 10000, 0, 5},
    };
    for (const Case& c : cases) {
        const ScrollRange r = UpdateScrollRange(lanes, c.leftTime, c.scale);
        EXPECT_EQ(r.position, c.pos);
        EXPECT_EQ(r.maximum, c.max);
        EXPECT_EQ(r.minimum, 0);
        EXPECT_EQ(r.tag, c.scale);
        EXPECT_EQ(r.pageSize, 751);
        EXPECT_EQ(r.largeChange, 375);
    }
    const std::array<Channel, kLaneCount> empty{};
    const ScrollRange r = UpdateScrollRange(empty, 123456, 50);
    EXPECT_EQ(r.maximum, 0);
    EXPECT_EQ(r.position, 0);
}

TEST(TimeAxis, ZoomKeepsTheLeftEdgeTime) {
    const auto lanes = Lanes({500000, 500000});
    TimeAxis axis;
    EXPECT_EQ(axis.ZoomIndex(), 5);
    axis.Refresh(lanes);
    EXPECT_EQ(axis.Scroll().maximum, 20000);
    axis.SetPosition(100);  // 5000 us at "100%"
    EXPECT_TRUE(axis.ZoomIn(lanes));  // "250%"
    EXPECT_EQ(axis.ZoomIndex(), 4);
    EXPECT_EQ(axis.Position(), 250);
    EXPECT_TRUE(axis.ZoomOut(lanes));
    EXPECT_EQ(axis.Position(), 100);
    EXPECT_TRUE(axis.SelectZoom(11, lanes));  // 10000 us per pixel: 5000 us is pixel 0
    EXPECT_EQ(axis.Position(), 0);
    EXPECT_TRUE(axis.ZoomNormal(lanes));
    EXPECT_EQ(axis.ZoomIndex(), 5);
    EXPECT_EQ(axis.Position(), 0);  // the resolution of the coarse step is lost
}

TEST(TimeAxis, ZoomAtTheEndsDoesNothing) {
    const auto lanes = Lanes({500000});
    TimeAxis axis;
    axis.Refresh(lanes);
    ASSERT_TRUE(axis.SelectZoom(0, lanes));
    axis.SetPosition(777);
    EXPECT_FALSE(axis.ZoomIn(lanes));
    EXPECT_EQ(axis.ZoomIndex(), 0);
    EXPECT_EQ(axis.Position(), 777);
    ASSERT_TRUE(axis.SelectZoom(11, lanes));
    EXPECT_FALSE(axis.ZoomOut(lanes));
    EXPECT_EQ(axis.ZoomIndex(), 11);
    EXPECT_FALSE(axis.SelectZoom(12, lanes));
    EXPECT_FALSE(axis.SelectZoom(-1, lanes));
}

TEST(TimeAxis, ScrollPositionIsClamped) {
    const auto lanes = Lanes({5000});
    TimeAxis axis;
    axis.Refresh(lanes);
    axis.SetPosition(500);
    EXPECT_EQ(axis.Position(), 100);
    axis.SetPosition(-4);
    EXPECT_EQ(axis.Position(), 0);
}

// A wider view (the window grew) keeps the left-edge time and the zoom, and a zoom change
// afterwards keeps the new width as its page.
TEST(TimeAxis, WidthChangesThePageAndKeepsTheLeftEdge) {
    const auto lanes = Lanes({500000, 500000});
    TimeAxis axis;
    axis.Refresh(lanes);
    axis.SetPosition(100);
    axis.SetWidth(1051, lanes);
    EXPECT_EQ(axis.Width(), 1051);
    EXPECT_EQ(axis.Scroll().largeChange, 525);
    EXPECT_EQ(axis.Position(), 100);
    EXPECT_EQ(axis.ZoomIndex(), kDefaultZoom);
    ASSERT_TRUE(axis.ZoomIn(lanes));
    EXPECT_EQ(axis.Width(), 1051);
    axis.SetWidth(0, lanes);  // a collapsed view still has one pixel
    EXPECT_EQ(axis.Width(), 1);
}

// Zooming around a column keeps the time drawn there, up to a pixel of the new scale, as far as
// the scroll range lets the left edge go.
TEST(TimeAxis, ZoomAroundKeepsTheTimeUnderTheColumn) {
    const auto lanes = Lanes({2000000});  // 40000 pixels at 100 %
    struct Case {
        int fromIndex;
        int32_t position;
        int32_t x;
        int toIndex;
    } cases[] = {
        {5, 1000, 400, 4},  // one step in
        {5, 3000, 400, 7},  // out
        {5, 1000, 5, 0},  // at the left edge, all the way in
        {0, 20000, 700, 3},  // an odd column
        {9, 10, 300, 2},
    };
    for (const Case& c : cases) {
        TimeAxis axis;
        axis.SelectZoom(c.fromIndex, lanes);
        axis.SetPosition(c.position);
        const int64_t before = int64_t(axis.Scale()) * (int64_t(c.x) + axis.Position() - 5);
        ASSERT_TRUE(axis.ZoomAround(c.toIndex, c.x, lanes));
        EXPECT_EQ(axis.ZoomIndex(), c.toIndex);
        EXPECT_EQ(axis.Scroll().tag, axis.Scale());
        const int64_t after = int64_t(axis.Scale()) * (int64_t(c.x) + axis.Position() - 5);
        EXPECT_LE(after, before) << c.fromIndex << " -> " << c.toIndex;
        EXPECT_GT(after, before - axis.Scale()) << c.fromIndex << " -> " << c.toIndex;
    }
    // Near the start the left edge cannot go before time 0: the position stops at 0.
    TimeAxis axis;
    axis.Refresh(lanes);
    axis.SetPosition(2);
    ASSERT_TRUE(axis.ZoomAround(8, 400, lanes));
    EXPECT_EQ(axis.Position(), 0);
    EXPECT_FALSE(axis.ZoomAround(8, 400, lanes));  // already there
    EXPECT_FALSE(axis.ZoomAround(12, 400, lanes));
    EXPECT_FALSE(axis.ZoomAround(-1, 400, lanes));
}

TEST(TimeAxis, KeyStepsScrollAndZoom) {
    const auto lanes = Lanes({100000});  // 2000 pixels at 100 %
    struct Case {
        ViewStep step;
        int32_t position;  // before
        bool changed;
        int32_t after;
        int zoom;
    } cases[] = {
        {ViewStep::Forward, 100, true, 110, 5},
        {ViewStep::Back, 100, true, 90, 5},
        {ViewStep::Back, 5, true, 0, 5},
        {ViewStep::Back, 0, false, 0, 5},
        {ViewStep::PageForward, 100, true, 475, 5},
        {ViewStep::PageBack, 500, true, 125, 5},
        {ViewStep::End, 100, true, 2000, 5},
        {ViewStep::End, 2000, false, 2000, 5},
        {ViewStep::Start, 100, true, 0, 5},
        {ViewStep::ZoomIn, 100, true, 250, 4},
        {ViewStep::ZoomOut, 100, true, 50, 6},
        {ViewStep::ZoomNormal, 100, false, 100, 5},
    };
    for (const Case& c : cases) {
        TimeAxis axis;
        axis.Refresh(lanes);
        axis.SetPosition(c.position);
        EXPECT_EQ(axis.Step(c.step, lanes), c.changed) << int(c.step) << " at " << c.position;
        EXPECT_EQ(axis.Position(), c.after) << int(c.step) << " at " << c.position;
        EXPECT_EQ(axis.ZoomIndex(), c.zoom) << int(c.step);
    }
    TimeAxis axis;
    axis.Refresh(lanes);
    EXPECT_EQ(axis.WheelPixels(), 75);
    axis.SetWidth(40, lanes);
    EXPECT_EQ(axis.WheelPixels(), 10);
}

}  // namespace
}  // namespace vireo
