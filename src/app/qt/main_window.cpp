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
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

int SelectedRow(const QListWidget* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
}  // namespace

MainWindow::MainWindow(const QString& dataDir, QWidget* parent, const MessageNames& names)
    : QMainWindow(parent), model_(std::make_unique<Workbench>(S(dataDir))) {
    setObjectName(control::kWindow);
    BuildControls();
    BuildInterchange();
    BuildAnalysis();
    BuildLibrary();
    renameDialog_ = new RenameDialog(model_->Texts(), this);
    // Remembered for btnMax, which restores this size and centres the window.
    adjustSize();
    static_cast<TCaptionBar*>(captionBar_)->SetRestoreSize(size());
    CentreOnScreen();
    // The window caption shows only in the task bar.
    setWindowTitle(QStringLiteral("Vireo"));
    const UiTextStore& t = model_->Texts();
    SetMessageButtonTexts(Q(t.Get("sOK")), Q(t.Get("sYes")), Q(t.Get("sNo")));

    link_ = new SerialLink(this);
    link_->SetTickHandler([this](std::span<const uint8_t> bytes) { model_->ReceiveBytes(bytes); });
    connect(
        link_, &SerialLink::Lost, this,
        [this](const QString& devicePath, const QString&) {
            const std::vector<uint8_t> last = link_->TakeLastBytes();
            model_->SamplerLost(S(devicePath), last);
            emit SamplerLost(devicePath);
        },
        Qt::QueuedConnection);

    // Other programs hand in captures on the local socket; without it (another instance holds
    // the name) the window runs all the same.
    server_ = new CaptureMessageServer(names.captureServer, this);
    server_->SetLevelsCallback([this](const std::vector<int32_t>& levels) { model_->AcceptCaptureMessage(levels); });
    server_->Listen();
    notice_ = std::make_unique<ResultNoticeClient>(names.noticePeer);
    // The big-digit window lives beside the main window for the whole run (hidden until asked
    // for); the voice prompter plays what the workbench queues.
    bigDigitWindow_ = new TfmShow;
    bigDigitWindow_->setObjectName(control::kBigDigitWindow);
    prompter_ = new VoicePrompter(&model_->Voice(), this);

    model_->SetListener(static_cast<WorkbenchListener*>(this));
    model_->SetPort(link_);
    languageFolder_ = Q(vireo::LanguageFolder(S(dataDir), ExecutableDirectory()));
    model_->SetLanguageFile(S(languageFolder_) + "/language.ini");
    starting_ = true;
    model_->Start();
    starting_ = false;
    SyncControls();
    RestorePlace();
    prompter_->SetLanguage(model_->GetSettings().language);
    ShowScheme();
    ConnectHandlers();
    ConnectLanguageHandlers();
    ConnectFileHandlers();
    ConnectSchemeHandlers();

    // The first picture and a scroll range from position 0.
    RedrawView();
    ScrollRangeChanged();
}

MainWindow::~MainWindow() {
    // The prompter drives the workbench's voice queue: it goes before the workbench does (the
    // window's children outlive its members).
    delete prompter_;
    prompter_ = nullptr;
    delete bigDigitWindow_;
    model_->SetListener(nullptr);
    model_->SetPort(nullptr);
    link_->Close();
    server_->Close();
}

// ---------------------------------------------------------------- start-up and close

