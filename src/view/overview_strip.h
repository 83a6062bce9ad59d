// The overview strip under the view: the whole of the longest capture squeezed into the strip's
// width, the part the view shows as a frame over it, and a press or drag on the strip moving the
// view so the pressed time lies in the middle of the page.
#pragma once

#include <cstdint>
#include <span>

#include "store/channel.h"
#include "view/time_axis.h"

namespace vireo {

inline constexpr int32_t kOverviewHeight = 24;

struct OverviewGeometry {
    int32_t width = 0;  // strip columns
    int64_t total = 0;  // microseconds the strip covers (the longest capture, at least 1)

    // Column of time t (0 .. width - 1).
    int32_t ColumnOf(int64_t t) const;
    // Time at the middle of column x.
    int64_t TimeAt(int32_t x) const;
};

OverviewGeometry OverviewOf(std::span<const Channel> lanes, int32_t width);

// The columns of the frame that marks what the view shows, end exclusive; at least 2 wide so
// it stays visible when the view shows a sliver of a long capture.
struct OverviewFrame {
    int32_t from = 0;
    int32_t to = 0;
};
OverviewFrame VisibleFrame(const OverviewGeometry& g, const TimeAxis& axis);

// A press or drag at strip column x: the view is scrolled so that time lies mid-page. True when
// the position changed.
bool MoveViewTo(const OverviewGeometry& g, int32_t x, TimeAxis& axis);

// The bursts of a record as column runs on the strip (merged where they touch), for drawing.
struct OverviewRun {
    int32_t from = 0;
    int32_t to = 0;  // exclusive
};
void BurstRuns(const OverviewGeometry& g, const CaptureRecord& rec, std::span<OverviewRun> out, int32_t& used);

}  // namespace vireo
