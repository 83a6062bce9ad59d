// MainWindow: the main window. It builds the controls, binds them to the session (src/app/
// session.h), which holds every piece of state the program keeps while it runs and every rule,
// and shows what the session holds. User actions become session calls; the session's one change
// notification becomes widget updates. The window also carries the Qt-only I/O the session asks
// for: the serial link (as the session's SamplerPort), the capture-message server and the
// result-notice client.
//
// Life: the constructor builds the controls, binds them and starts the session (lists, then
// settings); the first show applies the language and shows the start-up messages; closing (the
// close box, the caption bar's close button, SIGTERM or SIGINT) lets the session save everything
// and shows one message for whatever did not go where it belongs.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>
#include <QMainWindow>
#include <QString>

#include "app/qt/control_names.h"
#include "app/history_labels.h"
#include "app/panel_layout.h"
#include "app/lane_actions.h"
#include "app/list_actions.h"
#include "app/session.h"
#include "app/view_actions.h"
#include "identify/remote_index.h"
#include "interchange/remote_formats.h"
#include "store/qt/local_socket_path.h"
#include "view/qt/picture_export.h"
#include "view/qt/view_painter.h"

class QAction;
class QComboBox;
class QDialog;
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
class SplitterGrip;
class GenerateDialog;
class IdentifyFoldersBox;
class IdentifyPanel;
class MeasurementGrid;
class OverviewStrip;
class TfmAbout;
class ResultNoticeClient;
class SerialLink;
class RenameDialog;
class TfmShow;
class AnalysisPanel;
class ComparePanel;
class VoicePrompter;
class TMyCheckBox;
class TMyLabel;
class TMyRadioBox;
class WaveView;

// The local-socket names of the capture message (served by the window) and of the companion
// program that receives the result notice. Tests use names of their own.
struct MessageNames {
    QString captureServer = QString::fromLatin1(kCaptureServerName);
    QString noticePeer = QString::fromLatin1(kNoticeServerName);
};

// Where a rejected option box is: its tab page and the box itself.
struct OptionBoxPlace {
    QWidget* tab = nullptr;
    QLineEdit* box = nullptr;
};

class MainWindow : public QMainWindow, private SessionListener {
    Q_OBJECT
public:
    // dataDir holds "history", "lib", "userdef" and ir.ini (no trailing slash needed).
    explicit MainWindow(const QString& dataDir, QWidget* parent = nullptr, const MessageNames& names = {});
    ~MainWindow() override;

    // --- The session, and what the tests and the other windows look at ---
    Session& Model() { return *model_; }
    const Session& Model() const { return *model_; }
    SerialLink* Link() const { return link_; }
    TfmShow* BigDigitWindow() const { return bigDigitWindow_; }
    VoicePrompter* Prompter() const { return prompter_; }
    CaptureMessageServer* MessageServer() const { return server_; }
    // The view's picture, with a redraw still waiting for its frame done first.
    const QImage& ViewImage();
    QString DataDir() const { return QString::fromStdString(model_->DataDir()); }
    // Whether FormClose has run (it runs once, whatever triggered the close).
    bool Closed() const { return model_->Closed(); }

    // --- Operations of the window, also driven by tests ---
    // The analysis panel of a lane, and the panels themselves once opened.
    void ShowAnalysis(int lane);
    AnalysisPanel* AnalysisWindow() const { return analysisPanel_; }
    ComparePanel* CompareWindow() const { return comparePanel_; }
    // The switch samplerLampButton_ (and Alt+P) as the user toggles it.
    void SetSamplerSwitch(bool on);
    // The picture again from the lanes and the view settings (only the lanes that changed are
    // repainted). While captures stream in, redraws are coalesced to one per screen frame: the
    // first is drawn at once, those that follow within the frame are drawn together at its end.
    void RedrawView();
    // The language box's handler: loads the selected language and applies it (main_window_language.cpp).
    void LanguageChanged();
    // Selects a language as if chosen in the box (the --lang option): stored and applied.
    void ChooseLanguage(int index);
    // The folder of language.ini and the help documents.
    QString LanguageFolder() const { return languageFolder_; }
    // A lane dragged from the view and dropped on the favourites list: added to the favourites.
    void LaneDroppedOnFavourites(int sourceLane);
    // The lines of a result list, as the session's result log holds them.
    QStringList ResultLines(bool standard) const;

