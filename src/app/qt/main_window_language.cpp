// MainWindow's language switch and help command: the session loads the section, the window
// writes it into its controls.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QShortcut>

#include "app/qt/file_tab.h"
#include "app/qt/language_apply.h"
#include "app/qt/rename_dialog.h"
#include "app/qt/main_window.h"
#include "app/qt/message_box.h"
#include "ui/qt/caption_bar.h"
#include "ui/qt/fitted_tabs.h"
#include "ui/qt/tfm_about.h"

namespace vireo {

void MainWindow::ConnectLanguageHandlers() {
    connect(languageBox_, &QComboBox::currentIndexChanged, this, [this] {
        if (!syncing_) LanguageChanged();
    });
    if (auto* n1 = helpMenu_->findChild<QAction*>(control::kHelpItem))
        connect(n1, &QAction::triggered, this, &MainWindow::OpenHelp);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &MainWindow::OpenHelp);
}

void MainWindow::LanguageChanged() {
    // The box's own handler stored the index already; an index outside the list does nothing.
    if (languageBox_->currentIndex() < 0) return;
    if (!model_->LoadLanguage()) return;
    ApplyLanguage();
}

void MainWindow::ChooseLanguage(int index) {
    if (index < 0 || index >= languageBox_->count()) return;
    if (languageBox_->currentIndex() == index) {
        EditWindow([index](WindowSettings& w) { w.language = index; });
        if (shownOnce_) LanguageChanged();
        return;
    }
    languageBox_->setCurrentIndex(index);  // through the box's handlers, like a user's choice
}

void MainWindow::ApplyLanguage() {
    const UiTextStore& t = model_->Texts();
    // The whole section is read; now the font, then the captions, then everything drawn.
    ApplyInterfaceFont(this, t);
    static_cast<TCaptionBar*>(captionBar_)->ApplyTexts(t);
    ApplyControlTexts(this, t);
    ApplyRenameDialogTexts(renameDialog_, t);
    if (aboutWindow_) aboutWindow_->SetTexts(t);
    if (fileTab_) fileTab_->SetTexts(t);
    ApplyLibraryTexts();
    ApplyPanelTexts();
    // The narrow list tabs keep all their captions in view whatever their length.
    FitTabsToWidth(listTabs_);
    SwitchQtLanguage(languageBox_->currentIndex(), t);
    SyncAlternatives();  // the compensation box takes its new text's width
    SyncMeasuringTools();  // their hints and the A-B table's header
    RedrawView();
    update();
}

void MainWindow::OpenHelp() {
    // Without its document Help says so, rather than doing nothing.
    const QString file = QString::fromStdString(model_->Texts().HelpFile());
    if (!OpenHelpDocument(languageFolder_, file))
        ShowInformation(this, QString::fromStdString(model_->Texts().Get("sHelpMissing")).arg(file));
}

}  // namespace vireo
