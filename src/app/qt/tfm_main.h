// TfmMain: the main window. It builds the controls, binds them to the workbench (src/app/
// workbench.h), which holds every piece of state the program keeps while it runs, and paints
// what the workbench reports. User actions become workbench calls; workbench reports become
// widget updates. The window also carries the Qt-only I/O the workbench asks for: the serial
// link (as the workbench's SamplerPort), the capture-message server and the result-notice client.
//
// Life: the constructor builds the controls, binds them and starts the workbench (lists, then
// settings); the first show applies the language and shows the start-up messages; closing (the
// close box, btnClose, SIGTERM or SIGINT) lets the workbench save everything and shows one
// message for whatever did not go where it belongs.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QMainWindow>
#include <QString>

#include "app/workbench.h"
#include "app/workbench_listener.h"
#include "store/qt/local_socket_path.h"
#include "view/qt/view_painter.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollBar;
class QTabWidget;
class QTimer;
class QTableWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace vireo {

class CaptureMessageServer;
class FileTab;
class TfmAbout;
class ResultNoticeClient;
class SerialLink;
class TfmEdit;
class TfmShow;
class AnalysisPanel;
class ComparePanel;
class VoicePrompter;
class TMyCheckBox;
class TMyRadioBox;
class WaveView;

// The local-socket names of the capture message (served by the window) and of the companion
// program that receives the result notice. Tests use names of their own.
struct MessageNames {
    QString captureServer = QString::fromLatin1(kCaptureServerName);
    QString noticePeer = QString::fromLatin1(kNoticeServerName);
};

class TfmMain : public QMainWindow, private WorkbenchListener {
    Q_OBJECT
public:
    // dataDir holds "history", "lib", "userdef" and ir.ini (no trailing slash needed).
    explicit TfmMain(const QString& dataDir, QWidget* parent = nullptr, const MessageNames& names = {});
    ~TfmMain() override;

    // --- The model and what the tests and the other windows look at ---
    Workbench& Model() { return *model_; }
    const Workbench& Model() const { return *model_; }
    Analyser& GetAnalyser() { return model_->GetAnalyser(); }
    const RecordList& History() const { return model_->History(); }
    const RecordList& Favourites() const { return model_->Favourites(); }
    const std::vector<UserScheme>& UserSchemes() const { return model_->Schemes(); }
    const DecodeState& Decoding() const { return model_->Decoding(); }
    UiTextStore& Texts() { return model_->Texts(); }
    SerialLink* Link() const { return link_; }
    TfmShow* BigDigitWindow() const { return fmShow_; }
    VoicePrompter* Prompter() const { return prompter_; }
    CaptureMessageServer* MessageServer() const { return server_; }
    const CutoffTiming& Timing() const { return model_->Timing(); }
    int BoardMode() const { return model_->GetSettings().boardMode; }
    const TimeAxis& Axis() const { return model_->Axis(); }
    int32_t MarkerA() const { return model_->MarkerA(); }
    int32_t MarkerB() const { return model_->MarkerB(); }
    // The view's picture, with a redraw still waiting for its frame done first.
    const QImage& ViewImage();
    QString DataDir() const { return QString::fromStdString(model_->DataDir()); }
    // Whether FormClose has run (it runs once, whatever triggered the close).
    bool Closed() const { return model_->Closed(); }
    // The device path the selected COM entry opens (the "Ports" section of ir.ini).
    QString SelectedPortPath() const { return QString::fromStdString(model_->GetSettings().PortPath()); }

    // --- Operations of the window, also driven by tests ---
    // The analysis panel of a lane, and the panels themselves once opened.
    void ShowAnalysis(int lane);
    AnalysisPanel* AnalysisWindow() const { return analysisPanel_; }
    ComparePanel* CompareWindow() const { return comparePanel_; }
    // The switch ToolButton10 (and Alt+P) as the user toggles it.
    void SetSamplerSwitch(bool on);
    // The picture again from the lanes and the view settings (only the lanes that changed are
    // repainted). While captures stream in, redraws are coalesced to one per screen frame: the
    // first is drawn at once, those that follow within the frame are drawn together at its end.
    void RedrawView();
    // The language box's handler: loads the selected language and applies it (tfm_main_language.cpp).
    void cmbLanguageChange();
    // Selects a language as if chosen in the box (the --lang option): stored and applied.
    void ChooseLanguage(int index);
    // The folder of language.ini and the help documents.
    QString LanguageFolder() const { return languageFolder_; }
    // A lane dragged from the view and dropped on the favourites list: added to the favourites.
    void lbLibDragDrop(int sourceLane);
    // Reads the lanes' texts into the result lists (tests read them by control name).
    QStringList ResultLines(bool standard) const;

    // The splash window shown before this window was built: hidden when this window first
    // shows, and used as the about box afterwards. Without one the window makes its own.
    void SetSplash(TfmAbout* splash) { fmAbout_ = splash; }
    TfmAbout* AboutWindow();
    FileTab* FileTabWidget() const { return fileTab_; }
    // The file handlers (tfm_main_files.cpp), also driven by tests.
    void OpenToChannel(int lane);  // N14..N17
    void SaveChannel(int lane);  // N18, N21, N31, N41
    void FileListBox1DragDrop(int lane);  // a lane dropped on the file list
    void FilesDroppedOnView(const QStringList& paths, QPoint pos);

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
    // Sizes and places the controls for the client area's size: the designed positions at the
    // designed size, the view taking whatever the window grows by (tfm_main_layout.cpp).
    void LayOutControls();
    // Puts the window in the middle of its screen's free area, which a bare X server leaves at (0, 0).
    void CentreOnScreen();
    // The place and size remembered in ir.ini, when they are still on a screen; else centred.
    void RestorePlace();
    void ConnectHandlers();
    void ConnectFileHandlers();  // tfm_main_files.cpp
    // What the first picture does not need, done right after it (or at close, for a window
    // that never painted): the file tab's folder listing.
    void FinishStart();  // tfm_main_files.cpp
    void ConnectSchemeHandlers();  // tfm_main_schemes.cpp
    QString StartFolder() const;
    void UseFolder(const QString& fileOrDir);

