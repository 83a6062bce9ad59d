// TfmMain: the main window. It owns everything the program holds while it runs (the four lanes
// through the analyser, the receive FIFO and the serial link, the history, favourites and user
// schemes, the UI texts) and translates between its controls and the core; it holds no
// decoding logic of its own.
//
// Life: the constructor builds the controls and loads the lists, then the settings, in that
// order; the first show applies the language; closing (the close box, btnClose, SIGTERM or
// SIGINT) stops the poll, saves ir.ini and then "history", "lib" and "userdef", each through a
// temporary file, and reports a file that could not be written without giving up the others.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QMainWindow>
#include <QString>

#include "app/analyser.h"
#include "app/analyser_listener.h"
#include "app/decode_processor.h"
#include "app/settings.h"
#include "decode/decode_options.h"
#include "decode/user_scheme.h"
#include "sampler/packet_parser.h"
#include "sampler/sampler_commands.h"
#include "store/record_list.h"
#include "ui/ui_text.h"
#include "view/time_axis.h"
#include "view/view_pointer.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace vireo {

class CaptureMessageServer;
class ResultNoticeClient;
class SerialLink;
class TfmEdit;
class TMyCheckBox;
class TMyRadioBox;
class WaveView;

// The local-socket names of the capture message (served by the window) and of the companion
// program that receives the result notice. Tests use names of their own.
struct MessageNames {
    QString captureServer = QStringLiteral("Vireo");
    QString noticePeer = QStringLiteral("Pipit");
};

class TfmMain : public QMainWindow, private AnalyserListener, private PacketListener, private OptionListener {
    Q_OBJECT
public:
    // dataDir holds "history", "lib", "userdef" and ir.ini (no trailing slash needed).
    explicit TfmMain(const QString& dataDir, QWidget* parent = nullptr, const MessageNames& names = {});
    ~TfmMain() override;

    // --- State the tests and the other windows look at ---
    Analyser& GetAnalyser() { return analyser_; }
    const RecordList& History() const { return history_; }
    const RecordList& Favourites() const { return favourites_; }
    const std::vector<UserScheme>& UserSchemes() const { return processor_->State().schemes; }
    const DecodeState& Decoding() const { return processor_->State(); }
    UiTextStore& Texts() { return texts_; }
    SerialLink* Link() const { return link_; }
    CaptureMessageServer* MessageServer() const { return server_; }
    const CutoffTiming& Timing() const { return timing_; }
    int BoardMode() const { return boardMode_; }
    const TimeAxis& Axis() const { return axis_; }
    int32_t MarkerA() const { return markerA_; }
    int32_t MarkerB() const { return markerB_; }
    const QImage& ViewImage() const { return viewImage_; }
    QString DataDir() const { return dataDir_; }
    // Whether FormClose has run (it runs once, whatever triggered the close).
    bool Closed() const { return closed_; }
    // The device path the selected COM entry opens (the "Ports" section of ir.ini).
    QString SelectedPortPath() const;

    // --- Operations of the window, also driven by tests ---
    bool OpenPort();
    void ClosePort();
    // The switch ToolButton10 (and Alt+P) as the user toggles it.
    void SetSamplerSwitch(bool on);
    void SendTiming();
    void SendBoardMode();
    void SendSelfTest();
    // The whole picture again from the lanes and the view settings.
    void RedrawView() override;
    // Keeps the time at the left edge and recomputes the scroll bar for the lanes.
    void UpdateScrollRange() override;

    // A lane dragged from the view and dropped on the favourites list: added to the favourites.
    void lbLibDragDrop(int sourceLane);

    // Reads the lanes' texts into the result lists (tests read them by control name).
    QStringList ResultLines(bool standard) const;

signals:
    // The sampler link went off by itself (the device failed); the message has been shown.
    void SamplerLost(const QString& devicePath);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction, in pieces.
    void BuildControls();
    void BuildCaptionAndToolBar(QWidget* central);
    void BuildView(QWidget* central);
    void BuildStandardTab(QWidget* page);
    void BuildUserDecodeTab(QWidget* page);
    void BuildAirTab(QWidget* page);
    void BuildSchemeEditorTab(QWidget* page);
    void BuildSettingsTab(QWidget* page);
    void BuildHistoryTab(QWidget* page);
    void BuildFavouritesTab(QWidget* page);
    void BuildFileTab(QWidget* page);
    void BuildMenus();
    void ConnectHandlers();

    // Start-up and close.
    void LoadLists();
    void ApplySettings(const Settings& s);
    Settings CollectSettings() const;
    void FormClose();