    // The tab and the box a rejected option text is shown in.
    OptionBoxPlace PlaceOf(OptionBox box) const;

    // The splash window shown before this window was built: hidden when this window first
    // shows, and used as the about box afterwards. Without one the window makes its own.
    void SetSplash(TfmAbout* splash) { aboutWindow_ = splash; }
    // Called as soon as the history or the favourites changed (the run's journal writes the
    // change then, not on its next timer tick).
    // The argument says whether the favourites changed too.
    void SetListsChangedHook(std::function<void(bool)> hook) { listsChanged_ = std::move(hook); }
    TfmAbout* AboutWindow();
    FileTab* FileTabWidget() const { return fileTab_; }
    // The file handlers (main_window_files.cpp), also driven by tests.
    void OpenIntoLane(int lane);  // the open drop-down's items
    void SaveLane(int lane);  // the save drop-down's items
    void LaneDroppedOnFileList(int lane);  // a lane dropped on the file list
    void FilesDroppedOnView(const QStringList& paths, QPoint pos);
    // The protocol library (main_window_library.cpp): every library decode of a lane, the
    // generate dialog (its signal goes to `lane`, -1: the File lanes), and the dialogs once opened.
    void ShowLibraryDecodes(int lane);
    void ShowGenerateDialog(int lane);
    // The best candidates among the known remotes for the lane's capture (the same list window).
    void ShowRemoteCandidates(int lane);
    QDialog* LibraryDecodesWindow() const { return libraryDialog_; }
    // The identify panel and the settings tab's identify folders (main_window_identify.cpp).
    IdentifyPanel* IdentifyWindow() const { return identifyPanel_; }
    IdentifyFoldersBox* IdentifyFolders() const { return identifyFolders_; }
    GenerateDialog* GenerateWindow() const { return generateDialog_; }
    // Captures written for a tool that sends them (main_window_remote_exports.cpp); a failure is shown.
    bool WriteRemoteExport(RemoteFormat format, const std::vector<ExportCapture>& captures, const QString& path);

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
    // designed size, the view taking whatever the window grows by (main_window_layout.cpp).
    void LayOutControls();
    // Puts the window in the middle of its screen's free area, which a bare X server leaves at (0, 0).
    void CentreOnScreen();
    // The place and size remembered in ir.ini, when they are still on a screen; else centred.
    void RestorePlace();
    void ConnectHandlers();
    void ConnectFileHandlers();  // main_window_files.cpp
    // What the first picture does not need, done right after it (or at close, for a window
    // that never painted): the file tab's folder listing.
    void FinishStart();  // main_window_files.cpp
    void ConnectSchemeHandlers();  // main_window_schemes.cpp
    QString StartFolder() const;
    void UseFolder(const QString& fileOrDir);

    // Binding: controls from the session's state, and the session's change notification.
    void Changed(ChangeMask what) override;
    // Each settings group with one change applied, handed to the session unless the controls
    // are being set from the session.
    template <typename Change>
    void EditDecode(Change&& change);
    template <typename Change>
    void EditSampler(Change&& change);
    template <typename Change>
    void EditView(Change&& change);
    template <typename Change>
    void EditWindow(Change&& change);
    void SyncControls();
    void SyncDecodeSelections();
    void SyncResultList(ResultList list);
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
    void OpenHelp();  // the help document
    void ConnectLanguageHandlers();
    void ShowBigDigitWindow();
    void FormClose();
    void ShowMessage(const std::string& text);
    void ShowQueuedMessages();
    void OptionRejected(OptionBox box);
    void ShowOptionMessage(OptionBox box);
    void ScrollRangeChanged();
    void OpenedSignalsChanged();
    void ShowFavouritesTab();

