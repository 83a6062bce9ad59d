// The user's actions in the view: zoom and scroll, the measuring mode, the view's size, presses
// and hovers. Each updates the session's view state and tells the window what changed (the
// scroll range and the picture) when anything did; the zoom and scroll actions say whether.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "view/field_bands.h"
#include "view/marker_readout.h"
#include "view/measurement_table.h"
#include "view/overview_strip.h"
#include "view/time_axis.h"
#include "view/view_drag.h"
#include "view/view_pointer.h"

namespace vireo {

class Session;
struct ViewFrame;

class ViewActions {
public:
    explicit ViewActions(Session& session) : s_(session) {}

    void SetMeasureMode(bool on);  // redraws
    bool ZoomIn();
    bool ZoomOut();
    bool ZoomNormal();
    bool SelectZoom(int index);
    void ScrollTo(int32_t position);  // redraws
    // The wheel with Ctrl: `notches` steps of the zoom box (positive: magnify) around column x.
    bool ZoomAround(int notches, int32_t x);
    // The wheel: `notches` of the axis's wheel step, positive towards the start.
    bool WheelScroll(int notches);
    // Dragging the view: the picture follows the pointer, `dx` pixels to the right.
    bool DragView(int32_t dx);
    // A key's step (zoom, arrows, Home, End).
    bool StepView(ViewStep step);
    // The view's size in pixels, which grows with the window (kViewWidth x kViewHeight as
    // designed). A change resets the scroll page and redraws.
    void SetSize(int32_t width, int32_t height);
    // A press in the view: markers, the menu lane; the drag to start and the menu to open are
    // the window's to carry out.
    PressAction Press(PointerButton button, int32_t x, int32_t y);
    // The lane under a row of the view at its current height, or -1.
    int LaneAtY(int32_t y) const;
    // The hover hint at a point, when the pointer is over a level.
    std::optional<std::string> HoverHint(int32_t x, int32_t y) const;
    // The measuring mode's readout of the markers, in the current language; empty otherwise.
    MarkerReadoutTexts MeasureReadout() const;
    // What the painter draws now.
    ViewFrame Frame() const;

    // ---- the measuring tools (view_tools.cpp)
    // Zoom to the finest step that shows the longest capture whole, from its start (the tool
    // bar's button and the F key).
    bool ZoomToFit();
    // A press in the view, asked before Press: it may start a drag (a marker grabbed at its
    // line, a selection with Shift, a pan on an empty lane). When `grabbed`, or for a selection,
    // the press rules (Press) are skipped: they would move marker A to the press or drag a lane.
    DragChoice BeginDrag(PointerButton button, bool shift, int32_t x, int32_t y);
    // The pointer moved to column x with the button down: the drag follows (the view redraws).
    void DragTo(int32_t x);
    // The button went up: a selection zooms to its span; true when the zoom changed.
    bool EndDrag(int32_t x);
    // The table between the markers, one row per lane, in the interface language.
    MeasurementRows MeasurementText() const;
    // The overview strip under the view: shown or not, the frame of the visible part on a strip
    // `width` columns wide, and a press or drag at its column x moving the view there.
    void ShowOverview(bool on);
    bool OverviewShown() const;
    OverviewFrame OverviewFrameFor(int32_t width) const;
    bool MoveOverviewTo(int32_t x, int32_t width);
    // The decoded fields drawn on the lanes as labelled bands: the protocol's fields where a row
    // decoded the lane, else the fields the analysis reads (pulse-distance or pulse-width bits).
    void ShowFieldBands(bool on);
    bool FieldBandsShown() const;

private:
    // After a change of the time axis: the scroll bar and the picture follow when it changed.
    bool Moved(bool changed);
    std::array<std::vector<BandSpan>, kLaneCount> FieldBands() const;

    Session& s_;
};

}  // namespace vireo
