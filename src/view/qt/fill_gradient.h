// The four-corner colour gradient behind the caption title, the decode combo boxes and the
// history and favourites lists. Colours are 0x00BBGGRR values (low byte red), as the rest of
// the program stores them.
#pragma once

#include <cstdint>

#include <QImage>

class QPainter;

namespace vireo {

struct GradientCorners {
    uint32_t topLeft = 0;
    uint32_t topRight = 0;
    uint32_t bottomLeft = 0;
    uint32_t bottomRight = 0;
};

// A width x height 24-bit image (Format_RGB888). Per channel, for row i and column j:
//   top    = topLeft    + j * (topRight    - topLeft)    / width
//   bottom = bottomLeft + j * (bottomRight - bottomLeft) / width
//   pixel  = top        + i * (bottom      - top)        / height
// in signed integers, multiplying before dividing, truncating toward zero. Row 0 and column 0
// carry the top-left colour; the last row and column approach the far colours without reaching
// them. A non-positive size gives a null image.
QImage MakeGradient(int width, int height, const GradientCorners& corners);

// Paints MakeGradient(width, height, corners) with its top-left corner at (x, y).
void FillGradient(int x, int y, QPainter& canvas, uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft,
                  uint32_t bottomRight, int width, int height);

// The strip drawn behind every item of the decode combo boxes and of the history and
// favourites lists: red at the top left, lime at the top right, black along the bottom.
inline constexpr GradientCorners kItemStripCorners{0x0000FF, 0x00FF00, 0x000000, 0x000000};
QImage MakeItemStrip(int width, int height);

// The caption title strip: red at the top left fading to the caption panel's blue on the
// right, black at the bottom left, blue at the bottom right.
inline constexpr GradientCorners kTitleStripCorners{0x0000FF, 0xE15400, 0x000000, 0xE15400};

}  // namespace vireo
