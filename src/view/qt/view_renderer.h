// The waveform view's picture: four lanes with status line, ruler, square wave, level
// durations and bit labels, over a dotted grid, with the measurement markers A and B on top.
// The picture is a pure function of ViewInput; the UI texts and the font are read from the store
// at the moment of drawing, so a language switch shows at the next redraw. Texts are laid out
// once per font and kept (per thread) for the redraws that follow. ViewPainter (view_painter.h)
// keeps a picture and redraws only the rows of lanes that changed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>

#include "decode/code_text.h"  // CustomCodeText, KeyCodeText
#include "store/channel.h"
#include "ui/ui_text.h"
#include "view/field_bands.h"
#include "view/overview_strip.h"
#include "view/time_axis.h"
#include "view/view_colours.h"
#include "view/view_pointer.h"

class QPainter;

namespace vireo {

// The bit labels of one protocol row: `count` texts; "&N..." names N levels, "/..." an
// inverted value (drawn with a line over it), anything else two levels.
struct BitLabels {
    int count = 0;
    bool cyclic = false;
    const char* const* texts = nullptr;
};
// Labels of a protocol row (1..88; 0 = no protocol, which has none).
using LabelLookup = std::function<BitLabels(int32_t row)>;
// The built-in protocol table's labels.
BitLabels ProtocolBitLabels(int32_t row);

struct ViewInput {
    std::span<const Channel> lanes;  // up to four slots, drawn at their laneTop
    int32_t width = kViewWidth;  // W
    int32_t height = kViewHeight;  // H; a taller view spreads the lanes (lane_layout.h)
    int32_t position = 0;  // P, scroll position in pixels
    int32_t scale = kZoomScale[kDefaultZoom];  // S, microseconds per pixel
    int32_t markerA = kMarkerStart;
    int32_t markerB = kMarkerStart;
    bool measure = false;  // tbTest down: draw the markers
    bool invert = false;  // draw even levels high
    bool codeAnalysis = true;  // MyCheckBox1: draw bit labels
    ViewColours colours;
    const UiTextStore* texts = nullptr;  // labels, source names, font; null: built-in defaults
    LabelLookup labels;  // empty: the built-in protocol table
    // Decoded fields per lane (by lane index) drawn as labelled bands in the bit-label row
    // instead of the bit labels; null or an empty list: none (the picture is as without them).
    const std::array<std::vector<BandSpan>, kLaneCount>* bands = nullptr;
    // Columns of a selection being dragged (shaded across the lanes); none when from >= to.
    int32_t selectFrom = 0;
    int32_t selectTo = 0;
};

// Redraws the whole picture into `image` (resized to width x height if it differs).
void RedrawView(QImage& image, const ViewInput& in);
// Redraws only rows [top, bottom) of a picture already of the input's size: the same pixels
// there as a whole redraw, nothing outside touched.
void RedrawRows(QImage& image, const ViewInput& in, int top, int bottom);
// The rows one lane's drawing may touch, end exclusive (markers aside).
struct LaneExtent {
    int top = 0;
    int bottom = 0;
};
LaneExtent LaneRows(const Channel& lane, const ViewInput& in);
// A new picture of the view.
QImage RenderView(const ViewInput& in);
// One lane (status line, ruler, waveform, labels) onto a painter prepared by RedrawView.
void DrawLane(QPainter& painter, const Channel& lane, const ViewInput& in);

// The overview strip: every lane's bursts squeezed into the strip's width, one thin row per lane,
// with a frame around the part the view shows.
struct OverviewInput {
    std::span<const Channel> lanes;
    int32_t width = kViewWidth;
    int32_t height = kOverviewHeight;
    OverviewFrame frame;
    ViewColours colours;
};
QImage RenderOverview(const OverviewInput& in);

// The interface font as the view uses it (size in points of a 96-dpi screen, plus sizeDelta):
// the configured face, falling back to an installed CJK face.
QFont ViewFont(const UiTextStore& texts, int sizeDelta = 0);

// Texts the view prints, exposed for the tests and the tools.
std::string RulerText(int64_t microseconds);  // "0", "50µs", "2.5ms", "1.05ms"
std::string DurationText(int32_t microseconds);  // "560", "999", "9.00", "1.69"
std::string CarrierText(float kHz);  // "37.90K"

}  // namespace vireo
