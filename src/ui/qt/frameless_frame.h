// The sizing frame of the frameless main window: the window keeps a thin border of its own
// (its contents margins) and this filter turns presses there into a resize by the window
// manager, with the matching cursor while the mouse is over it. Where no window manager can
// resize (a bare X server), the window is resized by hand.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace vireo {

class FramelessFrame : public QObject {
    Q_OBJECT
public:
    // Makes `window` frameless with a sizing border of `border` pixels on each side (its
    // contents margins). The filter belongs to the window.
    static FramelessFrame* Install(QWidget* window, int border = 3);

    // The edges a point (window coordinates) is on: empty when inside the client area.
    Qt::Edges EdgesAt(const QPoint& pos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FramelessFrame(QWidget* window, int border);

    QWidget* window_;
    int border_;
    Qt::Edges manualEdges_;
    QPoint pressGlobal_;
    QRect pressGeometry_;
};

}  // namespace vireo
