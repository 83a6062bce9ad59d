// The measuring mode's readout of the markers A and B, as measuring instruments show it at
// their cursors: the time between the markers, the frequency of a period that long, and for
// every lane the number of levels from the one under A to the one under B inclusive (the count
// the lane's status line shows after "AB:").
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "store/channel.h"
#include "ui/ui_text.h"

namespace vireo {

struct MarkerReadout {
    int64_t distance = 0;  // |A - B| in microseconds
    // Per lane; -1 where a marker lies off the lane's drawn capture (or the lane is empty).
    std::array<int32_t, kLaneCount> levels{-1, -1, -1, -1};
};

// Reads the markers over the lanes' drawn (averaged) records; lanes past the fourth are ignored.
MarkerReadout ReadMarkers(std::span<const Channel> lanes, int32_t markerA, int32_t markerB);

// "560µs", "9999µs", "12.345ms", "2147.483ms": whole microseconds below 10 ms, exact
// milliseconds above.
std::string MarkerDistanceText(int64_t microseconds);
// The frequency of a period of that many microseconds with four significant digits: "400.0Hz",
// "38.46kHz", "1.000MHz"; "-" for no distance.
std::string FrequencyText(int64_t microseconds);
// "1:12  2:-  3:5  4:-" (lanes counted from 1, as the channel menu does).
std::string LaneLevelsText(const MarkerReadout& readout);

// The readout in the store's language, in two parts the window shows on one line or two:
// the time and its frequency (sMarkerTime), and the levels per lane (sMarkerLevels).
struct MarkerReadoutTexts {
    std::string time;
    std::string levels;
};
MarkerReadoutTexts MarkerReadoutText(const MarkerReadout& readout, const UiTextStore& texts);

}  // namespace vireo
