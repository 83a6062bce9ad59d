// The main window's lists: history, favourites and the user schemes shown as the session's
// library holds them, with the buttons that clear and rename.
#include "app/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <ctime>
#include <QToolButton>
#include <QToolTip>

#include "app/data_dir.h"
#include "app/language_folder.h"
#include "app/qt/file_dialogs.h"
#include "app/qt/message_box.h"
#include "app/qt/rename_dialog.h"
#include "ui/qt/tfm_about.h"
#include "app/qt/wave_view.h"
#include "sampler/qt/serial_link.h"
#include "store/qt/capture_message_server.h"
#include "store/qt/result_notice_client.h"
#include "store/gbk_text.h"
#include "view/view_pointer.h"
#include "ui/qt/caption_bar.h"
#include "ui/qt/my_check_box.h"
#include "ui/qt/my_label.h"
#include "ui/qt/my_radio_box.h"
#include "ui/qt/tfm_show.h"
#include "voice/qt/voice_prompter.h"
#include "view/qt/picture_export.h"
#include "view/qt/view_renderer.h"
#include "view/view_colours.h"

namespace vireo {

// Declared here for use in this file, with its body in main_window_build.cpp.
QIcon SamplerLampIcon(bool on);  // main_window_build.cpp

namespace {
// Qt's conversions read and write UTF-8, so names reach the library through S as UTF-8 text.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

// ---------------------------------------------------------------- history and favourites

void MainWindow::ClearHistoryClicked() {
    // Both clear buttons ask with the same text, and any answer but yes leaves the list as it was.
    if (!AskYesNo(this, Q(model_->Texts().Get("sDeleteAllRecords")))) return;
    model_->Lists().ClearHistory();
}

void MainWindow::RenameFavouriteClicked() {
    const RecordList& favourites = model_->GetLibrary().Favourites();
    const auto i = model_->GetLibrary().SelectedFavourite();
    // With no favourite selected (-1) or an index past the end, the dialog never opens.
    if (i < 0 || size_t(i) >= favourites.Count()) return;
    // Names are kept as GBK bytes, so they are turned into UTF-8 before the edit box shows them.
    renameDialog_->NameBox()->setText(Q(GbkToUtf8(favourites.At(size_t(i)).NameBytes())));
    // With the old name selected, typing replaces it whole.
    renameDialog_->NameBox()->selectAll();
    // Cancelling leaves the favourite's name unchanged.
    if (renameDialog_->exec() != QDialog::Accepted) return;
    model_->Lists().RenameFavourite(i, S(renameDialog_->NameBox()->text()));
}

void MainWindow::ClearFavouritesClicked() {
    if (!AskYesNo(this, Q(model_->Texts().Get("sDeleteAllRecords")))) return;
    model_->Lists().ClearFavourites();
}

namespace {
// Brings the list to n rows by removing from the end or appending empty rows, so rows above n keep
// their place. For example, 5 rows with n = 3 removes rows 4 and 3, and n = 7 appends two.
// takeItem hands the row back to the caller, so it is deleted here.
void SyncCount(QListWidget* list, int n) {
    while (list->count() > n) delete list->takeItem(list->count() - 1);
    while (list->count() < n) list->addItem(QString());
    // Repaints on every call, even when the count was already n and no row changed.
    list->viewport()->update();
}
}  // namespace

// The entries follow the library's count and its selection (setting the current row selects it,
// or clears the selection with -1); the lists' own signals stay quiet meanwhile, so removing the
// last row never selects another one behind the session's back.
void MainWindow::SyncHistoryList() {
    QSignalBlocker block(historyList_);
    const Library& lib = model_->GetLibrary();
    // Must be read before the count changes, because new rows raise the scroll range and a list
    // that showed its end would no longer seem to.
    const bool following = HistoryShowsEnd();
    SyncCount(historyList_, int(lib.History().Count()));
    historyList_->setCurrentRow(int(lib.SelectedHistory()));
    // Runs after the count sync so that added rows are hidden or shown by the current filter as
    // well.
    FilterHistory();
    // Gets the flag taken before the rows changed.
    ScrollToNewHistory(following);
}

void MainWindow::SyncFavouritesList() {
    QSignalBlocker block(favouritesList_);
    const Library& lib = model_->GetLibrary();
    SyncCount(favouritesList_, int(lib.Favourites().Count()));
    favouritesList_->setCurrentRow(int(lib.SelectedFavourite()));
    // The undo item follows the favourites menu's state from the library.
    undoDeleteItem_->setEnabled(lib.FavouritesMenu().undoEnabled);
}

void MainWindow::RefreshSchemeLists() {
    const Library& lib = model_->GetLibrary();
    const auto& schemes = lib.Schemes();
    const int n = int(schemes.size());
    // The old value is saved and restored, so a sync that runs inside another one does not end the
    // outer one's quiet period early.
    const bool was = syncing_;
    syncing_ = true;
    while (userSchemeBox_->count() > n) userSchemeBox_->removeItem(userSchemeBox_->count() - 1);
    while (userSchemeBox_->count() < n) userSchemeBox_->addItem(QString());
    for (int i = 0; i < n; ++i) userSchemeBox_->setItemText(i, Q(GbkToUtf8(schemes[size_t(i)].NameBytes())));
    syncing_ = was;
    // Unlike the combo box, which relies on syncing_, the scheme list is kept quiet by blocking
    // its signals.
    QSignalBlocker block(schemeList_);
    while (schemeList_->count() > n) delete schemeList_->takeItem(schemeList_->count() - 1);
    while (schemeList_->count() < n) {
        auto* item = new QListWidgetItem;
        // Only new rows are made checkable. Their check state is set from the scheme on every pass
        // below.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        schemeList_->addItem(item);
    }
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* item = schemeList_->item(i);
        // Each row shows the scheme's index before its name, e.g. "2: Fan" for the third scheme.
        item->setText(QString("%1: %2").arg(i).arg(Q(GbkToUtf8(schemes[size_t(i)].NameBytes()))));
        item->setCheckState(schemes[size_t(i)].enabled ? Qt::Checked : Qt::Unchecked);
    }
    // The row is only set when it differs, and a selection of -1 clears it.
    if (schemeList_->currentRow() != lib.SelectedScheme()) schemeList_->setCurrentRow(int(lib.SelectedScheme()));
    userSchemeBox_->update();
}

void MainWindow::ShowScheme() {
    // The editor fields show the scheme they edit (zeros and empty texts without one).
    UserScheme shown;
    const Library& lib = model_->GetLibrary();
    const std::ptrdiff_t i = lib.SelectedScheme();
    // Without a selection, or with an index past the end, the default UserScheme is shown.
    if (i >= 0 && size_t(i) < lib.Schemes().size()) shown = lib.Schemes()[size_t(i)];
    const bool was = syncing_;
    syncing_ = true;
    auto set = [this](SchemeField field, const QString& text) { schemeFieldBoxes_[std::size_t(field)]->setText(text); };
    set(SchemeField::Name, Q(GbkToUtf8(shown.NameBytes())));
    set(SchemeField::LeadFirst, QString::number(shown.leadFirst));
    set(SchemeField::LeadSecond, QString::number(shown.leadSecond));
    set(SchemeField::LeadTolerance, QString::number(shown.leadTolerance));
    set(SchemeField::ZeroFirst, QString::number(shown.zeroFirst));
    set(SchemeField::ZeroSecond, QString::number(shown.zeroSecond));
    set(SchemeField::OneFirst, QString::number(shown.oneFirst));
    set(SchemeField::OneSecond, QString::number(shown.oneSecond));
    set(SchemeField::BitTolerance, QString::number(shown.bitTolerance));
    const std::string split = GbkToUtf8(shown.SplitText());
    set(SchemeField::Split, Q(split));
    // Left blank when no scheme is selected. Otherwise it shows how many fields the split text
    // gives.
    fieldCountLabel_->setText(i >= 0 ? QString::number(Library::SplitFieldCount(split)) : QString());
    // The flags are stored as integers, and any nonzero value shows as checked.
    lsbFirstCheck_->SetCheck(shown.lsbFirst != 0);
    ignoreErrorBitsCheck_->SetCheck(shown.ignoreErrorBits != 0);
    syncing_ = was;
}

}  // namespace vireo