void MainWindow::SyncControls() {
    const Settings& s = model_->GetSettings();
    const bool was = syncing_;
    syncing_ = true;
    languageBox_->setCurrentIndex(s.language);
    autoStandardCheck_->SetCheck(s.autoStandardDecode);
    autoUserCheck_->SetCheck(s.autoUserDecode);
    voicePromptCheck_->SetCheck(s.voicePrompt);
    codeAnalysisCheck_->SetCheck(s.codeAnalysis);
    autoAirCheck_->SetCheck(s.autoAirDecode);
    invertCheck_->SetCheck(s.invert);
    SyncAlternatives();
    auto setText = [](QLineEdit* e, const std::string& text) {
        if (e->text() != Q(text)) e->setText(Q(text));
    };
    setText(userCoefficientBox_, s.userCoefficient);
    setText(standardCoefficientBox_, s.standardCoefficient);
    setText(airCoefficientBox_, model_->AirCoefficientText());
    setText(averageToleranceBox_, s.averageTolerance);
    setText(standardToleranceBox_, s.standardTolerance);
    setText(cutoffBox_, s.sepTime);
    // An index outside a box's list leaves the box without a selection.
    auto setIndex = [](QComboBox* c, int32_t i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
    setIndex(userSchemeBox_, s.userDefDecode);
    setIndex(standardRowBox_, s.stdDecode);
    setIndex(airRowBox_, s.airDecode);
    setIndex(portBox_, s.port);
    for (size_t i = 0; i < colourBoxes_.size(); ++i) setIndex(colourBoxes_[i], s.colours[i]);
    syncing_ = was;
    if (s.hintColourApplied) ApplyHintColour();
    SyncBoardMode();
    SyncSamplerSwitch();
    SyncZoom();
    ShowAirGrid();
}

void MainWindow::SyncBoardMode() {
    const int mode = model_->GetSettings().boardMode;
    for (size_t i = 0; i < boardModeButtons_.size(); ++i) boardModeButtons_[i]->SetCheck(int(i) == mode);
}

void MainWindow::SyncSamplerSwitch() {
    const bool on = model_->SamplerOn();
    samplerLampButton_->setChecked(on);
    samplerLampButton_->setIcon(SamplerLampIcon(on));
    portBox_->setEnabled(!on);
}

void MainWindow::FormClose() {
    if (model_->Closed()) return;
    FinishStart();
    const QRect place = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    model_->SetWindowPlace(place.x(), place.y(), place.width(), place.height());
    const std::string report = model_->Close(std::time(nullptr));
    server_->Close();
    // Every file has been attempted; one message says what did not go where it belongs.
    if (!report.empty()) ShowInformation(this, Q(report));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    QMainWindow::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        if (aboutWindow_) aboutWindow_->hide();  // the splash covered the start-up
        LanguageChanged();
        // Messages of the start-up (a file that could not be read) wait for the window.
        if (!queuedMessages_.empty()) QTimer::singleShot(0, this, &MainWindow::ShowQueuedMessages);
    }
}

void MainWindow::ShowBigDigitWindow() { bigDigitWindow_->ShowWindow(); }

void MainWindow::BigDigitsChanged() { bigDigitWindow_->SetTexts(model_->BigRowText(), model_->BigResultText()); }

void MainWindow::SpeechQueued() { prompter_->Wake(); }

void MainWindow::SavePicture(bool jpeg) {
    // The whole view as last drawn, whichever lane the menu was opened on. The bitmap dialog
    // adds ".BMP" to a bare name; the JPEG dialog adds nothing. Both offer PNG as well.
    const UiTextStore& t = model_->Texts();
    FileDialogRequest req;
    req.objectName = jpeg ? control::kSaveJpegDialog : control::kSaveBmpDialog;
    req.save = true;
    req.directory = StartFolder();
    req.filters = {Q(t.Get(jpeg ? "sJpegFilter" : "sBmpFilter")), Q(t.Get("sPngFilter"))};
    if (!jpeg) req.defaultSuffix = "BMP";
    const FileDialogAnswer answer = RunFileDialog(this, req);
    if (answer.path.isEmpty()) return;
    UseFolder(answer.path);
    const std::string path = S(answer.path);
    PictureFormat format = jpeg ? PictureFormat::Jpeg : PictureFormat::Bmp;
    if (answer.filterIndex == 1 || PictureFormatOf(path) == PictureFormat::Png) format = PictureFormat::Png;
    if (!vireo::SavePicture(ViewImage(), path, format)) ShowInformation(this, Q(t.Get("sSavePictureFailed")));
}

// ---------------------------------------------------------------- handlers

