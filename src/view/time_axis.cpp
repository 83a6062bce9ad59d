#include "view/time_axis.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vireo {

int32_t ZoomScale(int index) {
    if (index < 0 || index >= kZoomSteps) return kZoomScale[kDefaultZoom];
    return kZoomScale[index];
}

std::string ZoomItemText(int index) {
    const int32_t s = ZoomScale(index);
    // 5000 / s as a percentage with at most one decimal (only 10000 gives a fraction).
    const int32_t tenths = 50000 / s;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + "%";
}

int32_t TotalDuration(const CaptureRecord& rec) {
    int64_t sum = 0;
    const std::size_t n = rec.LevelCount();
    for (std::size_t i = 0; i < n; ++i) sum += rec.levels[i];
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t LevelAt(const CaptureRecord& rec, int32_t t) {
    // The start runs in 32-bit wrapping arithmetic; the lower bound is a signed test and the
    // upper bound an unsigned one, so a negative time never matches.
    uint32_t start = 0;
    const std::size_t n = rec.LevelCount();
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t end = start + uint32_t(rec.levels[i]);
        if (int32_t(start) <= t && end >= uint32_t(t)) return int32_t(i);
        start = end;
    }
    return -1;
}

ScrollRange UpdateScrollRange(std::span<const Channel> lanes, int64_t leftTime, int32_t scale, int32_t width) {
    if (scale <= 0) scale = kZoomScale[kDefaultZoom];
    int32_t maxTotal = 0;
    for (const Channel& lane : lanes) maxTotal = std::max(maxTotal, TotalDuration(lane.capture));
    ScrollRange r;
    r.largeChange = width / 2;
    r.tag = scale;
    r.minimum = 0;
    // Column of the last edge at position P is maxTotal / S - P + 5 (the drawing offset).
    r.maximum = int32_t(std::max<int64_t>(0, int64_t(maxTotal / scale) + 5 + kEndRoom - width));
    r.position = int32_t(std::clamp<int64_t>(leftTime / scale, r.minimum, r.maximum));
    r.pageSize = width;
    return r;
}

bool TimeAxis::ZoomIn(std::span<const Channel> lanes) {
    if (zoomIndex_ == 0) return false;
    return SelectZoom(zoomIndex_ - 1, lanes);
}

bool TimeAxis::ZoomOut(std::span<const Channel> lanes) {
    if (zoomIndex_ == kZoomSteps - 1) return false;
    return SelectZoom(zoomIndex_ + 1, lanes);
}

bool TimeAxis::ZoomNormal(std::span<const Channel> lanes) { return SelectZoom(kDefaultZoom, lanes); }

bool TimeAxis::SelectZoom(int index, std::span<const Channel> lanes) {
    if (index < 0 || index >= kZoomSteps) return false;
    // The left-edge time is taken with the old scale (still in tag) before anything changes.
    const int64_t leftTime = scroll_.LeftTime();
    zoomIndex_ = index;
    scroll_ = UpdateScrollRange(lanes, leftTime, Scale(), scroll_.pageSize);
    return true;
}

bool TimeAxis::SetPosition(int32_t position) {
    scroll_.position = std::clamp(position, scroll_.minimum, scroll_.maximum);
    return true;
}

bool TimeAxis::ZoomAround(int index, int32_t x, std::span<const Channel> lanes) {
    if (index < 0 || index >= kZoomSteps || index == zoomIndex_) return false;
    // The time drawn under x now (position counts pixels of the scale in tag), and the left
    // edge that puts the same time under x at the new scale.
    const int64_t pointed = int64_t(scroll_.tag) * (int64_t(x) + scroll_.position - 5);
    zoomIndex_ = index;
    const int64_t leftTime = pointed - int64_t(Scale()) * (int64_t(x) - 5);
    // The range rounds it down to whole pixels of the new scale (and clamps it at the start and
    // the end), so the time under x moves by less than one pixel where the range allows.
    scroll_ = UpdateScrollRange(lanes, leftTime, Scale(), scroll_.pageSize);
    return true;
}

