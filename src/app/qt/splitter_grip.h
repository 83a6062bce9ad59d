// A splitter's grab strip laid over the gap between two parts of the window. It draws nothing,
// so the window looks the same with it; it shows the resize cursor and reports where the
// mouse drags it, in its parent's coordinates. The window places the parts (app/panel_layout.h).
#pragma once

#include <QWidget>

namespace vireo {

class SplitterGrip : public QWidget {
    Q_OBJECT
public:
    SplitterGrip(Qt::Orientation orientation, QWidget* parent);

signals:
    // The middle of the gap at the mouse: a row for the horizontal grip, a column otherwise.
    void Dragged(int at);
    // The drag ended.
    void Released();
    // A double click: back to the sizes that follow the window.
    void Reset();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int At(QMouseEvent* event) const;
    Qt::Orientation orientation_;
    bool dragging_ = false;
    int grabOffset_ = 0;  // from the grip's middle to where it was grabbed
};

}  // namespace vireo
