/*
 * Ties the workbench model to the main window's Qt widgets. The constructor makes the workbench,
 * the serial link, the capture server, the notice client, the big-digit window and the voice
 * prompter, starts the workbench, then writes its settings into the controls and connects their
 * handlers. User actions on controls go straight to the workbench. While the window itself writes
 * workbench state into controls, syncing_ (or a QSignalBlocker) keeps those writes from being sent
 * back. The workbench reports through listener calls such as ShowMessage, ResultLineAdded and
 * SyncHistoryList, which update the widgets. Closing goes through FormClose, which stores the
 * window place, closes the workbench and shows its report.
 */
#include "app/qt/tfm_main.h"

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
#include "app/qt/tfm_edit.h"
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

// Icon for the sampler switch in its on or off state; SyncSamplerSwitch sets it after each change.
QIcon TfmMainSwitchIcon(bool on);  // tfm_main_build.cpp

namespace {
// Conversions between std::string and QString both treat the std::string as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Reads the selection model rather than currentRow, so a row made current by focus alone counts as
// none (-1).
int SelectedRow(const QListWidget* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
}  // namespace

// Order matters: controls exist before the workbench starts and is synced into them, the listener
// and port are set before Start, and handlers are connected only after the first SyncControls and
// ShowScheme, so those initial writes reach no handler.
TfmMain::TfmMain(const QString& dataDir, QWidget* parent, const MessageNames& names)
    : QMainWindow(parent), model_(std::make_unique<Workbench>(S(dataDir))) {
    setObjectName("fmMain");
    BuildControls();
    BuildInterchange();
    BuildAnalysis();
    // Dialog built over the workbench's texts; FlatSpeedButton8Click uses it to rename a
    // favourite.
    fmEdit = new TfmEdit(model_->Texts(), this);
    // Remembered for btnMax, which restores this size and centres the window.
    adjustSize();
    // The size after adjustSize is what the caption bar's maximise button restores to.
    static_cast<TCaptionBar*>(pnlCaptionParent)->SetRestoreSize(size());
    CentreOnScreen();
    // The window caption shows only in the task bar.
    setWindowTitle(QStringLiteral("Vireo"));
    const UiTextStore& t = model_->Texts();
    // Message box buttons take their captions from the text store under the keys sOK, sYes and
    // sNo.
    SetMessageButtonTexts(Q(t.Get("sOK")), Q(t.Get("sYes")), Q(t.Get("sNo")));

    link_ = new SerialLink(this);
    // Every byte span the link reads goes unchanged to the workbench.
    link_->SetTickHandler([this](std::span<const uint8_t> bytes) { model_->ReceiveBytes(bytes); });
    // Queued, so the loss is handled from the event loop and not inside the link's own call; the
    // link's last bytes are taken before the workbench hears of the loss, and the second argument
    // is ignored.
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
    // Each capture message's levels go to the workbench as one capture.
    server_->SetLevelsCallback([this](const std::vector<int32_t>& levels) { model_->AcceptCaptureMessage(levels); });
    server_->Listen();
    // SendResultNotice hands 100-byte result blocks to this client.
    notice_ = std::make_unique<ResultNoticeClient>(names.noticePeer);
    // The big-digit window lives beside the main window for the whole run (hidden until asked
    // for); the voice prompter plays what the workbench queues.
    fmShow_ = new TfmShow;
    fmShow_->setObjectName("fmShow");
    prompter_ = new VoicePrompter(&model_->Voice(), this);

    // Set before Start so that whatever Start reports reaches this window.
    model_->SetListener(static_cast<WorkbenchListener*>(this));
    model_->SetPort(link_);
    // The language folder is found from the data folder and the executable's folder; the workbench
    // reads language.ini inside it.
    languageFolder_ = Q(vireo::LanguageFolder(S(dataDir), ExecutableDirectory()));
    model_->SetLanguageFile(S(languageFolder_) + "/language.ini");
    // While starting_ is true, ShowMessage queues text until the window is first shown, instead of
    // opening a box during start-up.
    starting_ = true;
    model_->Start();
    starting_ = false;
    // From here the controls show the started workbench's settings, the saved place and the
    // selected scheme, and only then are handlers connected.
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

TfmMain::~TfmMain() {
    // The prompter drives the workbench's voice queue: it goes before the workbench does (the
    // window's children outlive its members).
    delete prompter_;
    prompter_ = nullptr;
    delete fmShow_;
    // Listener and port are cleared before the link and server close, so the workbench holds no
    // pointers into this window or its link afterwards.
    model_->SetListener(nullptr);
    model_->SetPort(nullptr);
    link_->Close();
    server_->Close();
}

// ---------------------------------------------------------------- start-up and close

void TfmMain::SyncControls() {
    // Writes the settings into every option control with syncing_ set, so the text and index
    // handlers skip forwarding them back. The previous value is restored, not cleared, so a call
    // nested inside another sync leaves syncing_ set.
    const Settings& s = model_->GetSettings();
    const bool was = syncing_;
    syncing_ = true;
    cmbLanguage->setCurrentIndex(s.language);
    CheckBox1->SetCheck(s.autoStandardDecode);
    CheckBox2->SetCheck(s.autoUserDecode);
    CheckBox5->SetCheck(s.voicePrompt);
    MyCheckBox1->SetCheck(s.codeAnalysis);
    CheckBox6->SetCheck(s.autoAirDecode);
    Invert->SetCheck(s.invert);
    SyncAlternatives();
    // Compares first: setText on a field that already matches would still clear its selection and
    // undo history.
    auto setText = [](QLineEdit* e, const std::string& text) {
        if (e->text() != Q(text)) e->setText(Q(text));
    };
    setText(Edit4, s.userCoefficient);
    setText(Edit2, s.standardCoefficient);
    setText(Edit3, model_->AirCoefficientText());
    setText(Edit7, s.averageTolerance);
    setText(Edit8, s.standardTolerance);
    setText(Edit6, s.sepTime);
    // An index outside a box's list leaves the box without a selection.
    auto setIndex = [](QComboBox* c, int32_t i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
    setIndex(cmbUserDefDecode, s.userDefDecode);
    setIndex(StdDecodeCmb, s.stdDecode);
    setIndex(AirDecodeCmb, s.airDecode);
    setIndex(cmbPort, s.port);
    for (size_t i = 0; i < colourCombos.size(); ++i) setIndex(colourCombos[i], s.colours[i]);
    // Restored before the steps below, which guard their own writes or only update display.
    syncing_ = was;
    // The tooltip palette changes only when the settings mark the hint colour as applied.
    if (s.hintColourApplied) ApplyHintColour();
    SyncBoardMode();
    SyncSamplerSwitch();
    SyncZoom();
    ShowAirGrid();
}

void TfmMain::SyncBoardMode() {
    const int mode = model_->GetSettings().boardMode;
    // Checks only the button at the index equal to the mode; a mode of 2 checks the third button,
    // and a mode outside the range checks none.
    for (size_t i = 0; i < boardModeButtons.size(); ++i) boardModeButtons[i]->SetCheck(int(i) == mode);
}

void TfmMain::SyncSamplerSwitch() {
    const bool on = model_->SamplerOn();
    ToolButton10->setChecked(on);
    ToolButton10->setIcon(TfmMainSwitchIcon(on));
    // The port box is locked while the sampler runs, so the port can change only while it is off.
    cmbPort->setEnabled(!on);
}

void TfmMain::FormClose() {
    // Returns at once when the workbench is already closed, so a second close does nothing.
    if (model_->Closed()) return;
    // Completes any deferred start-up before anything is saved.
    FinishStart();
    // A maximised or full-screen window stores its normal geometry, so the next start restores the
    // window at its normal size.
    const QRect place = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    model_->SetWindowPlace(place.x(), place.y(), place.width(), place.height());
    // The workbench closes at the current time and returns one report, empty when every file went
    // where it belongs.
    const std::string report = model_->Close(std::time(nullptr));
    // Closing the server stops further capture messages reaching a closed workbench.
    server_->Close();
    // Every file has been attempted; one message says what did not go where it belongs.
    if (!report.empty()) ShowInformation(this, Q(report));
}

void TfmMain::closeEvent(QCloseEvent* event) {
    FormClose();
    // The close is always accepted; FormClose has already done the saving.
    event->accept();
    QMainWindow::closeEvent(event);
}

void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show hides the splash and flushes the start-up messages; later shows skip
    // this block.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (fmAbout_) fmAbout_->hide();  // the splash covered the start-up
        cmbLanguageChange();
        // Messages of the start-up (a file that could not be read) wait for the window.
        if (!queuedMessages_.empty()) QTimer::singleShot(0, this, &TfmMain::ShowQueuedMessages);
    }
}

void TfmMain::ShowBigDigitWindow() { fmShow_->ShowWindow(); }

// Both big-digit texts are pushed together on each change.
void TfmMain::BigDigitsChanged() { fmShow_->SetTexts(model_->BigRowText(), model_->BigResultText()); }

// The prompter plays what the workbench queued; this only wakes it.
void TfmMain::SpeechQueued() { prompter_->Wake(); }

void TfmMain::SavePicture(bool jpeg) {
    // The whole view as last drawn, whichever lane the menu was opened on. The bitmap dialog
    // adds ".BMP" to a bare name; the JPEG dialog adds nothing. Both offer PNG as well.
    const UiTextStore& t = model_->Texts();
    FileDialogRequest req;
    req.objectName = jpeg ? "SavePictureDialog2" : "SavePictureDialog1";
    req.save = true;
    req.directory = StartFolder();
    req.filters = {Q(t.Get(jpeg ? "sJpegFilter" : "sBmpFilter")), Q(t.Get("sPngFilter"))};
    if (!jpeg) req.defaultSuffix = "BMP";
    const FileDialogAnswer answer = RunFileDialog(this, req);
    // An empty path means the dialog was cancelled.
    if (answer.path.isEmpty()) return;
    UseFolder(answer.path);
    const std::string path = S(answer.path);
    PictureFormat format = jpeg ? PictureFormat::Jpeg : PictureFormat::Bmp;
    // The second filter is PNG, and a path PictureFormatOf reads as PNG also wins. Example: the
    // JPEG dialog, first filter, name a.png saves as PNG.
    if (answer.filterIndex == 1 || PictureFormatOf(path) == PictureFormat::Png) format = PictureFormat::Png;
    // A failed write shows one message and nothing else is retried.
    if (!vireo::SavePicture(ViewImage(), path, format)) ShowInformation(this, Q(t.Get("sSavePictureFailed")));
}

// ---------------------------------------------------------------- handlers

void TfmMain::ConnectHandlers() {
    // The raw workbench pointer stays valid as long as the window, which owns model_, and every
    // connection below has this window as context.
    Workbench* m = model_.get();
    // Reads syncing_ at the moment a signal arrives, so text and index changes made by the
    // window's own syncs are not sent back.
    auto quiet = [this] { return syncing_; };
    connect(ToolButton10, &QToolButton::clicked, this, &TfmMain::ToolButton10Click);
    connect(Edit6, &QLineEdit::textChanged, this, [m, quiet](const QString& t) {
        // Edit6 holds the sepTime setting and goes to the workbench as the cutoff text.
        if (!quiet()) m->SetCutoffText(S(t));
    });
    for (auto* r : boardModeButtons)
        r->SetOnClick([this, m](TMyCheckBox* s) {
            m->SetBoardMode(s->property("Tag").toInt());
            SyncBoardMode();
        });
    connect(FlatSpeedButton2, &QToolButton::clicked, this, [m] { m->SendSelfTest(); });
    connect(FlatSpeedButton1, &QToolButton::clicked, this, [m] {
        // The timing goes out before the board mode, in this order.
        m->SendTiming();
        m->SendBoardMode();
    });

    // The option boxes: each change goes to the workbench at once.
    auto bindText = [this, quiet](QLineEdit* edit, void (Workbench::*set)(std::string)) {
        connect(edit, &QLineEdit::textChanged, this, [this, quiet, set](const QString& t) {
            if (!quiet()) (model_.get()->*set)(S(t));
        });
    };
    bindText(Edit2, &Workbench::SetStandardCoefficientText);
    bindText(Edit3, &Workbench::SetAirCoefficientText);
    bindText(Edit4, &Workbench::SetUserCoefficientText);
    bindText(Edit7, &Workbench::SetAverageToleranceText);
    bindText(Edit8, &Workbench::SetStandardToleranceText);
    auto bindIndex = [this, quiet](QComboBox* box, void (Workbench::*set)(int32_t)) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, quiet, set](int i) {
            if (!quiet()) (model_.get()->*set)(i);
        });
    };
    bindIndex(StdDecodeCmb, &Workbench::SetStandardIndex);
    bindIndex(cmbUserDefDecode, &Workbench::SetUserSchemeIndex);
    bindIndex(AirDecodeCmb, &Workbench::SetAirIndex);
    bindIndex(cmbPort, &Workbench::SetPortIndex);
    bindIndex(cmbLanguage, &Workbench::SetLanguage);
    // Not guarded by syncing_, so a language index written during a sync also reaches the
    // prompter.
    connect(cmbLanguage, &QComboBox::currentIndexChanged, this, [this](int i) { prompter_->SetLanguage(i); });
    CheckBox1->SetOnClick([m](TMyCheckBox* c) { m->SetAutoStandardDecode(c->Checked()); });
    CheckBox2->SetOnClick([m](TMyCheckBox* c) { m->SetAutoUserDecode(c->Checked()); });
    CheckBox6->SetOnClick([m](TMyCheckBox* c) { m->SetAutoAirDecode(c->Checked()); });
    CheckBox5->SetOnClick([m](TMyCheckBox* c) { m->SetVoicePrompt(c->Checked()); });
    Invert->SetOnClick([m](TMyCheckBox* c) { m->SetInvert(c->Checked()); });
    MyCheckBox1->SetOnClick([m](TMyCheckBox* c) { m->SetCodeAnalysis(c->Checked()); });
    BindAlternatives();
    // Colours redraw at once; the hint colour only sets the hint.
    for (size_t i = 0; i < colourCombos.size(); ++i) {
        // activated fires only on a user choice, not on setCurrentIndex, so the syncs never reach
        // this; only the HintColor box re-applies the tooltip palette.
        connect(colourCombos[i], &QComboBox::activated, this, [this, i](int index) {
            model_->SetColour(ColourKey(i), index);
            if (i == HintColor) ApplyHintColour();
        });
    }

    // View: zoom, scroll, mode buttons, mouse, drops.
    auto zoomed = [this](bool) { SyncZoom(); };
    connect(ToolButton3, &QToolButton::clicked, this, [m, zoomed] { zoomed(m->ZoomIn()); });
    connect(ToolButton4, &QToolButton::clicked, this, [m, zoomed] { zoomed(m->ZoomOut()); });
    connect(ToolButton5, &QToolButton::clicked, this, [m, zoomed] { zoomed(m->ZoomNormal()); });
    connect(cmbZoom, &QComboBox::activated, this, [m, zoomed](int i) { zoomed(m->SelectZoom(i)); });
    // ScrollRangeChanged blocks this bar's signals, so only user scrolling reaches ScrollTo.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [m](int v) { m->ScrollTo(v); });
    // Both buttons pass tbTest's checked state, so the mode follows tbTest whichever one was
    // clicked.
    connect(tbNormal, &QToolButton::clicked, this, [this, m] { m->SetMeasureMode(tbTest->isChecked()); });
    connect(tbTest, &QToolButton::clicked, this, [this, m] { m->SetMeasureMode(tbTest->isChecked()); });
    connect(Image1, &WaveView::Pressed, this, &TfmMain::Image1MouseDown);
    connect(Image1, &WaveView::WheelScrolled, this, [m](int notches) { m->WheelScroll(notches); });
    connect(Image1, &WaveView::WheelZoomed, this,
            [m, zoomed](int notches, QPoint pos) { zoomed(m->ZoomAround(notches, pos.x())); });
    connect(Image1, &WaveView::Dragged, this, [m](int dx) { m->DragView(dx); });
    // The lane's source and the drop's y position decide the copy; x is not used.
    connect(Image1, &WaveView::StepRequested, this, [m, zoomed](ViewStep step) { zoomed(m->StepView(step)); });
    connect(Image1, &WaveView::Hovered, this, &TfmMain::Image1MouseMove);
    connect(Image1, &WaveView::LaneDropped, this,
            [m](int sourceLane, QPoint pos) { m->CopyLaneTo(sourceLane, pos.y()); });
    connect(ToolButton7, &QToolButton::clicked, this, &TfmMain::ShowBigDigitWindow);
    // Alt+S opens the big-digit window like ToolButton7.
    auto* altS = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(altS, &QShortcut::activated, this, &TfmMain::ShowBigDigitWindow);
    connect(ToolButton12, &QToolButton::clicked, this,
            [this] { PopupMenu4->popup(ToolButton12->mapToGlobal(QPoint(0, ToolButton12->height()))); });
    connect(ToolButton11, &QToolButton::clicked, this,
            [this] { PopupMenu2->popup(ToolButton11->mapToGlobal(QPoint(0, ToolButton11->height()))); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] {
        const auto& lanes = model_->GetAnalyser().Channels();
        auto items = PopupMenu3->actions();
        // Only the first kLaneCount items are touched; each is enabled only when its lane holds a
        // capture.
        for (int i = 0; i < items.size() && i < kLaneCount; ++i)
            items[i]->setEnabled(lanes[size_t(i)].capture.count != 0);
        PopupMenu3->popup(ToolButton2->mapToGlobal(QPoint(0, ToolButton2->height())));
    });

    // Channel menu.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TfmMain::PopupMenu1Popup);
    for (size_t mode = 0; mode < modeItems.size(); ++mode)
        connect(modeItems[mode], &QAction::triggered, this, [m, mode] { m->SetLaneMode(SourceMode(mode)); });
    connect(N13, &QAction::triggered, this, [m] { m->ToggleAverage(); });
    connect(C1, &QAction::triggered, this, [m] { m->ClearLane(); });
    connect(N26, &QAction::triggered, this, [m] { m->ClearAllLanes(); });
    connect(N24, &QAction::triggered, this, [m] { m->RefreshLanes(); });
    connect(N12, &QAction::triggered, this, [m] { m->AddLaneToFavourites(); });
    // The picture actions are found by object name; when one is missing it is simply left
    // unconnected.
    if (auto* bmp = PopupMenu1->findChild<QAction*>("BMP1"))
        connect(bmp, &QAction::triggered, this, [this] { SavePicture(false); });
    if (auto* jpg = PopupMenu1->findChild<QAction*>("BMPS1"))
        connect(jpg, &QAction::triggered, this, [this] { SavePicture(true); });

    // Result lists and their menu.
    for (QListWidget* list : {ListBox2, ListBox1}) {
        // Both result lists share PopupMenu5; PopupMenu5Popup records which list was clicked
        // before the menu opens.
        connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& p) {
            PopupMenu5Popup(list);
            PopupMenu5->popup(list->viewport()->mapToGlobal(p));
        });
    }
    connect(N28, &QAction::triggered, this, [this] {
        if (!popup5Target_ || popup5Target_->count() == 0) return;
        QString all;
        // Every line ends in CRLF, the last one too: lines "a" and "b" give "a\r\nb\r\n".
        for (int i = 0; i < popup5Target_->count(); ++i) all += popup5Target_->item(i)->text() + "\r\n";
        QGuiApplication::clipboard()->setText(all);
    });
    connect(N27, &QAction::triggered, this, [this] {
        if (!popup5Target_ || popup5Target_->count() == 0) return;
        // Copies only the newest line, with no line end.
        QGuiApplication::clipboard()->setText(popup5Target_->item(popup5Target_->count() - 1)->text());
    });
    connect(N33, &QAction::triggered, this, [this] {
        if (popup5Target_) popup5Target_->clear();
    });

    // History and favourites. The selected entries are the workbench's; the lists show them.
    connect(lbHistory, &QListWidget::clicked, this, [m](const QModelIndex& i) {
        if (i.row() >= 0) m->PlaceHistoryRecord(size_t(i.row()));
    });
    connect(lbLib, &QListWidget::clicked, this, [m](const QModelIndex& i) {
        if (i.row() >= 0) m->PlaceFavourite(size_t(i.row()));
    });
    // What the user selects, not the list's current row: focus alone makes the first entry
    // current without selecting it, and must not make it the one "delete" removes.
    connect(lbHistory, &QListWidget::itemSelectionChanged, this, [this, m] {
        m->SelectHistory(SelectedRow(lbHistory));
        lbHistory->viewport()->update();
    });
    connect(lbLib, &QListWidget::itemSelectionChanged, this, [this, m] {
        m->SelectFavourite(SelectedRow(lbLib));
        lbLib->viewport()->update();
    });
    connect(FlatSpeedButton7, &QToolButton::clicked, this, &TfmMain::FlatSpeedButton7Click);
    connect(FlatSpeedButton8, &QToolButton::clicked, this, &TfmMain::FlatSpeedButton8Click);
    connect(FlatSpeedButton9, &QToolButton::clicked, this, [m] { m->DeleteFavourite(m->SelectedFavourite()); });
    connect(FlatSpeedButton10, &QToolButton::clicked, this, &TfmMain::FlatSpeedButton10Click);
    // Rename and delete are offered only while a favourite is selected; undo follows the
    // workbench.
    connect(lbLib, &QListWidget::customContextMenuRequested, this, [this, m](const QPoint& p) {
        const bool selected = m->SelectedFavourite() >= 0;
        LibRename->setEnabled(selected);
        LibDelete->setEnabled(selected);
        LibUndo->setEnabled(m->CanUndoFavouriteDelete());
        PopupMenu6->popup(lbLib->viewport()->mapToGlobal(p));
    });
    connect(LibRename, &QAction::triggered, this, &TfmMain::FlatSpeedButton8Click);
    connect(LibDelete, &QAction::triggered, this, [m] { m->DeleteFavourite(m->SelectedFavourite()); });
    connect(LibUndo, &QAction::triggered, this, [m] { m->UndoFavouriteDelete(); });

    // The scheme list's check marks show the schemes' "enabled" bytes; a change goes to the
    // workbench at once.
    connect(lbUserDefDecode, &QListWidget::itemChanged, this, [this, m](QListWidgetItem* item) {
        const int row = lbUserDefDecode->row(item);
        if (row >= 0) m->SetSchemeEnabled(size_t(row), item->checkState() == Qt::Checked);
    });
}