    // Handlers.
    void Edit6Change();
    void BoardModeClick(TMyRadioBox* sender);
    void ToolButton10Click();
    void Tick(std::span<const uint8_t> bytes);
    void OnLinkLost(const QString& devicePath, const QString& reason);
    void Image1MouseDown(Qt::MouseButton button, QPoint pos, QPoint globalPos);
    void Image1MouseMove(QPoint pos, QPoint globalPos);
    void Image1DragDrop(int sourceLane, QPoint pos);
    void PopupMenu1Popup();
    void PopupMenu5Popup(QListWidget* list);
    void SetLaneMode(SourceMode mode);
    void lbHistoryClick(int index);
    void lbLibClick(int index);
    void FlatSpeedButton7Click();
    void FlatSpeedButton8Click();
    void FlatSpeedButton9Click();
    void FlatSpeedButton10Click();
    void SyncHistoryList();
    void SyncFavouritesList();
    void RefreshSchemeLists();
    void ShowScheme();
    void ZoomChanged(bool changed);
    void ApplyHintColour();
    void ApplyLanguageFont();
    // Runs one step of the capture road (a placement, a lane copy, a channel-menu operation)
    // with the decode options of the boxes, then hands back what the decoders changed and shows
    // the messages they asked for, after the step, so no modal box opens in the middle of it.
    template <typename Step>
    void RunCaptureStep(Step&& step);
    void CollectDecodeOptions();
    void AfterCaptureStep();
    void ShowPendingMessages();
    void ShowBigDigitWindow();
    void ApplyLanguage();
    void ShowAirGrid();
    DecodeOptions& Options() { return processor_->State().options; }
    std::vector<UserScheme>& Schemes() { return processor_->State().schemes; }
    void SavePicture(bool jpeg);

    // AnalyserListener: every step of PlaceCapture that reaches the screen.
    void AppendStandardResultLine(const std::string& line) override;
    void AppendUserResultLine(const std::string& line) override;
    void ShowBigDigits(const std::string& rowText, const std::string& resultText) override;
    bool VoicePromptEnabled() const override;
    void SpeakText(const std::string& text) override;
    void SendResultNotice(const std::array<uint8_t, 100>& block) override;
    void AppendHistory(const CaptureRecord& record) override;
    void AppendFavourite(const CaptureRecord& record) override;
    void ShowFavouritesTab() override;

    // PacketListener.
    void OnLevels(std::span<const int32_t> levels) override;
    void OnSendTimingRequested() override;

    // OptionListener: a coefficient or tolerance box held no usable number.
    void InvalidOption(OptionBox box) override;

    QString dataDir_;
    UiTextStore texts_;
    // The decoders' state: the options filled from the boxes before each step, the schemes
    // block, the result texts and the air-conditioner grid.
    std::unique_ptr<DecodeProcessor> processor_;
    Analyser analyser_;
    PacketParser parser_;
    SerialLink* link_ = nullptr;
    CaptureMessageServer* server_ = nullptr;
    std::unique_ptr<ResultNoticeClient> notice_;
    std::vector<std::vector<int32_t>> pendingMessages_;  // capture messages that came during a step
    void OnCaptureMessage(const std::vector<int32_t>& levels);
    CutoffTiming timing_;
    int boardMode_ = 2;
    std::array<std::string, kPortCount> portPaths_;
    RecordList history_;
    RecordList favourites_;
    TimeAxis axis_;
    int32_t markerA_ = kMarkerStart;
    int32_t markerB_ = kMarkerStart;
    QImage viewImage_;
    QImage comboStrip_;
    QImage listStrip_;
    std::string lastBigRow_, lastBigResult_;
    std::string pendingSpeech_;
    std::vector<OptionBox> pendingInvalid_;
    bool closed_ = false;
    bool shownOnce_ = false;
    bool inStep_ = false;
    bool inParse_ = false;
    std::vector<uint8_t> heldBytes_;  // bytes of a tick that came while a step was running

    // Controls (the object names are the documented control names).
    QWidget* pnlCaptionParent = nullptr;
    QToolButton* ToolButton11 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    QComboBox* cmbZoom = nullptr;
    QToolButton* tbNormal = nullptr;
    QToolButton* tbTest = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QToolButton* ToolButton10 = nullptr;
    QToolButton* ToolButton12 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QComboBox* cmbLanguage = nullptr;
    WaveView* Image1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QComboBox* StdDecodeCmb = nullptr;
    TMyCheckBox* CheckBox1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QComboBox* cmbUserDefDecode = nullptr;
    TMyCheckBox* CheckBox2 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QComboBox* AirDecodeCmb = nullptr;
    TMyCheckBox* CheckBox6 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QListWidget* lbUserDefDecode = nullptr;
    QComboBox* cmbPort = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    std::array<TMyRadioBox*, 4> boardModeButtons{};
    QWidget* gbBoardMode = nullptr;
    QToolButton* FlatSpeedButton1 = nullptr;
    QToolButton* FlatSpeedButton2 = nullptr;
    TMyCheckBox* CheckBox5 = nullptr;
    TMyCheckBox* MyCheckBox1 = nullptr;
    TMyCheckBox* Invert = nullptr;
    std::array<QComboBox*, 8> colourCombos{};
    QListWidget* lbHistory = nullptr;
    QListWidget* lbLib = nullptr;
    QToolButton* FlatSpeedButton7 = nullptr;
    QToolButton* FlatSpeedButton8 = nullptr;
    QToolButton* FlatSpeedButton9 = nullptr;
    QToolButton* FlatSpeedButton10 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QMenu* PopupMenu4 = nullptr;
    QMenu* PopupMenu5 = nullptr;
    QAction* Caption1 = nullptr;
    std::array<QAction*, 6> modeItems{};  // by SourceMode value
    QAction* N12 = nullptr;
    QAction* N13 = nullptr;
    QAction* C1 = nullptr;
    QAction* N24 = nullptr;
    QAction* N26 = nullptr;
    QAction* N27 = nullptr;
    QAction* N28 = nullptr;
    QAction* N33 = nullptr;
    QListWidget* popup5Target_ = nullptr;
    TfmEdit* fmEdit = nullptr;
};

}  // namespace vireo
