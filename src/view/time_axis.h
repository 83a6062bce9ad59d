// The view's time axis: the twelve zoom steps, the horizontal scroll range in pixels of the
// current zoom, and the level lookup by time that the hover hint and the A-B count share.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "store/capture_record.h"
#include "store/channel.h"

namespace vireo {

// Size of the waveform picture (and so of the scroll page).
inline constexpr int32_t kViewWidth = 751;
inline constexpr int32_t kViewHeight = 335;

// Microseconds per pixel of each zoom item; the item text is 5000 / scale as a percentage.
inline constexpr int kZoomSteps = 12;
inline constexpr int kDefaultZoom = 5;  // "100%", 50 us per pixel
inline constexpr std::array<int32_t, kZoomSteps> kZoomScale = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 5000, 10000};

// Scale of a zoom index; an index outside 0..11 reads as the default step.
int32_t ZoomScale(int index);
// The zoom item text: "5000%", "100%", "0.5%" ...
std::string ZoomItemText(int index);

// The horizontal scroll bar under the view. Positions count pixels at the scale in `tag`, the
// scale that was in force when the range was last set, so a zoom change can recover the time
// at the left edge.
struct ScrollRange {
    int32_t position = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t pageSize = kViewWidth;
    int32_t largeChange = kViewWidth / 2;
    int32_t smallChange = 10;
    int32_t tag = kZoomScale[kDefaultZoom];

    // Time at the left edge of the view in microseconds (P x Tag).
    int64_t LeftTime() const { return int64_t(position) * tag; }
};

// Sum of the first `count` levels. Summed wide and held at INT32_MAX, so a hostile record with
// huge levels cannot wrap the scroll range into negative numbers.
int32_t TotalDuration(const CaptureRecord& rec);

// Index of the level covering time t (microseconds from the start of the record), or -1.
// A time exactly on the boundary between levels i and i + 1 belongs to i; a negative time
// belongs to no level.
int32_t LevelAt(const CaptureRecord& rec, int32_t t);

// Free columns right of the longest capture when the view is scrolled to its end, so End shows
// the last edge just inside the right border rather than at the left one.
inline constexpr int32_t kEndRoom = 20;

// Recomputes the scroll bar for the scale `scale` keeping `leftTime` at the left edge: the
// range covers the longest unsmoothed capture of the lanes, in whole pixels, so far that its last
// edge can reach kEndRoom columns before the right border but never past it (a capture shorter
// than the page gives a range of 0); the position is clamped into it, so no scroll position or
// zoom leaves every lane blank.
ScrollRange UpdateScrollRange(std::span<const Channel> lanes, int64_t leftTime, int32_t scale,
                              int32_t width = kViewWidth);

// What a key or a wheel in the view asks of the time axis.
enum class ViewStep {
    ZoomIn,  // the zoom box's next larger magnification ('+')
    ZoomOut,  // '-'
    ZoomNormal,  // 100 %, one pixel per 50 us ('0')
    Back,  // a small step towards the start (left arrow)
    Forward,  // right arrow
    PageBack,  // half a page (Page Up)
    PageForward,  // Page Down
    Start,  // Home
    End,  // End
};

// The zoom combo box and the scroll bar together, as the window's handlers change them.
// Every zoom change keeps the time at the left edge (up to a pixel of the new scale), except a
// zoom around a column (the wheel with Ctrl), which keeps the time under that column.
class TimeAxis {
public:
    int ZoomIndex() const { return zoomIndex_; }
    int32_t Scale() const { return kZoomScale[zoomIndex_]; }
    const ScrollRange& Scroll() const { return scroll_; }
    int32_t Position() const { return scroll_.position; }

    // Each returns true when the view must be redrawn. Zoom in at index 0 and zoom out at
    // index 11 change nothing and return false.
    bool ZoomIn(std::span<const Channel> lanes);
    bool ZoomOut(std::span<const Channel> lanes);
    bool ZoomNormal(std::span<const Channel> lanes);
    // The user picked an item of the combo box (indexes outside 0..11 are ignored).
    bool SelectZoom(int index, std::span<const Channel> lanes);
    // The scroll bar moved (clamped into the range like the control does).
    bool SetPosition(int32_t position);
    // Zooms to `index` keeping the time under picture column x in place (up to a pixel of the
    // new scale, and as far as the scroll range reaches). False for an index outside 0..11 or
    // the current one.
    bool ZoomAround(int index, int32_t x, std::span<const Channel> lanes);
    // Scrolls by `pixels` of the current zoom, clamped into the range; true when it moved.
    bool ScrollBy(int64_t pixels);
    // One key's step; true when the zoom or the position changed. The zoom steps keep the
    // left-edge time, as the zoom buttons do.
    bool Step(ViewStep step, std::span<const Channel> lanes);
    // How far one notch of a mouse wheel scrolls: a tenth of the page, at least a small change.
    int32_t WheelPixels() const;
    // After a capture placement: same scale, same left-edge time, new range.
    void Refresh(std::span<const Channel> lanes);
    // The view's width in pixels (the page of the scroll bar) changed with the window; the
    // left-edge time stays. Widths below one pixel count as one.
    void SetWidth(int32_t width, std::span<const Channel> lanes);
    int32_t Width() const { return scroll_.pageSize; }

    // The finest zoom step at which the longest capture fits the page (with kEndRoom to spare),
    // scrolled to the start; the coarsest step when none does. True when anything changed.
    bool ZoomToFit(std::span<const Channel> lanes);
    // The finest zoom step that shows the time span [from, to] (either order) whole, with the
    // span centred in the page as far as the range allows. False (nothing changes) for a span
    // narrower than one pixel at the current scale: a click, not a drag.
    bool ZoomToSpan(int64_t from, int64_t to, std::span<const Channel> lanes);
    // Scrolls so the time `t` lies at the middle of the page (clamped into the range).
    bool CentreOn(int64_t t);

private:
    int zoomIndex_ = kDefaultZoom;
    ScrollRange scroll_;
};

}  // namespace vireo
