/*
 * Reuses the check box's clicks and state, and runs its painting first. Then it draws a 13-pixel
 * frame at the same corner and, when checked, a 5 x 5 dot.
 */
#include "ui/qt/my_radio_box.h"

#include <QPainter>

#include "ui/qt/control_paint.h"

namespace vireo {

namespace {
constexpr int kRadioSize = 13;
}  // namespace

TMyRadioBox::TMyRadioBox(QWidget* parent) : TMyCheckBox(parent) {}

TMyRadioBox::TMyRadioBox(const QString& text, QWidget* parent) : TMyCheckBox(text, parent) {}

void TMyRadioBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintCheckBox(painter);
    // The radio frame covers the check box's box and tick.
    const int left = BoxAtLeft() ? 0 : width() - kRadioSize;
    const int top = 0;
    const QColor color = Color();
    // Only a colour set on the control fills the square under the frame.
    if (HasOwnColor()) painter.fillRect(left, top, kRadioSize, kRadioSize, color);
    FramePixels(painter, left, top, left + kRadioSize, top + kRadioSize, QColorFromRef(kFrameColorRef));
    // The dot sits 4 pixels inside each side of the frame: 4 + 5 + 4 = 13.
    if (isChecked()) painter.fillRect(left + 4, top + 4, 5, 5, QColorFromRef(kMarkColorRef));
    PaintFocus(painter);
}

}  // namespace vireo
