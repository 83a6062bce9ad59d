// The main window's side of the further rows a capture decodes as: the channel menu's "also
// decodes as" submenu (one item per further row; choosing one shows the lane decoded as that
// row until its next capture) and the receiver-compensation check box on the settings tab.
#include <QAction>
#include <QMenu>

#include "app/qt/tfm_main.h"
#include "ui/qt/my_check_box.h"

namespace vireo {

void TfmMain::BuildAlternatives(QWidget* settingsPage) {
    const UiTextStore& t = model_->Texts();
    alsoDecodesMenu_ = new QMenu(QString::fromStdString(t.Get("sAlsoDecodesAs")), PopupMenu1);
    alsoDecodesMenu_->setObjectName("AlsoDecodesAs");
    // After the lane's own operations, before the picture export.
    QAction* before = PopupMenu1->findChild<QAction*>("N25");
    if (before)
        PopupMenu1->insertMenu(before, alsoDecodesMenu_);
    else
        PopupMenu1->addMenu(alsoDecodesMenu_);

    compensationCheck_ = new TMyCheckBox(QString::fromStdString(t.Get("sReceiverCompensation")), settingsPage);
    compensationCheck_->setObjectName("ReceiverCompensation");
    // Beside the self-test button: the only free place on the tab's short page.
    compensationCheck_->setGeometry(250, 101, 94, 16);
}

void TfmMain::BindAlternatives() {
    compensationCheck_->SetOnClick([this](TMyCheckBox* c) {
        if (!syncing_) model_->SetReceiverCompensation(c->Checked());
    });
}

void TfmMain::SyncAlternatives() {
    compensationCheck_->SetCheck(model_->GetSettings().receiverCompensation);
    compensationCheck_->setText(QString::fromStdString(model_->Texts().Get("sReceiverCompensation")));
    compensationCheck_->setToolTip(QString::fromStdString(model_->Texts().Get("sReceiverCompensationHint")));
}

void TfmMain::FillAlsoDecodesMenu(const ChannelMenuState& st) {
    alsoDecodesMenu_->clear();
    alsoDecodesMenu_->setTitle(QString::fromStdString(model_->Texts().Get("sAlsoDecodesAs")));
    for (std::size_t i = 0; i < st.alsoDecodesItems.size(); ++i) {
        QAction* a = alsoDecodesMenu_->addAction(QString::fromStdString(st.alsoDecodesItems[i]));
        const int index = int(i);
        connect(a, &QAction::triggered, this, [this, index] { model_->ShowAlternative(index); });
    }
    alsoDecodesMenu_->menuAction()->setEnabled(!st.alsoDecodesItems.empty());
}

}  // namespace vireo
