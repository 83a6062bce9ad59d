// The main window's side of the further rows a capture decodes as: the channel menu's "also
// decodes as" submenu (one item per further row; choosing one shows the lane decoded as that
// row until its next capture) and the receiver-compensation check box on the settings tab.
#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "app/qt/main_window.h"
#include "ui/qt/my_check_box.h"

namespace vireo {

void MainWindow::BuildAlternatives(QWidget* settingsPage) {
    const UiTextStore& t = model_->Texts();
    alsoDecodesMenu_ = new QMenu(QString::fromStdString(t.Get("sAlsoDecodesAs")), channelMenu_);
    alsoDecodesMenu_->setObjectName(control::kAlsoDecodesMenu);
    // After the lane's own operations, before the picture export.
    QAction* before = channelMenu_->findChild<QAction*>(control::kLaneSeparator);
    if (before)
        channelMenu_->insertMenu(before, alsoDecodesMenu_);
    else
        channelMenu_->addMenu(alsoDecodesMenu_);

    compensationCheck_ = new TMyCheckBox(QString::fromStdString(t.Get("sReceiverCompensation")), settingsPage);
    compensationCheck_->setObjectName(control::kReceiverCompensationCheck);
    // Beside the self-test button: the only free place on the tab's short page.
    compensationCheck_->setGeometry(250, 101, 94, 16);
}

void MainWindow::BindAlternatives() {
    compensationCheck_->SetOnClick([this](TMyCheckBox* c) {
        const bool on = c->Checked();
        EditDecode([on](DecodeSettings& d) { d.receiverCompensation = on; });
    });
}

void MainWindow::SyncAlternatives() {
    compensationCheck_->SetCheck(model_->GetSettings().decode.receiverCompensation);
    compensationCheck_->setText(QString::fromStdString(model_->Texts().Get("sReceiverCompensation")));
    compensationCheck_->setToolTip(QString::fromStdString(model_->Texts().Get("sReceiverCompensationHint")));
    // As wide as its text needs (English was cut to "Receiver comp") as far as the page reaches,
    // and tall enough for the descenders.
    const int room = decodeTabs_ && decodeTabs_->width() > 0 ? decodeTabs_->width() - 250 - 8 : 94;
    const int wide = std::clamp(compensationCheck_->sizeHint().width(), 94, std::max(94, room));
    const int tall = std::max(16, compensationCheck_->sizeHint().height());
    compensationCheck_->setGeometry(250, 101 - (tall - 16) / 2, wide, tall);
}

void MainWindow::FillAlsoDecodesMenu(const ChannelMenuState& st) {
    alsoDecodesMenu_->clear();
    alsoDecodesMenu_->setTitle(QString::fromStdString(model_->Texts().Get("sAlsoDecodesAs")));
    for (std::size_t i = 0; i < st.alsoDecodesItems.size(); ++i) {
        QAction* a = alsoDecodesMenu_->addAction(QString::fromStdString(st.alsoDecodesItems[i]));
        const int index = int(i);
        connect(a, &QAction::triggered, this, [this, index] { model_->Lanes().ShowAlternative(index); });
    }
    alsoDecodesMenu_->menuAction()->setEnabled(!st.alsoDecodesItems.empty());
}

}  // namespace vireo
