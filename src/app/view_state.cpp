/*
 * Keeps the view's own state: the time axis, the view height, markers A and B and the measuring
 * mode. It answers each question about the view by handing that state, together with the lanes the
 * session passes in, to free functions such as PressAt, HoverHintAt and ReadMarkers. Presses,
 * hovers and LaneAtY each rebuild the lane layout from the current height_, so they follow every
 * resize. Frame copies the whole state into one ViewFrame for the painter.
 */
#include "app/view_state.h"

#include <algorithm>

#include "view/lane_layout.h"

namespace vireo {

bool ViewState::ZoomAround(int notches, int32_t x, const Lanes& lanes) {
    // A lower zoom index magnifies, so positive notches subtract. From index 3, 2 notches ask for
    // 1, and 5 notches are clamped to 0.
    const int index = std::clamp(axis_.ZoomIndex() - notches, 0, kZoomSteps - 1);
    return axis_.ZoomAround(index, x, lanes);
}

// Negated so that a positive notch scrolls towards the start. Widening to 64 bits keeps the
// product from overflowing. With 3 notches and a wheel step of 40 pixels, the axis scrolls by
// -120.
bool ViewState::WheelScroll(int notches) { return axis_.ScrollBy(-int64_t(notches) * axis_.WheelPixels()); }

bool ViewState::SetSize(int32_t width, int32_t height, const Lanes& lanes) {
    // A zero or negative size from the window is raised to 1 x 1. An unchanged size returns false,
    // so no redraw is asked for.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == axis_.Width() && height == height_) return false;
    // The axis gets the lanes along with the width, since its scroll range follows the longest
    // capture.
    axis_.SetWidth(width, lanes);
    height_ = height;
    return true;
}

PressAction ViewState::Press(PointerButton button, int32_t x, int32_t y, const Lanes& lanes) {
    std::array<bool, kLaneCount> has{};
    // A lane counts as holding a capture when its level count is not zero; PressAt decides per
    // lane from this flag.
    for (int i = 0; i < kLaneCount; ++i) has[std::size_t(i)] = lanes[std::size_t(i)].capture.count != 0;
    const PressAction a = PressAt(measureMode_ ? ViewMode::Measure : ViewMode::Normal, button, x, y, axis_.Position(),
                                  axis_.Scale(), has, LaneLayoutOf(height_));
    // Only the markers the press actually set are replaced.
    if (a.markerA) markerA_ = *a.markerA;
    if (a.markerB) markerB_ = *a.markerB;
    return a;
}

int ViewState::LaneAtY(int32_t y) const { return LaneLayoutOf(height_).LaneAt(y); }

std::optional<std::string> ViewState::HoverHint(int32_t x, int32_t y, const Lanes& lanes,
                                                const UiTextStore& texts) const {
    return HoverHintAt(lanes, x, y, axis_.Position(), axis_.Scale(), markerA_, markerB_, HintTextsOf(texts),
                       LaneLayoutOf(height_));
}

MarkerReadoutTexts ViewState::MeasureReadout(const Lanes& lanes, const UiTextStore& texts) const {
    if (!measureMode_) return {};
    return MarkerReadoutText(ReadMarkers(lanes, markerA_, markerB_), texts);
}

ViewFrame ViewState::Frame(const Lanes& lanes, const Settings& s, const UiTextStore& texts) const {
    ViewFrame f;
    // The span refers to the caller's lane array, so the frame is valid only while those lanes
    // live; texts is likewise a pointer into the caller's store.
    f.lanes = lanes;
    f.width = axis_.Width();
    f.height = height_;
    f.position = axis_.Position();
    f.scale = axis_.Scale();
    f.markerA = markerA_;
    f.markerB = markerB_;
    f.measure = measureMode_;
    f.selectFrom = selectFrom_;
    f.selectTo = selectTo_;
    f.fieldBands = fieldBandsShown_;  // the bands themselves are the session's (ViewActions::Frame)
    f.invert = s.view.invert;
    f.codeAnalysis = s.view.codeAnalysis;
    // Each colour is looked up by its key among the settings' palette indices, with the matching
    // field of a default ViewColours as the fallback.
    auto colour = [&s](ColourKey key, uint32_t fallback) {
        return PaletteColour(s.view.colours[std::size_t(key)], fallback);
    };
    const ViewColours def;
    f.colours.background = colour(BGColor, def.background);
    f.colours.grid = colour(GridColor, def.grid);
    f.colours.wave = colour(WaveColor, def.wave);
    f.colours.font = colour(FontColor, def.font);
    f.colours.ruler = colour(RulerColor, def.ruler);
    f.colours.markers = colour(ABColor, def.markers);
    f.colours.keyword = colour(KeywordColor, def.keyword);
    f.colours.hint = colour(HintColor, def.hint);
    f.texts = &texts;
    return f;
}

}  // namespace vireo
