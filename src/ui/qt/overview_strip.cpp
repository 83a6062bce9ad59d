/*
 * Shows the image given by SetImage over a white fill. It turns left-button presses and drags into
 * MovedTo signals that carry the widget-relative x.
 */
#include "ui/qt/overview_strip.h"

#include <QMouseEvent>
#include <QPainter>

#include "view/overview_strip.h"
#include "view/time_axis.h"

namespace vireo {

OverviewStrip::OverviewStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("OverviewStrip");
    setFixedHeight(kOverviewHeight);
    setMinimumWidth(100);
    setCursor(Qt::PointingHandCursor);
    // The paint event fills the whole rect itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize OverviewStrip::sizeHint() const { return {kViewWidth, kOverviewHeight}; }

void OverviewStrip::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void OverviewStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!image_.isNull()) p.drawImage(0, 0, image_);
}

void OverviewStrip::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit MovedTo(e->position().toPoint().x());
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* e) {
    // While the button stays down, the reported x may lie outside the widget.
    if (e->buttons() & Qt::LeftButton) emit MovedTo(e->position().toPoint().x());
}

}  // namespace vireo
