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
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "app/qt/message_box.h"
#include "app/qt/tfm_edit.h"
#include "app/qt/wave_view.h"
#include "sampler/qt/serial_link.h"
#include "store/qt/capture_message_server.h"
#include "store/qt/result_notice_client.h"
#include "store/gbk_text.h"
#include "ui/qt/caption_bar.h"
#include "ui/qt/my_check_box.h"
#include "ui/qt/my_radio_box.h"
#include "view/qt/picture_export.h"
#include "view/qt/view_renderer.h"
#include "view/view_colours.h"

namespace vireo {

QIcon TfmMainSwitchIcon(bool on);  // tfm_main_build.cpp

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
}  // namespace

TfmMain::TfmMain(const QString& dataDir, QWidget* parent, const MessageNames& names)
    : QMainWindow(parent),
      dataDir_(dataDir),
      processor_(std::make_unique<DecodeProcessor>()),
      analyser_(texts_, static_cast<AnalyserListener*>(this), processor_.get()),
      parser_(static_cast<PacketListener*>(this)) {
    setObjectName("fmMain");
    processor_->SetOptionListener(static_cast<OptionListener*>(this));
    BuildControls();
    fmEdit = new TfmEdit(this);
    // Remembered for btnMax, which restores this size and centres the window.
    adjustSize();
    static_cast<TCaptionBar*>(pnlCaptionParent)->SetRestoreSize(size());

    // The constructor's steps, in order (the analyser starts with empty lanes at their places).
    // The window caption shows only in the task bar.
    setWindowTitle(QStringLiteral("Vireo"));
    {
        QSignalBlocker block(cmbZoom);
        cmbZoom->setCurrentIndex(kDefaultZoom);
    }
    link_ = new SerialLink(this);
    link_->SetTickHandler([this](std::span<const uint8_t> bytes) { Tick(bytes); });
    connect(link_, &SerialLink::Lost, this, &TfmMain::OnLinkLost, Qt::QueuedConnection);

    // Other programs hand in captures on the local socket; without it (another instance holds
    // the name) the window runs all the same.
    server_ = new CaptureMessageServer(names.captureServer, this);
    server_->SetLevelsCallback([this](const std::vector<int32_t>& levels) { OnCaptureMessage(levels); });
    server_->Listen();
    notice_ = std::make_unique<ResultNoticeClient>(names.noticePeer);

    LoadLists();
    ApplySettings(LoadSettings(S(dataDir_ + "/ir.ini")));
    ShowScheme();
    ConnectHandlers();

    // FormCreate: the first picture and a scroll range from position 0.
    RedrawView();
    UpdateScrollRange();
}

TfmMain::~TfmMain() {
    analyser_.SetListener(nullptr);
    link_->Close();
    server_->Close();
}

// ---------------------------------------------------------------- start-up and close

void TfmMain::LoadLists() {
    // Each file is read on its own: a missing or unreadable one leaves its list empty.
    history_.Load(S(dataDir_ + "/history"));
    favourites_.Load(S(dataDir_ + "/lib"));
    Schemes() = LoadUserSchemes(S(dataDir_ + "/userdef"));
    SyncHistoryList();
    SyncFavouritesList();
    RefreshSchemeLists();
}

void TfmMain::ApplySettings(const Settings& s) {
    cmbLanguage->setCurrentIndex(s.language);
    CheckBox1->SetCheck(s.autoStandardDecode);
    CheckBox2->SetCheck(s.autoUserDecode);
    CheckBox5->SetCheck(s.voicePrompt);
    MyCheckBox1->SetCheck(s.codeAnalysis);
    CheckBox6->SetCheck(s.autoAirDecode);
    Edit4->setText(Q(s.userCoefficient));
    Edit2->setText(Q(s.standardCoefficient));
    Edit7->setText(Q(s.averageTolerance));
    Edit8->setText(Q(s.standardTolerance));
    cmbUserDefDecode->setCurrentIndex(s.userDefDecode < cmbUserDefDecode->count() ? s.userDefDecode : -1);
    StdDecodeCmb->setCurrentIndex(s.stdDecode < StdDecodeCmb->count() ? s.stdDecode : -1);
    AirDecodeCmb->setCurrentIndex(s.airDecode < AirDecodeCmb->count() ? s.airDecode : -1);
    boardMode_ = s.boardMode;
    SendBoardMode();
    cmbPort->setCurrentIndex(s.port < cmbPort->count() ? s.port : -1);
    for (size_t i = 0; i < colourCombos.size(); ++i) {
        int idx = s.colours[i];
        colourCombos[i]->setCurrentIndex(idx >= 0 && idx < kColourCount ? idx : -1);
    }
    if (s.hintColourApplied) ApplyHintColour();
    Edit6->setText(Q(s.sepTime));
    Edit6Change();
    for (int i = 0; i < kLaneCount; ++i) {
        analyser_.Lane(i).mode = s.channelMode[size_t(i)];
        analyser_.Lane(i).showAverage = s.showAverage[size_t(i)];
    }
    Invert->SetCheck(s.invert);
    portPaths_ = s.portPaths;
}

