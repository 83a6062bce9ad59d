/*
 * Implements the sizing border of a frameless window as an event filter on that window. A left
 * press on the border first asks the native window for a system resize. When that is refused, or
 * there is no native window, the filter stores the press edges, the global press position and the
 * geometry. Later moves rebuild the geometry from these until the release. Moves outside such a
 * resize only pick the cursor. While the window is maximised, presses are passed on and no sizing
 * cursor is shown.
 */
#include "ui/qt/frameless_frame.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace vireo {

namespace {

Qt::CursorShape CursorFor(Qt::Edges edges) {
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    if ((left && top) || (right && bottom)) return Qt::SizeFDiagCursor;
    if ((right && top) || (left && bottom)) return Qt::SizeBDiagCursor;
    if (left || right) return Qt::SizeHorCursor;
    if (top || bottom) return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

}  // namespace

FramelessFrame* FramelessFrame::Install(QWidget* window, int border) { return new FramelessFrame(window, border); }

// Mouse tracking delivers moves with no button held, which is what lets the cursor change over the
// border. The filter's QObject parent is the window, so it is deleted with it.
FramelessFrame::FramelessFrame(QWidget* window, int border) : QObject(window), window_(window), border_(border) {
    window_->setWindowFlag(Qt::FramelessWindowHint, true);
    window_->setContentsMargins(border, border, border, border);
    window_->setMouseTracking(true);
    window_->installEventFilter(this);
}

Qt::Edges FramelessFrame::EdgesAt(const QPoint& pos) const {
    Qt::Edges edges;
    // A slightly wider grip at the corners makes them easier to hit.
    const int grip = border_ * 3;
    const int w = window_->width(), h = window_->height();
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= w || pos.y() >= h) return edges;
    const bool onBorder = pos.x() < border_ || pos.y() < border_ || pos.x() >= w - border_ || pos.y() >= h - border_;
    if (!onBorder) return edges;
    if (pos.x() < grip) edges |= Qt::LeftEdge;
    if (pos.x() >= w - grip) edges |= Qt::RightEdge;
    if (pos.y() < grip) edges |= Qt::TopEdge;
    if (pos.y() >= h - grip) edges |= Qt::BottomEdge;
    return edges;
}

bool FramelessFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            // Each move is measured from the press, not from the previous move, so the rectangle
            // is rebuilt from pressGeometry_. The clamps hold the opposite edge in place and keep
            // the size no smaller than the larger of the minimum size hint and the minimum size.
            if (manualEdges_ && (me->buttons() & Qt::LeftButton)) {
                const QPoint d = me->globalPosition().toPoint() - pressGlobal_;
                QRect g = pressGeometry_;
                const QSize min = window_->minimumSizeHint().expandedTo(window_->minimumSize());
                if (manualEdges_ & Qt::LeftEdge) g.setLeft(std::min(g.left() + d.x(), g.right() - min.width()));
                if (manualEdges_ & Qt::RightEdge) g.setRight(std::max(g.right() + d.x(), g.left() + min.width()));
                if (manualEdges_ & Qt::TopEdge) g.setTop(std::min(g.top() + d.y(), g.bottom() - min.height()));
                if (manualEdges_ & Qt::BottomEdge) g.setBottom(std::max(g.bottom() + d.y(), g.top() + min.height()));
                window_->setGeometry(g);
                return true;
            }
            const Qt::Edges edges = window_->isMaximized() ? Qt::Edges() : EdgesAt(me->position().toPoint());
            if (edges)
                window_->setCursor(CursorFor(edges));
            else
                window_->unsetCursor();
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton || window_->isMaximized()) return false;
            const Qt::Edges edges = EdgesAt(me->position().toPoint());
            if (!edges) return false;
            QWindow* handle = window_->windowHandle();
            // Returning true consumes the press, so widgets under the border never see it,
            // whichever way the resize runs.
            if (handle && handle->startSystemResize(edges)) return true;
            manualEdges_ = edges;
            pressGlobal_ = me->globalPosition().toPoint();
            pressGeometry_ = window_->geometry();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // Only a release that ends a manual resize is consumed; any other release goes on to
            // the window.
            if (manualEdges_) {
                manualEdges_ = {};
                return true;
            }
            return false;
        case QEvent::Leave: window_->unsetCursor(); return false;
        default: return false;
    }
}

}  // namespace vireo
