/*
 * Paints the tool's small images in code: a 23x22 application icon and three 19x19 caption glyphs
 * (a bar, a framed box and a cross). Each is drawn on a transparent premultiplied ARGB image, with
 * the glyph strokes in white. Every call builds a new image. The functions share only the
 * blank-image and white-pen helpers.
 */
#include "glyph_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace vireo::art {

namespace {

QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Square caps and miter joins keep the ends and corners of thin strokes square.
QPen WhitePen(qreal width) {
    QPen pen(QColor(255, 255, 255), width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

QImage Icon() {
    QImage image = Blank(23, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, 0, 22);
    tile.setColorAt(0, QColor(0x2F, 0xB3, 0xC9));
    tile.setColorAt(1, QColor(0x0A, 0x4E, 0x7A));
    p.setPen(QPen(QColor(0x06, 0x2E, 0x4A), 1));
    p.setBrush(tile);
    // The 0.5 offset puts the 1-pixel border on pixel centres, so with antialiasing it stays one
    // pixel wide.
    p.drawRoundedRect(QRectF(0.5, 0.5, 22, 21), 4, 4);
    // A pulse train: the kind of signal the program reads.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(WhitePen(1));
    // Points alternate between the low line (y 16) and the high line (y 9) at the same x, so every
    // edge is exactly vertical.
    const QPoint wave[] = {{3, 16}, {6, 16}, {6, 9}, {9, 9}, {9, 16}, {12, 16}, {12, 9}, {14, 9}, {14, 16}, {19, 16}};
    p.drawPolyline(wave, int(std::size(wave)));
    // The infrared diode.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x45, 0x30));
    p.drawEllipse(QPointF(17.5, 6.0), 2.2, 2.2);
    p.setBrush(QColor(0xFF, 0xD0, 0xC0));
    p.drawEllipse(QPointF(17.0, 5.5), 0.8, 0.8);
    return image;
}

QImage MinGlyph() {
    QImage image = Blank(19, 19);
    QPainter p(&image);
    p.fillRect(QRect(5, 12, 9, 2), Qt::white);
    return image;
}

QImage CentreGlyph() {
    QImage image = Blank(19, 19);
    QPainter p(&image);
    p.setPen(WhitePen(1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(4, 4, 10, 10));
    p.drawLine(4, 5, 14, 5);  // a title line along the top of the frame
    p.fillRect(QRect(8, 8, 3, 3), Qt::white);
    return image;
}

QImage CloseGlyph() {
    QImage image = Blank(19, 19);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen = WhitePen(1.8);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // The .5 coordinates put the diagonals on pixel centres; round caps soften the ends of the
    // 1.8-wide strokes.
    p.drawLine(QPointF(5.5, 5.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 5.5), QPointF(5.5, 13.5));
    return image;
}

}  // namespace vireo::art