Settings TfmMain::CollectSettings() const {
    Settings s;
    s.language = cmbLanguage->currentIndex();
    s.autoStandardDecode = CheckBox1->Checked();
    s.autoUserDecode = CheckBox2->Checked();
    s.voicePrompt = CheckBox5->Checked();
    s.codeAnalysis = MyCheckBox1->Checked();
    s.autoAirDecode = CheckBox6->Checked();
    s.userCoefficient = S(Edit4->text());
    s.standardCoefficient = S(Edit2->text());
    s.averageTolerance = S(Edit7->text());
    s.standardTolerance = S(Edit8->text());
    s.userDefDecode = cmbUserDefDecode->currentIndex();
    s.stdDecode = StdDecodeCmb->currentIndex();
    s.airDecode = AirDecodeCmb->currentIndex();
    s.boardMode = boardMode_;
    s.port = cmbPort->currentIndex();
    s.sepTime = S(Edit6->text());
    s.invert = Invert->Checked();
    for (size_t i = 0; i < colourCombos.size(); ++i) s.colours[i] = colourCombos[i]->currentIndex();
    for (int i = 0; i < kLaneCount; ++i) {
        s.channelMode[size_t(i)] = analyser_.Lane(i).mode;
        s.showAverage[size_t(i)] = analyser_.Lane(i).showAverage;
    }
    s.portPaths = portPaths_;
    return s;
}

void TfmMain::FormClose() {
    if (closed_) return;
    closed_ = true;
    // The poll stops before the receive FIFO goes; the device is released with it.
    link_->Close();
    parser_.Fifo().Clear();
    heldBytes_.clear();
    server_->Close();

    auto report = [this](const QString& path, const std::string& error) {
        ShowInformation(this, QString::fromUtf8("不能写入文件 \"%1\"：%2").arg(path, Q(error)));
    };
    std::string error;
    QString ini = dataDir_ + "/ir.ini";
    if (!SaveSettings(CollectSettings(), S(ini), &error)) report(ini, error);
    // Each list is written whatever happened to the one before it.
    QString hist = dataDir_ + "/history";
    error.clear();
    if (!history_.Save(S(hist), &error)) report(hist, error);
    QString lib = dataDir_ + "/lib";
    error.clear();
    if (!favourites_.Save(S(lib), &error)) report(lib, error);
    QString user = dataDir_ + "/userdef";
    error.clear();
    if (!SaveUserSchemes(S(user), Schemes(), &error)) report(user, error);
}

void TfmMain::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    QMainWindow::closeEvent(event);
}

void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        ApplyLanguage();
    }
}

void TfmMain::ApplyLanguage() {
    // The language file and the captions it replaces come with the language switch; until then
    // the built-in Chinese texts stay.
}

void TfmMain::ShowBigDigitWindow() {
    // The stay-on-top big-digit window comes with the voice prompts; it will show
    // lastBigRow_ / lastBigResult_.
}

