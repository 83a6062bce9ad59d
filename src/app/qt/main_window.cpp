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
#include "decode/air_grid_text.h"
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

}  // namespace

MainWindow::MainWindow(const QString& dataDir, QWidget* parent, const MessageNames& names)
    : QMainWindow(parent), model_(std::make_unique<Session>(S(dataDir))) {
    setObjectName(control::kWindow);
    BuildControls();
    BuildInterchange();
    BuildAnalysis();
    BuildLibrary();
    BuildIdentify();
    renameDialog_ = new RenameDialog(model_->Texts(), this);
    BuildPanels();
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
    // for); the voice prompter plays what the session queues.
    bigDigitWindow_ = new TfmShow;
    bigDigitWindow_->setObjectName(control::kBigDigitWindow);
    prompter_ = new VoicePrompter(&model_->Voice(), this);

    model_->SetListener(static_cast<SessionListener*>(this));
    model_->SetPort(link_);
    languageFolder_ = Q(vireo::LanguageFolder(S(dataDir), ExecutableDirectory()));
    model_->SetLanguageFile(S(languageFolder_) + "/language.ini");
    starting_ = true;
    model_->Start();
    starting_ = false;
    SyncControls();
    RestorePlace();
    prompter_->ChooseLanguage(model_->GetSettings().window.language);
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
    // The prompter drives the session's voice queue: it goes before the session does (the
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
    const DecodeSettings& d = s.decode;
    const bool was = syncing_;
    syncing_ = true;
    languageBox_->setCurrentIndex(s.window.language);
    autoStandardCheck_->SetCheck(d.autoStandardDecode);
    autoUserCheck_->SetCheck(d.autoUserDecode);
    voicePromptCheck_->SetCheck(d.voicePrompt);
    codeAnalysisCheck_->SetCheck(s.view.codeAnalysis);
    autoAirCheck_->SetCheck(d.autoAirDecode);
    invertCheck_->SetCheck(s.view.invert);
    SyncAlternatives();
    auto setText = [](QLineEdit* e, const std::string& text) {
        if (e->text() != Q(text)) e->setText(Q(text));
    };
    setText(userCoefficientBox_, d.userCoefficient);
    setText(standardCoefficientBox_, d.standardCoefficient);
    setText(airCoefficientBox_, d.airCoefficient);
    setText(averageToleranceBox_, d.averageTolerance);
    setText(standardToleranceBox_, d.standardTolerance);
    setText(cutoffBox_, s.sampler.sepTime);
    // An index outside a box's list leaves the box without a selection.
    auto setIndex = [](QComboBox* c, int32_t i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
    setIndex(userSchemeBox_, d.userDefDecode);
    setIndex(standardRowBox_, d.stdDecode);
    setIndex(airRowBox_, d.airDecode);
    setIndex(portBox_, s.sampler.port);
    for (size_t i = 0; i < colourBoxes_.size(); ++i) setIndex(colourBoxes_[i], s.view.colours[i]);
    syncing_ = was;
    if (s.hintColourApplied) ApplyHintColour();
    SyncBoardMode();
    SyncSamplerSwitch();
    SyncZoom();
    ShowAirGrid();
}

void MainWindow::SyncBoardMode() {
    const int mode = model_->GetSettings().sampler.boardMode;
    for (size_t i = 0; i < boardModeButtons_.size(); ++i) boardModeButtons_[i]->SetCheck(int(i) == mode);
}

void MainWindow::SyncSamplerSwitch() {
    const bool on = model_->Live().On();
    samplerLampButton_->setChecked(on);
    samplerLampButton_->setIcon(SamplerLampIcon(on));
    portBox_->setEnabled(!on);
}

void MainWindow::FormClose() {
    if (model_->Closed()) return;
    FinishStart();
    const QRect place = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    EditWindow([&place](WindowSettings& w) {
        w.windowLeft = place.x();
        w.windowTop = place.y();
        w.windowWidth = place.width();
        w.windowHeight = place.height();
    });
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

void MainWindow::SavePicture(bool jpeg) { SavePictureAs(jpeg ? PictureFormat::Jpeg : PictureFormat::Bmp); }

void MainWindow::SavePictureAs(PictureFormat wanted) {
    // The whole view as last drawn, whichever lane the menu was opened on. A name typed without
    // the format's extension gets it: a bare JPEG name was once saved as typed, and the open
    // dialog's filter then hid the file. The BMP and JPEG dialogs offer PNG as well.
    const UiTextStore& t = model_->Texts();
    FileDialogRequest req;
    req.save = true;
    req.directory = StartFolder();
    switch (wanted) {
        case PictureFormat::Bmp:
            req.objectName = control::kSaveBmpDialog;
            req.filters = {Q(t.Get("sBmpFilter")), Q(t.Get("sPngFilter"))};
            req.defaultSuffix = "BMP";
            break;
        case PictureFormat::Jpeg:
            req.objectName = control::kSaveJpegDialog;
            req.filters = {Q(t.Get("sJpegFilter")), Q(t.Get("sPngFilter"))};
            break;
        case PictureFormat::Png:
            req.objectName = control::kSavePngDialog;
            req.filters = {Q(t.Get("sPngFilter"))};
            break;
    }
    const FileDialogAnswer answer = RunFileDialog(this, req);
    if (answer.path.isEmpty()) return;
    UseFolder(answer.path);
    const std::string typed = S(answer.path);
    PictureFormat format = wanted;
    if ((wanted != PictureFormat::Png && answer.filterIndex == 1) || PictureFormatOf(typed) == PictureFormat::Png)
        format = PictureFormat::Png;
    const std::string path = PathWithPictureExtension(typed, format);
    if (!vireo::SavePicture(ViewImage(), path, format)) ShowInformation(this, Q(t.Get("sSavePictureFailed")));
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

// ---------------------------------------------------------------- what the session tells

void MainWindow::Changed(ChangeMask what) {
    // In the order a placement produces them: the scroll range and the picture, the notice, the
    // result lists, the big digits, the voice, the history; then what the step's end tells.
    if (what & change::kScrollRange) ScrollRangeChanged();
    if (what & change::kView) RedrawView();
    if (what & change::kNotice)
        for (const auto& block : model_->TakeNotices()) notice_->Send(block);
    if (what & change::kResults) {
        SyncResultList(ResultList::Standard);
        SyncResultList(ResultList::User);
    }
    if (what & change::kBigDigits) bigDigitWindow_->SetTexts(model_->BigRowText(), model_->BigResultText());
    if (what & change::kSpeech) prompter_->Wake();
    if (what & change::kHistory) SyncHistoryList();
    if (what & change::kFavourites) SyncFavouritesList();
    if ((what & (change::kHistory | change::kFavourites)) && listsChanged_)
        listsChanged_((what & change::kFavourites) != 0);
    if (what & change::kSchemes) RefreshSchemeLists();
    if (what & change::kOpenedSignals) OpenedSignalsChanged();
    if (what & change::kShowFavourites) ShowFavouritesTab();
    if (what & change::kSettings) SyncDecodeSelections();
    if (what & change::kOptionRejected) {
        // The boxes already hold their defaults (the session put them there).
        SyncControls();
        for (OptionBox box : model_->TakeRejectedOptions()) OptionRejected(box);
    }
    if (what & change::kSamplerSwitch) {
        SyncSamplerSwitch();
        StartReceiverPoll();
    }
    if (what & change::kMessage)
        for (const std::string& text : model_->TakeMessages()) ShowMessage(text);
    FollowIdentify(what);
}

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
    // The message follows the step.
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

void MainWindow::SyncDecodeSelections() {
    // The automatic modes move the selections to the matching entries; the grid shows the
    // air-conditioner result.
    const DecodeSettings& d = model_->GetSettings().decode;
    const bool was = syncing_;
    syncing_ = true;
    if (d.stdDecode != standardRowBox_->currentIndex() && d.stdDecode < standardRowBox_->count())
        standardRowBox_->setCurrentIndex(d.stdDecode);
    if (d.userDefDecode != userSchemeBox_->currentIndex() && d.userDefDecode < userSchemeBox_->count())
        userSchemeBox_->setCurrentIndex(d.userDefDecode);
    syncing_ = was;
    ShowAirGrid();
}

void MainWindow::ShowAirGrid() {
    const AirGrid& grid = model_->Decoding().airGrid;
    for (int c = 0; c < kAirGridColumns; ++c)
        for (int r = 0; r < kAirGridRows; ++r)
            if (auto* item = airGrid_->item(r, c)) item->setText(Q(AirCellText(grid.Cell(c, r), model_->Texts())));
    ShowBrandGrid();
}

// The list widget follows the log: cleared when the log was, its oldest items gone when the log
// dropped lines, the new lines appended.
void MainWindow::SyncResultList(ResultList list) {
    QListWidget* box = list == ResultList::Standard ? standardResultList_ : userResultList_;
    ShownLog& shown = shownLog_[std::size_t(list)];
    const ResultLog& log = model_->Results();
    const auto& lines = log.Lines(list);
    if (shown.clears != log.Clears(list)) {
        box->clear();
        shown = {log.Clears(list), log.Dropped(list)};
    }
    for (uint64_t gone = log.Dropped(list) - shown.dropped; gone > 0 && box->count() > 0; --gone)
        delete box->takeItem(0);
    shown.dropped = log.Dropped(list);
    const int before = box->count();
    if (before == int(lines.size())) return;
    for (std::size_t i = std::size_t(before); i < lines.size(); ++i) box->addItem(Q(lines[i]));
    box->scrollToBottom();
    box->viewport()->update();
}

ResultList MainWindow::ResultListOf(const QListWidget* list) const {
    return list == standardResultList_ ? ResultList::Standard : ResultList::User;
}

void MainWindow::ShowFavouritesTab() {
    if (auto* tab = listTabs_->findChild<QWidget*>(control::kFavouritesTab)) listTabs_->setCurrentWidget(tab);
}

// ---------------------------------------------------------------- the view

void MainWindow::ScrollRangeChanged() {
    HoldRepaints();
    const ScrollRange& r = model_->GetView().Axis().Scroll();
    QSignalBlocker block(viewScrollBar_);
    viewScrollBar_->setRange(r.minimum, r.maximum);
    viewScrollBar_->setPageStep(r.largeChange);
    viewScrollBar_->setSingleStep(r.smallChange);
    viewScrollBar_->setValue(r.position);
}

void MainWindow::SyncZoom() {
    QSignalBlocker block(zoomBox_);
    zoomBox_->setCurrentIndex(model_->GetView().Axis().ZoomIndex());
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
    // A press on a marker line takes the marker along, and Shift starts a selection: the press
    // rules are skipped for both. Any other press goes through them too (and may also have
    // started a drag of its own: a marker just set, a pan on an empty lane).
    const DragChoice drag =
        model_->View().BeginDrag(b, waveView_->PressModifiers() & Qt::ShiftModifier, pos.x(), pos.y());
    if (drag.grabbed || drag.kind == DragKind::Select) return;
    const PressAction a = model_->View().Press(b, pos.x(), pos.y());
    if (a.startDrag) waveView_->ArmDrag(model_->Road().MenuLane());
    if (a.openMenu) channelMenu_->popup(globalPos);
}

void MainWindow::ViewHovered(QPoint pos, QPoint globalPos) {
    auto text = model_->View().HoverHint(pos.x(), pos.y());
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

void MainWindow::LaneDroppedOnFavourites(int sourceLane) { model_->Lanes().AddToFavourites(sourceLane); }

void MainWindow::ChannelMenuAboutToShow() {
    const ChannelMenuState st = model_->Lanes().Menu();
    channelMenuTitle_->setText(Q(st.title));
    for (size_t m = 0; m < modeItems_.size(); ++m) modeItems_[m]->setChecked(int(m) == int(st.checkedMode));
    showAverageItem_->setChecked(st.showAverageChecked);
    addToFavouritesItem_->setEnabled(st.addToFavouritesEnabled);
    clearLaneItem_->setEnabled(st.clearEnabled);
    clearAllLanesItem_->setEnabled(st.clearAllEnabled);
    analyseItem_->setEnabled(st.analyseEnabled);
    compareItem_->setEnabled(st.compareEnabled);
    copyAsMenu_->setEnabled(st.copyAsEnabled);
    exportItem_->setEnabled(st.exportEnabled);
    FillAlsoDecodesMenu(st);
}

void MainWindow::ResultMenuAboutToShow(QListWidget* list) {
    resultMenuList_ = list;
    const ResultMenuState st = model_->Results().Menu(ResultListOf(list));
    copyAllItem_->setEnabled(st.copyAllEnabled);
    copyLastLineItem_->setEnabled(st.copyLastEnabled);
    clearResultsItem_->setEnabled(st.clearEnabled);
}

QStringList MainWindow::ResultLines(bool standard) const {
    QStringList lines;
    for (const std::string& line : model_->Results().Lines(standard ? ResultList::Standard : ResultList::User))
        lines << Q(line);
    return lines;
}

}  // namespace vireo