bool TimeAxis::ScrollBy(int64_t pixels) {
    const int32_t before = scroll_.position;
    const int64_t target = std::clamp<int64_t>(int64_t(before) + pixels, scroll_.minimum, scroll_.maximum);
    scroll_.position = int32_t(target);
    return scroll_.position != before;
}

bool TimeAxis::Step(ViewStep step, std::span<const Channel> lanes) {
    switch (step) {
        case ViewStep::ZoomIn: return ZoomIn(lanes);
        case ViewStep::ZoomOut: return ZoomOut(lanes);
        case ViewStep::ZoomNormal: return zoomIndex_ != kDefaultZoom && ZoomNormal(lanes);
        case ViewStep::Back: return ScrollBy(-int64_t(scroll_.smallChange));
        case ViewStep::Forward: return ScrollBy(scroll_.smallChange);
        case ViewStep::PageBack: return ScrollBy(-int64_t(scroll_.largeChange));
        case ViewStep::PageForward: return ScrollBy(scroll_.largeChange);
        case ViewStep::Start: return ScrollBy(int64_t(scroll_.minimum) - scroll_.position);
        case ViewStep::End: return ScrollBy(int64_t(scroll_.maximum) - scroll_.position);
    }
    return false;
}

int32_t TimeAxis::WheelPixels() const { return std::max(scroll_.smallChange, scroll_.pageSize / 10); }

void TimeAxis::Refresh(std::span<const Channel> lanes) {
    scroll_ = UpdateScrollRange(lanes, scroll_.LeftTime(), Scale(), scroll_.pageSize);
}

void TimeAxis::SetWidth(int32_t width, std::span<const Channel> lanes) {
    scroll_ = UpdateScrollRange(lanes, scroll_.LeftTime(), Scale(), std::max(width, 1));
}

namespace {

int32_t LongestCapture(std::span<const Channel> lanes) {
    int32_t longest = 0;
    for (const Channel& lane : lanes) longest = std::max(longest, TotalDuration(lane.capture));
    return longest;
}

// The finest step whose page (less the drawing offset and the end room) holds `span` µs.
int FinestStepHolding(int64_t span, int32_t width) {
    const int64_t columns = std::max<int64_t>(1, int64_t(width) - 5 - kEndRoom);
    for (int i = 0; i < kZoomSteps; ++i)
        if (span <= columns * kZoomScale[std::size_t(i)]) return i;
    return kZoomSteps - 1;
}

}  // namespace

bool TimeAxis::ZoomToFit(std::span<const Channel> lanes) {
    const int index = FinestStepHolding(LongestCapture(lanes), scroll_.pageSize);
    const ScrollRange before = scroll_;
    const int beforeIndex = zoomIndex_;
    zoomIndex_ = index;
    scroll_ = UpdateScrollRange(lanes, 0, Scale(), scroll_.pageSize);
    return zoomIndex_ != beforeIndex || scroll_.position != before.position;
}

bool TimeAxis::ZoomToSpan(int64_t from, int64_t to, std::span<const Channel> lanes) {
    if (from > to) std::swap(from, to);
    if (to - from < Scale()) return false;
    zoomIndex_ = FinestStepHolding(to - from, scroll_.pageSize);
    scroll_ = UpdateScrollRange(lanes, 0, Scale(), scroll_.pageSize);
    CentreOn(from + (to - from) / 2);
    return true;
}

bool TimeAxis::CentreOn(int64_t t) {
    // Column x shows S x (x + P - 5): the middle column shows t when P = t / S - W / 2 + 5.
    const int64_t p = t / Scale() - scroll_.pageSize / 2 + 5;
    const int32_t before = scroll_.position;
    scroll_.position = int32_t(std::clamp<int64_t>(p, scroll_.minimum, scroll_.maximum));
    return scroll_.position != before;
}

}  // namespace vireo