void TfmMain::SavePicture(bool jpeg) {
    // The whole view as last drawn, whichever lane the menu was opened on. The bitmap dialog
    // adds ".BMP" to a bare name; the JPEG dialog adds nothing.
    QFileDialog dialog(this);
    dialog.setObjectName(jpeg ? "SavePictureDialog2" : "SavePictureDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(jpeg ? QStringLiteral("JPEG Image File (*.jpg)") : QStringLiteral("Bitmaps (*.bmp)"));
    if (!jpeg) dialog.setDefaultSuffix("BMP");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    std::string path = S(dialog.selectedFiles().first());
    auto message = [this](std::string_view text) { ShowInformation(this, Q(std::string(text))); };
    if (jpeg)
        ExportJpeg(viewImage_, path, message);
    else
        ExportBmp(viewImage_, path, message);
}


// ---------------------------------------------------------------- handlers

void TfmMain::ConnectHandlers() {
    connect(ToolButton10, &QToolButton::clicked, this, &TfmMain::ToolButton10Click);
    connect(Edit6, &QLineEdit::textChanged, this, [this] { Edit6Change(); });
    for (auto* r : boardModeButtons) r->SetOnClick([this](TMyCheckBox* s) { BoardModeClick(static_cast<TMyRadioBox*>(s)); });
    connect(FlatSpeedButton2, &QToolButton::clicked, this, &TfmMain::SendSelfTest);
    connect(FlatSpeedButton1, &QToolButton::clicked, this, [this] {
        SendTiming();
        SendBoardMode();
    });

    // View: zoom, scroll, mode buttons, mouse, drops.
    auto zoom = [this](bool changed) { ZoomChanged(changed); };
    connect(ToolButton3, &QToolButton::clicked, this, [this, zoom] { zoom(axis_.ZoomIn(analyser_.Channels())); });
    connect(ToolButton4, &QToolButton::clicked, this, [this, zoom] { zoom(axis_.ZoomOut(analyser_.Channels())); });
    connect(ToolButton5, &QToolButton::clicked, this, [this, zoom] { zoom(axis_.ZoomNormal(analyser_.Channels())); });
    connect(cmbZoom, &QComboBox::activated, this,
            [this, zoom](int i) { zoom(axis_.SelectZoom(i, analyser_.Channels())); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int v) {
        axis_.SetPosition(v);
        RedrawView();
    });
    connect(tbNormal, &QToolButton::clicked, this, [this] { RedrawView(); });
    connect(tbTest, &QToolButton::clicked, this, [this] { RedrawView(); });
    connect(Image1, &WaveView::Pressed, this, &TfmMain::Image1MouseDown);
    connect(Image1, &WaveView::Hovered, this, &TfmMain::Image1MouseMove);
    connect(Image1, &WaveView::LaneDropped, this, &TfmMain::Image1DragDrop);
    connect(ToolButton7, &QToolButton::clicked, this, &TfmMain::ShowBigDigitWindow);
    auto* altS = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(altS, &QShortcut::activated, this, &TfmMain::ShowBigDigitWindow);
    connect(ToolButton12, &QToolButton::clicked, this, [this] {
        PopupMenu4->popup(ToolButton12->mapToGlobal(QPoint(0, ToolButton12->height())));
    });
    connect(ToolButton11, &QToolButton::clicked, this,
            [this] { PopupMenu2->popup(ToolButton11->mapToGlobal(QPoint(0, ToolButton11->height()))); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] {
        const auto& lanes = analyser_.Channels();
        auto items = PopupMenu3->actions();
        for (int i = 0; i < items.size() && i < kLaneCount; ++i) items[i]->setEnabled(lanes[size_t(i)].capture.count != 0);
        PopupMenu3->popup(ToolButton2->mapToGlobal(QPoint(0, ToolButton2->height())));
    });

    // Colours, inversion and code analysis redraw at once; the hint colour only sets the hint.
    for (size_t i = 0; i < colourCombos.size(); ++i) {
        if (i == HintColor)
            connect(colourCombos[i], &QComboBox::activated, this, [this] { ApplyHintColour(); });
        else
            connect(colourCombos[i], &QComboBox::activated, this, [this] { RedrawView(); });
    }
    Invert->SetOnClick([this](TMyCheckBox*) { RedrawView(); });
    MyCheckBox1->SetOnClick([this](TMyCheckBox*) { RedrawView(); });

    // Channel menu.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TfmMain::PopupMenu1Popup);
    connect(N13, &QAction::triggered, this, [this] { RunCaptureStep([this] { analyser_.ToggleAverage(); }); });
    connect(C1, &QAction::triggered, this, [this] { RunCaptureStep([this] { analyser_.Clear(); }); });
    connect(N26, &QAction::triggered, this, [this] { RunCaptureStep([this] { analyser_.ClearAll(); }); });
    connect(N24, &QAction::triggered, this, [this] { RunCaptureStep([this] { analyser_.Refresh(); }); });
    connect(N12, &QAction::triggered, this, [this] { RunCaptureStep([this] { analyser_.AddToFavourites(); }); });
    if (auto* bmp = PopupMenu1->findChild<QAction*>("BMP1")) connect(bmp, &QAction::triggered, this, [this] { SavePicture(false); });
    if (auto* jpg = PopupMenu1->findChild<QAction*>("BMPS1")) connect(jpg, &QAction::triggered, this, [this] { SavePicture(true); });

    // Result lists and their menu.
    for (QListWidget* list : {ListBox2, ListBox1}) {
        connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& p) {
            PopupMenu5Popup(list);
            PopupMenu5->popup(list->viewport()->mapToGlobal(p));
        });
    }
    connect(N28, &QAction::triggered, this, [this] {
        if (!popup5Target_ || popup5Target_->count() == 0) return;
        QString all;
        for (int i = 0; i < popup5Target_->count(); ++i) all += popup5Target_->item(i)->text() + "\r\n";
        QGuiApplication::clipboard()->setText(all);
    });
    connect(N27, &QAction::triggered, this, [this] {
        if (!popup5Target_ || popup5Target_->count() == 0) return;
        QGuiApplication::clipboard()->setText(popup5Target_->item(popup5Target_->count() - 1)->text());
    });
    connect(N33, &QAction::triggered, this, [this] {
        if (popup5Target_) popup5Target_->clear();
    });

    // History and favourites.
    connect(lbHistory, &QListWidget::clicked, this, [this](const QModelIndex& i) { lbHistoryClick(i.row()); });
    connect(lbLib, &QListWidget::clicked, this, [this](const QModelIndex& i) { lbLibClick(i.row()); });
    connect(FlatSpeedButton7, &QToolButton::clicked, this, &TfmMain::FlatSpeedButton7Click);
    connect(FlatSpeedButton8, &QToolButton::clicked, this, &TfmMain::FlatSpeedButton8Click);
    connect(FlatSpeedButton9, &QToolButton::clicked, this, &TfmMain::FlatSpeedButton9Click);
    connect(FlatSpeedButton10, &QToolButton::clicked, this, &TfmMain::FlatSpeedButton10Click);

    // The scheme list's check marks are the schemes' "enabled" bytes; copied at once.
    connect(lbUserDefDecode, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        int row = lbUserDefDecode->row(item);
        if (row >= 0 && size_t(row) < Schemes().size())
            Schemes()[size_t(row)].enabled = item->checkState() == Qt::Checked ? 1 : 0;
    });
    connect(lbUserDefDecode, &QListWidget::clicked, this, [this] { ShowScheme(); });
}

