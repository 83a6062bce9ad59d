/*
 * Paints a check box by hand on top of QAbstractButton's click handling. A press anywhere in the
 * widget counts, nextCheckState flips the state, and the clicked signal then runs MyClick, which
 * calls the stored handler before it emits MyClicked. Drawing is split into PaintCheckBox and
 * PaintFocus so the radio box subclass can call both around its own box. The colour, alignment and
 * text setters store their value and ask for a repaint.
 */
#include "ui/qt/my_check_box.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/qt/control_paint.h"

namespace vireo {

namespace {
constexpr int kCheckBoxSize = 12;
constexpr int kTextGap = 2;
}  // namespace

TMyCheckBox::TMyCheckBox(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setAutoExclusive(false);  // a radio button toggles like a check box; the form groups them
    setFont(DefaultControlFont());
    // Focus by Tab only, so a mouse click does not leave a focus mark behind.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { MyClick(); });
}

TMyCheckBox::TMyCheckBox(const QString& text, QWidget* parent) : TMyCheckBox(parent) { setText(text); }

void TMyCheckBox::SetShadowColor(const QColor& color) {
    shadowColor_ = color;
    update();
}

void TMyCheckBox::SetCheck(bool checked) {
    setChecked(checked);
    update();
}

void TMyCheckBox::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void TMyCheckBox::SetFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

QColor TMyCheckBox::Color() const { return palette().color(QPalette::Window); }

void TMyCheckBox::SetColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    // This marks the colour as chosen here; only then do the paint routines fill the background
    // instead of letting the parent show through.
    colorSet_ = true;
    update();
}

QSize TMyCheckBox::sizeHint() const {
    const QFontMetrics fm(font());
    // The width is box, gap and text, and the height is the taller of the box and one text line
    // plus the one-pixel shadow offset. Example: a 40-pixel caption gives 12 + 2 + 40 = 54 pixels
    // wide.
    return {BoxSize() + kTextGap + fm.horizontalAdvance(text()), std::max(BoxSize(), fm.height() + 1)};
}

int TMyCheckBox::BoxSize() const { return kCheckBoxSize; }

void TMyCheckBox::nextCheckState() {
    // Flip and repaint; QAbstractButton then emits clicked(), which runs MyClick.
    setChecked(!isChecked());
    update();
}

// The whole widget, caption included, takes clicks, not only the box.
bool TMyCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void TMyCheckBox::MyClick() {
    if (onClick_) onClick_(this);
    emit MyClicked(isChecked());
}

void TMyCheckBox::PaintCheckBox(QPainter& painter) {
    const int w = width();
    const QColor color = Color();
    const bool left = BoxAtLeft();
    // With the box at the right, the text starts at x = 0, and the box, painted after it, lies
    // over any text that reaches that far.
    const int boxLeft = left ? 0 : w - kCheckBoxSize;
    const int boxTop = 0;

    if (colorSet_) painter.fillRect(rect(), color);
    painter.setFont(font());
    const int textX = left ? boxLeft + kCheckBoxSize + kTextGap : 0;
    painter.setPen(shadowColor_);
    DrawTextAt(painter, textX, 0, text());
    painter.setPen(fontColor_);
    DrawTextAt(painter, textX, 1, text());

    if (colorSet_) painter.fillRect(boxLeft, boxTop, kCheckBoxSize, kCheckBoxSize, color);
    FramePixels(painter, boxLeft, boxTop, boxLeft + kCheckBoxSize, boxTop + kCheckBoxSize,
                QColorFromRef(kFrameColorRef));
    if (isChecked()) {
        const QColor mark = QColorFromRef(kMarkColorRef);
        for (int j = 0; j < 3; ++j) {
            // Polyline (3, 5+j) -> (5, 7+j) -> (9, 3+j); the last point is not set.
            DrawPixelLine(painter, boxLeft + 3, boxTop + 5 + j, boxLeft + 5, boxTop + 7 + j, mark);
            DrawPixelLine(painter, boxLeft + 5, boxTop + 7 + j, boxLeft + 9, boxTop + 3 + j, mark);
        }
    }
}

void TMyCheckBox::PaintFocus(QPainter& painter) {
    if (!hasFocus()) return;
    // Keyboard focus: a dotted line under the caption, clear of box and text.
    const QFontMetrics fm(font());
    const int textX = BoxAtLeft() ? kCheckBoxSize + kTextGap : 0;
    // The line sits just below the text line but is kept inside the widget when the widget is
    // shorter.
    const int y = std::min(height() - 1, fm.height() + 1);
    QPen pen(fontColor_);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawLine(textX, y, textX + fm.horizontalAdvance(text()) - 1, y);
}

void TMyCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintCheckBox(painter);
    PaintFocus(painter);
}

}  // namespace vireo
