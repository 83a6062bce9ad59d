// The view's measuring tools: zoom to fit, the drags (a pan, a selection to zoom into, markers
// snapping to edges), the measurement table between the markers, the overview strip and the
// decoded-field bands. The rules are the view folder's (view_drag.h, measurement_table.h,
// overview_strip.h, field_bands.h); ViewState holds their state and ViewActions tells the window
// what changed.
#include "app/session.h"
#include "app/view_actions.h"
#include "app/view_state.h"
#include "view/lane_layout.h"

namespace vireo {

// ---------------------------------------------------------------- ViewState

DragChoice ViewState::BeginDrag(PointerButton button, bool shift, int32_t x, int32_t y, const Lanes& lanes) {
    // Marks, per lane, whether it holds any levels, so DragAt can tell an empty lane, where a pan
    // may start, from one with a capture.
    std::array<bool, kLaneCount> has{};
    for (int i = 0; i < kLaneCount; ++i) has[std::size_t(i)] = lanes[std::size_t(i)].capture.count != 0;
    // DragAt sees a snapshot of the axis and the markers as they stand at the press.
    DragPress p;
    p.mode = measureMode_ ? ViewMode::Measure : ViewMode::Normal;
    p.button = button;
    p.shift = shift;
    p.x = x;
    p.y = y;
    p.position = axis_.Position();
    p.scale = axis_.Scale();
    p.markerA = markerA_;
    p.markerB = markerB_;
    DragChoice d = DragAt(p, has, LaneLayoutOf(height_));
    // The middle button pans through DragView, as it always has.
    if (button == PointerButton::Other) d.kind = DragKind::None;
    // The drag keeps the press column together with that moment's position and scale; later moves
    // are worked out from them.
    if (d.kind != DragKind::None) drag_.Begin(d.kind, x, axis_.Position(), axis_.Scale());
    return d;
}

ViewState::DragStep ViewState::DragTo(int32_t x, const Lanes& lanes) {
    DragStep step;
    // A move with no drag under way changes nothing and reports nothing.
    if (!drag_.Active()) return step;
    const ViewDrag::Move m = drag_.MoveTo(x, lanes);
    // The drag reports an absolute position; its difference from the current one becomes a scroll,
    // and moved is whatever ScrollBy reports. From position 500 to a reported 420, the axis
    // scrolls by -80.
    if (m.position) step.moved = axis_.ScrollBy(int64_t(*m.position) - axis_.Position());
    // A marker counts as a redraw only when its column really changed, so dragging along the same
    // column repaints nothing.
    if (m.markerA && *m.markerA != markerA_) {
        markerA_ = *m.markerA;
        step.redraw = true;
    }
    if (m.markerB && *m.markerB != markerB_) {
        markerB_ = *m.markerB;
        step.redraw = true;
    }
    // Both ends of the selection are taken together whenever either differs.
    if (m.selectFrom && (*m.selectFrom != selectFrom_ || *m.selectTo != selectTo_)) {
        selectFrom_ = *m.selectFrom;
        selectTo_ = *m.selectTo;
        step.redraw = true;
    }
    return step;
}

ViewState::DragStep ViewState::EndDrag(int32_t x, const Lanes& lanes) {
    DragStep step;
    if (!drag_.Active()) return step;
    const auto span = drag_.Finish(x);
    step.redraw = selectTo_ > selectFrom_;  // the shade goes
    // The selection is cleared before the zoom, so the next frame carries no shade.
    selectFrom_ = selectTo_ = 0;
    // A span is zoomed into only when Finish returns one; moved then reports whether the axis
    // changed.
    if (span) step.moved = axis_.ZoomToSpan(span->from, span->to, lanes);
    return step;
}

std::array<LaneMeasurement, kLaneCount> ViewState::Measure(const Lanes& lanes) const {
    return MeasureLanes(lanes, markerA_, markerB_);
}

OverviewFrame ViewState::OverviewFrameFor(int32_t width, const Lanes& lanes) const {
    // The overview is rebuilt from the lanes for the given width on each call, so it follows new
    // captures and strip sizes without keeping state.
    return VisibleFrame(OverviewOf(lanes, width), axis_);
}

bool ViewState::MoveOverviewTo(int32_t x, int32_t width, const Lanes& lanes) {
    // True when the view's position changed; ViewActions turns that into a scroll-range and
    // picture notice.
    return MoveViewTo(OverviewOf(lanes, width), x, axis_);
}

// ---------------------------------------------------------------- ViewActions

bool ViewActions::ZoomToFit() { return Moved(s_.view_.ZoomToFit(s_.road_.Channels())); }

DragChoice ViewActions::BeginDrag(PointerButton button, bool shift, int32_t x, int32_t y) {
    return s_.view_.BeginDrag(button, shift, x, y, s_.road_.Channels());
}

void ViewActions::DragTo(int32_t x) {
    const ViewState::DragStep step = s_.view_.DragTo(x, s_.road_.Channels());
    // A scroll needs both the scroll bar and the picture, while a marker or selection change needs
    // only the picture.
    if (step.moved)
        s_.Notify(change::kScrollRange | change::kView);
    else if (step.redraw)
        s_.Notify(change::kView);
}

bool ViewActions::EndDrag(int32_t x) {
    const ViewState::DragStep step = s_.view_.EndDrag(x, s_.road_.Channels());
    if (step.moved)
        s_.Notify(change::kScrollRange | change::kView);
    else if (step.redraw)
        s_.Notify(change::kView);
    // Only a changed zoom counts; a cleared shade alone returns false.
    return step.moved;
}

MeasurementRows ViewActions::MeasurementText() const {
    return MeasurementTableText(s_.view_.Measure(s_.road_.Channels()), s_.texts_);
}

void ViewActions::ShowOverview(bool on) {
    // Asking for the state already in place does nothing and sends no notice.
    if (on == s_.view_.OverviewShown()) return;
    s_.view_.SetOverviewShown(on);
    s_.Notify(change::kView);
}

bool ViewActions::OverviewShown() const { return s_.view_.OverviewShown(); }

OverviewFrame ViewActions::OverviewFrameFor(int32_t width) const {
    return s_.view_.OverviewFrameFor(width, s_.road_.Channels());
}

bool ViewActions::MoveOverviewTo(int32_t x, int32_t width) {
    return Moved(s_.view_.MoveOverviewTo(x, width, s_.road_.Channels()));
}

void ViewActions::ShowFieldBands(bool on) {
    if (on == s_.view_.FieldBandsShown()) return;
    s_.view_.SetFieldBandsShown(on);
    s_.Notify(change::kView);
}

bool ViewActions::FieldBandsShown() const { return s_.view_.FieldBandsShown(); }

std::array<std::vector<BandSpan>, kLaneCount> ViewActions::FieldBands() const {
    std::array<std::vector<BandSpan>, kLaneCount> out;
    for (int i = 0; i < kLaneCount; ++i) {
        const Channel& lane = s_.road_.Lane(i);
        // A lane with no averaged levels gets no bands.
        if (lane.averaged.count == 0) continue;
        // The protocol's fields where a row decoded the lane, else what the analysis reads.
        std::vector<FieldBand> bands = ProtocolFieldBands(lane, s_.texts_);
        if (bands.empty()) {
            // Analyse is asked only when the protocol gave no fields for this lane.
            const SignalAnalysis a = s_.lanes_->Analyse(i);
            if (a.kind == SignalKind::PulseDistance || a.kind == SignalKind::PulseWidth)
                bands = AnalysisFieldBands(a.hasLead, a.split, a.bits, a.lsbFirst, s_.texts_.Get("sAnalysisLeadBand"));
        }
        // The chosen bands are placed in time along the lane's averaged levels.
        out[std::size_t(i)] = BandTimes(lane.averaged, bands);
    }
    return out;
}

}  // namespace vireo
