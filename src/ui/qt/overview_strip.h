// The overview strip under the waveform view: shows the picture the renderer made of the whole
// capture (RenderOverview) and reports presses and drags on it, in strip columns, so the window
// can move the view there (MoveViewTo).
#pragma once

#include <QImage>
#include <QWidget>

namespace vireo {

class OverviewStrip : public QWidget {
    Q_OBJECT
public:
    explicit OverviewStrip(QWidget* parent = nullptr);
    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }
    QSize sizeHint() const override;

signals:
    // The left button went down, or moved with it down, over column x.
    void MovedTo(int x);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    QImage image_;
};

}  // namespace vireo
