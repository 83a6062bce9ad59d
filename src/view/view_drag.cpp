/*
 * Picks what a press on the picture starts and follows the drag. DragAt chooses the kind, the
 * window passes it to ViewDrag::Begin, then calls MoveTo on each move and Finish on release. Every
 * move and the final span use the scroll position and scale recorded by Begin.
 */
#include "view/view_drag.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "view/time_axis.h"

namespace vireo {

namespace {

// Inverse of TimeAtX: t = 1000, position 10, scale 50 gives 20 - 10 + 5 = 15, and TimeAtX(15, 10,
// 50) = 1000.
int64_t ColumnOf(int32_t t, int32_t position, int32_t scale) { return int64_t(t) / scale - position + 5; }

}  // namespace

DragChoice DragAt(const DragPress& p, std::span<const bool> laneHasCapture, const LaneLayout& layout) {
    const int32_t scale = p.scale > 0 ? p.scale : kZoomScale[kDefaultZoom];
    // The checks run in priority order: the other button pans in either mode, and Shift with the
    // left button selects even in measuring mode.
    if (p.button == PointerButton::Other) return {DragKind::Pan, false};
    if (p.shift && p.button == PointerButton::Left) return {DragKind::Select, false};
    if (p.mode == ViewMode::Measure) {
        // A press on a marker line takes that marker along (B first when both lie there, as B
        // is drawn last, on top).
        if (std::llabs(ColumnOf(p.markerB, p.position, scale) - p.x) <= kMarkerGrab) return {DragKind::MarkerB, true};
        if (std::llabs(ColumnOf(p.markerA, p.position, scale) - p.x) <= kMarkerGrab) return {DragKind::MarkerA, true};
        // Off the marker lines the left button drags A and the right drags B, not grabbed, so the
        // press rules still set that marker to the press first.
        if (p.button == PointerButton::Left) return {DragKind::MarkerA, false};
        return {DragKind::MarkerB, false};
    }
    // In normal mode a right press starts no drag here; the press rules open the channel menu for
    // it.
    if (p.button != PointerButton::Left) return {};
    const int lane = layout.LaneAt(p.y);
    // Where a left press starts no lane drag, it moves the view.
    const bool hasCapture = lane >= 0 && std::size_t(lane) < laneHasCapture.size() && laneHasCapture[lane];
    return {hasCapture ? DragKind::None : DragKind::Pan, false};
}

int32_t SnapToEdge(std::span<const Channel> lanes, int32_t t, int32_t tolerance) {
    int64_t best = t;
    // Starting one past the tolerance lets only edges within it replace t, and the strict
    // comparison keeps the first lane's edge on a tie. For levels {100, 200}, t = 290 and
    // tolerance 20, the edges 0, 100 and 300 give 300.
    int64_t bestDistance = int64_t(tolerance) + 1;
    for (const Channel& lane : lanes) {
        const CaptureRecord& rec = lane.averaged;
        const std::size_t n = rec.LevelCount();
        if (n == 0) continue;
        int64_t edge = 0;
        for (std::size_t i = 0; i <= n; ++i) {
            const int64_t d = std::llabs(edge - t);
            if (d < bestDistance) {
                bestDistance = d;
                best = edge;
            }
            if (i == n || edge > int64_t(t) + tolerance) break;
            edge += rec.levels[i];
        }
    }
    return int32_t(std::clamp<int64_t>(best, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void ViewDrag::Begin(DragKind kind, int32_t x, int32_t position, int32_t scale) {
    kind_ = kind;
    startX_ = x;
    startPosition_ = position;
    scale_ = scale > 0 ? scale : kZoomScale[kDefaultZoom];
}

ViewDrag::Move ViewDrag::MoveTo(int32_t x, std::span<const Channel> lanes) const {
    Move m;
    switch (kind_) {
        case DragKind::None: break;
        case DragKind::Pan: {
            // The content follows the mouse: moving right shows earlier times.
            const int64_t p = int64_t(startPosition_) - (int64_t(x) - startX_);
            // With a press at x 300 and position 100, a move to 340 gives 100 - 40 = 60; only the
            // lower end is clamped here.
            m.position = int32_t(std::clamp<int64_t>(p, 0, std::numeric_limits<int32_t>::max()));
            break;
        }
        case DragKind::Select:
            m.selectFrom = std::min(startX_, x);
            m.selectTo = std::max(startX_, x);
            break;
        case DragKind::MarkerA:
        case DragKind::MarkerB: {
            // The tolerance is four columns at the press's scale, 200 us at 50 us per pixel.
            const int32_t t = SnapToEdge(lanes, TimeAtX(x, startPosition_, scale_), kSnapColumns * scale_);
            (kind_ == DragKind::MarkerA ? m.markerA : m.markerB) = t;
            break;
        }
    }
    return m;
}

std::optional<ViewDrag::Span> ViewDrag::Finish(int32_t x) {
    const DragKind kind = kind_;
    // The drag ends for every kind; only Select yields a span.
    kind_ = DragKind::None;
    if (kind != DragKind::Select) return std::nullopt;
    const int32_t a = std::min(startX_, x), b = std::max(startX_, x);
    return Span{TimeAtX(a, startPosition_, scale_), TimeAtX(b, startPosition_, scale_)};
}

}  // namespace vireo
