// The measuring tools in the window: their tool-bar buttons (zoom to fit, the overview strip, the
// decoded-field bands), the overview strip under the view, the A-B measurement panel over the
// view's lower right corner, and the view's drags (a selection with Shift, markers, a pan on an
// empty lane). The session holds every rule (ViewActions); this turns events into its requests
// and shows what it answers.
#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/qt/main_window.h"
#include "app/qt/toolbar_icons.h"
#include "app/qt/wave_view.h"
#include "ui/qt/measurement_grid.h"
#include "ui/qt/overview_strip.h"
#include "view/qt/view_renderer.h"

namespace vireo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Rows the overview strip takes under the scroll bar: its height and a gap.
constexpr int kOverviewRows = kOverviewHeight + 2;

}  // namespace

void MainWindow::BuildMeasuringTools(QWidget* toolBar, int x) {
    zoomFitButton_ = ToolbarButton(toolBar, control::kZoomFitButton, QStringLiteral("⇔"), x, "zoom_fit");
    overviewButton_ = ToolbarButton(toolBar, control::kOverviewButton, QStringLiteral("▭"), x + 28, "overview");
    overviewButton_->setCheckable(true);
    fieldBandsButton_ = ToolbarButton(toolBar, control::kFieldBandsButton, QStringLiteral("▤"), x + 56, "field_bands");
    fieldBandsButton_->setCheckable(true);
}

void MainWindow::BindMeasuringTools() {
    // The strip and the panel join the view's panel, which exists only after the tool bar.
    QWidget* panel = waveView_->parentWidget();
    overviewStrip_ = new OverviewStrip(panel);
    overviewStrip_->setObjectName(control::kOverviewStrip);
    overviewStrip_->hide();
    // A panel over the view rather than a window of its own: it shows wherever the window is,
    // with or without a window manager to place another window.
    auto* frame = new QFrame(panel);
    frame->setObjectName(control::kMeasurePanel);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    frame->hide();
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    measureGrid_ = new MeasurementGrid(frame);
    measureGrid_->setObjectName(control::kMeasureGrid);
    layout->addWidget(measureGrid_);
    frame->resize(measureGrid_->sizeHint() + QSize(2, 2));
    measurePanel_ = frame;

    ViewActions* view = &model_->View();
    auto fit = [this, view] {
        if (view->ZoomToFit()) SyncZoom();
    };
    connect(zoomFitButton_, &QToolButton::clicked, this, fit);
    connect(waveView_, &WaveView::FitRequested, this, fit);
    connect(overviewButton_, &QToolButton::toggled, this, [this, view](bool on) {
        // The strip takes rows under the view: the window grows by them (when it can) so the
        // lanes keep their size, and gives them back when the strip goes.
        view->ShowOverview(on);
        if (isVisible() && !isMaximized() && !isFullScreen())
            resize(width(), std::max(minimumHeight(), height() + (on ? kOverviewRows : -kOverviewRows)));
        LayOutControls();
        RedrawView();
    });
    connect(fieldBandsButton_, &QToolButton::toggled, this, [view](bool on) { view->ShowFieldBands(on); });
    connect(overviewStrip_, &OverviewStrip::MovedTo, this,
            [this, view](int x) { view->MoveOverviewTo(x, overviewStrip_->width()); });
    connect(waveView_, &WaveView::DragMoved, this, [view](QPoint pos) { view->DragTo(pos.x()); });
    connect(waveView_, &WaveView::Released, this, [this, view](QPoint pos) {
        if (view->EndDrag(pos.x())) SyncZoom();
    });
    connect(measureModeButton_, &QToolButton::toggled, this, [this](bool) { SyncMeasuringTools(); });
}

void MainWindow::LayOutMeasuringTools() {
    if (!overviewStrip_) return;
    if (!model_->View().OverviewShown()) {
        overviewStrip_->hide();
    } else {
        // Whatever the layout gave the view, the strip takes its rows from the bottom of it.
        QRect v = waveView_->geometry();
        v.setHeight(std::max(1, v.height() - kOverviewRows));
        waveView_->setGeometry(v);
        QRect bar = viewScrollBar_->geometry();
        bar.translate(0, -kOverviewRows);
        viewScrollBar_->setGeometry(bar);
        overviewStrip_->setGeometry(bar.left(), bar.bottom() + 3, bar.width(), kOverviewHeight);
        overviewStrip_->show();
        model_->View().SetSize(v.width(), v.height());
    }
    PlaceMeasurePanel();
}

