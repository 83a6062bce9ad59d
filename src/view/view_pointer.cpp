/*
 * Maps mouse positions on the picture to times, lanes and window actions, and builds the hover
 * hint. TimeAtX and the lane layout feed both the press rules and the hint, which looks the level
 * up in the lane's averaged record.
 */
#include "view/view_pointer.h"

#include <algorithm>
#include <limits>

#include "store/channel.h"
#include "view/time_axis.h"

namespace vireo {

int32_t TimeAtX(int32_t x, int32_t position, int32_t scale) {
    // Column 5 at position 0 is time 0, so columns left of it give negative times; the product is
    // formed in 64 bits because scale times position can pass 32 bits.
    const int64_t t = int64_t(scale) * (int64_t(x) + position - 5);
    return int32_t(std::clamp<int64_t>(t, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int LaneAtY(int32_t y, const LaneLayout& layout) { return layout.LaneAt(y); }

PressAction PressAt(ViewMode mode, PointerButton button, int32_t x, int32_t y, int32_t position, int32_t scale,
                    std::span<const bool> laneHasCapture, const LaneLayout& layout) {
    PressAction a;
    if (mode == ViewMode::Measure) {
        if (button == PointerButton::Left) a.markerA = TimeAtX(x, position, scale);
        if (button == PointerButton::Right) a.markerB = TimeAtX(x, position, scale);
        // Every button asks for a redraw in measuring mode, even one that sets no marker.
        a.redraw = true;
        return a;
    }
    const int lane = LaneAtY(y, layout);
    if (lane < 0) return a;  // the band below the last lane: no drag, no menu
    if (button == PointerButton::Left) {
        // A left press picks the menu channel even on an empty lane, but starts a lane drag only
        // when that lane is in the list and has levels.
        a.menuChannel = lane;
        a.startDrag = std::size_t(lane) < laneHasCapture.size() && laneHasCapture[lane];
    } else if (button == PointerButton::Right) {
        a.menuChannel = lane;
        a.openMenu = true;
    }
    return a;
}

HintTexts HintTextsOf(const UiTextStore& texts) {
    return HintTexts{texts.Get("sHighLevel"), texts.Get("sLowLevel"), texts.Get("sLevelNum")};
}

std::string HoverHintText(const CaptureRecord& averaged, int32_t t, int32_t markerA, int32_t markerB,
                          const HintTexts& texts) {
    const int32_t idx = LevelAt(averaged, t);
    std::string hint;
    // idx = -1 is odd as far as the label goes.
    hint += (idx % 2 != 0) ? texts.highLevel : texts.lowLevel;
    if (idx >= 0) hint += std::to_string(averaged.levels[std::size_t(idx)]) + "µs";
    // The difference is taken in 64 bits so markers at opposite ends of the 32-bit range do not
    // overflow.
    const int64_t distance = int64_t(markerA) - int64_t(markerB);
    hint += "\nA-B: " + std::to_string(distance < 0 ? -distance : distance) + "µs";
    hint += "\n";
    hint += texts.levelNum;
    hint += std::to_string(averaged.count);
    return hint;
}

std::optional<std::string> HoverHintAt(std::span<const Channel> lanes, int32_t x, int32_t y, int32_t position,
                                       int32_t scale, int32_t markerA, int32_t markerB, const HintTexts& texts,
                                       const LaneLayout& layout) {
    const int lane = LaneAtY(y, layout);
    // A lane that the layout shows but the list lacks gives no hint, like the band below the
    // lanes.
    if (lane < 0 || std::size_t(lane) >= lanes.size()) return std::nullopt;
    return HoverHintText(lanes[std::size_t(lane)].averaged, TimeAtX(x, position, scale), markerA, markerB, texts);
}

}  // namespace vireo
