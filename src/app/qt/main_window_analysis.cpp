// The main window's side of unknown signals: the channel menu's "analyse" and "compare" items
// and the two panels they open. The analysis and the comparison are the workbench's.
#include <ctime>

#include <QAction>
#include <QMenu>

#include "app/qt/analysis_panels.h"
#include "app/qt/main_window.h"

namespace vireo {

void MainWindow::BuildAnalysis() {
    const UiTextStore& t = model_->Texts();
    QAction* analyse = channelMenu_->addAction(QString::fromStdString(t.Get("sAnalyse")));
    analyse->setObjectName(control::kAnalyseItem);
    QAction* compare = channelMenu_->addAction(QString::fromStdString(t.Get("sCompare")));
    compare->setObjectName(control::kCompareItem);
    connect(analyse, &QAction::triggered, this, [this] { ShowAnalysis(model_->Road().MenuChannel()); });
    connect(compare, &QAction::triggered, this, &MainWindow::ShowComparison);
    connect(channelMenu_, &QMenu::aboutToShow, this, [this, analyse, compare] {
        const CaptureRoad& a = model_->Road();
        int held = 0;
        for (int i = 0; i < kLaneCount; ++i) held += a.Lane(i).capture.count != 0;
        analyse->setEnabled(a.Lane(a.MenuChannel()).capture.count != 0);
        compare->setEnabled(held >= 2);
    });
}

void MainWindow::ShowAnalysis(int lane) {
    if (!analysisPanel_) analysisPanel_ = new AnalysisPanel(this);
    const SignalAnalysis a = model_->AnalyseLane(lane);
    const bool canAdd = a.kind == SignalKind::PulseDistance || a.kind == SignalKind::PulseWidth;
    const QString title =
        QString::fromStdString(model_->Texts().Get("sAnalysisTitle") + " - " + model_->Texts().ChannelMenuTitle(lane));
    analysisPanel_->Show(model_->Texts(), title, model_->AnalysisReport(lane), canAdd,
                         [this, lane] { model_->AddAnalysedScheme(lane, std::time(nullptr)); });
}

void MainWindow::ShowComparison() {
    const LaneComparison c = model_->CompareLanes();
    if (c.lanes < 2) {
        ShowMessage(model_->Texts().Get("sCompareNeedsTwo"));
        return;
    }
    if (!comparePanel_) comparePanel_ = new ComparePanel(this);
    comparePanel_->Show(model_->Texts(), c.table, c.analysis.note);
}

}  // namespace vireo
