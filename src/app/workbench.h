// The workbench: everything the program holds while it runs, without a window. It owns the
// analyser and its four lanes, the settings, the history, favourites and user schemes, the decode
// options, the cut-off timing and board mode, the receive FIFO and the packet parser, the time
// axis and the A-B markers, the big-digit texts and the text queued for speaking; it schedules
// the capture steps (one at a time: bytes and capture messages that arrive during a step wait
// and follow it, nothing is lost) and runs the start-up and close order.
//
// The window turns user actions into calls here and reports (WorkbenchListener) into widgets;
// it holds no state of its own, so after any sequence of user actions the workbench alone saves
// exactly what the window would.
//
// Start: Start() removes temporaries a killed save left, reads "history", "lib", "userdef" in
// that order, then ir.ini. A file that exists but cannot be used is reported (ShowMessage) and is
// never overwritten later. Close: Close() saves ir.ini, then the three lists, each through a
// temporary file; every save is attempted, and what happened to them is told in one message.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/analyser.h"
#include "app/analyser_listener.h"
#include "app/decode_processor.h"
#include "app/settings.h"
#include "app/workbench_listener.h"
#include "decode/user_scheme.h"
#include "sampler/packet_parser.h"
#include "sampler/sampler_commands.h"
#include "store/ini_file.h"
#include "store/record_list.h"
#include "store/stored_file.h"
#include "ui/ui_text.h"
#include "view/time_axis.h"
#include "view/view_pointer.h"

namespace vireo {

// The four files the workbench keeps, in their load order; settings last.
enum class StoredKind { History, Favourites, UserSchemes, Settings };
inline constexpr std::array<const char*, 4> kStoredFileNames{"history", "lib", "userdef", "ir.ini"};

class Workbench : private AnalyserListener, private PacketListener, private OptionListener {
public:
    // dataDir holds the four files (no trailing slash needed).
    explicit Workbench(std::string dataDir);
    ~Workbench() override;
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    void SetListener(WorkbenchListener* listener);  // may be null; must outlive the workbench
    void SetPort(SamplerPort* port);                // may be null (no sampler); must outlive it

    // ---- start-up and close
    void Start();
    // Saves everything (once; later calls do nothing) and returns the message to show, empty
    // when every file went where it belongs. `now` names files saved beside unreadable ones.
    std::string Close(std::time_t now);
    bool Closed() const { return closed_; }
    const std::string& DataDir() const { return dataDir_; }
    std::string FilePath(StoredKind kind) const;
    // What start-up learned about each file (for tests and for the message at start).
    const LoadedFile& Stored(StoredKind kind) const { return stored_[std::size_t(kind)]; }

    // ---- what the window shows
    const Settings& GetSettings() const { return settings_; }
    Analyser& GetAnalyser() { return analyser_; }
    const Analyser& GetAnalyser() const { return analyser_; }
    const RecordList& History() const { return history_; }
    const RecordList& Favourites() const { return favourites_; }
    const std::vector<UserScheme>& Schemes() const { return processor_.State().schemes; }
    const DecodeState& Decoding() const { return processor_.State(); }
    const std::string& AirCoefficientText() const { return airCoefficientText_; }
    UiTextStore& Texts() { return texts_; }
    const UiTextStore& Texts() const { return texts_; }
    const CutoffTiming& Timing() const { return timing_; }
    bool SamplerOn() const { return port_ && port_->IsOpen(); }
    const TimeAxis& Axis() const { return axis_; }
    int32_t MarkerA() const { return markerA_; }
    int32_t MarkerB() const { return markerB_; }
    bool MeasureMode() const { return measureMode_; }
    const std::string& BigRowText() const { return bigRowText_; }
    const std::string& BigResultText() const { return bigResultText_; }
    // The text queued for the voice prompt (digits or "r"); TakeSpeech empties it.
    const std::string& SpeechText() const { return speech_; }
    std::string TakeSpeech();
    // The palette colour (0x00BBGGRR) of a colour key, or `fallback` when none is selected.
    uint32_t Colour(ColourKey key, uint32_t fallback) const;

    // ---- settings the user changes in the window (each takes effect at once)
    void SetLanguage(int32_t index);
    void SetAutoStandardDecode(bool on);
    void SetAutoUserDecode(bool on);
    void SetAutoAirDecode(bool on);
    void SetVoicePrompt(bool on);
    void SetCodeAnalysis(bool on);      // redraws
    void SetInvert(bool on);            // redraws
    void SetStandardCoefficientText(std::string text);
    void SetUserCoefficientText(std::string text);
    void SetAirCoefficientText(std::string text);
    void SetAverageToleranceText(std::string text);
    void SetStandardToleranceText(std::string text);
    void SetStandardIndex(int32_t index);
    void SetUserSchemeIndex(int32_t index);
    void SetAirIndex(int32_t index);
    void SetPortIndex(int32_t index);
    void SetColour(ColourKey key, int32_t index);  // redraws (the hint colour only sets itself)
    // The cut-off box: the timing is computed at once and sent when the sampler is on.
    void SetCutoffText(std::string text);
    // The reception mode 0..3: stored and sent when the sampler is on.
    void SetBoardMode(int32_t mode);

