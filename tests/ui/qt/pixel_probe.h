// Small helpers for pixel tests: exact colour comparisons and the bounding box of the pixels
// of one colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace vireo::test {

inline QImage Snapshot(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline bool SameRgb(QRgb pixel, const QColor& color) {
    return qRed(pixel) == color.red() && qGreen(pixel) == color.green() && qBlue(pixel) == color.blue();
}

// The bounding box of every pixel of exactly `color` inside `area` (null when there is none).
inline QRect BoxOf(const QImage& image, const QColor& color, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    area &= image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (SameRgb(image.pixel(x, y), color)) box |= QRect(x, y, 1, 1);
    return box;
}

inline int CountOf(const QImage& image, const QColor& color, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    area &= image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (SameRgb(image.pixel(x, y), color)) ++n;
    return n;
}

}  // namespace vireo::test
