#include "view/marker_readout.h"

#include <array>
#include <initializer_list>

#include <gtest/gtest.h>

namespace vireo {
namespace {

CaptureRecord Record(std::initializer_list<int32_t> levels) {
    CaptureRecord r;
    for (int32_t v : levels) r.levels[std::size_t(r.count++)] = v;
    return r;
}

// The markers over four lanes: levels counted inclusively from the one under A to the one under
// B in either order, none where a marker is off a lane's capture.
TEST(MarkerReadout, DistanceAndLevelsPerLane) {
    std::array<Channel, kLaneCount> lanes{};
    lanes[0].averaged = Record({9000, 4500, 560, 560, 560, 1690, 560});  // ends at 17430
    lanes[1].averaged = Record({889, 889, 1778, 889});  // ends at 4445
    lanes[3].averaged = Record({20000});
    struct Case {
        int32_t a, b;
        int64_t distance;
        std::array<int32_t, kLaneCount> levels;
    } cases[] = {
        {1000, 3500, 2500, {1, 2, -1, 1}},
        {3500, 1000, 2500, {1, 2, -1, 1}},  // B before A
        {13501, 17000, 3499, {5, -1, -1, 1}},  // levels 2..6 of lane 0, lane 1 already over
        {9000, 9000, 0, {1, -1, -1, 1}},  // on a boundary: the earlier level
        {-5, -5, 0, {-1, -1, -1, -1}},  // the start value: before every capture
        {-2147483647 - 1, 2147483647, 4294967295, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        const MarkerReadout r = ReadMarkers(lanes, c.a, c.b);
        EXPECT_EQ(r.distance, c.distance) << c.a << " " << c.b;
        EXPECT_EQ(r.levels, c.levels) << c.a << " " << c.b;
    }
}

TEST(MarkerReadout, Texts) {
    struct Case {
        int64_t us;
        const char* distance;
        const char* frequency;
    } cases[] = {
        {0, "0µs", "-"},
        {1, "1µs", "1.000MHz"},
        {26, "26µs", "38.46kHz"},
        {560, "560µs", "1.786kHz"},
        {2500, "2500µs", "400.0Hz"},
        {9999, "9999µs", "100.0Hz"},
        {10000, "10.000ms", "100.0Hz"},
        {108000, "108.000ms", "9.259Hz"},
        {4294967295, "4294967.295ms", "0.000Hz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkerDistanceText(c.us), c.distance) << c.us;
        EXPECT_EQ(FrequencyText(c.us), c.frequency) << c.us;
    }
    MarkerReadout r;
    r.distance = 2500;
    r.levels = {12, -1, 5, -1};
    EXPECT_EQ(LaneLevelsText(r), "1:12  2:-  3:5  4:-");
    UiTextStore texts;
    MarkerReadoutTexts shown = MarkerReadoutText(r, texts);
    EXPECT_EQ(shown.time, "Δt = 2500µs    1/Δt = 400.0Hz");
    EXPECT_EQ(shown.levels, "A-B 电平数  1:12  2:-  3:5  4:-");
    texts.Set("sMarkerTime", "%2 (%1)");
    texts.Set("sMarkerLevels", "Levels A-B  %1");
    shown = MarkerReadoutText(r, texts);
    EXPECT_EQ(shown.time, "400.0Hz (2500µs)");
    EXPECT_EQ(shown.levels, "Levels A-B  1:12  2:-  3:5  4:-");
}

}  // namespace
}  // namespace vireo