    // Handlers that need more than one call.
    void SamplerLampClicked();
    void ViewPressed(Qt::MouseButton button, QPoint pos, QPoint globalPos);
    void ViewHovered(QPoint pos, QPoint globalPos);
    // The measuring tools (main_window_tools.cpp): their tool-bar buttons from column x, the
    // overview strip and the A-B panel once the view exists, their handlers, their picture and
    // texts after each redraw, and the rows the strip takes from the view.
    void BuildMeasuringTools(QWidget* toolBar, int x);
    void BindMeasuringTools();
    void SyncMeasuringTools();
    void LayOutMeasuringTools();
    void PlaceMeasurePanel();
    void MakeRoomForReadout(const QString& timeLine);
    void ChannelMenuAboutToShow();
    // The further rows (main_window_alternatives.cpp).
    void BuildAlternatives(QWidget* settingsPage);
    void BindAlternatives();
    void SyncAlternatives();
    void FillAlsoDecodesMenu(const ChannelMenuState& st);
    void ResultMenuAboutToShow(QListWidget* list);
    ResultList ResultListOf(const QListWidget* list) const;
    void ClearHistoryClicked();
    void RenameFavouriteClicked();
    void ClearFavouritesClicked();
    void SavePicture(bool jpeg);
    void SavePictureAs(PictureFormat format);
    // Other programs' formats and kernel receivers (main_window_interchange.cpp).
    void BuildInterchange();
    void PasteSignal();
    void ExportLaneSignal();
    void StartReceiverPoll();
    // Unknown signals: analysis and comparison panels (main_window_analysis.cpp).
    void BuildAnalysis();
    void ShowComparison();
    // The protocol library and the brand grid (main_window_library.cpp).
    void BuildLibrary();
    void ShowBrandGrid();
    void ApplyLibraryTexts();
    void BuildRemoteExports();
    QDialog* libraryDialog_ = nullptr;
    GenerateDialog* generateDialog_ = nullptr;
    QTableWidget* brandGrid_ = nullptr;
    // The splitters, the panels' contents that grow with them, the history's readings and
    // filter (main_window_panels.cpp).
    void BuildPanels();
    void PlacePanels(const PanelLayout& layout);
    void ApplyPanelTexts();
    void ShowCoefficientWarning(QLineEdit* box);
    void ShowNameLimit();
    void SplitterDragged(bool row, int at);
    void FilterHistory();
    bool HistoryShowsEnd();
    void ScrollToNewHistory(bool following);
    struct Stretch {
        QWidget* widget;
        QRect designed;
        int how;  // PanelStretch bits
    };
    std::vector<Stretch> stretches_;
    SplitterGrip* rowGrip_ = nullptr;
    SplitterGrip* columnGrip_ = nullptr;
    QLineEdit* historyFilterBox_ = nullptr;
    HistoryLabels historyLabels_;
    std::string newestHistory_;  // the newest entry last shown, to scroll to a new one
    QLabel* renameLimitLabel_ = nullptr;
    void ShowSelfTestResult(bool sent);
    void FillRecentMenu();
    void ShowNews();
    QMenu* recentMenu_ = nullptr;
    QWidget* newsText_ = nullptr;
    // The identify panel (a tab of the decode tabs) and the settings tab's folder list.
    void BuildIdentify();
    void FollowIdentify(ChangeMask what);
    void ApplyIdentifyTexts();
    void LayOutIdentify();
    IdentifyPanel* identifyPanel_ = nullptr;
    IdentifyFoldersBox* identifyFolders_ = nullptr;
    QDialog* identifyFoldersDialog_ = nullptr;  // the same list, opened from the panel

