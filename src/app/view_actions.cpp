/*
 * Carries out each view action for the window. It calls the matching ViewState method on the
 * session's view with the capture road's lanes, then tells the session what to repaint through
 * Notify. Axis changes go through Moved, which reports both the scroll range and the picture, and
 * only when the axis actually changed. The mode switch and ScrollTo ask for a redraw every time.
 * Press also hands the lane it picked to the road as the menu lane, and Frame adds the
 * decoded-field bands, which ViewState does not build itself.
 */
#include "app/view_actions.h"

#include "app/session.h"

namespace vireo {

// The flag is returned unchanged, so callers can tell whether the action did anything.
bool ViewActions::Moved(bool changed) {
    if (changed) s_.Notify(change::kScrollRange | change::kView);
    return changed;
}

// Redraws even when the mode was already the one asked for.
void ViewActions::SetMeasureMode(bool on) {
    s_.view_.SetMeasureMode(on);
    s_.Notify(change::kView);
}

bool ViewActions::ZoomIn() { return Moved(s_.view_.ZoomIn(s_.road_.Channels())); }
bool ViewActions::ZoomOut() { return Moved(s_.view_.ZoomOut(s_.road_.Channels())); }
bool ViewActions::ZoomNormal() { return Moved(s_.view_.ZoomNormal(s_.road_.Channels())); }
bool ViewActions::SelectZoom(int index) { return Moved(s_.view_.SelectZoom(index, s_.road_.Channels())); }
bool ViewActions::ZoomAround(int notches, int32_t x) {
    return Moved(s_.view_.ZoomAround(notches, x, s_.road_.Channels()));
}
bool ViewActions::WheelScroll(int notches) { return Moved(s_.view_.WheelScroll(notches)); }
bool ViewActions::DragView(int32_t dx) { return Moved(s_.view_.DragView(dx)); }
bool ViewActions::StepView(ViewStep step) { return Moved(s_.view_.StepView(step, s_.road_.Channels())); }

// Only the picture is redrawn; no scroll-range notice is sent here.
void ViewActions::ScrollTo(int32_t position) {
    s_.view_.ScrollTo(position);
    s_.Notify(change::kView);
}

void ViewActions::SetSize(int32_t width, int32_t height) {
    if (s_.view_.SetSize(width, height, s_.road_.Channels())) s_.Notify(change::kScrollRange | change::kView);
}

PressAction ViewActions::Press(PointerButton button, int32_t x, int32_t y) {
    const PressAction a = s_.view_.Press(button, x, y, s_.road_.Channels());
    // The road learns the menu lane before the redraw notice goes out.
    if (a.menuChannel) s_.road_.SetMenuLane(*a.menuChannel);
    if (a.redraw) s_.Notify(change::kView);
    return a;
}

int ViewActions::LaneAtY(int32_t y) const { return s_.view_.LaneAtY(y); }

std::optional<std::string> ViewActions::HoverHint(int32_t x, int32_t y) const {
    return s_.view_.HoverHint(x, y, s_.road_.Channels(), s_.texts_);
}

MarkerReadoutTexts ViewActions::MeasureReadout() const {
    return s_.view_.MeasureReadout(s_.road_.Channels(), s_.texts_);
}

ViewFrame ViewActions::Frame() const {
    ViewFrame f = s_.view_.Frame(s_.road_.Channels(), s_.settings_, s_.texts_);
    // The bands are built only while they are shown; otherwise the frame keeps ViewState's empty
    // arrays.
    if (f.fieldBands) f.bands = FieldBands();
    return f;
}

}  // namespace vireo