    // Binding: controls from the workbench's state, and the workbench's reports.
    void SyncControls();
    void SyncBoardMode();
    void SyncSamplerSwitch();
    void SyncHistoryList();
    void SyncFavouritesList();
    void RefreshSchemeLists();
    void ShowScheme();
    void ShowAirGrid();
    void SyncZoom();
    void ShowMeasureReadout();
    void ApplyHintColour();
    void ApplyLanguage();
    void N1Click();  // the help document
    void ConnectLanguageHandlers();
    void ShowBigDigitWindow();
    void FormClose();
    void ShowQueuedMessages();
    void ShowOptionMessage(OptionBox box);

    // Handlers that need more than one call.
    void ToolButton10Click();
    void Image1MouseDown(Qt::MouseButton button, QPoint pos, QPoint globalPos);
    void Image1MouseMove(QPoint pos, QPoint globalPos);
    void PopupMenu1Popup();
    // The further rows (tfm_main_alternatives.cpp).
    void BuildAlternatives(QWidget* settingsPage);
    void BindAlternatives();
    void SyncAlternatives();
    void FillAlsoDecodesMenu(const ChannelMenuState& st);
    void PopupMenu5Popup(QListWidget* list);
    void FlatSpeedButton7Click();
    void FlatSpeedButton8Click();
    void FlatSpeedButton10Click();
    void SavePicture(bool jpeg);
    // Other programs' formats and kernel receivers (tfm_main_interchange.cpp).
    void BuildInterchange();
    void PasteSignal();
    void ExportLaneSignal();
    void StartReceiverPoll();
    // Unknown signals: analysis and comparison panels (tfm_main_analysis.cpp).
    void BuildAnalysis();
    void ShowComparison();

    // WorkbenchListener.
    void ScrollRangeChanged() override;
    void ViewChanged() override { RedrawView(); }
    void ResultLineAdded(ResultList list, const std::string& line) override;
    void BigDigitsChanged() override;
    void SpeechQueued() override;
    void SendResultNotice(const std::array<uint8_t, 100>& block) override;
    void HistoryChanged() override { SyncHistoryList(); }
    void FavouritesChanged() override { SyncFavouritesList(); }
    void SchemesChanged() override { RefreshSchemeLists(); }
    void OpenedSignalsChanged() override;
    void ShowFavouritesTab() override;
    void DecodeStateChanged() override;
    void OptionRejected(OptionBox box) override;
    void SamplerSwitchChanged(bool on) override;
    void ShowMessage(const std::string& text) override;

    std::unique_ptr<Workbench> model_;
    SerialLink* link_ = nullptr;
    CaptureMessageServer* server_ = nullptr;
    std::unique_ptr<ResultNoticeClient> notice_;
    VoicePrompter* prompter_ = nullptr;  // plays the voice queue's text every 100 ms
    TfmShow* fmShow_ = nullptr;  // the big-digit window, fed by every placement
    AnalysisPanel* analysisPanel_ = nullptr;
    ComparePanel* comparePanel_ = nullptr;
    QTimer* receiverPoll_ = nullptr;  // polls a kernel IR receiver every 10 ms while it is on
    void PaintViewNow();
    void HoldRepaints();
    void ReleaseRepaints();
    std::vector<QWidget*> heldWidgets_;  // repaints held until the frame ends
    ViewPainter viewPainter_;
    QTimer* frameTimer_ = nullptr;  // tfm_main_view.cpp
    bool viewPending_ = false;
    QImage comboStrip_;
    QImage listStrip_;
    QImage selectedListStrip_;  // behind the selected history or favourites entry
    std::vector<std::string> queuedMessages_;  // shown once the window is up, after the step
    std::vector<OptionBox> queuedOptions_;
    QString languageFolder_;
    bool shownOnce_ = false;
    bool finishPending_ = true;  // FinishStart has yet to run
    bool starting_ = false;  // the workbench is reading its files: messages wait for the window
    bool syncing_ = false;  // controls are being set from the workbench: their handlers stay quiet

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
    QLabel* lbMeasure = nullptr;  // the markers' readout, shown in the measuring mode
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
    QMenu* PopupMenu6 = nullptr;  // the favourites list's menu
    QAction* LibRename = nullptr;
    QAction* LibDelete = nullptr;
    QAction* LibUndo = nullptr;
    QListWidget* popup5Target_ = nullptr;
    QMenu* alsoDecodesMenu_ = nullptr;  // the channel menu's "also decodes as"
    TMyCheckBox* compensationCheck_ = nullptr;  // receiver compensation on the settings tab
    TfmEdit* fmEdit = nullptr;
    FileTab* fileTab_ = nullptr;
    TfmAbout* fmAbout_ = nullptr;
    std::unique_ptr<TfmAbout> ownAbout_;
};

}  // namespace vireo