// ---------------------------------------------------------------- the sampler link

QString TfmMain::SelectedPortPath() const {
    int i = cmbPort->currentIndex();
    if (i < 0 || i >= kPortCount) return {};
    return Q(portPaths_[size_t(i)]);
}

bool TfmMain::OpenPort() {
    if (link_->IsOpen()) return true;
    int i = cmbPort->currentIndex();
    if (i < 0 || i >= kPortCount) return false;
    QString path = SelectedPortPath();
    if (!link_->Open(path)) {
        ShowInformation(this, Q(texts_.Get("sCanNotOpenThePort")) + path);
        return false;
    }
    SendTiming();
    SendBoardMode();
    return true;
}

void TfmMain::ClosePort() { link_->Close(); }

void TfmMain::ToolButton10Click() {
    if (!ToolButton10->isChecked()) {
        ClosePort();
        ToolButton10->setIcon(TfmMainSwitchIcon(false));
        cmbPort->setEnabled(true);
    } else if (OpenPort()) {
        ToolButton10->setIcon(TfmMainSwitchIcon(true));
        cmbPort->setEnabled(false);
    } else {
        ToolButton10->setIcon(TfmMainSwitchIcon(false));
        ToolButton10->setChecked(false);
        cmbPort->setEnabled(true);
    }
}

void TfmMain::SetSamplerSwitch(bool on) {
    ToolButton10->setChecked(on);
    ToolButton10Click();
}