// ---------------------------------------------------------------- the sampler switch

void TfmMain::ToolButton10Click() {
    // By now the click has already toggled the button; the resync then shows the workbench's real
    // state, so a switch that did not take puts the button back.
    model_->SwitchSampler(ToolButton10->isChecked());
    SyncSamplerSwitch();
}

void TfmMain::SetSamplerSwitch(bool on) {
    // Programmatic switching takes the same path as a click.
    ToolButton10->setChecked(on);
    ToolButton10Click();
}

void TfmMain::SamplerSwitchChanged(bool) {
    SyncSamplerSwitch();
    StartReceiverPoll();
}

// ---------------------------------------------------------------- what the workbench reports

void TfmMain::ShowMessage(const std::string& text) {
    // What start-up finds waits for the window to be shown; the rest answers a user action.
    if (starting_ || (!shownOnce_ && !queuedMessages_.empty())) {
        queuedMessages_.push_back(text);
        return;
    }
    ShowInformation(this, Q(text));
}

void TfmMain::ShowQueuedMessages() {
    while (!queuedMessages_.empty()) {
        const std::string text = queuedMessages_.front();
        // Each message leaves the queue before its modal box opens, so a message arriving during
        // the box is shown directly and none is shown twice.
        queuedMessages_.erase(queuedMessages_.begin());
        ShowInformation(this, Q(text));
    }
}

