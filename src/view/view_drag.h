// Drags on the waveform view: panning the time axis, a selection to zoom into, and moving a
// measurement marker, which snaps to the nearest level edge of any lane. The window asks DragAt
// on a press (before the press rules of view_pointer.h, so a press on a marker line grabs the
// marker instead of moving marker A there), then feeds the moves to a ViewDrag.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "store/channel.h"
#include "view/lane_layout.h"
#include "view/view_pointer.h"

namespace vireo {

enum class DragKind {
    None,  // the press rules of view_pointer.h alone (a lane drag, the channel menu)
    Pan,  // middle button anywhere; left button on an empty lane or below the lanes (normal mode)
    Select,  // Shift and the left button: a span of columns to zoom into
    MarkerA,  // measuring mode: a marker line grabbed, or the left button (it set A)
    MarkerB,  // measuring mode: the right button (it set B)
};

// Columns either side of a marker line that grab it.
inline constexpr int32_t kMarkerGrab = 3;
// A dragged marker snaps to an edge at most this many columns away.
inline constexpr int32_t kSnapColumns = 4;

struct DragPress {
    ViewMode mode = ViewMode::Normal;
    PointerButton button = PointerButton::Left;
    bool shift = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t position = 0;
    int32_t scale = 50;
    int32_t markerA = kMarkerStart;
    int32_t markerB = kMarkerStart;
};

// What a press starts. `grabbed` is set when the press lies on a marker line: the window then
// skips the press rules (they would move marker A to the press).
struct DragChoice {
    DragKind kind = DragKind::None;
    bool grabbed = false;
};
DragChoice DragAt(const DragPress& press, std::span<const bool> laneHasCapture, const LaneLayout& layout = {});

// The time of the level edge nearest to t over the lanes' drawn (averaged) records, when one lies
// within `tolerance` microseconds; t otherwise. Edges are the starts and ends of levels.
int32_t SnapToEdge(std::span<const Channel> lanes, int32_t t, int32_t tolerance);

// A drag in progress.
class ViewDrag {
public:
    void Begin(DragKind kind, int32_t x, int32_t position, int32_t scale);
    DragKind Kind() const { return kind_; }
    bool Active() const { return kind_ != DragKind::None; }

    struct Move {
        std::optional<int32_t> position;  // Pan: the new scroll position (the window clamps it)
        std::optional<int32_t> markerA;  // MarkerA: the marker's new time, snapped
        std::optional<int32_t> markerB;
        // Select: the columns of the band to draw, left first.
        std::optional<int32_t> selectFrom;
        std::optional<int32_t> selectTo;
    };
    Move MoveTo(int32_t x, std::span<const Channel> lanes) const;

    // Ends the drag. For Select, the time span the band covers (at the press's zoom and
    // position); nothing for the others.
    struct Span {
        int64_t from = 0;
        int64_t to = 0;
    };
    std::optional<Span> Finish(int32_t x);

private:
    DragKind kind_ = DragKind::None;
    int32_t startX_ = 0;
    int32_t startPosition_ = 0;
    int32_t scale_ = 50;
};

}  // namespace vireo
