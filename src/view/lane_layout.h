// How the four lanes share the view's height. At the designed height the lanes lie 80 rows
// apart; a taller view gives every lane a quarter of the extra rows, and a lane spends them on
// its wave: the status line stays above the lane top, the ruler and its figures move down with
// the low line, so a taller window shows taller square waves and no empty band.
#pragma once

#include <cstdint>

#include "store/channel.h"

namespace vireo {

// Top of lane 0 (its status line is drawn above it).
inline constexpr int32_t kFirstLaneTop = 20;

struct LaneLayout {
    int32_t stretch = 0;  // rows each lane's wave gains over the designed height

    int32_t Pitch() const { return kLaneHeight + stretch; }
    // Where a lane whose designed top is `laneTop` (20 + 80 x lane) is drawn.
    int32_t ShownTop(int32_t laneTop) const;
    // Lane under picture row y, or -1 above the view or in the band below the last lane.
    int LaneAt(int32_t y) const;
    // The rows the marker lines cover, end exclusive, and the top of their letters.
    int32_t MarkerBottom() const { return 316 + kLaneCount * stretch; }
    int32_t MarkerLetterTop() const { return 315 + kLaneCount * stretch; }
};

// The layout for a view `viewHeight` rows tall; at the designed height (or below) nothing moves.
LaneLayout LaneLayoutOf(int32_t viewHeight);

}  // namespace vireo
