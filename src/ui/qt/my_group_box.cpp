#include "ui/qt/my_group_box.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/qt/control_paint.h"

namespace vireo {

TMyGroupBox::TMyGroupBox(QWidget* parent) : QGroupBox(parent) {
    setFont(DefaultControlFont());
    setFlat(true);
}

TMyGroupBox::TMyGroupBox(const QString& title, QWidget* parent) : TMyGroupBox(parent) {
    setTitle(title);
}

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
    update();
}

int TMyGroupBox::FrameTop() const {
    const QFontMetrics fm(font());
    return fm.height() / 2 - 1;
}

void TMyGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = Color();
    painter.fillRect(rect(), color);

    // Rounded frame from (0, top) to (width, height), corner ellipse 10 x 10: the pen covers
    // the outermost pixels, the brush the inside.
    const int top = FrameTop();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColorFromRef(kFrameColorRef), 0));
    painter.setBrush(color);
    painter.drawRoundedRect(QRect(0, top, width() - 1, height() - 1 - top), 5, 5);

    const QString caption = title();
    if (caption.isEmpty()) return;
    painter.setFont(font());
    const QFontMetrics fm(font());
    // The caption rectangle at (7, -1), the size of the single-line text, filled with the
    // background so that it blanks the frame line; the shadow is drawn in it.
    const QRect textRect(7, -1, fm.horizontalAdvance(caption), fm.height());
    painter.fillRect(textRect, color);
    painter.setPen(shadowColor_);
    DrawTextAt(painter, textRect.left(), textRect.top(), caption);
    painter.setPen(fontColor_);
    DrawTextAt(painter, textRect.left() + 1, textRect.top() + 1, caption);
}

}  // namespace vireo
