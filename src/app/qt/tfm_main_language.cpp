// TfmMain's language switch and help command: the workbench loads the section, the window
// writes it into its controls.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QShortcut>

#include "app/qt/file_tab.h"
#include "app/qt/language_apply.h"
#include "app/qt/tfm_edit.h"
#include "app/qt/tfm_main.h"
#include "ui/qt/caption_bar.h"
#include "ui/qt/fitted_tabs.h"
#include "ui/qt/tfm_about.h"

namespace vireo {

void TfmMain::ConnectLanguageHandlers() {
    connect(cmbLanguage, &QComboBox::currentIndexChanged, this, [this] {
        if (!syncing_) cmbLanguageChange();
    });
    if (auto* n1 = PopupMenu4->findChild<QAction*>("N1")) connect(n1, &QAction::triggered, this, &TfmMain::N1Click);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TfmMain::N1Click);
}

void TfmMain::cmbLanguageChange() {
    // The box's own handler stored the index already; an index outside the list does nothing.
    if (cmbLanguage->currentIndex() < 0) return;
    if (!model_->LoadLanguage()) return;
    ApplyLanguage();
}

void TfmMain::ChooseLanguage(int index) {
    if (index < 0 || index >= cmbLanguage->count()) return;
    if (cmbLanguage->currentIndex() == index) {
        model_->SetLanguage(index);
        if (shownOnce_) cmbLanguageChange();
        return;
    }
    cmbLanguage->setCurrentIndex(index);  // through the box's handlers, like a user's choice
}

void TfmMain::ApplyLanguage() {
    const UiTextStore& t = model_->Texts();
    // The whole section is read; now the font, then the captions, then everything drawn.
    ApplyInterfaceFont(this, t);
    static_cast<TCaptionBar*>(pnlCaptionParent)->ApplyTexts(t);
    ApplyControlTexts(this, t);
    ApplyRenameDialogTexts(fmEdit, t);
    if (fmAbout_) fmAbout_->SetTexts(t);
    if (fileTab_) fileTab_->SetTexts(t);
    // The narrow list tabs keep all their captions in view whatever their length.
    FitTabsToWidth(PageControl2);
    SwitchQtLanguage(cmbLanguage->currentIndex(), t);
    RedrawView();
    update();
}

void TfmMain::N1Click() { OpenHelpDocument(languageFolder_, QString::fromStdString(model_->Texts().HelpFile())); }

}  // namespace vireo