void MainWindow::ConnectHandlers() {
    Workbench* m = model_.get();
    auto quiet = [this] { return syncing_; };
    connect(samplerLampButton_, &QToolButton::clicked, this, &MainWindow::SamplerLampClicked);
    connect(cutoffBox_, &QLineEdit::textChanged, this, [m, quiet](const QString& t) {
        if (!quiet()) m->SetCutoffText(S(t));
    });
    for (auto* r : boardModeButtons_)
        r->SetOnClick([this, m](TMyCheckBox* s) {
            m->SetBoardMode(s->property("Tag").toInt());
            SyncBoardMode();
        });
    connect(selfTestButton_, &QToolButton::clicked, this, [m] { m->SendSelfTest(); });
    connect(updateSamplerButton_, &QToolButton::clicked, this, [m] {
        m->SendTiming();
        m->SendBoardMode();
    });

    // The option boxes: each change goes to the workbench at once.
    auto bindText = [this, quiet](QLineEdit* edit, void (Workbench::*set)(std::string)) {
        connect(edit, &QLineEdit::textChanged, this, [this, quiet, set](const QString& t) {
            if (!quiet()) (model_.get()->*set)(S(t));
        });
    };
    bindText(standardCoefficientBox_, &Workbench::SetStandardCoefficientText);
    bindText(airCoefficientBox_, &Workbench::SetAirCoefficientText);
    bindText(userCoefficientBox_, &Workbench::SetUserCoefficientText);
    bindText(averageToleranceBox_, &Workbench::SetAverageToleranceText);
    bindText(standardToleranceBox_, &Workbench::SetStandardToleranceText);
    auto bindIndex = [this, quiet](QComboBox* box, void (Workbench::*set)(int32_t)) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, quiet, set](int i) {
            if (!quiet()) (model_.get()->*set)(i);
        });
    };
    bindIndex(standardRowBox_, &Workbench::SetStandardIndex);
    bindIndex(userSchemeBox_, &Workbench::SetUserSchemeIndex);
    bindIndex(airRowBox_, &Workbench::SetAirIndex);
    bindIndex(portBox_, &Workbench::SetPortIndex);
    bindIndex(languageBox_, &Workbench::SetLanguage);
    connect(languageBox_, &QComboBox::currentIndexChanged, this, [this](int i) { prompter_->SetLanguage(i); });
    autoStandardCheck_->SetOnClick([m](TMyCheckBox* c) { m->SetAutoStandardDecode(c->Checked()); });
    autoUserCheck_->SetOnClick([m](TMyCheckBox* c) { m->SetAutoUserDecode(c->Checked()); });
    autoAirCheck_->SetOnClick([m](TMyCheckBox* c) { m->SetAutoAirDecode(c->Checked()); });
    voicePromptCheck_->SetOnClick([m](TMyCheckBox* c) { m->SetVoicePrompt(c->Checked()); });
    invertCheck_->SetOnClick([m](TMyCheckBox* c) { m->SetInvert(c->Checked()); });
    codeAnalysisCheck_->SetOnClick([m](TMyCheckBox* c) { m->SetCodeAnalysis(c->Checked()); });
    BindAlternatives();
    // Colours redraw at once; the hint colour only sets the hint.
    for (size_t i = 0; i < colourBoxes_.size(); ++i) {
        connect(colourBoxes_[i], &QComboBox::activated, this, [this, i](int index) {
            model_->SetColour(ColourKey(i), index);
            if (i == HintColor) ApplyHintColour();
        });
    }

    // View: zoom, scroll, mode buttons, mouse, drops.
    auto zoomed = [this](bool) { SyncZoom(); };
    connect(zoomInButton_, &QToolButton::clicked, this, [m, zoomed] { zoomed(m->ZoomIn()); });
    connect(zoomOutButton_, &QToolButton::clicked, this, [m, zoomed] { zoomed(m->ZoomOut()); });
    connect(zoomNormalButton_, &QToolButton::clicked, this, [m, zoomed] { zoomed(m->ZoomNormal()); });
    connect(zoomBox_, &QComboBox::activated, this, [m, zoomed](int i) { zoomed(m->SelectZoom(i)); });
    connect(viewScrollBar_, &QScrollBar::valueChanged, this, [m](int v) { m->ScrollTo(v); });
    connect(normalModeButton_, &QToolButton::clicked, this,
            [this, m] { m->SetMeasureMode(measureModeButton_->isChecked()); });
    connect(measureModeButton_, &QToolButton::clicked, this,
            [this, m] { m->SetMeasureMode(measureModeButton_->isChecked()); });
    connect(waveView_, &WaveView::Pressed, this, &MainWindow::ViewPressed);
    connect(waveView_, &WaveView::WheelScrolled, this, [m](int notches) { m->WheelScroll(notches); });
    connect(waveView_, &WaveView::WheelZoomed, this,
            [m, zoomed](int notches, QPoint pos) { zoomed(m->ZoomAround(notches, pos.x())); });
    connect(waveView_, &WaveView::Dragged, this, [m](int dx) { m->DragView(dx); });
    connect(waveView_, &WaveView::StepRequested, this, [m, zoomed](ViewStep step) { zoomed(m->StepView(step)); });
    connect(waveView_, &WaveView::Hovered, this, &MainWindow::ViewHovered);
    connect(waveView_, &WaveView::LaneDropped, this,
            [m](int sourceLane, QPoint pos) { m->CopyLaneTo(sourceLane, pos.y()); });
    connect(bigDigitsButton_, &QToolButton::clicked, this, &MainWindow::ShowBigDigitWindow);
    auto* altS = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(altS, &QShortcut::activated, this, &MainWindow::ShowBigDigitWindow);
    connect(helpButton_, &QToolButton::clicked, this,
            [this] { helpMenu_->popup(helpButton_->mapToGlobal(QPoint(0, helpButton_->height()))); });
    connect(openButton_, &QToolButton::clicked, this,
            [this] { openMenu_->popup(openButton_->mapToGlobal(QPoint(0, openButton_->height()))); });
    connect(saveButton_, &QToolButton::clicked, this, [this] {
        const auto& lanes = model_->Road().Channels();
        auto items = saveMenu_->actions();
        for (int i = 0; i < items.size() && i < kLaneCount; ++i)
            items[i]->setEnabled(lanes[size_t(i)].capture.count != 0);
        saveMenu_->popup(saveButton_->mapToGlobal(QPoint(0, saveButton_->height())));
    });

    // Channel menu.
    connect(channelMenu_, &QMenu::aboutToShow, this, &MainWindow::ChannelMenuAboutToShow);
    for (size_t mode = 0; mode < modeItems_.size(); ++mode)
        connect(modeItems_[mode], &QAction::triggered, this, [m, mode] { m->SetLaneMode(SourceMode(mode)); });
    connect(showAverageItem_, &QAction::triggered, this, [m] { m->ToggleAverage(); });
    connect(clearLaneItem_, &QAction::triggered, this, [m] { m->ClearLane(); });
    connect(clearAllLanesItem_, &QAction::triggered, this, [m] { m->ClearAllLanes(); });
    connect(refreshLanesItem_, &QAction::triggered, this, [m] { m->RefreshLanes(); });
    connect(addToFavouritesItem_, &QAction::triggered, this, [m] { m->AddLaneToFavourites(); });
    if (auto* bmp = channelMenu_->findChild<QAction*>(control::kSaveBmpItem))
        connect(bmp, &QAction::triggered, this, [this] { SavePicture(false); });
    if (auto* jpg = channelMenu_->findChild<QAction*>(control::kSaveJpegItem))
        connect(jpg, &QAction::triggered, this, [this] { SavePicture(true); });

    // Result lists and their menu.
    for (QListWidget* list : {standardResultList_, userResultList_}) {
        connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& p) {
            ResultMenuAboutToShow(list);
            resultMenu_->popup(list->viewport()->mapToGlobal(p));
        });
    }
    connect(copyAllItem_, &QAction::triggered, this, [this] {
        if (!resultMenuList_ || resultMenuList_->count() == 0) return;
        QString all;
        for (int i = 0; i < resultMenuList_->count(); ++i) all += resultMenuList_->item(i)->text() + "\r\n";
        QGuiApplication::clipboard()->setText(all);
    });
    connect(copyLastLineItem_, &QAction::triggered, this, [this] {
        if (!resultMenuList_ || resultMenuList_->count() == 0) return;
        QGuiApplication::clipboard()->setText(resultMenuList_->item(resultMenuList_->count() - 1)->text());
    });
    connect(clearResultsItem_, &QAction::triggered, this, [this] {
        if (resultMenuList_) resultMenuList_->clear();
    });

    // History and favourites. The selected entries are the workbench's; the lists show them.
    connect(historyList_, &QListWidget::clicked, this, [m](const QModelIndex& i) {
        if (i.row() >= 0) m->PlaceHistoryRecord(size_t(i.row()));
    });
    connect(favouritesList_, &QListWidget::clicked, this, [m](const QModelIndex& i) {
        if (i.row() >= 0) m->PlaceFavourite(size_t(i.row()));
    });
    // What the user selects, not the list's current row: focus alone makes the first entry
    // current without selecting it, and must not make it the one "delete" removes.
    connect(historyList_, &QListWidget::itemSelectionChanged, this, [this, m] {
        m->SelectHistory(SelectedRow(historyList_));
        historyList_->viewport()->update();
    });
    connect(favouritesList_, &QListWidget::itemSelectionChanged, this, [this, m] {
        m->SelectFavourite(SelectedRow(favouritesList_));
        favouritesList_->viewport()->update();
    });
    connect(clearHistoryButton_, &QToolButton::clicked, this, &MainWindow::ClearHistoryClicked);
    connect(renameFavouriteButton_, &QToolButton::clicked, this, &MainWindow::RenameFavouriteClicked);
    connect(deleteFavouriteButton_, &QToolButton::clicked, this, [m] { m->DeleteFavourite(m->SelectedFavourite()); });
    connect(clearFavouritesButton_, &QToolButton::clicked, this, &MainWindow::ClearFavouritesClicked);
    connect(favouritesList_, &QListWidget::customContextMenuRequested, this, [this, m](const QPoint& p) {
        const bool selected = m->SelectedFavourite() >= 0;
        renameFavouriteItem_->setEnabled(selected);
        deleteFavouriteItem_->setEnabled(selected);
        undoDeleteItem_->setEnabled(m->CanUndoFavouriteDelete());
        favouritesMenu_->popup(favouritesList_->viewport()->mapToGlobal(p));
    });
    connect(renameFavouriteItem_, &QAction::triggered, this, &MainWindow::RenameFavouriteClicked);
    connect(deleteFavouriteItem_, &QAction::triggered, this, [m] { m->DeleteFavourite(m->SelectedFavourite()); });
    connect(undoDeleteItem_, &QAction::triggered, this, [m] { m->UndoFavouriteDelete(); });

    // The scheme list's check marks show the schemes' "enabled" bytes; a change goes to the
    // workbench at once.
    connect(schemeList_, &QListWidget::itemChanged, this, [this, m](QListWidgetItem* item) {
        const int row = schemeList_->row(item);
        if (row >= 0) m->SetSchemeEnabled(size_t(row), item->checkState() == Qt::Checked);
    });
}

