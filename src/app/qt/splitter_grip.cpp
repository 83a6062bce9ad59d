/*
 * Turns left-button drags into positions along the parent. A press records how far from the grip's
 * middle the mouse caught it. Each move, and the release, reports the mouse position minus that
 * offset, so the gap's middle follows the mouse without a jump. The release also emits Released,
 * and a left double click emits Reset; other buttons go to QWidget.
 */
#include "app/qt/splitter_grip.h"

#include <QMouseEvent>

namespace vireo {

SplitterGrip::SplitterGrip(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
    setCursor(orientation == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

int SplitterGrip::At(QMouseEvent* event) const {
    // From the global position: the grip itself moves with the drag.
    const QPoint p = parentWidget()->mapFromGlobal(event->globalPosition().toPoint());
    return (orientation_ == Qt::Horizontal ? p.y() : p.x()) - grabOffset_;
}

void SplitterGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    const QPoint p = event->position().toPoint();
    // Example: a horizontal grip 6 high, pressed at its row 5, gives an offset of 5 - 3 = 2; the
    // mouse then at parent row 100 reports 98.
    grabOffset_ = orientation_ == Qt::Horizontal ? p.y() - height() / 2 : p.x() - width() / 2;
    event->accept();
}

void SplitterGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    emit Dragged(At(event));
}

void SplitterGrip::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    emit Dragged(At(event));
    emit Released();
}

void SplitterGrip::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Reset();
}

}  // namespace vireo
