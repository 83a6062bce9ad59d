// The view's picture kept between redraws. A capture placed in one lane changes only that lane's
// rows, so Update compares the input with what was drawn last and repaints the rows of the lanes
// that differ; anything shared by all lanes (size, scroll, zoom, markers, colours, options, the
// texts) changing repaints the whole picture. The pixels are always those RedrawView would give.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "view/qt/view_renderer.h"

namespace vireo {

class ViewPainter {
public:
    // Brings the picture up to date with `in` and returns the part that changed (empty when
    // nothing did).
    QRect Update(const ViewInput& in);
    const QImage& Image() const { return image_; }
    // The next Update repaints everything (e.g. after the texts of the store were changed).
    void Invalidate() { valid_ = false; }

private:
    // Everything besides the lanes that the picture depends on.
    struct Shared {
        int32_t width = 0, height = 0, position = 0, scale = 0, markerA = 0, markerB = 0;
        int32_t selectFrom = 0, selectTo = 0;
        bool measure = false, invert = false, codeAnalysis = false;
        bool bands = false;  // decoded-field bands drawn: the picture without them is drawn whole
        std::array<uint32_t, 8> colours{};
        const UiTextStore* texts = nullptr;
        std::string textKey;  // font and the texts the status lines print
        bool operator==(const Shared&) const = default;
    };
    static Shared SharedOf(const ViewInput& in);
    static bool SameLane(const Channel& a, const Channel& b);

    QImage image_;
    bool valid_ = false;
    Shared shared_;
    std::vector<Channel> lanes_;  // as last drawn
};

}  // namespace vireo