// ---------------------------------------------------------------- the sampler switch

void MainWindow::SamplerLampClicked() {
    model_->SwitchSampler(samplerLampButton_->isChecked());
    SyncSamplerSwitch();
}

void MainWindow::SetSamplerSwitch(bool on) {
    samplerLampButton_->setChecked(on);
    SamplerLampClicked();
}

void MainWindow::SamplerSwitchChanged(bool) {
    SyncSamplerSwitch();
    StartReceiverPoll();
}

// ---------------------------------------------------------------- what the workbench reports

void MainWindow::ShowMessage(const std::string& text) {
    // What start-up finds waits for the window to be shown; the rest answers a user action.
    if (starting_ || (!shownOnce_ && !queuedMessages_.empty())) {
        queuedMessages_.push_back(text);
        return;
    }
    ShowInformation(this, Q(text));
}

void MainWindow::ShowQueuedMessages() {
    while (!queuedMessages_.empty()) {
        const std::string text = queuedMessages_.front();
        queuedMessages_.erase(queuedMessages_.begin());
        ShowInformation(this, Q(text));
    }
}

void MainWindow::OptionRejected(OptionBox box) {
    // The box already holds its default (the workbench put it there); the message follows the step.
    SyncControls();
    queuedOptions_.push_back(box);
    if (queuedOptions_.size() == 1)
        QTimer::singleShot(0, this, [this] {
            auto boxes = std::move(queuedOptions_);
            queuedOptions_.clear();
            for (OptionBox b : boxes) ShowOptionMessage(b);
        });
}

