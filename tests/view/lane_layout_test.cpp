#include "view/lane_layout.h"

#include <gtest/gtest.h>

#include "view/time_axis.h"

namespace vireo {
namespace {

// Where lanes are drawn and which lane a row falls on, at the designed height and taller.
TEST(LaneLayout, LanesShareTheExtraRows) {
    struct Case {
        int32_t height;
        int32_t pitch;
        int32_t lane3Top;
        int32_t markerBottom;
    } cases[] = {
        {kViewHeight, 80, 260, 316},     {kViewHeight - 100, 80, 260, 316},  // never squeezed below the design
        {kViewHeight + 3, 80, 260, 316},  // less than a row a lane: the band below takes it
        {kViewHeight + 4, 81, 263, 320}, {kViewHeight + 565, 221, 683, 880},  // a 900-row view
    };
    for (const Case& c : cases) {
        const LaneLayout layout = LaneLayoutOf(c.height);
        EXPECT_EQ(layout.Pitch(), c.pitch) << c.height;
        EXPECT_EQ(layout.ShownTop(20), 20) << c.height;
        EXPECT_EQ(layout.ShownTop(260), c.lane3Top) << c.height;
        EXPECT_EQ(layout.MarkerBottom(), c.markerBottom) << c.height;
        // The band below the last lane stays as designed (15 rows) plus what does not divide.
        EXPECT_EQ(std::max(c.height, kViewHeight) - 4 * c.pitch, 15 + std::max(0, c.height - kViewHeight) % 4);
        EXPECT_EQ(layout.LaneAt(c.pitch - 1), 0);
        EXPECT_EQ(layout.LaneAt(c.pitch), 1);
        EXPECT_EQ(layout.LaneAt(4 * c.pitch - 1), 3);
        EXPECT_EQ(layout.LaneAt(4 * c.pitch), -1);
        EXPECT_EQ(layout.LaneAt(-1), -1);
    }
    // A top above lane 0 (a slot not placed by the analyser) is left where it is.
    EXPECT_EQ(LaneLayoutOf(kViewHeight + 400).ShownTop(0), 0);
}

}  // namespace
}  // namespace vireo
