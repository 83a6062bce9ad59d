// The view's side of the main window: the picture kept by a ViewPainter (only changed lanes are
// repainted) and redraws coalesced to the screen's frame rate while captures stream in.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <initializer_list>

#include "app/qt/main_window.h"
#include "app/qt/wave_view.h"
#include "view/qt/view_painter.h"
#include "view/view_colours.h"

namespace vireo {

namespace {
// The frame interval of the screen the window is on (60 Hz when it cannot be told).
int FrameIntervalMs(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const double hz = screen ? screen->refreshRate() : 0.0;
    return hz >= 10.0 && hz <= 1000.0 ? std::max(1, int(1000.0 / hz)) : 16;
}
}  // namespace

void MainWindow::RedrawView() {
    if (!frameTimer_) {
        frameTimer_ = new QTimer(this);
        frameTimer_->setSingleShot(true);
        connect(frameTimer_, &QTimer::timeout, this, [this] {
            ReleaseRepaints();
            if (!viewPending_) return;
            PaintViewNow();
            frameTimer_->start(FrameIntervalMs(this));
        });
    }
    if (frameTimer_->isActive()) {
        viewPending_ = true;  // drawn at the end of this frame, together with whatever follows
        HoldRepaints();
        return;
    }
    PaintViewNow();
    frameTimer_->start(FrameIntervalMs(this));
}

// While a frame is running, the controls a capture changes besides the view (the scroll bar, the
// result lists, the history list, the air-conditioner grid) paint once at its end, not once per
// capture.
void MainWindow::HoldRepaints() {
    if (!frameTimer_ || !frameTimer_->isActive() || !heldWidgets_.empty()) return;
    for (QWidget* w : std::initializer_list<QWidget*>{viewScrollBar_, userResultList_, standardResultList_,
                                                      historyList_, airGrid_}) {
        if (!w || !w->updatesEnabled()) continue;
        w->setUpdatesEnabled(false);
        heldWidgets_.push_back(w);
    }
}

void MainWindow::ReleaseRepaints() {
    for (QWidget* w : heldWidgets_) w->setUpdatesEnabled(true);  // one repaint each
    heldWidgets_.clear();
}

const QImage& MainWindow::ViewImage() {
    if (viewPending_) PaintViewNow();
    return viewPainter_.Image();
}

void MainWindow::PaintViewNow() {
    viewPending_ = false;
    const ViewFrame f = model_->View().Frame();
    ViewInput in;
    in.lanes = f.lanes;
    in.width = f.width;
    in.height = f.height;
    in.position = f.position;
    in.scale = f.scale;
    in.markerA = f.markerA;
    in.markerB = f.markerB;
    in.measure = f.measure;
    in.invert = f.invert;
    in.codeAnalysis = f.codeAnalysis;
    in.colours = f.colours;
    in.texts = f.texts;
    in.selectFrom = f.selectFrom;
    in.selectTo = f.selectTo;
    if (f.fieldBands) in.bands = &f.bands;
    const QRect changed = viewPainter_.Update(in);
    waveView_->ShowImage(&viewPainter_.Image(), changed);
    ShowMeasureReadout();
    SyncMeasuringTools();
}

void MainWindow::ShowMeasureReadout() {
    if (!measureLabel_) return;
    const MarkerReadoutTexts texts = model_->View().MeasureReadout();
    const bool measuring = model_->GetView().MeasureMode();
    const QString time = QString::fromStdString(texts.time), levels = QString::fromStdString(texts.levels);
    MakeRoomForReadout(measuring ? time : QString());
    measureLabel_->setVisible(measuring);
    if (!measuring) return;
    // One line where the label is wide enough, else the levels under the time.
    const QString line = time + QStringLiteral("    ") + levels;
    const bool fits = measureLabel_->fontMetrics().horizontalAdvance(line) <= measureLabel_->width();
    measureLabel_->setText(fits ? line : time + QLatin1Char('\n') + levels);
}

}  // namespace vireo