OptionBoxPlace MainWindow::PlaceOf(OptionBox box) const {
    switch (box) {
        case OptionBox::StdCoefficient: return {standardTab_, standardCoefficientBox_};
        case OptionBox::AirCoefficient: return {airTab_, airCoefficientBox_};
        case OptionBox::UserCoefficient: return {userDecodeTab_, userCoefficientBox_};
        case OptionBox::AverageTolerance: return {settingsTab_, averageToleranceBox_};
    }
    return {};
}

void MainWindow::ShowOptionMessage(OptionBox box) {
    const OptionBoxPlace place = PlaceOf(box);
    if (place.tab) decodeTabs_->setCurrentWidget(place.tab);
    ShowInformation(this, Q(model_->Texts().Get(InvalidOptionTextKey(box))));
    if (place.box) place.box->setFocus();
}

void MainWindow::DecodeStateChanged() {
    // The automatic modes move the selections to the matching entries; the grid shows the
    // air-conditioner result.
    const Settings& s = model_->GetSettings();
    const bool was = syncing_;
    syncing_ = true;
    if (s.stdDecode != standardRowBox_->currentIndex() && s.stdDecode < standardRowBox_->count())
        standardRowBox_->setCurrentIndex(s.stdDecode);
    if (s.userDefDecode != userSchemeBox_->currentIndex() && s.userDefDecode < userSchemeBox_->count())
        userSchemeBox_->setCurrentIndex(s.userDefDecode);
    syncing_ = was;
    ShowAirGrid();
}

