#include "ui/qt/my_group_box.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include "ui/qt/control_paint.h"

namespace vireo {

TMyGroupBox::TMyGroupBox(QWidget* parent) : QGroupBox(parent) {
    setFont(DefaultControlFont());
    setFlat(true);
}

TMyGroupBox::TMyGroupBox(const QString& title, QWidget* parent) : TMyGroupBox(parent) { setTitle(title); }

void TMyGroupBox::SetShadowColor(const QColor& color) {
    shadowColor_ = color;
    update();
}

void TMyGroupBox::SetFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

QColor TMyGroupBox::Color() const { return palette().color(QPalette::Window); }

void TMyGroupBox::SetColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    colorSet_ = true;
    update();
}

int TMyGroupBox::FrameTop() const {
    const QFontMetrics fm(font());
    return fm.height() / 2 - 1;
}

void TMyGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = Color();
    if (colorSet_) painter.fillRect(rect(), color);

    const QString caption = title();
    const QFontMetrics fm(font());
    // The caption rectangle at (7, -1), the size of the single-line text: the frame line
    // leaves it out, and it shows the background (or the parent) under the caption.
    const QRect textRect(7, -1, caption.isEmpty() ? 0 : fm.horizontalAdvance(caption), fm.height());

    // Rounded frame from (0, top) to (width, height), corner ellipse 10 x 10: the pen covers
    // the outermost pixels, the brush (when a colour is set) the inside.
    const int top = FrameTop();
    painter.save();
    if (!textRect.isEmpty()) painter.setClipRegion(QRegion(rect()).subtracted(QRegion(textRect)));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColorFromRef(kFrameColorRef), 0));
    painter.setBrush(colorSet_ ? QBrush(color) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(QRect(0, top, width() - 1, height() - 1 - top), 5, 5);
    painter.restore();

    if (caption.isEmpty()) return;
    painter.setFont(font());
    painter.setPen(shadowColor_);
    DrawTextAt(painter, textRect.left(), textRect.top(), caption);
    painter.setPen(fontColor_);
    DrawTextAt(painter, textRect.left() + 1, textRect.top() + 1, caption);
}

}  // namespace vireo
