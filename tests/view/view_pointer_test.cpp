/*
 * Checks the view's pointer helpers with fixed numbers: x pixels to times, y pixels to one of four
 * lanes, what a press does in each mode, and the hover hint built from a capture's level
 * durations, the A-B marker distance and the lane under the mouse.
 */
#include "view/view_pointer.h"

#include <array>
#include <initializer_list>

#include <gtest/gtest.h>

namespace vireo {
namespace {

constexpr HintTexts kTexts{"高电平: ", "低电平: ", "电平数量:"};

// Uses count as the index before incrementing it, so the levels keep their order and count ends at
// how many were given.
CaptureRecord Record(std::initializer_list<int32_t> levels) {
    CaptureRecord r;
    for (int32_t v : levels) r.levels[std::size_t(r.count++)] = v;
    return r;
}

// The first three cases fit (x − 5) × third argument + second argument, e.g. (105 − 5) × 50 + 0 =
// 5000 and (2 − 5) × 50 = −150.
TEST(TimeAtX, UndoesTheFivePixelOffset) {
    EXPECT_EQ(TimeAtX(105, 0, 50), 5000);
    EXPECT_EQ(TimeAtX(2, 0, 50), -150);
    EXPECT_EQ(TimeAtX(5, 1000, 1), 1000);
    EXPECT_EQ(TimeAtX(750, 2147483, 10000), 2147483647);  // held inside 32 bits
}

// There are four lanes of 80 pixels each: y from 0 to 319 maps to y / 80, and anything negative or
// from 320 on maps to −1.
TEST(LaneAtY, EightyPixelsPerLane) {
    struct Case {
        int32_t y;
        int lane;
    } cases[] = {{0, 0}, {79, 0}, {80, 1}, {239, 2}, {240, 3}, {319, 3}, {320, -1}, {334, -1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(LaneAtY(c.y), c.lane) << c.y;
}

TEST(PressAt, MeasurementModeSetsMarkersAndAlwaysRedraws) {
    const std::array<bool, 4> has{true, true, true, true};
    // y = 330 lies below every lane yet still sets marker A: in measurement mode only x and the
    // button decide the result.
    PressAction a = PressAt(ViewMode::Measure, PointerButton::Left, 105, 330, 0, 50, has);
    EXPECT_EQ(a.markerA, 5000);
    EXPECT_FALSE(a.markerB);
    EXPECT_TRUE(a.redraw);
    EXPECT_FALSE(a.menuChannel);
    a = PressAt(ViewMode::Measure, PointerButton::Right, 2, 10, 0, 50, has);
    EXPECT_EQ(a.markerB, -150);
    EXPECT_FALSE(a.markerA);
    a = PressAt(ViewMode::Measure, PointerButton::Other, 2, 10, 0, 50, has);
    EXPECT_FALSE(a.markerA || a.markerB);
    EXPECT_TRUE(a.redraw);
}

TEST(PressAt, NormalModeDragAndMenuRules) {
    // Lane 1 has no data, so a left press there reports the channel without starting a drag.
    const std::array<bool, 4> has{true, false, true, true};
    struct Case {
        PointerButton button;
        int32_t y;
        std::optional<int> channel;
        bool drag;
        bool menu;
    } cases[] = {
        {PointerButton::Left, 10, 0, true, false},
        {PointerButton::Left, 90, 1, false, false},  // empty lane: selected, not dragged
        {PointerButton::Left, 319, 3, true, false},
        {PointerButton::Left, 320, std::nullopt, false, false},
        {PointerButton::Right, 170, 2, false, true},
        {PointerButton::Right, 320, std::nullopt, false, false},
        {PointerButton::Other, 10, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        const PressAction a = PressAt(ViewMode::Normal, c.button, 40, c.y, 0, 50, has);
        EXPECT_EQ(a.menuChannel, c.channel) << c.y;
        EXPECT_EQ(a.startDrag, c.drag) << c.y;
        EXPECT_EQ(a.openMenu, c.menu) << c.y;
        EXPECT_FALSE(a.redraw);
        EXPECT_FALSE(a.markerA || a.markerB);
    }
}

TEST(HoverHint, ThreeLines) {
    // Levels end at 9000, 13500, 14060 and 15750; a time exactly on an end belongs to the level
    // ending there, even indices are low, odd ones high, and times outside give the high label
    // with no value.
    const CaptureRecord r = Record({9000, 4500, 560, 1690});
    struct Case {
        int32_t t;
        const char* first;
    } cases[] = {
        {13501, "低电平: 560µs"}, {14060, "低电平: 560µs"}, {13500, "高电平: 4500µs"},
        {0, "低电平: 9000µs"},    {99999, "高电平: "},      {-3, "高电平: "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoverHintText(r, c.t, 1000, 3500, kTexts), std::string(c.first) + "\nA-B: 2500µs\n电平数量:4") << c.t;
    EXPECT_EQ(HoverHintText(r, 0, 3500, 1000, kTexts), "低电平: 9000µs\nA-B: 2500µs\n电平数量:4");
    // Extreme markers give 4294967295, so A-B is an absolute difference that does not overflow 32
    // bits.
    EXPECT_EQ(HoverHintText(r, 0, -2147483647 - 1, 2147483647, kTexts),
              "低电平: 9000µs\nA-B: 4294967295µs\n电平数量:4");
}

TEST(HoverHint, LabelsAreTheStoresCurrentTexts) {
    UiTextStore store;
    const CaptureRecord r = Record({9000, 4500});
    EXPECT_EQ(HoverHintText(r, 9500, -5, -5, HintTextsOf(store)), "高电平: 4500µs\nA-B: 0µs\n电平数量:2");
    store.Set("sHighLevel", "High level: ");
    store.Set("sLevelNum", "Levels:");
    EXPECT_EQ(HoverHintText(r, 9500, -5, -5, HintTextsOf(store)), "High level: 4500µs\nA-B: 0µs\nLevels:2");
}

TEST(HoverHint, FromMousePositionPerLane) {
    std::array<Channel, kLaneCount> lanes{};
    lanes[2].averaged = Record({9000, 4500, 560});
    // "100%", P = 0: x = 275 is t = 13500 in lane 2 (y 160..239).
    EXPECT_EQ(HoverHintAt(lanes, 275, 200, 0, 50, -5, -5, kTexts), "高电平: 4500µs\nA-B: 0µs\n电平数量:3");
    // y = 20 hits lane 0, whose record is empty; y = 330 hits no lane at all and yields no hint.
    EXPECT_EQ(HoverHintAt(lanes, 275, 20, 0, 50, -5, -5, kTexts), "高电平: \nA-B: 0µs\n电平数量:0");
    EXPECT_FALSE(HoverHintAt(lanes, 275, 330, 0, 50, -5, -5, kTexts));
}

}  // namespace
}  // namespace vireo