void TfmMain::OptionRejected(OptionBox box) {
    // The box already holds its default (the workbench put it there); the message follows the step.
    SyncControls();
    // Only the first rejection schedules the timer; others in the same step join the batch. Two
    // boxes rejected together give one timer and two messages in order.
    queuedOptions_.push_back(box);
    if (queuedOptions_.size() == 1)
        QTimer::singleShot(0, this, [this] {
            auto boxes = std::move(queuedOptions_);
            // Leaves the member explicitly empty after the move, ready for the next batch.
            queuedOptions_.clear();
            for (OptionBox b : boxes) ShowOptionMessage(b);
        });
}

void TfmMain::ShowOptionMessage(OptionBox box) {
    // Tab, text key and edit box come from the option through InvalidOptionTab,
    // InvalidOptionTextKey and InvalidOptionControl; a name with no matching child is skipped.
    if (auto* tab = findChild<QWidget*>(Q(std::string(InvalidOptionTab(box))))) PageControl1->setCurrentWidget(tab);
    ShowInformation(this, Q(model_->Texts().Get(InvalidOptionTextKey(box))));
    if (auto* edit = findChild<QLineEdit*>(Q(std::string(InvalidOptionControl(box))))) edit->setFocus();
}

void TfmMain::DecodeStateChanged() {
    // The automatic modes move the selections to the matching entries; the grid shows the
    // air-conditioner result.
    const Settings& s = model_->GetSettings();
    const bool was = syncing_;
    syncing_ = true;
    // An index at or past the box's count is not written, leaving the box as it was.
    if (s.stdDecode != StdDecodeCmb->currentIndex() && s.stdDecode < StdDecodeCmb->count())
        StdDecodeCmb->setCurrentIndex(s.stdDecode);
    if (s.userDefDecode != cmbUserDefDecode->currentIndex() && s.userDefDecode < cmbUserDefDecode->count())
        cmbUserDefDecode->setCurrentIndex(s.userDefDecode);
    syncing_ = was;
    ShowAirGrid();
}

