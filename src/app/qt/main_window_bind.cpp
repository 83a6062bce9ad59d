// The main window's handlers: every control bound to the session. Each user action becomes one
// session call; settings go back as their whole group (EditDecode and the others).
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

QIcon SamplerLampIcon(bool on);  // main_window_build.cpp

namespace {
// Converts through UTF-8 in both directions (fromStdString and toStdString are UTF-8 in Qt), so
// session strings and widget text round-trip unchanged.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Asks the selection model, not currentRow, so a row that is only current does not count; returns
// -1 when nothing is selected, and the handlers below hand that -1 to the session unchanged.
int SelectedRow(const QListWidget* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
}  // namespace

// ---------------------------------------------------------------- handlers

void MainWindow::ConnectHandlers() {
    // Raw pointer captured by many lambdas below; it stays usable only for as long as model_ holds
    // the session.
    Session* m = model_.get();
    connect(samplerLampButton_, &QToolButton::clicked, this, &MainWindow::SamplerLampClicked);
    // Every keystroke stores the box's whole text into sepTime as a string; nothing is parsed or
    // checked here.
    connect(cutoffBox_, &QLineEdit::textChanged, this,
            [this](const QString& t) { EditSampler([&t](SamplerSettings& s) { s.sepTime = S(t); }); });
    for (auto* r : boardModeButtons_)
        r->SetOnClick([this](TMyCheckBox* b) {
            // The Tag property is the radio's position, set when the group is built, so the third
            // radio (Tag 2) stores boardMode 2.
            const int mode = b->property("Tag").toInt();
            EditSampler([mode](SamplerSettings& s) { s.boardMode = mode; });
            // Re-reads the mode from the settings just written so the radios show the stored
            // value.
            SyncBoardMode();
        });
    connect(selfTestButton_, &QToolButton::clicked, this, [this, m] { ShowSelfTestResult(m->SendSelfTest()); });
    connect(updateSamplerButton_, &QToolButton::clicked, this, [m] { m->SendSamplerSettings(); });

    // The option boxes: each change goes to the session at once.
    auto bindText = [this](QLineEdit* edit, std::string DecodeSettings::*field) {
        connect(edit, &QLineEdit::textChanged, this,
                [this, field](const QString& t) { EditDecode([&](DecodeSettings& d) { d.*field = S(t); }); });
    };
    bindText(standardCoefficientBox_, &DecodeSettings::standardCoefficient);
    bindText(airCoefficientBox_, &DecodeSettings::airCoefficient);
    bindText(userCoefficientBox_, &DecodeSettings::userCoefficient);
    bindText(averageToleranceBox_, &DecodeSettings::averageTolerance);
    bindText(standardToleranceBox_, &DecodeSettings::standardTolerance);
    // A combo box that is emptied reports index -1, and that -1 is stored like any other index.
    auto bindIndex = [this](QComboBox* box, int32_t DecodeSettings::*field) {
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, field](int i) { EditDecode([&](DecodeSettings& d) { d.*field = i; }); });
    };
    bindIndex(standardRowBox_, &DecodeSettings::stdDecode);
    bindIndex(userSchemeBox_, &DecodeSettings::userDefDecode);
    bindIndex(airRowBox_, &DecodeSettings::airDecode);
    // The port list holds COM1, COM2, ... in order, so index i means COM(i+1): index 0 is COM1.
    connect(portBox_, &QComboBox::currentIndexChanged, this,
            [this](int i) { EditSampler([i](SamplerSettings& s) { s.port = i; }); });
    connect(languageBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // While syncing_ is set, the box is being filled from the settings, and writing the index
        // back would turn that fill into an edit.
        if (!syncing_) EditWindow([i](WindowSettings& w) { w.language = i; });
    });
    // Not guarded by syncing_, so the voice prompter follows the box even during a sync; Qt calls
    // the two slots in the order they were connected.
    connect(languageBox_, &QComboBox::currentIndexChanged, this, [this](int i) { prompter_->ChooseLanguage(i); });
    auto bindCheck = [this](TMyCheckBox* check, bool DecodeSettings::*field) {
        check->SetOnClick([this, field](TMyCheckBox* c) {
            // Read after the click, so this is the new state.
            const bool on = c->Checked();
            EditDecode([&](DecodeSettings& d) { d.*field = on; });
        });
    };
    bindCheck(autoStandardCheck_, &DecodeSettings::autoStandardDecode);
    bindCheck(autoUserCheck_, &DecodeSettings::autoUserDecode);
    bindCheck(autoAirCheck_, &DecodeSettings::autoAirDecode);
    bindCheck(voicePromptCheck_, &DecodeSettings::voicePrompt);
    invertCheck_->SetOnClick([this](TMyCheckBox* c) {
        const bool on = c->Checked();
        EditView([on](ViewSettings& v) { v.invert = on; });
    });
    codeAnalysisCheck_->SetOnClick([this](TMyCheckBox* c) {
        const bool on = c->Checked();
        EditView([on](ViewSettings& v) { v.codeAnalysis = on; });
    });
    // The receiver-compensation check box is bound separately, with the rest of the further-rows
    // handling.
    BindAlternatives();
    // Colours redraw at once; the hint colour only sets the hint.
    for (size_t i = 0; i < colourBoxes_.size(); ++i) {
        // activated fires only for a choice the user makes, never for setCurrentIndex, so filling
        // the boxes from the settings writes nothing back. i follows the settings-key order,
        // BGColor first.
        connect(colourBoxes_[i], &QComboBox::activated, this, [this, i](int index) {
            EditView([i, index](ViewSettings& v) { v.colours[i] = index; });
            if (i == HintColor) ApplyHintColour();
        });
    }

    // View: zoom, scroll, mode buttons, mouse, drops.
    ViewActions* view = &m->View();
    // The zoom calls' result is ignored; SyncZoom runs after every zoom step whatever it returns.
    auto zoomed = [this](bool) { SyncZoom(); };
    connect(zoomInButton_, &QToolButton::clicked, this, [view, zoomed] { zoomed(view->ZoomIn()); });
    connect(zoomOutButton_, &QToolButton::clicked, this, [view, zoomed] { zoomed(view->ZoomOut()); });
    connect(zoomNormalButton_, &QToolButton::clicked, this, [view, zoomed] { zoomed(view->ZoomNormal()); });
    connect(zoomBox_, &QComboBox::activated, this, [view, zoomed](int i) { zoomed(view->SelectZoom(i)); });
    // valueChanged also fires when code sets the bar's value, so repositioning the bar scrolls the
    // view too.
    connect(viewScrollBar_, &QScrollBar::valueChanged, this, [view](int v) { view->ScrollTo(v); });
    // Both buttons send the measuring button's state. They are auto-exclusive, so clicking
    // "normal" clears "measure" and sends false.
    connect(normalModeButton_, &QToolButton::clicked, this,
            [this, view] { view->SetMeasureMode(measureModeButton_->isChecked()); });
    connect(measureModeButton_, &QToolButton::clicked, this,
            [this, view] { view->SetMeasureMode(measureModeButton_->isChecked()); });
    connect(waveView_, &WaveView::Pressed, this, &MainWindow::ViewPressed);
    connect(waveView_, &WaveView::WheelScrolled, this, [view](int notches) { view->WheelScroll(notches); });
    connect(waveView_, &WaveView::WheelZoomed, this,
            [view, zoomed](int notches, QPoint pos) { zoomed(view->ZoomAround(notches, pos.x())); });
    connect(waveView_, &WaveView::Dragged, this, [view](int dx) { view->DragView(dx); });
    connect(waveView_, &WaveView::StepRequested, this, [view, zoomed](ViewStep step) { zoomed(view->StepView(step)); });
    connect(waveView_, &WaveView::Hovered, this, &MainWindow::ViewHovered);
    BindMeasuringTools();
    connect(waveView_, &WaveView::LaneDropped, this,
            [m](int sourceLane, QPoint pos) { m->Lanes().CopyLaneTo(sourceLane, pos.y()); });
    connect(bigDigitsButton_, &QToolButton::clicked, this, &MainWindow::ShowBigDigitWindow);
    // Parented to the window, so Alt+S opens the big-digit window wherever focus is in it.
    auto* altS = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(altS, &QShortcut::activated, this, &MainWindow::ShowBigDigitWindow);
    connect(helpButton_, &QToolButton::clicked, this,
            [this] { helpMenu_->popup(helpButton_->mapToGlobal(QPoint(0, helpButton_->height()))); });
    connect(openButton_, &QToolButton::clicked, this,
            [this] { openMenu_->popup(openButton_->mapToGlobal(QPoint(0, openButton_->height()))); });
    connect(saveButton_, &QToolButton::clicked, this, [this] {
        // One flag per lane. The loop stops at whichever runs out first, the menu's items or
        // kLaneCount, so neither is indexed past its end.
        const auto enabled = model_->Lanes().SaveMenu();
        auto items = saveMenu_->actions();
        for (int i = 0; i < items.size() && i < kLaneCount; ++i) items[i]->setEnabled(enabled[size_t(i)]);
        saveMenu_->popup(saveButton_->mapToGlobal(QPoint(0, saveButton_->height())));
    });

    // Channel menu.
    LaneActions* lanes = &m->Lanes();
    // The menu's items are brought up to date just before it opens, so each handler below acts on
    // the state shown at that moment.
    connect(channelMenu_, &QMenu::aboutToShow, this, &MainWindow::ChannelMenuAboutToShow);
    for (size_t mode = 0; mode < modeItems_.size(); ++mode)
        connect(modeItems_[mode], &QAction::triggered, this, [lanes, mode] { lanes->SetMode(SourceMode(mode)); });
    connect(showAverageItem_, &QAction::triggered, this, [lanes] { lanes->ToggleAverage(); });
    connect(clearLaneItem_, &QAction::triggered, this, [lanes] { lanes->Clear(); });
    connect(clearAllLanesItem_, &QAction::triggered, this, [lanes] { lanes->ClearAll(); });
    connect(refreshLanesItem_, &QAction::triggered, this, [lanes] { lanes->Refresh(); });
    connect(addToFavouritesItem_, &QAction::triggered, this, [lanes] { lanes->AddToFavourites(); });
    // Found by the object name given when the menu is built; if the item is missing, it is simply
    // not connected. BMP passes false and JPEG true.
    if (auto* bmp = channelMenu_->findChild<QAction*>(control::kSaveBmpItem))
        connect(bmp, &QAction::triggered, this, [this] { SavePicture(false); });
    if (auto* jpg = channelMenu_->findChild<QAction*>(control::kSaveJpegItem))
        connect(jpg, &QAction::triggered, this, [this] { SavePicture(true); });
    if (auto* png = channelMenu_->findChild<QAction*>(control::kSavePngItem))
        connect(png, &QAction::triggered, this, [this] { SavePictureAs(PictureFormat::Png); });

    // Result lists and their menu: the lines are the session's result log.
    for (QListWidget* list : {standardResultList_, userResultList_}) {
        connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& p) {
            // Runs before the popup so the menu belongs to the list under the pointer. The copy
            // and clear items below act on resultMenuList_ and do nothing while it is null.
            ResultMenuAboutToShow(list);
            resultMenu_->popup(list->viewport()->mapToGlobal(p));
        });
    }
    connect(copyAllItem_, &QAction::triggered, this, [this] {
        if (!resultMenuList_) return;
        const std::string all = model_->Results().AllText(ResultListOf(resultMenuList_));
        if (!all.empty()) QGuiApplication::clipboard()->setText(Q(all));
    });
    connect(copyLastLineItem_, &QAction::triggered, this, [this] {
        // With no lines there is nothing to take as the last line, so the clipboard is left as it
        // is.
        if (!resultMenuList_ || model_->Results().Lines(ResultListOf(resultMenuList_)).empty()) return;
        QGuiApplication::clipboard()->setText(Q(model_->Results().LastLine(ResultListOf(resultMenuList_))));
    });
    connect(clearResultsItem_, &QAction::triggered, this, [this] {
        if (resultMenuList_) model_->ClearResults(ResultListOf(resultMenuList_));
    });

    // History and favourites. The selected entries are the session's; the lists show them.
    ListActions* lists = &m->Lists();
    connect(historyList_, &QListWidget::clicked, this, [lists](const QModelIndex& i) {
        // A click outside every row gives an invalid index whose row is -1; only a real row is
        // passed on.
        if (i.row() >= 0) lists->PlaceHistory(size_t(i.row()));
    });
    connect(favouritesList_, &QListWidget::clicked, this, [lists](const QModelIndex& i) {
        if (i.row() >= 0) lists->PlaceFavourite(size_t(i.row()));
    });
    // What the user selects, not the list's current row: focus alone makes the first entry
    // current without selecting it, and must not make it the one "delete" removes.
    connect(historyList_, &QListWidget::itemSelectionChanged, this, [this, lists] {
        // -1 when the selection is cleared.
        lists->SelectHistory(SelectedRow(historyList_));
        // Repaints the rows so the delegate draws the newly selected entry with the selected
        // strip.
        historyList_->viewport()->update();
    });
    connect(favouritesList_, &QListWidget::itemSelectionChanged, this, [this, lists] {
        lists->SelectFavourite(SelectedRow(favouritesList_));
        favouritesList_->viewport()->update();
    });
    // Deletes the favourite the session holds as selected, which is the one SelectFavourite last
    // received, not the list's current row.
    auto deleteSelected = [m] { m->Lists().DeleteFavourite(m->GetLibrary().SelectedFavourite()); };
    connect(clearHistoryButton_, &QToolButton::clicked, this, &MainWindow::ClearHistoryClicked);
    connect(renameFavouriteButton_, &QToolButton::clicked, this, &MainWindow::RenameFavouriteClicked);
    connect(deleteFavouriteButton_, &QToolButton::clicked, this, deleteSelected);
    connect(clearFavouritesButton_, &QToolButton::clicked, this, &MainWindow::ClearFavouritesClicked);
    connect(favouritesList_, &QListWidget::customContextMenuRequested, this, [this, lists](const QPoint& p) {
        // Each item's enabled state comes from the session each time, just before the menu opens.
        const FavouritesMenuState st = lists->FavouritesMenu();
        renameFavouriteItem_->setEnabled(st.renameEnabled);
        deleteFavouriteItem_->setEnabled(st.deleteEnabled);
        undoDeleteItem_->setEnabled(st.undoEnabled);
        favouritesMenu_->popup(favouritesList_->viewport()->mapToGlobal(p));
    });
    connect(renameFavouriteItem_, &QAction::triggered, this, &MainWindow::RenameFavouriteClicked);
    connect(deleteFavouriteItem_, &QAction::triggered, this, deleteSelected);
    connect(undoDeleteItem_, &QAction::triggered, this, [lists] { lists->UndoFavouriteDelete(); });

    // The scheme list's check marks show the schemes' "enabled" bytes; a change goes to the
    // session at once.
    connect(schemeList_, &QListWidget::itemChanged, this, [this, lists](QListWidgetItem* item) {
        // itemChanged fires for any change to an item's data, including text set by code, so every
        // such change also sends the row's check state. The row is the scheme's index.
        const int row = schemeList_->row(item);
        if (row >= 0) lists->SetSchemeEnabled(size_t(row), item->checkState() == Qt::Checked);
    });
}

}  // namespace vireo
