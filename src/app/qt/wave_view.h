// WaveView: the waveform picture. It shows the image the renderer painted, reports presses and
// hovers in picture coordinates, starts a lane drag on the first movement after a press that
// asked for one, and accepts lanes dropped on it. It also turns the wheel, a drag with the
// middle button and the navigation keys into requests; the session decides what they do.
#pragma once

#include <QImage>
#include <QStringList>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "view/time_axis.h"

class QEvent;
class QMimeData;

namespace vireo {

// The MIME type of a dragged lane; the data is the lane index as text.
inline constexpr const char* kLaneMimeType = "application/x-vireo-lane";
QMimeData* MakeLaneMime(int lane);
// The lane of a drag from the view, or -1 when the drag carries something else.
int LaneFromMime(const QMimeData* mime);
// For a list that takes lanes dragged from the view (favourites, file list): accepts the drag of
// a lane and, for its drop, sets *droppedLane. True when the event was a lane's and is consumed.
bool TakeLaneDrag(QEvent* event, int* droppedLane);
// The local files a drag from a file manager carries (empty for anything else).
QStringList LocalFilesFromMime(const QMimeData* mime);

class WaveView : public QWidget {
    Q_OBJECT
public:
    explicit WaveView(QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    // Shows a picture kept by its owner (it must outlive its showing here), repainting only
    // `changed`; saves copying a picture that is redrawn in place.
    void ShowImage(const QImage* image, const QRect& changed);
    const QImage& Image() const { return shown_ ? *shown_ : image_; }
    // Asks for a drag of `lane` to begin with the next mouse movement (before the release).
    void ArmDrag(int lane) { dragLane_ = lane; }
    // The lane whose drag the next movement starts, or -1.
    int ArmedDrag() const { return dragLane_; }
    // The keyboard modifiers held at the last press (Shift starts a selection).
    Qt::KeyboardModifiers PressModifiers() const { return pressModifiers_; }

    QSize sizeHint() const override;

signals:
    void Pressed(Qt::MouseButton button, QPoint pos, QPoint globalPos);
    void Hovered(QPoint pos, QPoint globalPos);
    void LaneDropped(int sourceLane, QPoint pos);
    // Local files dragged from a file manager and dropped at pos.
    void FilesDropped(const QStringList& paths, QPoint pos);
    // Whole notches of the wheel, positive when turned away from the user: without Ctrl to
    // scroll, with Ctrl to zoom around pos.
    void WheelScrolled(int notches);
    void WheelZoomed(int notches, QPoint pos);
    // The middle button dragged the picture dx pixels to the right since the last report.
    void Dragged(int dx);
    // A navigation key was pressed while the view has the focus.
    void StepRequested(vireo::ViewStep step);
    // 'F': show the whole capture.
    void FitRequested();
    // The pointer moved with the left or right button down (no lane being dragged), and that
    // button went up: the measuring tools' drags.
    void DragMoved(QPoint pos);
    void Released(QPoint pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    QImage image_;
    const QImage* shown_ = nullptr;
    int dragLane_ = -1;
    int wheelRemainder_ = 0;  // eighths of a degree not yet worth a notch (fine-grained wheels)
    bool panning_ = false;  // the middle button is down
    int panX_ = 0;  // where the last drag report left the pointer
    Qt::KeyboardModifiers pressModifiers_;
};

}  // namespace vireo
