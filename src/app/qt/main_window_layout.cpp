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

void MainWindow::LayOutControls() {
    QWidget* central = centralWidget();
    if (!central || !waveView_) return;
    // The client area as designed (kDesignedClientWidth x kDesignedClientHeight) puts every
    // control at its designed place.
    const int w = std::max(central->width(), kDesignedClientWidth);
    const int h = std::max(central->height(), kDesignedClientHeight);
    // The caption and the tool bar span the top; the caption bar keeps its buttons right.
    captionBar_->setGeometry(0, 0, w, TCaptionBar::kHeight);
    if (auto* bar = central->findChild<QWidget*>(control::kToolBar, Qt::FindDirectChildrenOnly))
        bar->setGeometry(0, 25, w, 30);
    if (measureLabel_) measureLabel_->setGeometry(measureLabel_->x(), 0, w - measureLabel_->x() - 4, 30);
    // The view and the panels share the extra height as the splitters say (app/panel_layout.h).
    const WindowSettings& s = model_->GetSettings().window;
    const PanelLayout l = LayOutPanels(w, h, s.panelHeight, s.listWidth);
    waveView_->parentWidget()->setGeometry(l.viewPanel.x, l.viewPanel.y, l.viewPanel.width, l.viewPanel.height);
    waveView_->setGeometry(2, 2, l.viewWidth, l.viewHeight);
    viewScrollBar_->setGeometry(2, l.viewHeight + 3, l.viewWidth, 16);
    decodeTabs_->setGeometry(l.decodeTabs.x, l.decodeTabs.y, l.decodeTabs.width, l.decodeTabs.height);
    listTabs_->setGeometry(l.listTabs.x, l.listTabs.y, l.listTabs.width, l.listTabs.height);
    if (rowGrip_) PlacePanels(l);
    LayOutIdentify();
    model_->View().SetSize(l.viewWidth, l.viewHeight);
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