void MainWindow::PlaceMeasurePanel() {
    // The view's lower right corner, inside the view however small it is; the lower left one
    // when a marker line would run under the panel there (its flag is drawn at the bottom).
    const QRect v = waveView_->geometry();
    const int y = std::max(v.top(), v.bottom() - measurePanel_->height() - 4);
    const int right = std::max(v.left(), v.right() - measurePanel_->width() - 4);
    const int left = v.left() + 24;  // clear of the lanes' level labels
    const ViewState& state = model_->GetView();
    const TimeAxis& axis = state.Axis();
    auto covers = [&](int x) {
        for (int32_t marker : {state.MarkerA(), state.MarkerB()}) {
            const int64_t column = int64_t(marker) / std::max(1, axis.Scale()) - axis.Position() + 5 + v.left();
            if (column >= x - 6 && column <= x + measurePanel_->width() + 6) return true;
        }
        return false;
    };
    const bool moveLeft = state.MeasureMode() && covers(right) && !covers(left);
    measurePanel_->move(moveLeft ? left : right, y);
}

void MainWindow::MakeRoomForReadout(const QString& timeLine) {
    // The measuring mode's readout shares the tool bar's end with these buttons. Where its time
    // line would not fit beside them (the designed width), they step aside while measuring: F
    // still zooms to fit, and the strip and the bands stay as they were switched.
    if (!zoomFitButton_ || !measureLabel_) return;
    const int toolsX = zoomFitButton_->x();
    const int afterTools = fieldBandsButton_->geometry().right() + 3;
    const int end = measureLabel_->parentWidget()->width() - 4;
    const bool crowded =
        !timeLine.isEmpty() && measureLabel_->fontMetrics().horizontalAdvance(timeLine) > end - afterTools;
    for (QToolButton* b : {zoomFitButton_, overviewButton_, fieldBandsButton_}) b->setVisible(!crowded);
    const int x = crowded ? toolsX : afterTools;
    measureLabel_->setGeometry(x, 0, std::max(0, end - x), 30);
}

void MainWindow::SyncMeasuringTools() {
    if (!measureGrid_) return;
    const UiTextStore& t = model_->Texts();
    zoomFitButton_->setToolTip(Q(t.Get("sZoomFitHint")));
    overviewButton_->setToolTip(Q(t.Get("sOverviewHint")));
    fieldBandsButton_->setToolTip(Q(t.Get("sFieldBandsHint")));
    waveView_->setWhatsThis(Q(t.Get("sViewToolsHint")));
    ViewActions& view = model_->View();
    if (view.OverviewShown() && overviewStrip_->width() > 0) {
        const ViewFrame f = model_->GetView().Frame(model_->Road().Channels(), model_->GetSettings(), t);
        OverviewInput in;
        in.lanes = f.lanes;
        in.width = overviewStrip_->width();
        in.height = overviewStrip_->height();
        in.frame = view.OverviewFrameFor(in.width);
        in.colours = f.colours;
        overviewStrip_->SetImage(RenderOverview(in));
    }
    if (model_->GetView().MeasureMode()) {
        const MeasurementRows rows = view.MeasurementText();
        measureGrid_->SetRows(rows);
        measurePanel_->setToolTip(Q(t.Get("sMeasureTitle")));
        // As narrow as its texts allow (the grid's columns share its width equally): the panel
        // lies over the last lane.
        const QFontMetrics fm = measureGrid_->fontMetrics();
        int column = 0;
        for (std::size_t c = 0; c < rows.header.size(); ++c) {
            column = std::max(column, fm.horizontalAdvance(Q(rows.header[c])));
            for (const auto& row : rows.rows) column = std::max(column, fm.horizontalAdvance(Q(row[c])));
        }
        const int wide = int(rows.header.size()) * (column + 12) + 2 * measureGrid_->frameWidth() + 2;
        measurePanel_->resize(std::min(wide, measureGrid_->sizeHint().width() + 80), measurePanel_->height());
        PlaceMeasurePanel();
        measurePanel_->raise();
        measurePanel_->show();
    } else {
        measurePanel_->hide();
    }
}

}  // namespace vireo