void MainWindow::ShowAirGrid() {
    const AirGrid& grid = model_->Decoding().airGrid;
    for (int c = 0; c < kAirGridColumns; ++c)
        for (int r = 0; r < kAirGridRows; ++r)
            if (auto* item = airGrid_->item(r, c)) item->setText(Q(grid.Cell(c, r)));
    ShowBrandGrid();
}

void MainWindow::ResultLineAdded(ResultList list, const std::string& line) {
    QListWidget* box = list == ResultList::Standard ? standardResultList_ : userResultList_;
    box->addItem(Q(line));
    box->scrollToBottom();
    box->viewport()->update();
}

void MainWindow::SendResultNotice(const std::array<uint8_t, 100>& block) { notice_->Send(block); }

void MainWindow::ShowFavouritesTab() {
    if (auto* tab = listTabs_->findChild<QWidget*>(control::kFavouritesTab)) listTabs_->setCurrentWidget(tab);
}

// ---------------------------------------------------------------- the view

void MainWindow::ScrollRangeChanged() {
    HoldRepaints();
    const ScrollRange& r = model_->Axis().Scroll();
    QSignalBlocker block(viewScrollBar_);
    viewScrollBar_->setRange(r.minimum, r.maximum);
    viewScrollBar_->setPageStep(r.largeChange);
    viewScrollBar_->setSingleStep(r.smallChange);
    viewScrollBar_->setValue(r.position);
}

void MainWindow::SyncZoom() {
    QSignalBlocker block(zoomBox_);
    zoomBox_->setCurrentIndex(model_->Axis().ZoomIndex());
}

void MainWindow::ApplyHintColour() {
    uint32_t v = 0;
    if (!model_->GetSettings().HintColourValue(v)) return;
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, QColor(RedOf(v), GreenOf(v), BlueOf(v)));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(pal);
}

void MainWindow::ViewPressed(Qt::MouseButton button, QPoint pos, QPoint globalPos) {
    const PointerButton b = button == Qt::LeftButton    ? PointerButton::Left
                            : button == Qt::RightButton ? PointerButton::Right
                                                        : PointerButton::Other;
    const PressAction a = model_->Press(b, pos.x(), pos.y());
    if (a.startDrag) waveView_->ArmDrag(model_->Road().MenuChannel());
    if (a.openMenu) channelMenu_->popup(globalPos);
}

