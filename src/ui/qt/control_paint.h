// Colours, default font and small drawing helpers shared by the program's own controls
// (shadowed label, check box, radio button, group frame) and the caption bar.
#pragma once

#include <cstdint>

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

namespace vireo {

// 0x00BBGGRR colour values, as the settings and language files write them.
inline constexpr uint32_t kFrameColorRef = 0x80511C;  // dark blue frame of box, dot, group
inline constexpr uint32_t kMarkColorRef = 0x21A121;  // green tick and dot
inline constexpr uint32_t kCaptionPanelColorRef = 0xE15400;  // blue of the caption bar

inline QColor QColorFromRef(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The face and size every control starts with, before the language font is applied.
QFont DefaultControlFont();

// Draws text with its character cell's top-left corner at (x, y), as a text-out call of the
// original platform places it (Qt's point form takes the baseline instead). No mnemonic
// processing: an "&" is drawn as it is.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text);

// Sets exactly the pixels a one-pixel pen would set going from a to b, without the end point:
// the pixel rule of the platform's line drawing, which the tick relies on.
void DrawPixelLine(QPainter& painter, int x0, int y0, int x1, int y1, const QColor& color);

// A one-pixel frame just inside the rectangle (left, top) .. (right - 1, bottom - 1).
void FramePixels(QPainter& painter, int left, int top, int right, int bottom, const QColor& color);

}  // namespace vireo