    std::unique_ptr<Session> model_;
    SerialLink* link_ = nullptr;
    CaptureMessageServer* server_ = nullptr;
    std::unique_ptr<ResultNoticeClient> notice_;
    VoicePrompter* prompter_ = nullptr;  // plays the voice queue's text every 100 ms
    TfmShow* bigDigitWindow_ = nullptr;  // the big-digit window, fed by every placement
    std::function<void(bool)> listsChanged_;
    AnalysisPanel* analysisPanel_ = nullptr;
    ComparePanel* comparePanel_ = nullptr;
    QTimer* receiverPoll_ = nullptr;  // polls a kernel IR receiver every 10 ms while it is on
    void PaintViewNow();
    void HoldRepaints();
    void ReleaseRepaints();
    std::vector<QWidget*> heldWidgets_;  // repaints held until the frame ends
    ViewPainter viewPainter_;
    QTimer* frameTimer_ = nullptr;  // main_window_view.cpp
    bool viewPending_ = false;
    QImage comboStrip_;
    QImage listStrip_;
    QImage selectedListStrip_;  // behind the selected history or favourites entry
    std::vector<std::string> queuedMessages_;  // shown once the window is up, after the step
    std::vector<OptionBox> queuedOptions_;
    QString languageFolder_;
    bool shownOnce_ = false;
    bool finishPending_ = true;  // FinishStart has yet to run
    bool starting_ = false;  // the session is reading its files: messages wait for the window
    bool syncing_ = false;  // controls are being set from the session: their handlers stay quiet