void TfmMain::ShowAirGrid() {
    const AirGrid& grid = model_->Decoding().airGrid;
    for (int c = 0; c < kAirGridColumns; ++c)
        for (int r = 0; r < kAirGridRows; ++r)
            if (auto* item = StringGrid1->item(r, c)) item->setText(Q(grid.Cell(c, r)));
}

void TfmMain::ResultLineAdded(ResultList list, const std::string& line) {
    // Standard results go to ListBox2 and every other list to ListBox1, scrolled to the newest
    // line.
    QListWidget* box = list == ResultList::Standard ? ListBox2 : ListBox1;
    box->addItem(Q(line));
    box->scrollToBottom();
    box->viewport()->update();
}

void TfmMain::SendResultNotice(const std::array<uint8_t, 100>& block) { notice_->Send(block); }

void TfmMain::ShowFavouritesTab() {
    // The favourites page is found by its name TabSheet7; without it nothing changes.
    if (auto* tab = PageControl2->findChild<QWidget*>("TabSheet7")) PageControl2->setCurrentWidget(tab);
}

// ---------------------------------------------------------------- the view

void TfmMain::ScrollRangeChanged() {
    HoldRepaints();
    const ScrollRange& r = model_->Axis().Scroll();
    // With signals blocked, setting the range and position never emits valueChanged, which would
    // send ScrollTo back to the workbench.
    QSignalBlocker block(ScrollBar1);
    ScrollBar1->setRange(r.minimum, r.maximum);
    ScrollBar1->setPageStep(r.largeChange);
    ScrollBar1->setSingleStep(r.smallChange);
    ScrollBar1->setValue(r.position);
}

