/*
 * The waveform widget shows an image handed in by its owner and turns mouse, wheel, key and drag
 * input into signals, without acting on them itself. Lanes are dragged as a private MIME type
 * carrying the lane number, built by MakeLaneMime and read back by LaneFromMime and TakeLaneDrag.
 * Local files dropped from elsewhere come out as FilesDropped. Panning, the pending lane drag and
 * the wheel's leftover count carry over between events.
 */
#include "app/qt/wave_view.h"

#include <QStringList>
#include <QUrl>

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "app/qt/control_names.h"
#include "view/time_axis.h"

namespace vireo {

QMimeData* MakeLaneMime(int lane) {
    auto* mime = new QMimeData;
    // The lane travels as decimal text, e.g. lane 2 as the byte "2".
    mime->setData(kLaneMimeType, QByteArray::number(lane));
    return mime;
}

int LaneFromMime(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(kLaneMimeType)) return -1;
    bool ok = false;
    int lane = mime->data(kLaneMimeType).toInt(&ok);
    // Anything that is not a whole number from 0 to 3 counts as no lane, e.g. "7" or "x" gives -1.
    return ok && lane >= 0 && lane < 4 ? lane : -1;
}

// For widgets handling raw events. True means the event carried a lane and was accepted, and on a
// drop the lane is also written to *droppedLane. False leaves the event for the caller's own
// handling.
bool TakeLaneDrag(QEvent* event, int* droppedLane) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (LaneFromMime(e->mimeData()) < 0) return false;
            e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const int lane = LaneFromMime(e->mimeData());
            if (lane < 0) return false;
            e->acceptProposedAction();
            *droppedLane = lane;
            return true;
        }
        default: return false;
    }
}

WaveView::WaveView(QWidget* parent) : QWidget(parent) {
    setObjectName(control::kWaveView);
    setMouseTracking(true);
    setAcceptDrops(true);
    // The designed size is the smallest; the window gives the view whatever it grows by.
    setMinimumSize(kViewWidth, kViewHeight);
    resize(kViewWidth, kViewHeight);
    // Painting covers every pixel itself, so Qt skips clearing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Focus by click or tab, so the navigation keys reach the view.
    setFocusPolicy(Qt::StrongFocus);
}

QSize WaveView::sizeHint() const { return {kViewWidth, kViewHeight}; }

void WaveView::SetImage(const QImage& image) {
    shown_ = nullptr;
    image_ = image;
    update();
}

// Only the pointer is kept, so the caller's image must outlive its showing; an empty changed rect
// repaints nothing.
void WaveView::ShowImage(const QImage* image, const QRect& changed) {
    shown_ = image;
    image_ = QImage();
    if (!changed.isEmpty()) update(changed);
}

void WaveView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QImage& image = Image();
    // With the opaque-paint attribute the area must still be filled when there is no image, here
    // with white.
    if (image.isNull()) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // Copies only the exposed part, to the same place in the widget as it has in the image.
    p.drawImage(e->rect().topLeft(), image, e->rect());
}

void WaveView::mousePressEvent(QMouseEvent* e) {
    dragLane_ = -1;
    pressModifiers_ = e->modifiers();
    if (e->button() == Qt::MiddleButton) {
        // Panning lasts until the middle button is up again; the press is still reported below.
        panning_ = true;
        panX_ = e->position().toPoint().x();
        setCursor(Qt::ClosedHandCursor);
    }
    emit Pressed(e->button(), e->position().toPoint(), e->globalPosition().toPoint());
}