    // Controls (the object names are the documented control names).
    QWidget* captionBar_ = nullptr;
    QToolButton* openButton_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QToolButton* zoomInButton_ = nullptr;
    QToolButton* zoomOutButton_ = nullptr;
    QToolButton* zoomNormalButton_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QToolButton* normalModeButton_ = nullptr;
    QToolButton* measureModeButton_ = nullptr;
    QToolButton* bigDigitsButton_ = nullptr;
    QToolButton* samplerLampButton_ = nullptr;
    QToolButton* helpButton_ = nullptr;
    QToolButton* aboutButton_ = nullptr;
    QComboBox* languageBox_ = nullptr;
    QLabel* measureLabel_ = nullptr;  // the markers' readout, shown in the measuring mode
    QToolButton* zoomFitButton_ = nullptr;
    QToolButton* overviewButton_ = nullptr;
    QToolButton* fieldBandsButton_ = nullptr;
    OverviewStrip* overviewStrip_ = nullptr;  // under the view's scroll bar, when switched on
    QWidget* measurePanel_ = nullptr;  // over the view's lower right corner in the measuring mode
    MeasurementGrid* measureGrid_ = nullptr;
    WaveView* waveView_ = nullptr;
    QScrollBar* viewScrollBar_ = nullptr;
    QTabWidget* decodeTabs_ = nullptr;
    QWidget* standardTab_ = nullptr;
    QWidget* userDecodeTab_ = nullptr;
    QWidget* airTab_ = nullptr;
    QWidget* settingsTab_ = nullptr;
    QTabWidget* listTabs_ = nullptr;
    QComboBox* standardRowBox_ = nullptr;
    TMyCheckBox* autoStandardCheck_ = nullptr;
    QLineEdit* standardCoefficientBox_ = nullptr;
    QListWidget* standardResultList_ = nullptr;
    QComboBox* userSchemeBox_ = nullptr;
    TMyCheckBox* autoUserCheck_ = nullptr;
    QLineEdit* userCoefficientBox_ = nullptr;
    QListWidget* userResultList_ = nullptr;
    QComboBox* airRowBox_ = nullptr;
    TMyCheckBox* autoAirCheck_ = nullptr;
    QLineEdit* airCoefficientBox_ = nullptr;
    QTableWidget* airGrid_ = nullptr;
    QListWidget* schemeList_ = nullptr;
    QToolButton* addSchemeButton_ = nullptr;
    QToolButton* deleteSchemeButton_ = nullptr;
    QToolButton* checkAllSchemesButton_ = nullptr;
    QToolButton* uncheckAllSchemesButton_ = nullptr;
    std::array<QLineEdit*, 10> schemeFieldBoxes_{};  // by SchemeField
    TMyCheckBox* lsbFirstCheck_ = nullptr;
    TMyCheckBox* ignoreErrorBitsCheck_ = nullptr;
    TMyLabel* fieldCountLabel_ = nullptr;
    QComboBox* portBox_ = nullptr;
    QLineEdit* cutoffBox_ = nullptr;
    QLineEdit* averageToleranceBox_ = nullptr;
    QLineEdit* standardToleranceBox_ = nullptr;
    std::array<TMyRadioBox*, 4> boardModeButtons_{};
    QWidget* boardModeGroup_ = nullptr;
    QToolButton* updateSamplerButton_ = nullptr;
    QToolButton* selfTestButton_ = nullptr;
    TMyCheckBox* voicePromptCheck_ = nullptr;
    TMyCheckBox* codeAnalysisCheck_ = nullptr;
    TMyCheckBox* invertCheck_ = nullptr;
    std::array<QComboBox*, 8> colourBoxes_{};
    QListWidget* historyList_ = nullptr;
    QListWidget* favouritesList_ = nullptr;
    QToolButton* clearHistoryButton_ = nullptr;
    QToolButton* renameFavouriteButton_ = nullptr;
    QToolButton* deleteFavouriteButton_ = nullptr;
    QToolButton* clearFavouritesButton_ = nullptr;
    QMenu* channelMenu_ = nullptr;
    QMenu* openMenu_ = nullptr;
    QMenu* saveMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* resultMenu_ = nullptr;
    QAction* channelMenuTitle_ = nullptr;
    std::array<QAction*, 6> modeItems_{};  // by SourceMode value
    QAction* addToFavouritesItem_ = nullptr;
    QAction* showAverageItem_ = nullptr;
    QAction* clearLaneItem_ = nullptr;
    QAction* refreshLanesItem_ = nullptr;
    QAction* clearAllLanesItem_ = nullptr;
    QAction* copyLastLineItem_ = nullptr;
    QAction* copyAllItem_ = nullptr;
    QAction* clearResultsItem_ = nullptr;
    QMenu* favouritesMenu_ = nullptr;  // the favourites list's menu
    QAction* renameFavouriteItem_ = nullptr;
    QAction* deleteFavouriteItem_ = nullptr;
    QAction* undoDeleteItem_ = nullptr;
    QListWidget* resultMenuList_ = nullptr;
    // What each result list shows of the log: the log's clear count and dropped lines then.
    struct ShownLog {
        uint64_t clears = 0;
        uint64_t dropped = 0;
    };
    std::array<ShownLog, 2> shownLog_{};
    QMenu* alsoDecodesMenu_ = nullptr;  // the channel menu's "also decodes as"
    QAction* analyseItem_ = nullptr;
    QAction* compareItem_ = nullptr;
    QMenu* copyAsMenu_ = nullptr;
    QAction* exportItem_ = nullptr;
    TMyCheckBox* compensationCheck_ = nullptr;  // receiver compensation on the settings tab
    RenameDialog* renameDialog_ = nullptr;
    FileTab* fileTab_ = nullptr;
    TfmAbout* aboutWindow_ = nullptr;
    std::unique_ptr<TfmAbout> ownAbout_;
};

// Each settings group is copied, changed and handed back whole.
template <typename Change>
inline void MainWindow::EditDecode(Change&& change) {
    if (syncing_) return;
    DecodeSettings d = model_->GetSettings().decode;
    change(d);
    model_->SetDecodeSettings(d);
}

template <typename Change>
inline void MainWindow::EditSampler(Change&& change) {
    if (syncing_) return;
    SamplerSettings sampler = model_->GetSettings().sampler;
    change(sampler);
    model_->SetSamplerSettings(sampler);
}

template <typename Change>
inline void MainWindow::EditView(Change&& change) {
    if (syncing_) return;
    ViewSettings v = model_->GetSettings().view;
    change(v);
    model_->SetViewSettings(v);
}

template <typename Change>
inline void MainWindow::EditWindow(Change&& change) {
    WindowSettings w = model_->GetSettings().window;
    change(w);
    model_->SetWindowSettings(w);
}

}  // namespace vireo
