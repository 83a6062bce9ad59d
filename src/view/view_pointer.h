// What the mouse does on the waveform view: the time under a pixel, where a press puts the
// markers A and B, which lane a press or a hover falls on, which presses start a lane drag or
// open the channel menu, and the text of the hover hint.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/capture_record.h"
#include "store/channel.h"
#include "ui/ui_text.h"
#include "view/lane_layout.h"

namespace vireo {

// The markers' start value (before the first press in measurement mode).
inline constexpr int32_t kMarkerStart = -5;

enum class ViewMode { Normal, Measure };  // tbNormal / tbTest
enum class PointerButton { Left, Right, Other };

// Time drawn under picture column x: S x (x + P - 5). Held inside 32 bits.
int32_t TimeAtX(int32_t x, int32_t position, int32_t scale);

// Lane under picture row y (80 pixels per lane at the designed height, more in a taller view),
// or -1 below the last lane (or above the top).
int LaneAtY(int32_t y, const LaneLayout& layout = {});

// What a press on the picture asks the window to do.
struct PressAction {
    std::optional<int32_t> markerA;  // new value of markerA
    std::optional<int32_t> markerB;  // new value of markerB
    std::optional<int> menuChannel;  // new value of menuChannel
    bool startDrag = false;  // drag lane menuChannel (no movement threshold)
    bool openMenu = false;  // open the channel menu at the mouse position
    bool redraw = false;
};

// The press rules. `laneHasCapture[i]` tells whether lane i's capture has levels.
PressAction PressAt(ViewMode mode, PointerButton button, int32_t x, int32_t y, int32_t position, int32_t scale,
                    std::span<const bool> laneHasCapture, const LaneLayout& layout = {});

// The three labels of the hint, read from the UI texts at the moment the hint is built.
struct HintTexts {
    std::string_view highLevel;  // sHighLevel
    std::string_view lowLevel;  // sLowLevel
    std::string_view levelNum;  // sLevelNum
};
// The three labels' current values in the store (valid until the store changes).
HintTexts HintTextsOf(const UiTextStore& texts);

// The hint for time t over a lane's drawn record: the level under t (even levels are called
// low even when the display is inverted; no level counts as high), the marker distance and the
// number of levels, on three lines.
std::string HoverHintText(const CaptureRecord& averaged, int32_t t, int32_t markerA, int32_t markerB,
                          const HintTexts& texts);

// The hint for a mouse position, or nothing when the mouse is below the last lane (the hint
// then keeps its previous text).
std::optional<std::string> HoverHintAt(std::span<const Channel> lanes, int32_t x, int32_t y, int32_t position,
                                       int32_t scale, int32_t markerA, int32_t markerB, const HintTexts& texts,
                                       const LaneLayout& layout = {});

}  // namespace vireo
