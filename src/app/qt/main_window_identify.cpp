// The main window's side of naming remotes: the identify panel as a tab of the decode tabs,
// following every capture, and the settings tab's list of identify folders, whose changes the
// panel's index follows.
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/qt/identify_folders_box.h"
#include "app/qt/identify_panel.h"
#include "app/qt/main_window.h"
#include "ui/qt/fitted_tabs.h"

namespace vireo {

void MainWindow::BuildIdentify() {
    identifyPanel_ = new IdentifyPanel(*model_);
    decodeTabs_->addTab(identifyPanel_, QString::fromStdString(model_->Texts().Get("sIdentifyTab")));
    const auto foldersChanged = [this] {
        identifyPanel_->UseSettingsFolders();
        identifyFolders_->Sync();
        if (identifyFoldersDialog_) identifyFoldersDialog_->findChild<IdentifyFoldersBox*>()->Sync();
    };
    identifyFolders_ = new IdentifyFoldersBox(*model_, foldersChanged, settingsTab_);
    // The settings tab is full at the designed size: the same list also opens from the panel.
    connect(identifyPanel_, &IdentifyPanel::FoldersRequested, this, [this, foldersChanged] {
        if (!identifyFoldersDialog_) {
            identifyFoldersDialog_ = new QDialog(this);
            identifyFoldersDialog_->setObjectName("IdentifyFoldersDialog");
            auto* box = new IdentifyFoldersBox(*model_, foldersChanged, identifyFoldersDialog_);
            auto* close = new QPushButton(identifyFoldersDialog_);
            close->setObjectName("IdentifyFoldersClose");
            connect(close, &QPushButton::clicked, identifyFoldersDialog_, &QDialog::hide);
            auto* col = new QVBoxLayout(identifyFoldersDialog_);
            col->addWidget(box, 1);
            col->addWidget(close, 0, Qt::AlignRight);
            identifyFoldersDialog_->resize(480, 220);
        }
        const UiTextStore& t = model_->Texts();
        identifyFoldersDialog_->setWindowTitle(QString::fromStdString(t.Get("sIdentifyFoldersTitle")));
        identifyFoldersDialog_->findChild<QPushButton*>("IdentifyFoldersClose")
            ->setText(QString::fromStdString(t.Get("sCloseButton")));
        identifyFoldersDialog_->findChild<IdentifyFoldersBox*>()->Sync();
        identifyFoldersDialog_->show();
        identifyFoldersDialog_->raise();
    });
    LayOutIdentify();
}

void MainWindow::LayOutIdentify() {
    if (!identifyFolders_) return;
    // Seven tabs: their captions are narrowed to keep every one in view.
    FitTabsToWidth(decodeTabs_);
    // The settings tab's controls keep their designed places, which fill it at the designed
    // size; the list takes the room a wider window gives right of the view colours.
    const int left = 586, width = decodeTabs_->width() - 4 - left - 4;
    identifyFolders_->setGeometry(left, 2, std::max(0, width), 138);
    identifyFolders_->setVisible(width >= 160);
}

void MainWindow::FollowIdentify(ChangeMask what) {
    if (!identifyPanel_) return;
    if (what & change::kSettings) {
        identifyFolders_->Sync();
        identifyPanel_->UseSettingsFolders();
    }
    identifyPanel_->CaptureArrived();
}

void MainWindow::ApplyIdentifyTexts() {
    if (!identifyPanel_) return;
    decodeTabs_->setTabText(decodeTabs_->indexOf(identifyPanel_),
                            QString::fromStdString(model_->Texts().Get("sIdentifyTab")));
    identifyPanel_->ApplyTexts();
    identifyFolders_->Sync();
    LayOutIdentify();
}

}  // namespace vireo
