// The main window's side of unknown signals: the channel menu's "analyse" and "compare" items
// and the two panels they open. The analysis and the comparison are the session's (LaneActions).
#include <ctime>

#include <QAction>
#include <QMenu>

#include "app/qt/analysis_panels.h"
#include "app/qt/main_window.h"

namespace vireo {

void MainWindow::BuildAnalysis() {
    const UiTextStore& t = model_->Texts();
    analyseItem_ = channelMenu_->addAction(QString::fromStdString(t.Get("sAnalyse")));
    analyseItem_->setObjectName(control::kAnalyseItem);
    compareItem_ = channelMenu_->addAction(QString::fromStdString(t.Get("sCompare")));
    compareItem_->setObjectName(control::kCompareItem);
    connect(analyseItem_, &QAction::triggered, this, [this] { ShowAnalysis(model_->Road().MenuLane()); });
    connect(compareItem_, &QAction::triggered, this, &MainWindow::ShowComparison);
}

void MainWindow::ShowAnalysis(int lane) {
    if (!analysisPanel_) analysisPanel_ = new AnalysisPanel(this);
    const bool canAdd = model_->Lanes().CanAddAnalysedScheme(lane);
    const QString title =
        QString::fromStdString(model_->Texts().Get("sAnalysisTitle") + " - " + model_->Texts().ChannelMenuTitle(lane));
    analysisPanel_->Show(model_->Texts(), title, model_->Lanes().AnalysisReport(lane), canAdd,
                         [this, lane] { model_->Lanes().AddAnalysedScheme(lane, std::time(nullptr)); });
}

void MainWindow::ShowComparison() {
    const LaneComparison c = model_->Lanes().Compare();
    if (!c.Enough()) return;  // the session told the user
    if (!comparePanel_) comparePanel_ = new ComparePanel(this);
    comparePanel_->Show(model_->Texts(), c.table, c.Note());
}

}  // namespace vireo