void TfmMain::OnLinkLost(const QString& devicePath, const QString& /*reason*/) {
    // The device went away: the switch goes off and says so; captures already taken stay.
    ToolButton10->setChecked(false);
    ToolButton10->setIcon(TfmMainSwitchIcon(false));
    cmbPort->setEnabled(true);
    ShowInformation(this, QString::fromUtf8("串行口已断开：") + devicePath);
    emit SamplerLost(devicePath);
}

void TfmMain::SendTiming() {
    if (!link_->IsOpen()) return;
    auto cmd = TimingCommand(timing_);
    link_->Write(cmd);
}

void TfmMain::SendBoardMode() {
    for (auto* r : boardModeButtons) r->SetCheck(false);
    if (boardMode_ >= 0 && boardMode_ < 4) boardModeButtons[size_t(boardMode_)]->SetCheck(true);
    if (!link_ || !link_->IsOpen()) return;
    auto cmd = BoardModeCommand(boardMode_);
    link_->Write(cmd);
}

void TfmMain::SendSelfTest() {
    if (!link_->IsOpen()) return;
    auto cmd = SelfTestCommand();
    link_->Write(cmd);
}

void TfmMain::Edit6Change() {
    timing_ = CutoffFromText(S(Edit6->text()));
    parser_.SetTiming(timing_);
    if (link_) SendTiming();
}

void TfmMain::BoardModeClick(TMyRadioBox* sender) {
    boardMode_ = sender->property("Tag").toInt();
    SendBoardMode();
}

void TfmMain::Tick(std::span<const uint8_t> bytes) {
    if (closed_) return;
    if (inStep_ || inParse_) {
        // A placement is still running (a nested event loop): keep the bytes for later.
        heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
        return;
    }
    if (!heldBytes_.empty()) {
        parser_.Append(heldBytes_);
        heldBytes_.clear();
    }
    parser_.Append(bytes);
    inParse_ = true;
    parser_.ParseOnePacket();
    inParse_ = false;
}

void TfmMain::OnLevels(std::span<const int32_t> levels) {
    RunCaptureStep([this, levels] { analyser_.AcceptLevels(levels); });
}

void TfmMain::OnSendTimingRequested() { SendTiming(); }

void TfmMain::OnCaptureMessage(const std::vector<int32_t>& levels) {
    if (closed_) return;
    if (inStep_) {
        // A step is running (a nested event loop): this capture follows right after it.
        pendingMessages_.push_back(levels);
        return;
    }
    RunCaptureStep([this, &levels] { analyser_.AcceptLevels(levels); });
}

// ---------------------------------------------------------------- the capture road

template <typename Step>
void TfmMain::RunCaptureStep(Step&& step) {
    if (inStep_) return;  // a nested event loop must not start a second step
    inStep_ = true;
    CollectDecodeOptions();
    step();
    AfterCaptureStep();
    // A rejected box shows its default at once, so the steps that follow while the message is
    // open read the default instead of asking again.
    for (OptionBox box : pendingInvalid_)
        if (auto* edit = findChild<QLineEdit*>(Q(std::string(InvalidOptionControl(box)))))
            edit->setText(Q(std::string(OptionDefaultText(box))));
    inStep_ = false;
    if (!pendingInvalid_.empty()) QTimer::singleShot(0, this, &TfmMain::ShowPendingMessages);
    if (!pendingMessages_.empty()) {
        QTimer::singleShot(0, this, [this] {
            auto queued = std::move(pendingMessages_);
            pendingMessages_.clear();
            for (const auto& l : queued) OnCaptureMessage(l);
        });
    }
}

void TfmMain::CollectDecodeOptions() {
    Options().stdCoefficientText = S(Edit2->text());
    Options().airCoefficientText = S(Edit3->text());
    Options().userCoefficientText = S(Edit4->text());
    Options().toleranceText = S(Edit7->text());
    Options().stdAuto = CheckBox1->Checked();
    Options().stdIndex = StdDecodeCmb->currentIndex();
    Options().portIndex = cmbPort->currentIndex();
    Options().airIndex = AirDecodeCmb->currentIndex();
    Options().userAuto = CheckBox2->Checked();
    Options().userIndex = cmbUserDefDecode->currentIndex();
}

void TfmMain::ShowAirGrid() {
    const AirGrid& grid = processor_->State().airGrid;
    for (int c = 0; c < kAirGridColumns; ++c)
        for (int r = 0; r < kAirGridRows; ++r)
            if (auto* item = StringGrid1->item(r, c)) item->setText(Q(grid.Cell(c, r)));
}

