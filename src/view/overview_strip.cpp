/*
 * Converts between microseconds and columns of the overview strip, and derives the view frame and
 * the burst runs drawn on it. OverviewOf fixes the geometry from the longest capture.
 * VisibleFrame, MoveViewTo and BurstRuns all work through the ColumnOf and TimeAt conversions.
 */
#include "view/overview_strip.h"

#include <algorithm>

namespace vireo {

int32_t OverviewGeometry::ColumnOf(int64_t t) const {
    if (width <= 0) return 0;
    // Truncating scale: with width 100 and total 1000, t = 999 gives column 99. The clamp puts
    // times past total in the last column and negative times in column 0.
    const int64_t x = t * width / std::max<int64_t>(total, 1);
    return int32_t(std::clamp<int64_t>(x, 0, width - 1));
}

int64_t OverviewGeometry::TimeAt(int32_t x) const {
    if (width <= 0) return 0;
    x = std::clamp(x, 0, width - 1);
    // Middle of the column: width 100, total 1000 and x = 0 give 1 × 1000 / 200 = 5.
    return (int64_t(x) * 2 + 1) * total / (2 * int64_t(width));
}

OverviewGeometry OverviewOf(std::span<const Channel> lanes, int32_t width) {
    // Starts at 1 so that total stays positive even with no lanes or only empty captures.
    int64_t total = 1;
    for (const Channel& lane : lanes) total = std::max<int64_t>(total, TotalDuration(lane.capture));
    return {std::max(width, 0), total};
}

OverviewFrame VisibleFrame(const OverviewGeometry& g, const TimeAxis& axis) {
    // Column 0 of the view shows S x (P - 5); the page spans W columns from there.
    const int64_t left = int64_t(axis.Scale()) * (int64_t(axis.Position()) - 5);
    const int64_t right = left + int64_t(axis.Scale()) * axis.Width();
    OverviewFrame f;
    f.from = g.ColumnOf(std::max<int64_t>(left, 0));
    // Keeps the frame at least two columns wide. The next two lines trim it to the strip and pull
    // from back, so that the width of two survives near the right edge.
    f.to = std::max(f.from + 2, g.ColumnOf(right) + 1);
    f.to = std::min(f.to, g.width);
    f.from = std::max(0, std::min(f.from, f.to - 2));
    return f;
}

bool MoveViewTo(const OverviewGeometry& g, int32_t x, TimeAxis& axis) { return axis.CentreOn(g.TimeAt(x)); }

void BurstRuns(const OverviewGeometry& g, const CaptureRecord& rec, std::span<OverviewRun> out, int32_t& used) {
    used = 0;
    int64_t t = 0;
    const std::size_t n = rec.LevelCount();
    for (std::size_t i = 0; i < n; ++i) {
        const int64_t end = t + std::max<int32_t>(rec.levels[i], 0);
        if (i % 2 == 0) {
            const int32_t a = g.ColumnOf(t), b = std::max(a + 1, g.ColumnOf(end) + (end > t ? 1 : 0));
            // A burst that touches or overlaps the previous run extends that run. When out is
            // full, any further separate runs are dropped.
            if (used > 0 && out[std::size_t(used - 1)].to >= a) {
                out[std::size_t(used - 1)].to = std::max(out[std::size_t(used - 1)].to, b);
            } else if (std::size_t(used) < out.size()) {
                out[std::size_t(used++)] = {a, b};
            }
        }
        t = end;
    }
}

}  // namespace vireo