void WaveView::mouseMoveEvent(QMouseEvent* e) {
    if (panning_ && (e->buttons() & Qt::MiddleButton)) {
        const int x = e->position().toPoint().x();
        // Reports the step since the last move, e.g. going from x 100 to 94 gives Dragged(-6).
        if (x != panX_) emit Dragged(x - panX_);
        panX_ = x;
        return;
    }
    if (dragLane_ >= 0 && (e->buttons() & Qt::LeftButton)) {
        int lane = dragLane_;
        // Cleared before exec, which runs its own loop until the drop, so one press starts at most
        // one drag.
        dragLane_ = -1;
        auto* drag = new QDrag(this);
        drag->setMimeData(MakeLaneMime(lane));
        drag->exec(Qt::CopyAction);
        return;
    }
    if (e->buttons() & (Qt::LeftButton | Qt::RightButton)) emit DragMoved(e->position().toPoint());
    emit Hovered(e->position().toPoint(), e->globalPosition().toPoint());
}

void WaveView::mouseReleaseEvent(QMouseEvent* e) {
    dragLane_ = -1;
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) emit Released(e->position().toPoint());
    if (panning_ && !(e->buttons() & Qt::MiddleButton)) {
        panning_ = false;
        unsetCursor();
    }
}

void WaveView::wheelEvent(QWheelEvent* e) {
    // A wheel that only tilts sideways scrolls as well; one notch is 120 eighths of a degree.
    const QPoint angle = e->angleDelta();
    // Partial steps from fine-grained wheels add up: 40, 40 and 50 give one notch and keep 10. C++
    // division keeps the sign, so -130 gives -1 with -10 left over.
    wheelRemainder_ += angle.y() != 0 ? angle.y() : angle.x();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ %= 120;
    e->accept();
    if (notches == 0) return;
    // With Ctrl the wheel zooms around the pointer instead of scrolling.
    if (e->modifiers() & Qt::ControlModifier)
        emit WheelZoomed(notches, e->position().toPoint());
    else
        emit WheelScrolled(notches);
}

void WaveView::keyPressEvent(QKeyEvent* e) {
    // Shift is allowed ('+' needs it on many keyboards); with Ctrl or Alt the key belongs to
    // the window's shortcuts.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    ViewStep step;
    switch (e->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: step = ViewStep::ZoomIn; break;
        case Qt::Key_Minus: step = ViewStep::ZoomOut; break;
        case Qt::Key_0: step = ViewStep::ZoomNormal; break;
        case Qt::Key_Left: step = ViewStep::Back; break;
        case Qt::Key_Right: step = ViewStep::Forward; break;
        case Qt::Key_PageUp: step = ViewStep::PageBack; break;
        case Qt::Key_PageDown: step = ViewStep::PageForward; break;
        case Qt::Key_Home: step = ViewStep::Start; break;
        case Qt::Key_End: step = ViewStep::End; break;
        case Qt::Key_F:
            e->accept();
            emit FitRequested();
            return;
        // Any other key goes to the base handler, which passes it on to the parent widgets.
        default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
    emit StepRequested(step);
}

QStringList LocalFilesFromMime(const QMimeData* mime) {
    QStringList paths;
    if (!mime || !mime->hasUrls()) return paths;
    // Only local files count; other links such as web addresses are left out.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

void WaveView::dragEnterEvent(QDragEnterEvent* e) {
    // Accepting here is what lets a drop arrive at all; it needs a lane or at least one local
    // file.
    if (LaneFromMime(e->mimeData()) >= 0 || !LocalFilesFromMime(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void WaveView::dragMoveEvent(QDragMoveEvent* e) {
    if (LaneFromMime(e->mimeData()) >= 0 || !LocalFilesFromMime(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void WaveView::dropEvent(QDropEvent* e) {
    int lane = LaneFromMime(e->mimeData());
    // A lane drag takes precedence over files if the data carries both.
    if (lane >= 0) {
        e->acceptProposedAction();
        emit LaneDropped(lane, e->position().toPoint());
        return;
    }
    const QStringList files = LocalFilesFromMime(e->mimeData());
    if (files.isEmpty()) return;
    e->acceptProposedAction();
    emit FilesDropped(files, e->position().toPoint());
}

}  // namespace vireo
