#include "ui/qt/control_paint.h"

#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>

namespace vireo {

QFont DefaultControlFont() {
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    // Fall back to a face that carries CJK glyphs when the named one is absent.
    font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    return font;
}

void DrawTextAt(QPainter& painter, int x, int y, const QString& text) {
    const QFontMetrics fm(painter.font());
    painter.drawText(x, y + fm.ascent(), text);
}

void DrawPixelLine(QPainter& painter, int x0, int y0, int x1, int y1, const QColor& color) {
    // Bresenham over the longer axis; the end point is left out.
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    int x = x0, y = y0;
    while (x != x1 || y != y1) {
        painter.fillRect(x, y, 1, 1, color);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void FramePixels(QPainter& painter, int left, int top, int right, int bottom, const QColor& color) {
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    painter.fillRect(left, top, w, 1, color);
    painter.fillRect(left, bottom - 1, w, 1, color);
    painter.fillRect(left, top, 1, h, color);
    painter.fillRect(right - 1, top, 1, h, color);
}

}  // namespace vireo
