/*
 * Draws a caption twice: a shadow pass at (0, 0) and a colour pass at (1, 1). When AutoSize is on,
 * the label resizes itself to its text. ApplyAutoSize runs after each change that alters the
 * measured text size: construction, a new text, turning AutoSize on, and a font change.
 */
#include "ui/qt/my_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "ui/qt/control_paint.h"

namespace vireo {

TMyLabel::TMyLabel(QWidget* parent) : QWidget(parent) {
    setFont(DefaultControlFont());
    ApplyAutoSize();
}

TMyLabel::TMyLabel(const QString& text, QWidget* parent) : TMyLabel(parent) { setText(text); }

void TMyLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    ApplyAutoSize();
    update();
}

void TMyLabel::SetShadowColor(const QColor& color) {
    shadowColor_ = color;
    update();
}

void TMyLabel::SetFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

QColor TMyLabel::Color() const { return palette().color(QPalette::Window); }

void TMyLabel::SetColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    colorSet_ = true;
    update();
}

void TMyLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    ApplyAutoSize();
}

QSize TMyLabel::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text_), fm.height()};
}

void TMyLabel::ApplyAutoSize() {
    if (!autoSize_) return;
    const QSize size = sizeHint();
    if (size == this->size()) return;
    // A right-aligned label keeps its right edge. Example: with right = 99 and a new width of 40,
    // the label moves to x = 60.
    if (alignment_ & Qt::AlignRight) {
        const int right = geometry().right();
        setGeometry(right + 1 - size.width(), y(), size.width(), size.height());
    } else {
        resize(size);
    }
}

void TMyLabel::changeEvent(QEvent* event) {
    // The text width depends on the font, so a font change resizes the label too.
    if (event->type() == QEvent::FontChange) ApplyAutoSize();
    QWidget::changeEvent(event);
}

void TMyLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (colorSet_) painter.fillRect(rect(), Color());
    painter.setFont(font());
    painter.setPen(shadowColor_);
    DrawTextAt(painter, 0, 0, text_);
    painter.setPen(fontColor_);
    DrawTextAt(painter, 1, 1, text_);
}

}  // namespace vireo