void TfmMain::SyncZoom() {
    QSignalBlocker block(cmbZoom);
    // Blocked so the box's own signals stay quiet while the workbench's zoom index is written.
    cmbZoom->setCurrentIndex(model_->Axis().ZoomIndex());
}

void TfmMain::ApplyHintColour() {
    uint32_t v = 0;
    // When the settings give no hint colour value, the palette stays as it is.
    if (!model_->GetSettings().HintColourValue(v)) return;
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, QColor(RedOf(v), GreenOf(v), BlueOf(v)));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(pal);
}

void TfmMain::Image1MouseDown(Qt::MouseButton button, QPoint pos, QPoint globalPos) {
    // Left and right map to their own buttons; every other button becomes Other.
    const PointerButton b = button == Qt::LeftButton    ? PointerButton::Left
                            : button == Qt::RightButton ? PointerButton::Right
                                                        : PointerButton::Other;
    const PressAction a = model_->Press(b, pos.x(), pos.y());
    // The workbench decides from the press whether to arm a drag of its menu lane, open the
    // channel menu, or both.
    if (a.startDrag) Image1->ArmDrag(model_->GetAnalyser().MenuChannel());
    if (a.openMenu) PopupMenu1->popup(globalPos);
}

void TfmMain::Image1MouseMove(QPoint pos, QPoint globalPos) {
    auto text = model_->HoverHint(pos.x(), pos.y());
    // No hint keeps whatever tooltip is showing.
    if (!text) return;
    Image1->setToolTip(Q(*text));
    // A 100000 ms display time keeps the hint up while the mouse rests.
    QToolTip::showText(globalPos, Q(*text), Image1, QRect(), 100000);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    // A resize of the central widget lays the controls out again.
    if (watched == centralWidget() && event->type() == QEvent::Resize) LayOutControls();
    // The first picture is being painted: the rest of the start-up follows once it is done.
    if (watched == centralWidget() && event->type() == QEvent::Paint && finishPending_)
        QTimer::singleShot(0, this, &TfmMain::FinishStart);
    int lane = -1;
    // Returning true ends the event here; lane stays -1 for an event taken without a drop.
    if (lbLib && watched == lbLib->viewport() && TakeLaneDrag(event, &lane)) {
        if (lane >= 0) lbLibDragDrop(lane);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::lbLibDragDrop(int sourceLane) { model_->AddLaneToFavourites(sourceLane); }

void TfmMain::PopupMenu1Popup() {
    // Runs on aboutToShow, so the title, checks and enabled items match the analyser's state at
    // the moment the menu opens.
    ChannelMenuState st = model_->GetAnalyser().ChannelMenu();
    Caption1->setText(Q(st.title));
    for (size_t m = 0; m < modeItems.size(); ++m) modeItems[m]->setChecked(int(m) == int(st.checkedMode));
    N13->setChecked(st.showAverageChecked);
    N12->setEnabled(st.addToFavouritesEnabled);
    C1->setEnabled(st.clearEnabled);
    N26->setEnabled(st.clearAllEnabled);
    FillAlsoDecodesMenu(st);
}

void TfmMain::PopupMenu5Popup(QListWidget* list) {
    // Recorded for the N28, N27 and N33 actions; all three are disabled while the list is empty.
    popup5Target_ = list;
    bool any = list->count() > 0;
    N28->setEnabled(any);
    N27->setEnabled(any);
    N33->setEnabled(any);
}

QStringList TfmMain::ResultLines(bool standard) const {
    // Standard results are read from ListBox2, the others from ListBox1.
    QListWidget* list = standard ? ListBox2 : ListBox1;
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// ---------------------------------------------------------------- history and favourites

void TfmMain::FlatSpeedButton7Click() {
    // Nothing is cleared unless the user answers yes.
    if (!AskYesNo(this, Q(model_->Texts().Get("sDeleteAllRecords")))) return;
    model_->ClearHistory();
}

void TfmMain::FlatSpeedButton8Click() {
    const auto i = model_->SelectedFavourite();
    // Returns when nothing is selected or the index is past the list.
    if (i < 0 || size_t(i) >= model_->Favourites().Count()) return;
    // The stored name is GBK; it is shown converted to UTF-8 and selected so typing replaces it.
    fmEdit->Edit1()->setText(Q(GbkToUtf8(model_->Favourites().At(size_t(i)).NameBytes())));
    fmEdit->Edit1()->selectAll();
    // A cancelled dialog leaves the name unchanged.
    if (fmEdit->exec() != QDialog::Accepted) return;
    model_->RenameFavourite(i, S(fmEdit->Edit1()->text()));
}

void TfmMain::FlatSpeedButton10Click() {
    // Uses the same question text as clearing the history.
    if (!AskYesNo(this, Q(model_->Texts().Get("sDeleteAllRecords")))) return;
    model_->ClearFavourites();
}

namespace {
// Trims from the end or pads with empty items until the count is n; for example 5 items and n = 3
// delete rows 4 and 3.
void SyncCount(QListWidget* list, int n) {
    while (list->count() > n) delete list->takeItem(list->count() - 1);
    while (list->count() < n) list->addItem(QString());
    list->viewport()->update();
}
}  // namespace

// The entries follow the workbench's count and its selection (setting the current row selects
// it, or clears the selection with -1); the lists' own signals stay quiet meanwhile, so removing
// the last row never selects another one behind the workbench's back.
void TfmMain::SyncHistoryList() {
    QSignalBlocker block(lbHistory);
    SyncCount(lbHistory, int(model_->History().Count()));
    // -1 from the workbench clears the selection.
    lbHistory->setCurrentRow(int(model_->SelectedHistory()));
}

void TfmMain::SyncFavouritesList() {
    QSignalBlocker block(lbLib);
    SyncCount(lbLib, int(model_->Favourites().Count()));
    lbLib->setCurrentRow(int(model_->SelectedFavourite()));
    // Undo tracks the workbench, even when the count did not change.
    LibUndo->setEnabled(model_->CanUndoFavouriteDelete());
}

void TfmMain::RefreshSchemeLists() {
    const auto& schemes = model_->Schemes();
    const int n = int(schemes.size());
    const bool was = syncing_;
    // The combo box is written under syncing_, so its index handler sends nothing back.
    syncing_ = true;
    while (cmbUserDefDecode->count() > n) cmbUserDefDecode->removeItem(cmbUserDefDecode->count() - 1);
    while (cmbUserDefDecode->count() < n) cmbUserDefDecode->addItem(QString());
    for (int i = 0; i < n; ++i) cmbUserDefDecode->setItemText(i, Q(GbkToUtf8(schemes[size_t(i)].NameBytes())));
    syncing_ = was;
    // The list is written with its signals blocked; otherwise each setCheckState would send
    // SetSchemeEnabled back.
    QSignalBlocker block(lbUserDefDecode);
    while (lbUserDefDecode->count() > n) delete lbUserDefDecode->takeItem(lbUserDefDecode->count() - 1);
    while (lbUserDefDecode->count() < n) {
        auto* item = new QListWidgetItem;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        lbUserDefDecode->addItem(item);
    }
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* item = lbUserDefDecode->item(i);
        // Each entry shows its index and name: row 2 shows "2: " followed by the name.
        item->setText(QString("%1: %2").arg(i).arg(Q(GbkToUtf8(schemes[size_t(i)].NameBytes()))));
        item->setCheckState(schemes[size_t(i)].enabled ? Qt::Checked : Qt::Unchecked);
    }
    // The current row is set only when it differs from the workbench's selected scheme.
    if (lbUserDefDecode->currentRow() != model_->SelectedScheme())
        lbUserDefDecode->setCurrentRow(int(model_->SelectedScheme()));
    cmbUserDefDecode->update();
}

void TfmMain::ShowScheme() {
    // The editor fields show the scheme they edit (zeros and empty texts without one).
    UserScheme shown;
    const std::ptrdiff_t i = model_->SelectedScheme();
    // An index outside the list leaves the default-constructed scheme, so the fields show zeros
    // and empty texts.
    if (i >= 0 && size_t(i) < model_->Schemes().size()) shown = model_->Schemes()[size_t(i)];
    const bool was = syncing_;
    // Handlers that check syncing_ ignore the field writes below.
    syncing_ = true;
    auto set = [this](const char* name, const QString& text) {
        if (auto* e = findChild<QLineEdit*>(name)) e->setText(text);
    };
    set("Edit14", Q(GbkToUtf8(shown.NameBytes())));
    set("Edit9", QString::number(shown.leadFirst));
    set("Edit10", QString::number(shown.leadSecond));
    set("Edit11", QString::number(shown.leadTolerance));
    set("Edit12", QString::number(shown.zeroFirst));
    set("Edit13", QString::number(shown.zeroSecond));
    set("Edit15", QString::number(shown.oneFirst));
    set("Edit16", QString::number(shown.oneSecond));
    set("Edit17", QString::number(shown.bitTolerance));
    const std::string split = GbkToUtf8(shown.SplitText());
    set("Edit18", Q(split));
    if (auto* l = findChild<TMyLabel*>("MyLabel1"))
        l->setText(i >= 0 ? QString::number(Workbench::SplitFieldCount(split)) : QString());
    if (auto* c = findChild<TMyCheckBox*>("CheckBox3")) c->SetCheck(shown.lsbFirst != 0);
    if (auto* c = findChild<TMyCheckBox*>("CheckBox4")) c->SetCheck(shown.ignoreErrorBits != 0);
    syncing_ = was;
}

}  // namespace vireo