void TfmMain::AfterCaptureStep() {
    ShowAirGrid();
    // The automatic modes move the selections to the matching entries.
    if (Options().stdIndex != StdDecodeCmb->currentIndex() && Options().stdIndex < StdDecodeCmb->count())
        StdDecodeCmb->setCurrentIndex(Options().stdIndex);
    if (Options().userIndex != cmbUserDefDecode->currentIndex() && Options().userIndex < cmbUserDefDecode->count())
        cmbUserDefDecode->setCurrentIndex(Options().userIndex);
}

void TfmMain::InvalidOption(OptionBox box) {
    for (OptionBox b : pendingInvalid_)
        if (b == box) return;
    pendingInvalid_.push_back(box);
}

void TfmMain::ShowPendingMessages() {
    auto boxes = std::move(pendingInvalid_);
    pendingInvalid_.clear();
    for (OptionBox box : boxes) {
        if (auto* tab = findChild<QWidget*>(Q(std::string(InvalidOptionTab(box))))) PageControl1->setCurrentWidget(tab);
        ShowInformation(this, Q(std::string(InvalidOptionMessage(box))));
        if (auto* edit = findChild<QLineEdit*>(Q(std::string(InvalidOptionControl(box))))) {
            edit->setFocus();
            edit->setText(Q(std::string(OptionDefaultText(box))));
        }
    }
}

void TfmMain::AppendStandardResultLine(const std::string& line) {
    ListBox2->addItem(Q(line));
    ListBox2->scrollToBottom();
    ListBox2->viewport()->update();
}

void TfmMain::AppendUserResultLine(const std::string& line) {
    ListBox1->addItem(Q(line));
    ListBox1->scrollToBottom();
    ListBox1->viewport()->update();
}

void TfmMain::ShowBigDigits(const std::string& rowText, const std::string& resultText) {
    lastBigRow_ = rowText;
    lastBigResult_ = resultText;
}

bool TfmMain::VoicePromptEnabled() const { return CheckBox5->Checked(); }

void TfmMain::SpeakText(const std::string& text) { pendingSpeech_ = text; }

void TfmMain::SendResultNotice(const std::array<uint8_t, 100>& block) { notice_->Send(block); }

void TfmMain::AppendHistory(const CaptureRecord& record) {
    vireo::AppendHistory(history_, record);
    SyncHistoryList();
}

void TfmMain::AppendFavourite(const CaptureRecord& record) {
    vireo::AppendFavourite(favourites_, record);
    SyncFavouritesList();
}

void TfmMain::ShowFavouritesTab() {
    if (auto* tab = PageControl2->findChild<QWidget*>("TabSheet7")) PageControl2->setCurrentWidget(tab);
}

// ---------------------------------------------------------------- the view

void TfmMain::RedrawView() {
    ViewInput in;
    in.lanes = analyser_.Channels();
    in.position = axis_.Position();
    in.scale = axis_.Scale();
    in.markerA = markerA_;
    in.markerB = markerB_;
    in.measure = tbTest->isChecked();
    in.invert = Invert->Checked();
    in.codeAnalysis = MyCheckBox1->Checked();
    ViewColours def;
    auto colour = [this](int key, uint32_t fallback) {
        return PaletteColour(colourCombos[size_t(key)]->currentIndex(), fallback);
    };
    in.colours.background = colour(BGColor, def.background);
    in.colours.grid = colour(GridColor, def.grid);
    in.colours.wave = colour(WaveColor, def.wave);
    in.colours.font = colour(FontColor, def.font);
    in.colours.ruler = colour(RulerColor, def.ruler);
    in.colours.markers = colour(ABColor, def.markers);
    in.colours.keyword = colour(KeywordColor, def.keyword);
    in.colours.hint = colour(HintColor, def.hint);
    in.texts = &texts_;
    vireo::RedrawView(viewImage_, in);
    Image1->SetImage(viewImage_);
}

void TfmMain::UpdateScrollRange() {
    axis_.Refresh(analyser_.Channels());
    const ScrollRange& r = axis_.Scroll();
    QSignalBlocker block(ScrollBar1);
    ScrollBar1->setRange(r.minimum, r.maximum);
    ScrollBar1->setPageStep(r.largeChange);
    ScrollBar1->setSingleStep(r.smallChange);
    ScrollBar1->setValue(r.position);
}

