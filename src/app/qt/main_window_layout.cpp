// The main window's geometry: the controls placed for the client area's size, and the window
// centred on its screen.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "app/qt/main_window.h"
#include "app/qt/wave_view.h"
#include "ui/qt/caption_bar.h"

namespace vireo {

namespace {
// The client area as designed; every control below is at its designed place at this size.
constexpr int kDesignedWidth = 778;
constexpr int kDesignedHeight = 585;
}  // namespace

void MainWindow::LayOutControls() {
    QWidget* central = centralWidget();
    if (!central || !waveView_) return;
    const int w = std::max(central->width(), kDesignedWidth);
    const int h = std::max(central->height(), kDesignedHeight);
    const int dw = w - kDesignedWidth, dh = h - kDesignedHeight;
    // The caption and the tool bar span the top; the caption bar keeps its buttons right.
    captionBar_->setGeometry(0, 0, w, TCaptionBar::kHeight);
    if (auto* bar = central->findChild<QWidget*>(control::kToolBar, Qt::FindDirectChildrenOnly))
        bar->setGeometry(0, 25, w, 30);
    if (measureLabel_) measureLabel_->setGeometry(measureLabel_->x(), 0, w - measureLabel_->x() - 4, 30);
    // The view takes the extra width and height; the tabs below keep their height.
    waveView_->parentWidget()->setGeometry(12, 56, 755 + dw, 356 + dh);
    waveView_->setGeometry(2, 2, kViewWidth + dw, kViewHeight + dh);
    viewScrollBar_->setGeometry(2, 338 + dh, kViewWidth + dw, 16);
    decodeTabs_->setGeometry(2, 414 + dh, 590 + dw, 169);
    listTabs_->setGeometry(594 + dw, 414 + dh, 182, 169);
    model_->View().SetSize(kViewWidth + dw, kViewHeight + dh);
    LayOutMeasuringTools();  // the overview strip's rows under the view, the A-B panel
    ShowMeasureReadout();  // one line or two for the label's new width
}

void MainWindow::CentreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void MainWindow::RestorePlace() {
    const WindowSettings& s = model_->GetSettings().window;
    if (s.windowWidth <= 0 || s.windowHeight <= 0) return;
    const QSize smallest = minimumSizeHint().expandedTo(minimumSize());
    const QRect place(s.windowLeft, s.windowTop, std::max(s.windowWidth, smallest.width()),
                      std::max(s.windowHeight, smallest.height()));
    // The caption bar must be reachable on some screen (a monitor may have gone since).
    const QRect caption(place.topLeft(), QSize(place.width(), TCaptionBar::kHeight));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->availableGeometry() & caption;
        if (seen.width() >= 100 && seen.height() >= TCaptionBar::kHeight / 2) {
            setGeometry(place);
            return;
        }
    }
    resize(place.size());
    CentreOnScreen();
}

}  // namespace vireo
