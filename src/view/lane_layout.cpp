#include "view/lane_layout.h"

#include <algorithm>

#include "view/time_axis.h"

namespace vireo {

int32_t LaneLayout::ShownTop(int32_t laneTop) const {
    // The lane index of a designed top, rounded down so a top above lane 0 stays where it is.
    const int32_t offset = laneTop - kFirstLaneTop;
    const int32_t lane = offset >= 0 ? offset / kLaneHeight : -((-offset + kLaneHeight - 1) / kLaneHeight);
    return lane > 0 ? laneTop + lane * stretch : laneTop;
}

int LaneLayout::LaneAt(int32_t y) const {
    if (y < 0) return -1;
    const int32_t lane = y / Pitch();
    return lane < kLaneCount ? int(lane) : -1;
}

LaneLayout LaneLayoutOf(int32_t viewHeight) {
    return LaneLayout{std::max<int32_t>(0, viewHeight - kViewHeight) / kLaneCount};
}

}  // namespace vireo