void TfmMain::ZoomChanged(bool changed) {
    {
        QSignalBlocker block(cmbZoom);
        cmbZoom->setCurrentIndex(axis_.ZoomIndex());
    }
    if (!changed) return;
    const ScrollRange& r = axis_.Scroll();
    {
        QSignalBlocker block(ScrollBar1);
        ScrollBar1->setRange(r.minimum, r.maximum);
        ScrollBar1->setValue(r.position);
    }
    RedrawView();
}

void TfmMain::ApplyHintColour() {
    int idx = colourCombos[HintColor]->currentIndex();
    if (idx < 0 || idx >= kColourCount) return;
    uint32_t v = kColourList[size_t(idx)].Value();
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, QColor(RedOf(v), GreenOf(v), BlueOf(v)));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(pal);
}

void TfmMain::Image1MouseDown(Qt::MouseButton button, QPoint pos, QPoint globalPos) {
    std::array<bool, kLaneCount> has{};
    for (int i = 0; i < kLaneCount; ++i) has[size_t(i)] = analyser_.Lane(i).capture.count != 0;
    PointerButton b = button == Qt::LeftButton    ? PointerButton::Left
                      : button == Qt::RightButton ? PointerButton::Right
                                                  : PointerButton::Other;
    PressAction a = PressAt(tbTest->isChecked() ? ViewMode::Measure : ViewMode::Normal, b, pos.x(), pos.y(),
                            axis_.Position(), axis_.Scale(), has);
    if (a.markerA) markerA_ = *a.markerA;
    if (a.markerB) markerB_ = *a.markerB;
    if (a.menuChannel) analyser_.SetMenuChannel(*a.menuChannel);
    if (a.startDrag) Image1->ArmDrag(analyser_.MenuChannel());
    if (a.redraw) RedrawView();
    if (a.openMenu) PopupMenu1->popup(globalPos);
}

void TfmMain::Image1MouseMove(QPoint pos, QPoint globalPos) {
    HintTexts t{texts_.Get("sHighLevel"), texts_.Get("sLowLevel"), texts_.Get("sLevelNum")};
    auto text = HoverHintAt(analyser_.Channels(), pos.x(), pos.y(), axis_.Position(), axis_.Scale(), markerA_,
                            markerB_, t);
    if (!text) return;
    Image1->setToolTip(Q(*text));
    QToolTip::showText(globalPos, Q(*text), Image1, QRect(), 100000);
}

void TfmMain::Image1DragDrop(int sourceLane, QPoint pos) {
    analyser_.SetMenuChannel(sourceLane);
    RunCaptureStep([this, pos] { analyser_.CopyLaneTo(pos.y()); });
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    if (lbLib && watched == lbLib->viewport()) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* e = static_cast<QDragMoveEvent*>(event);
                if (LaneFromMime(e->mimeData()) >= 0) {
                    e->acceptProposedAction();
                    return true;
                }
                break;
            }
            case QEvent::Drop: {
                auto* e = static_cast<QDropEvent*>(event);
                int lane = LaneFromMime(e->mimeData());
                if (lane >= 0) {
                    e->acceptProposedAction();
                    lbLibDragDrop(lane);
                    return true;
                }
                break;
            }
            default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::lbLibDragDrop(int sourceLane) {
    analyser_.SetMenuChannel(sourceLane);
    RunCaptureStep([this] { analyser_.AddToFavourites(); });
}

void TfmMain::PopupMenu1Popup() {
    ChannelMenuState st = analyser_.ChannelMenu();
    Caption1->setText(Q(st.title));
    for (size_t m = 0; m < modeItems.size(); ++m) modeItems[m]->setChecked(int(m) == int(st.checkedMode));
    N13->setChecked(st.showAverageChecked);
    N12->setEnabled(st.addToFavouritesEnabled);
    C1->setEnabled(st.clearEnabled);
    N26->setEnabled(st.clearAllEnabled);
}

void TfmMain::SetLaneMode(SourceMode mode) {
    RunCaptureStep([this, mode] { analyser_.SetMode(mode); });
}

void TfmMain::PopupMenu5Popup(QListWidget* list) {
    popup5Target_ = list;
    bool any = list->count() > 0;
    N28->setEnabled(any);
    N27->setEnabled(any);
    N33->setEnabled(any);
}

