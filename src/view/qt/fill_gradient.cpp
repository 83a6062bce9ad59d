#include "view/qt/fill_gradient.h"

#include <vector>

#include <QPainter>

namespace vireo {

namespace {

// One colour channel of a 0x00BBGGRR value: shift 0 red, 8 green, 16 blue.
int Channel(uint32_t bgr, int shift) { return int((bgr >> shift) & 0xFF); }

}  // namespace

QImage MakeGradient(int width, int height, const GradientCorners& c) {
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB888);
    // Format_RGB888 stores bytes in the order red, green, blue.
    static constexpr int kShifts[3] = {0, 8, 16};
    int tl[3], tr[3], bl[3], br[3];
    for (int k = 0; k < 3; ++k) {
        tl[k] = Channel(c.topLeft, kShifts[k]);
        tr[k] = Channel(c.topRight, kShifts[k]);
        bl[k] = Channel(c.bottomLeft, kShifts[k]);
        br[k] = Channel(c.bottomRight, kShifts[k]);
    }
    // The top and bottom values depend on the column only: compute them once per column.
    std::vector<int> top(size_t(width) * 3), bottom(size_t(width) * 3);
    for (int j = 0; j < width; ++j) {
        for (int k = 0; k < 3; ++k) {
            top[size_t(j) * 3 + k] = tl[k] + j * (tr[k] - tl[k]) / width;
            bottom[size_t(j) * 3 + k] = bl[k] + j * (br[k] - bl[k]) / width;
        }
    }
    for (int i = 0; i < height; ++i) {
        uchar* row = image.scanLine(i);
        for (int j = 0; j < width; ++j) {
            for (int k = 0; k < 3; ++k) {
                const int t = top[size_t(j) * 3 + k];
                const int b = bottom[size_t(j) * 3 + k];
                row[j * 3 + k] = uchar(t + i * (b - t) / height);
            }
        }
    }
    return image;
}

void FillGradient(int x, int y, QPainter& canvas, uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft,
                  uint32_t bottomRight, int width, int height) {
    const QImage image = MakeGradient(width, height, GradientCorners{topLeft, topRight, bottomLeft, bottomRight});
    if (!image.isNull()) canvas.drawImage(x, y, image);
}

QImage MakeItemStrip(int width, int height) { return MakeGradient(width, height, kItemStripCorners); }

}  // namespace vireo
