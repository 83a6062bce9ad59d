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
        // 1000 pixels at 50 us: the last edge reaches column 731 (20 before the border) at 274.
        {0, 50, 0, 274},   {5000, 50, 100, 274},   {999999, 50, 274, 274},
        {-70, 50, 0, 274}, {5000, 1, 5000, 49274}, {5000, 10000, 0, 0},  // shorter than the page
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
    EXPECT_EQ(axis.Scroll().maximum, 20000 + 25 - 751);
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
    const auto lanes = Lanes({50000});
    TimeAxis axis;
    axis.Refresh(lanes);
    axis.SetPosition(500);
    EXPECT_EQ(axis.Position(), 274);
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
        {ViewStep::End, 100, true, 1274, 5},
        {ViewStep::End, 2000, false, 1274, 5},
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

// End and "0" once left every lane blank: End put the last edge at the left border, and a zoom
// back to 100 % kept a position past the end. Whatever the keys do, the last edge stays inside.
TEST(TimeAxis, NoKeyLeavesTheLanesBlank) {
    const auto lanes = Lanes({9000, 4500, 560, 560, 560, 40000});  // 55180 us, 1103 pixels at 100 %
    const auto lastEdgeColumn = [&](const TimeAxis& a) {
        return int64_t(TotalDuration(lanes[0].capture)) / a.Scale() - a.Position() + 5;
    };
    const ViewStep sequences[][4] = {
        {ViewStep::End, ViewStep::End, ViewStep::End, ViewStep::End},
        {ViewStep::ZoomIn, ViewStep::ZoomIn, ViewStep::End, ViewStep::ZoomNormal},
        {ViewStep::ZoomOut, ViewStep::End, ViewStep::ZoomIn, ViewStep::PageForward},
        {ViewStep::End, ViewStep::ZoomOut, ViewStep::ZoomOut, ViewStep::ZoomNormal},
    };
    for (const auto& seq : sequences) {
        TimeAxis axis;
        axis.Refresh(lanes);
        for (ViewStep step : seq) {
            axis.Step(step, lanes);
            // Scrolled at all, the last edge is never left of its place at End.
            EXPECT_GE(lastEdgeColumn(axis), 5) << int(step);
            if (axis.Position() > 0) EXPECT_GE(lastEdgeColumn(axis), axis.Width() - kEndRoom) << int(step);
        }
    }
    TimeAxis axis;
    axis.Refresh(lanes);
    axis.Step(ViewStep::End, lanes);
    EXPECT_EQ(lastEdgeColumn(axis), 751 - kEndRoom);  // End: the last edge just inside the right border
}

TEST(TimeAxis, ZoomToFitShowsTheLongestCaptureWhole) {
    struct Case {
        int32_t length;  // us
        int zoom;
    } cases[] = {
        {700, 0},  // 700 pixels fit at 1 us per pixel
        {727, 1},  // 751 - 5 - 20 = 726 columns: one more microsecond needs 2 us per pixel
        {55180, 6},  // 1103 pixels at 50 us, 551 at 100: 100 % is too fine
        {500000000, 11},  // longer than any step holds: the coarsest
    };
    for (const Case& c : cases) {
        std::array<Channel, kLaneCount> lanes{};
        lanes[2].capture = Record({c.length / 2, c.length - c.length / 2});
        TimeAxis axis;
        axis.Refresh(lanes);
        axis.SetPosition(40);
        axis.ZoomToFit(lanes);
        EXPECT_EQ(axis.ZoomIndex(), c.zoom) << c.length;
        EXPECT_EQ(axis.Position(), 0);
    }
    const std::array<Channel, kLaneCount> empty{};
    TimeAxis axis;
    EXPECT_TRUE(axis.ZoomToFit(empty));  // nothing to show: the finest step
    EXPECT_EQ(axis.ZoomIndex(), 0);
    EXPECT_FALSE(axis.ZoomToFit(empty));
}

TEST(TimeAxis, ZoomToSpanCentresTheSelection) {
    const auto lanes = Lanes({2000000});
    TimeAxis axis;
    axis.Refresh(lanes);
    // 13500 .. 14060 us (a 560 us burst): 560 columns at 1 us per pixel fit the page.
    ASSERT_TRUE(axis.ZoomToSpan(14060, 13500, lanes));
    EXPECT_EQ(axis.ZoomIndex(), 0);
    const int64_t left = axis.Scroll().LeftTime() - 5;  // time drawn at column 0
    EXPECT_LE(left, 13500);
    EXPECT_GE(left + axis.Width(), 14060);
    EXPECT_NEAR(double(left + axis.Width() / 2), 13780.0, 2.0);
    // 100 ms wants 200 us per pixel (500 columns).
    ASSERT_TRUE(axis.ZoomToSpan(0, 100000, lanes));
    EXPECT_EQ(axis.ZoomIndex(), 7);
    EXPECT_EQ(axis.Position(), 0);  // centring would go before the start
    // A click (less than a pixel) is no selection.
    EXPECT_FALSE(axis.ZoomToSpan(5000, 5100, lanes));
    EXPECT_EQ(axis.ZoomIndex(), 7);
}

}  // namespace
}  // namespace vireo
