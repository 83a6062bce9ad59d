// The view's state: the time axis (zoom and scroll), the markers A and B, the measuring mode,
// the view's size, what a press and a hover in it do, the measuring tools (drags, the overview
// strip, the decoded-field bands; view_tools.cpp), and the frame the painter draws from. The
// lanes it looks at are the capture road's; the session passes them in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/settings.h"
#include "store/channel.h"
#include "ui/ui_text.h"
#include "view/field_bands.h"
#include "view/marker_readout.h"
#include "view/measurement_table.h"
#include "view/overview_strip.h"
#include "view/time_axis.h"
#include "view/view_colours.h"
#include "view/view_drag.h"
#include "view/view_pointer.h"

namespace vireo {

using Lanes = std::array<Channel, kLaneCount>;

// Everything the painter needs for one picture, in the view's own terms.
struct ViewFrame {
    std::span<const Channel> lanes;
    int32_t width = kViewWidth;
    int32_t height = kViewHeight;
    int32_t position = 0;  // scroll position in pixels
    int32_t scale = 0;  // microseconds per pixel
    int32_t markerA = kMarkerStart;
    int32_t markerB = kMarkerStart;
    bool measure = false;  // the measuring mode: the markers are drawn
    bool invert = false;  // even levels drawn high
    bool codeAnalysis = true;  // bit labels drawn
    ViewColours colours;
    const UiTextStore* texts = nullptr;
    // Columns of a selection being dragged (shaded); none when selectFrom >= selectTo.
    int32_t selectFrom = 0;
    int32_t selectTo = 0;
    // The decoded fields per lane, drawn as labelled bands when fieldBands is on.
    bool fieldBands = false;
    std::array<std::vector<BandSpan>, kLaneCount> bands;
};

class ViewState {
public:
    const TimeAxis& Axis() const { return axis_; }
    int32_t MarkerA() const { return markerA_; }
    int32_t MarkerB() const { return markerB_; }
    bool MeasureMode() const { return measureMode_; }
    void SetMeasureMode(bool on) { measureMode_ = on; }
    int32_t Width() const { return axis_.Width(); }
    int32_t Height() const { return height_; }

    // Changes of the time axis; each says whether anything changed (then the scroll range and
    // the picture follow).
    bool ZoomIn(const Lanes& lanes) { return axis_.ZoomIn(lanes); }
    bool ZoomOut(const Lanes& lanes) { return axis_.ZoomOut(lanes); }
    bool ZoomNormal(const Lanes& lanes) { return axis_.ZoomNormal(lanes); }
    bool SelectZoom(int index, const Lanes& lanes) { return axis_.SelectZoom(index, lanes); }
    // The wheel with Ctrl: `notches` steps of the zoom box (positive: magnify) around column x.
    bool ZoomAround(int notches, int32_t x, const Lanes& lanes);
    // The wheel: `notches` of the axis's wheel step, positive towards the start.
    bool WheelScroll(int notches);
    // Dragging the view: the picture follows the pointer, `dx` pixels to the right.
    bool DragView(int32_t dx) { return axis_.ScrollBy(-int64_t(dx)); }
    // A key's step (zoom, arrows, Home, End).
    bool StepView(ViewStep step, const Lanes& lanes) { return axis_.Step(step, lanes); }
    void ScrollTo(int32_t position) { axis_.SetPosition(position); }
    // The longest capture may have changed: the scroll range follows.
    void Refresh(const Lanes& lanes) { axis_.Refresh(lanes); }
    // The view's size in pixels (at least 1 x 1); false when it did not change.
    bool SetSize(int32_t width, int32_t height, const Lanes& lanes);

    // A press: markers moved here; the menu lane, a drag to start and a menu to open are the
    // caller's to carry out.
    PressAction Press(PointerButton button, int32_t x, int32_t y, const Lanes& lanes);
    // The lane under a row of the view at its current height, or -1 (see LaneLayout).
    int LaneAtY(int32_t y) const;
    // The hover hint at a point, when the pointer is over a level.
    std::optional<std::string> HoverHint(int32_t x, int32_t y, const Lanes& lanes, const UiTextStore& texts) const;
    // The measuring mode's readout of the markers over the lanes; empty in the normal mode.
    MarkerReadoutTexts MeasureReadout(const Lanes& lanes, const UiTextStore& texts) const;

    // The picture as the settings colour and invert it.
    ViewFrame Frame(const Lanes& lanes, const Settings& settings, const UiTextStore& texts) const;

    // ---- the measuring tools (view_tools.cpp)
    // The finest zoom that shows the longest capture whole, from its start.
    bool ZoomToFit(const Lanes& lanes) { return axis_.ZoomToFit(lanes); }
    // A press may start a drag (view_drag.h): a marker grabbed at its line, a selection with
    // Shift and the left button, a pan with the left button where no lane drag starts. The
    // middle button's pan stays DragView's.
    DragChoice BeginDrag(PointerButton button, bool shift, int32_t x, int32_t y, const Lanes& lanes);
    // The pointer moved to column x with the button down.
    struct DragStep {
        bool moved = false;  // the time axis scrolled
        bool redraw = false;  // a marker or the selection changed
    };
    DragStep DragTo(int32_t x, const Lanes& lanes);
    // The button went up at column x: a selection zooms to its span. `zoomed`: the axis changed;
    // `redraw`: the selection's shade went.
    DragStep EndDrag(int32_t x, const Lanes& lanes);
    bool Dragging() const { return drag_.Active(); }
    int32_t SelectFrom() const { return selectFrom_; }
    int32_t SelectTo() const { return selectTo_; }
    // The measurement between the markers, per lane.
    std::array<LaneMeasurement, kLaneCount> Measure(const Lanes& lanes) const;
    // The overview strip: shown or not; its frame for a strip `width` columns wide; a press at
    // its column x moves the view there (true when the position changed).
    bool OverviewShown() const { return overviewShown_; }
    void SetOverviewShown(bool on) { overviewShown_ = on; }
    OverviewFrame OverviewFrameFor(int32_t width, const Lanes& lanes) const;
    bool MoveOverviewTo(int32_t x, int32_t width, const Lanes& lanes);
    // The decoded-field bands on the lanes.
    bool FieldBandsShown() const { return fieldBandsShown_; }
    void SetFieldBandsShown(bool on) { fieldBandsShown_ = on; }

private:
    TimeAxis axis_;
    int32_t height_ = kViewHeight;
    int32_t markerA_ = kMarkerStart;
    int32_t markerB_ = kMarkerStart;
    bool measureMode_ = false;
    ViewDrag drag_;
    int32_t selectFrom_ = 0;
    int32_t selectTo_ = 0;
    bool overviewShown_ = false;
    bool fieldBandsShown_ = false;
};

}  // namespace vireo