    // ---- the sampler
    // Switches the sampler on (opens the selected port, sends timing and board mode) or off.
    // Returns whether it is on afterwards; a port that cannot be opened is reported
    // (sCanNotOpenThePort followed by the device path).
    bool SwitchSampler(bool on);
    // The device went away: every complete packet among the bytes already received (held, in the
    // receive FIFO, and `lastBytes` read from the port as it went) is parsed and placed first,
    // then the switch goes off and the user is told. During a step this waits for its end.
    void SamplerLost(const std::string& devicePath, std::span<const uint8_t> lastBytes = {});
    void SendTiming();
    void SendBoardMode();
    void SendSelfTest();
    // One poll's bytes from the port: appended to the receive FIFO and one packet parsed. Bytes
    // that come during a capture step wait and are parsed when the next poll comes.
    void ReceiveBytes(std::span<const uint8_t> bytes);

    // ---- captures entering the road
    // A capture handed in by another program (already unpacked): placed as a sampler capture.
    void AcceptCaptureMessage(std::vector<int32_t> levels);
    // A click in the history or favourites list: the record enters with its own source mode.
    void PlaceHistoryRecord(std::size_t index);
    void PlaceFavourite(std::size_t index);
    // An opened capture file.
    void PlaceFileRecord(const CaptureRecord& record);

    // ---- the channel menu and lane drags, on the lane chosen with SetMenuChannel
    void SetMenuChannel(int lane);
    void SetLaneMode(SourceMode mode);
    void ToggleAverage();
    void ClearLane();
    void ClearAllLanes();
    void RefreshLanes();
    void AddLaneToFavourites();
    // A lane dropped on the favourites list.
    void AddLaneToFavourites(int lane);
    // A lane dragged within the view and dropped at y.
    bool CopyLaneTo(int sourceLane, int dropY);

    // ---- the lists
    void ClearHistory();
    bool DeleteFavourite(std::ptrdiff_t index);
    bool RenameFavourite(std::ptrdiff_t index, const std::string& utf8Name);
    void ClearFavourites();
    void SetSchemeEnabled(std::size_t index, bool enabled);

    // ---- the view
    void SetMeasureMode(bool on);  // redraws
    bool ZoomIn();
    bool ZoomOut();
    bool ZoomNormal();
    bool SelectZoom(int index);
    void ScrollTo(int32_t position);  // redraws
    // A press in the view: markers, the menu lane, a drag to start, the menu to open.
    PressAction Press(PointerButton button, int32_t x, int32_t y);
    // The hover hint at a point, when the pointer is over a level.
    std::optional<std::string> HoverHint(int32_t x, int32_t y) const;

private:
    // One capture step at a time: a step that comes while another runs is refused (the window's
    // nested event loops); capture messages that come meanwhile are queued and run right after.
    template <typename Step>
    void RunStep(Step&& step);
    void FinishStep();
    DecodeOptions& Options() { return processor_.State().options; }
    void PushOptions();
    void PullOptions();
    void ApplyLoadedSettings();
    void LoadLists();
    void LoadSettingsFile();
    void ParseHeldBytes();
    void DrainReceived();
    void Redraw();

    // AnalyserListener
    void UpdateScrollRange() override;
    void RedrawView() override;
    void AppendStandardResultLine(const std::string& line) override;
    void AppendUserResultLine(const std::string& line) override;
    void ShowBigDigits(const std::string& rowText, const std::string& resultText) override;
    bool VoicePromptEnabled() const override { return settings_.voicePrompt; }
    void SpeakText(const std::string& text) override;
    void SendResultNotice(const std::array<uint8_t, 100>& block) override;
    void AppendHistory(const CaptureRecord& record) override;
    void AppendFavourite(const CaptureRecord& record) override;
    void ShowFavouritesTab() override;
    // PacketListener
    void OnLevels(std::span<const int32_t> levels) override;
    void OnSendTimingRequested() override { SendTiming(); }
    // OptionListener
    void InvalidOption(OptionBox box) override;

    std::string dataDir_;
    WorkbenchListener nullListener_;
    WorkbenchListener* listener_ = &nullListener_;
    SamplerPort* port_ = nullptr;

    UiTextStore texts_;
    DecodeProcessor processor_;
    Analyser analyser_;
    PacketParser parser_;
    Settings settings_;
    IniFile ini_;  // the settings file as read, so keys of other programs survive the save
    std::string airCoefficientText_{kDefaultCoefficientText};
    CutoffTiming timing_;
    RecordList history_;
    RecordList favourites_;
    std::array<LoadedFile, 4> stored_;

    TimeAxis axis_;
    int32_t markerA_ = kMarkerStart;
    int32_t markerB_ = kMarkerStart;
    bool measureMode_ = false;

    std::string bigRowText_, bigResultText_;
    std::string speech_;

    bool closed_ = false;
    bool inStep_ = false;
    bool inParse_ = false;
    std::vector<uint8_t> heldBytes_;                      // a poll's bytes that came during a step
    std::optional<std::string> lostDevice_;               // the port went away during a step
    std::vector<std::vector<int32_t>> pendingMessages_;   // capture messages that came during a step
    std::vector<OptionBox> rejected_;                     // boxes rejected during the running step
};

}  // namespace vireo