QStringList TfmMain::ResultLines(bool standard) const {
    QListWidget* list = standard ? ListBox2 : ListBox1;
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// ---------------------------------------------------------------- history and favourites

void TfmMain::lbHistoryClick(int index) {
    if (index < 0 || size_t(index) >= history_.Count()) return;
    CaptureRecord rec = history_.At(size_t(index));
    RunCaptureStep([this, &rec] { analyser_.PlaceCapture(SourceMode::History, rec); });
}

void TfmMain::lbLibClick(int index) {
    if (index < 0 || size_t(index) >= favourites_.Count()) return;
    CaptureRecord rec = favourites_.At(size_t(index));
    RunCaptureStep([this, &rec] { analyser_.PlaceCapture(SourceMode::Favourites, rec); });
}

void TfmMain::FlatSpeedButton7Click() {
    if (!AskYesNo(this, QString::fromUtf8("你确实要删除全部记录?"))) return;
    history_.Clear();
    SyncHistoryList();
}

void TfmMain::FlatSpeedButton8Click() {
    int i = lbLib->currentRow();
    if (i < 0 || size_t(i) >= favourites_.Count()) return;
    fmEdit->Edit1()->setText(Q(GbkToUtf8(favourites_.At(size_t(i)).NameBytes())));
    fmEdit->Edit1()->selectAll();
    if (fmEdit->exec() != QDialog::Accepted) return;
    favourites_.Rename(i, S(fmEdit->Edit1()->text()));
    SyncFavouritesList();
}

void TfmMain::FlatSpeedButton9Click() {
    int i = lbLib->currentRow();
    if (!favourites_.Delete(i)) return;
    SyncFavouritesList();
}

void TfmMain::FlatSpeedButton10Click() {
    if (!AskYesNo(this, QString::fromUtf8("你确实要删除全部记录?"))) return;
    favourites_.Clear();
    SyncFavouritesList();
}

namespace {
void SyncCount(QListWidget* list, int n) {
    while (list->count() > n) delete list->takeItem(list->count() - 1);
    while (list->count() < n) list->addItem(QString());
    list->viewport()->update();
}
}  // namespace

void TfmMain::SyncHistoryList() { SyncCount(lbHistory, int(history_.Count())); }

void TfmMain::SyncFavouritesList() { SyncCount(lbLib, int(favourites_.Count())); }

void TfmMain::RefreshSchemeLists() {
    int n = int(Schemes().size());
    while (cmbUserDefDecode->count() > n) cmbUserDefDecode->removeItem(cmbUserDefDecode->count() - 1);
    while (cmbUserDefDecode->count() < n) cmbUserDefDecode->addItem(QString());
    for (int i = 0; i < n; ++i)
        cmbUserDefDecode->setItemText(i, Q(GbkToUtf8(Schemes()[size_t(i)].NameBytes())));
    QSignalBlocker block(lbUserDefDecode);
    while (lbUserDefDecode->count() > n) delete lbUserDefDecode->takeItem(lbUserDefDecode->count() - 1);
    while (lbUserDefDecode->count() < n) {
        int i = lbUserDefDecode->count();
        auto* item = new QListWidgetItem(QString("%1: %2").arg(i).arg(Q(GbkToUtf8(Schemes()[size_t(i)].NameBytes()))));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Schemes()[size_t(i)].enabled ? Qt::Checked : Qt::Unchecked);
        lbUserDefDecode->addItem(item);
    }
    cmbUserDefDecode->update();
}

void TfmMain::ShowScheme() {
    // The editor fields show the selected scheme (zeros and empty texts without a selection).
    UserScheme shown;
    int i = lbUserDefDecode->currentRow();
    if (i >= 0 && size_t(i) < Schemes().size()) {
        Schemes()[size_t(i)].enabled = lbUserDefDecode->item(i)->checkState() == Qt::Checked ? 1 : 0;
        shown = Schemes()[size_t(i)];
    }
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
    set("Edit18", Q(std::string(shown.SplitText())));
    if (auto* c = findChild<TMyCheckBox*>("CheckBox3")) c->SetCheck(shown.lsbFirst != 0);
    if (auto* c = findChild<TMyCheckBox*>("CheckBox4")) c->SetCheck(shown.ignoreErrorBits != 0);
}

}  // namespace vireo
