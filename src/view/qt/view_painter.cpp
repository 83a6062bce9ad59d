#include "view/qt/view_painter.h"

#include <algorithm>
#include <cstring>

namespace vireo {

ViewPainter::Shared ViewPainter::SharedOf(const ViewInput& in) {
    Shared s;
    s.width = std::max(1, int(in.width));
    s.height = std::max(1, int(in.height));
    s.position = in.position;
    s.scale = in.scale;
    s.markerA = in.markerA;
    s.markerB = in.markerB;
    // An empty selection draws nothing, whatever its ends.
    if (in.selectTo > in.selectFrom) {
        s.selectFrom = in.selectFrom;
        s.selectTo = in.selectTo;
    }
    s.measure = in.measure;
    s.invert = in.invert;
    s.codeAnalysis = in.codeAnalysis;
    s.bands = in.bands != nullptr;
    const ViewColours& c = in.colours;
    s.colours = {c.background, c.grid, c.wave, c.font, c.ruler, c.markers, c.keyword, c.hint};
    s.texts = in.texts;
    if (in.texts) {
        // The store may switch language or font under the same address.
        const UiTextStore& t = *in.texts;
        s.textKey = t.FontName() + '\n' + std::to_string(t.FontSize());
        for (const char* key : {"sMode", "sFormat", "sCustomCode", "sKeyData", "sOriginalResult", "sCarrier"})
            s.textKey += '\n' + t.Get(key);
        for (int m = 0; m <= int(SourceMode::Scroll); ++m) s.textKey += '\n' + t.ModeName(SourceMode(m));
    }
    return s;
}

bool ViewPainter::SameLane(const Channel& a, const Channel& b) {
    // Only what DrawLane reads; the placed capture itself is drawn through `averaged`.
    return a.mode == b.mode && a.laneTop == b.laneTop && a.protocolRow == b.protocolRow &&
           a.customCode == b.customCode && a.keyCode == b.keyCode &&
           std::memcmp(&a.carrierKHz, &b.carrierKHz, sizeof(float)) == 0 && a.protocolName == b.protocolName &&
           a.resultText == b.resultText && a.averaged.count == b.averaged.count &&
           std::equal(a.averaged.levels.begin(), a.averaged.levels.begin() + a.averaged.LevelCount(),
                      b.averaged.levels.begin());
}

QRect ViewPainter::Update(const ViewInput& in) {
    Shared shared = SharedOf(in);
    // A custom label lookup, or bands, cannot be compared: such pictures are drawn whole.
    const bool whole =
        !valid_ || !(shared == shared_) || bool(in.labels) || in.bands != nullptr || lanes_.size() != in.lanes.size();

    QRect changed;
    if (whole) {
        RedrawView(image_, in);
        changed = image_.rect();
    } else {
        // The rows a changed lane covered before and covers now are drawn again, with whatever
        // of its neighbours reaches into them; overlapping spans are merged first.
        std::vector<std::pair<int, int>> spans;
        for (std::size_t i = 0; i < in.lanes.size(); ++i) {
            if (SameLane(in.lanes[i], lanes_[i])) continue;
            const LaneExtent now = LaneRows(in.lanes[i], in), before = LaneRows(lanes_[i], in);
            spans.emplace_back(std::min(now.top, before.top), std::max(now.bottom, before.bottom));
        }
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 0; i < spans.size();) {
            auto [top, bottom] = spans[i];
            for (++i; i < spans.size() && spans[i].first <= bottom; ++i) bottom = std::max(bottom, spans[i].second);
            top = std::max(top, 0);
            bottom = std::min(bottom, image_.height());
            if (bottom <= top) continue;
            RedrawRows(image_, in, top, bottom);
            changed |= QRect(0, top, image_.width(), bottom - top);
        }
    }
    valid_ = true;
    shared_ = std::move(shared);
    lanes_.assign(in.lanes.begin(), in.lanes.end());
    return changed;
}

}  // namespace vireo