void MainWindow::ViewHovered(QPoint pos, QPoint globalPos) {
    auto text = model_->HoverHint(pos.x(), pos.y());
    if (!text) return;
    waveView_->setToolTip(Q(*text));
    QToolTip::showText(globalPos, Q(*text), waveView_, QRect(), 100000);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) LayOutControls();
    // The first picture is being painted: the rest of the start-up follows once it is done.
    if (watched == centralWidget() && event->type() == QEvent::Paint && finishPending_)
        QTimer::singleShot(0, this, &MainWindow::FinishStart);
    int lane = -1;
    if (favouritesList_ && watched == favouritesList_->viewport() && TakeLaneDrag(event, &lane)) {
        if (lane >= 0) LaneDroppedOnFavourites(lane);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::LaneDroppedOnFavourites(int sourceLane) { model_->AddLaneToFavourites(sourceLane); }

void MainWindow::ChannelMenuAboutToShow() {
    ChannelMenuState st = model_->Road().ChannelMenu();
    channelMenuTitle_->setText(Q(st.title));
    for (size_t m = 0; m < modeItems_.size(); ++m) modeItems_[m]->setChecked(int(m) == int(st.checkedMode));
    showAverageItem_->setChecked(st.showAverageChecked);
    addToFavouritesItem_->setEnabled(st.addToFavouritesEnabled);
    clearLaneItem_->setEnabled(st.clearEnabled);
    clearAllLanesItem_->setEnabled(st.clearAllEnabled);
    FillAlsoDecodesMenu(st);
}

void MainWindow::ResultMenuAboutToShow(QListWidget* list) {
    resultMenuList_ = list;
    bool any = list->count() > 0;
    copyAllItem_->setEnabled(any);
    copyLastLineItem_->setEnabled(any);
    clearResultsItem_->setEnabled(any);
}

QStringList MainWindow::ResultLines(bool standard) const {
    QListWidget* list = standard ? standardResultList_ : userResultList_;
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// ---------------------------------------------------------------- history and favourites

void MainWindow::ClearHistoryClicked() {
    if (!AskYesNo(this, Q(model_->Texts().Get("sDeleteAllRecords")))) return;
    model_->ClearHistory();
}

void MainWindow::RenameFavouriteClicked() {
    const auto i = model_->SelectedFavourite();
    if (i < 0 || size_t(i) >= model_->Favourites().Count()) return;
    renameDialog_->NameBox()->setText(Q(GbkToUtf8(model_->Favourites().At(size_t(i)).NameBytes())));
    renameDialog_->NameBox()->selectAll();
    if (renameDialog_->exec() != QDialog::Accepted) return;
    model_->RenameFavourite(i, S(renameDialog_->NameBox()->text()));
}

void MainWindow::ClearFavouritesClicked() {
    if (!AskYesNo(this, Q(model_->Texts().Get("sDeleteAllRecords")))) return;
    model_->ClearFavourites();
}

namespace {
void SyncCount(QListWidget* list, int n) {
    while (list->count() > n) delete list->takeItem(list->count() - 1);
    while (list->count() < n) list->addItem(QString());
    list->viewport()->update();
}
}  // namespace

// The entries follow the workbench's count and its selection (setting the current row selects
// it, or clears the selection with -1); the lists' own signals stay quiet meanwhile, so removing
// the last row never selects another one behind the workbench's back.
void MainWindow::SyncHistoryList() {
    QSignalBlocker block(historyList_);
    SyncCount(historyList_, int(model_->History().Count()));
    historyList_->setCurrentRow(int(model_->SelectedHistory()));
}

void MainWindow::SyncFavouritesList() {
    QSignalBlocker block(favouritesList_);
    SyncCount(favouritesList_, int(model_->Favourites().Count()));
    favouritesList_->setCurrentRow(int(model_->SelectedFavourite()));
    undoDeleteItem_->setEnabled(model_->CanUndoFavouriteDelete());
}

void MainWindow::RefreshSchemeLists() {
    const auto& schemes = model_->Schemes();
    const int n = int(schemes.size());
    const bool was = syncing_;
    syncing_ = true;
    while (userSchemeBox_->count() > n) userSchemeBox_->removeItem(userSchemeBox_->count() - 1);
    while (userSchemeBox_->count() < n) userSchemeBox_->addItem(QString());
    for (int i = 0; i < n; ++i) userSchemeBox_->setItemText(i, Q(GbkToUtf8(schemes[size_t(i)].NameBytes())));
    syncing_ = was;
    QSignalBlocker block(schemeList_);
    while (schemeList_->count() > n) delete schemeList_->takeItem(schemeList_->count() - 1);
    while (schemeList_->count() < n) {
        auto* item = new QListWidgetItem;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        schemeList_->addItem(item);
    }
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* item = schemeList_->item(i);
        item->setText(QString("%1: %2").arg(i).arg(Q(GbkToUtf8(schemes[size_t(i)].NameBytes()))));
        item->setCheckState(schemes[size_t(i)].enabled ? Qt::Checked : Qt::Unchecked);
    }
    if (schemeList_->currentRow() != model_->SelectedScheme())
        schemeList_->setCurrentRow(int(model_->SelectedScheme()));
    userSchemeBox_->update();
}

void MainWindow::ShowScheme() {
    // The editor fields show the scheme they edit (zeros and empty texts without one).
    UserScheme shown;
    const std::ptrdiff_t i = model_->SelectedScheme();
    if (i >= 0 && size_t(i) < model_->Schemes().size()) shown = model_->Schemes()[size_t(i)];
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
    fieldCountLabel_->setText(i >= 0 ? QString::number(Workbench::SplitFieldCount(split)) : QString());
    lsbFirstCheck_->SetCheck(shown.lsbFirst != 0);
    ignoreErrorBitsCheck_->SetCheck(shown.ignoreErrorBits != 0);
    syncing_ = was;
}

}  // namespace vireo
