// The workbench: everything the program holds while it runs, without a window. It owns the
// capture road and its four lanes, the settings, the history, favourites and user schemes, the decode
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
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/capture_road.h"
#include "app/capture_road_listener.h"
#include "app/decode_processor.h"
#include "app/settings.h"
#include "app/workbench_listener.h"
#include "analysis/bit_comparison.h"
#include "analysis/scheme_proposal.h"
#include "analysis/signal_analysis.h"
#include "decode/user_scheme.h"
#include "interchange/ir_text.h"
#include "sampler/lirc_receiver.h"
#include "sampler/packet_parser.h"
#include "sampler/sampler_commands.h"
#include "store/ini_file.h"
#include "store/record_list.h"
#include "store/stored_file.h"
#include "ui/ui_text.h"
#include "view/marker_readout.h"
#include "view/time_axis.h"
#include "view/view_pointer.h"
#include "voice/voice_queue.h"

namespace vireo {

// The four files the workbench keeps, in their load order; settings last.
enum class StoredKind { History, Favourites, UserSchemes, Settings };
inline constexpr std::array<const char*, 4> kStoredFileNames{"history", "lib", "userdef", "ir.ini"};

// What comparing the lanes gave: how many lanes held a capture, the joint analysis and the table.
struct LaneComparison {
    int lanes = 0;
    SignalAnalysis analysis;
    BitComparison table;
};

// The fields of a user scheme the editor edits: the durations in record order, then the name
// and the split text.
enum class SchemeField {
    LeadFirst,
    LeadSecond,
    LeadTolerance,
    ZeroFirst,
    ZeroSecond,
    OneFirst,
    OneSecond,
    BitTolerance,
    Name,
    Split,
};

// The bits of each field of a split in hexadecimal ("00 FF 1A E5"), the bit order applied.
std::string FieldsInHex(const std::string& bits, const std::string& split, bool lsbFirst);

class Workbench : private CaptureRoadListener,
                  private PacketListener,
                  private LircCaptureListener,
                  private OptionListener {
public:
    // dataDir holds the four files (no trailing slash needed).
    explicit Workbench(std::string dataDir);
    ~Workbench() override;
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    void SetListener(WorkbenchListener* listener);  // may be null; must outlive the workbench
    void SetPort(SamplerPort* port);  // may be null (no sampler); must outlive it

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
    CaptureRoad& Road() { return road_; }
    const CaptureRoad& Road() const { return road_; }
    const RecordList& History() const { return history_; }
    const RecordList& Favourites() const { return favourites_; }
    const std::vector<UserScheme>& Schemes() const { return processor_.State().schemes; }
    const DecodeState& Decoding() const { return processor_.State(); }
    const std::string& AirCoefficientText() const { return airCoefficientText_; }
    UiTextStore& Texts() { return texts_; }
    const UiTextStore& Texts() const { return texts_; }
    const CutoffTiming& Timing() const { return timing_; }
    // The live source is on: the sampler's port, or a kernel IR receiver.
    bool SamplerOn() const { return (port_ && port_->IsOpen()) || lirc_.IsOpen(); }
    bool ReceiverOn() const { return lirc_.IsOpen(); }
    const TimeAxis& Axis() const { return axis_; }
    int32_t MarkerA() const { return markerA_; }
    int32_t MarkerB() const { return markerB_; }
    bool MeasureMode() const { return measureMode_; }
    // The measuring mode's readout of the markers over the lanes (marker_readout.h), in the
    // current language; empty in the normal mode.
    MarkerReadoutTexts MeasureReadout() const;
    const std::string& BigRowText() const { return bigRowText_; }
    const std::string& BigResultText() const { return bigResultText_; }
    // The voice prompt's queue: the last text queued (digits or "r") and how far it was spoken.
    // The window gives it a player and ticks it every VoiceQueue::kTickMs while it is active.
    VoiceQueue& Voice() { return voice_; }
    const std::string& SpeechText() const { return voice_.Text(); }
    // The palette colour (0x00BBGGRR) of a colour key, or `fallback` when none is selected.
    uint32_t Colour(ColourKey key, uint32_t fallback) const;

    // ---- settings the user changes in the window (each takes effect at once)
    void SetLanguage(int32_t index);
    // Loads the stored language's section of the language file into Texts(); a file that is
    // there but unusable is reported (ShowMessage) and the texts in use stay. False when the
    // index selects no language (nothing changed).
    bool LoadLanguage();
    // Where language.ini is read (by default in the data directory).
    void SetLanguageFile(std::string path) { languageFile_ = std::move(path); }
    const std::string& LanguageFile() const { return languageFile_; }
    void SetAutoStandardDecode(bool on);
    void SetAutoUserDecode(bool on);
    void SetAutoAirDecode(bool on);
    void SetVoicePrompt(bool on);
    void SetCodeAnalysis(bool on);  // redraws
    void SetInvert(bool on);  // redraws
    // Receiver compensation for captures that no standard row decodes (off by default).
    void SetReceiverCompensation(bool on);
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

    // ---- kernel IR receivers: entries of the port box after COM1..COM8 (port index 8 is the
    // first receiver). The window lists them; switching on opens the selected one, and the
    // window polls it every 10 ms while it is on.
    void SetReceivers(std::vector<LircDevice> receivers);
    const std::vector<LircDevice>& Receivers() const { return receivers_; }
    // The device the selected port entry opens ("" when none).
    std::string SelectedDevicePath() const;
    void PollReceiver();

    // ---- other programs' formats (Pronto, LIRC mode2, Flipper .ir, duration lists)
    // The lane's capture as text of that format ("" when the lane holds nothing); the carrier is
    // the lane's measured one.
    std::string LaneText(int lane, IrFormat format) const;
    // The same written to a file (through a temporary file); a failure is reported.
    bool ExportLane(int lane, IrFormat format, const std::string& path);
    // A signal pasted or dropped as text: the first signal in it is placed as an opened file (in
    // the lanes of mode File). What could not be read is reported; false when nothing was placed.
    bool PlaceSignalText(std::string_view text);
    // A file of signals in one of those formats, opened into `lane` (or the File lanes when -1):
    // the first signal is placed and the number of the others is told. False when the file holds
    // no signal of these formats (nothing is said then: the caller reports the file).
    bool OpenSignalFile(const std::string& path, int lane);
    // The signals of the last file of several signals opened, listed in the file tab, and one of
    // them placed as an opened file.
    const std::vector<IrSignal>& OpenedSignals() const { return openedSignals_; }
    const std::string& OpenedSignalsFile() const { return openedSignalsFile_; }
    bool PlaceOpenedSignal(std::size_t index);

    // ---- unknown signals
    SignalAnalysis AnalyseLane(int lane) const;
    // The analysis as the panel shows it: timings, bits in hexadecimal per field, a confidence line.
    std::string AnalysisReport(int lane) const;
    // Adds the scheme the lane's analysis proposes (named after the lane and `now`, enabled) and
    // decodes the lane with it at once; reported when nothing can be proposed or 500 are kept.
    bool AddAnalysedScheme(int lane, std::time_t now);
    // The bits of every lane holding a capture, aligned; needs at least two.
    LaneComparison CompareLanes() const;

    // ---- captures entering the road
    // A capture handed in by another program (already unpacked): placed as a sampler capture.
    // Levels that are no valid capture (none, or a zero or negative duration among the first
    // 1024) are ignored: they neither reach the lanes nor the history.
    void AcceptCaptureMessage(std::vector<int32_t> levels);
    // A click in the history or favourites list: the entry is selected and its record enters
    // with its own source mode.
    void PlaceHistoryRecord(std::size_t index);
    void PlaceFavourite(std::size_t index);
    // An opened capture file.
    void PlaceFileRecord(const CaptureRecord& record);
    // A signal generated by the protocol library (workbench_library.cpp): placed as an opened
    // file is, into `lane` (which takes mode File) or the File lanes when -1.
    bool PlaceGeneratedCapture(std::span<const int32_t> levels, int lane);

    // ---- the channel menu and lane drags, on the lane chosen with SetMenuChannel
    void SetMenuChannel(int lane);
    void SetLaneMode(SourceMode mode);
    void ToggleAverage();
    void ClearLane();
    void ClearAllLanes();
    void RefreshLanes();
    void AddLaneToFavourites();
    // The lane shown decoded as its further row `index` until its next capture (redraws).
    bool ShowAlternative(int index);
    // A lane dropped on the favourites list.
    void AddLaneToFavourites(int lane);
    // A lane dragged within the view and dropped at y.
    bool CopyLaneTo(int sourceLane, int dropY);

    // ---- the lists (workbench_lists.cpp)
    void ClearHistory();
    // Deletes a favourite and keeps it, with its place, for UndoFavouriteDelete; a later
    // deletion replaces what was kept.
    bool DeleteFavourite(std::ptrdiff_t index);
    bool RenameFavourite(std::ptrdiff_t index, const std::string& utf8Name);
    // Empties the favourites (after the user confirmed); nothing is kept to undo then.
    void ClearFavourites();
    // The last deleted favourite goes back to the place it had (or the end, when the list has
    // since become shorter) and is selected; false when nothing is kept. One step only.
    bool CanUndoFavouriteDelete() const { return deletedFavourite_.has_value(); }
    bool UndoFavouriteDelete();
    // The entry each list shows selected (-1: none). It stays on the same record while the
    // list changes around it: it moves with the record when the history drops its oldest or a
    // favourite before it is deleted or put back, and goes when its record goes.
    std::ptrdiff_t SelectedHistory() const { return selectedHistory_; }
    std::ptrdiff_t SelectedFavourite() const { return selectedFavourite_; }
    // An index outside the list selects nothing.
    void SelectHistory(std::ptrdiff_t index);
    void SelectFavourite(std::ptrdiff_t index);
    void SetSchemeEnabled(std::size_t index, bool enabled);

    // ---- the scheme editor (workbench_schemes.cpp). The editor's fields edit the selected
    // scheme; with none selected every edit is ignored. Each change goes straight into the
    // schemes the decoders read, so it counts from the next decode on.
    std::ptrdiff_t SelectedScheme() const { return selectedScheme_; }
    // Selects a scheme (-1 or an index outside the block: none).
    void SelectScheme(std::ptrdiff_t index);
    // Appends a scheme named "未知" and selects it; refused with sTooManySchemes at 500.
    bool AddScheme();
    // Appends this scheme and selects it; refused like the above.
    bool AddScheme(const UserScheme& scheme);
    // Removes a scheme; the others keep their names and check marks. The selection moves to
    // the scheme that now has the deleted one's place (or the new last one), and the user-scheme
    // box keeps showing the scheme it showed, so no field ever edits another scheme than the
    // one it shows.
    bool DeleteScheme(std::ptrdiff_t index);
    // Checks or unchecks every scheme (the "enabled" bytes).
    void SetAllSchemesEnabled(bool enabled);
    // One field of the selected scheme, as the editor's box holds it (UTF-8): a duration (a text
    // that is not a decimal number stores -1), the name (at most 47 GBK bytes) or the split text
    // (at most 99 bytes). False when no scheme is selected or the field is unknown.
    bool SetSchemeField(SchemeField field, const std::string& utf8Text);
    bool SetSchemeLsbFirst(bool on);
    bool SetSchemeIgnoreErrorBits(bool on);
    // The field count the editor shows beside a split text: (bytes + 1) / 2, the field count when every
    // width has one digit.
    static int SplitFieldCount(const std::string& utf8Text);

    // ---- capture files (workbench_files.cpp)
    // Opens a capture file. lane 0..3: that lane switches to mode File first (the open menu, a
    // file dropped on the view); -1: only lanes already in mode File show it (the file list).
    // A file that is gone is ignored (false); another read failure is told (sCannotOpenFile).
    bool OpenCaptureFile(const std::string& path, int lane);
    // Saves a lane's capture under `path`, replacing a file there only once the new one is
    // complete; "存盘失败！" (sSaveFailed) on failure. False for an empty lane or a failure.
    bool SaveLaneToFile(int lane, const std::string& path);
    // A lane dropped on the file list: saved in `dir` under the name made of its protocol name
    // and codes with the first free "_n" suffix, never replacing a file, never outside `dir`.
    // Returns the path written, or empty after telling sSaveFailed.
    std::string SaveLaneByDrop(int lane, const std::string& dir);
    // The folder the file dialogs and the file tab last used (ir.ini), empty at first.
    const std::string& LastFolder() const { return settings_.lastFolder; }
    void SetLastFolder(std::string dir) { settings_.lastFolder = std::move(dir); }
    // The window's place and size, kept in ir.ini for the next start (see Settings).
    void SetWindowPlace(int32_t left, int32_t top, int32_t width, int32_t height) {
        settings_.windowLeft = left;
        settings_.windowTop = top;
        settings_.windowWidth = std::max(width, 0);
        settings_.windowHeight = std::max(height, 0);
    }

    // ---- the view
    void SetMeasureMode(bool on);  // redraws
    bool ZoomIn();
    bool ZoomOut();
    bool ZoomNormal();
    bool SelectZoom(int index);
    void ScrollTo(int32_t position);  // redraws
    // The mouse and the keyboard in the view; each redraws and reports the new scroll range
    // when something changed, and says whether it did.
    // The wheel with Ctrl: `notches` steps of the zoom box (positive: magnify) around column x.
    bool ZoomAround(int notches, int32_t x);
    // The wheel: `notches` of the axis's wheel step, positive towards the start.
    bool WheelScroll(int notches);
    // Dragging the view: the picture follows the pointer, `dx` pixels to the right.
    bool DragView(int32_t dx);
    // A key's step (zoom, arrows, Home, End).
    bool StepView(ViewStep step);
    // The view's size in pixels, which grows with the window (kViewWidth x kViewHeight as
    // designed). A change resets the scroll page and redraws.
    void SetViewSize(int32_t width, int32_t height);
    int32_t ViewWidth() const { return axis_.Width(); }
    int32_t ViewHeight() const { return viewHeight_; }
    // A press in the view: markers, the menu lane, a drag to start, the menu to open.
    PressAction Press(PointerButton button, int32_t x, int32_t y);
    // The lane under a row of the view at its current height, or -1 (see LaneLayout).
    int LaneAtY(int32_t y) const;
    // The hover hint at a point, when the pointer is over a level.
    std::optional<std::string> HoverHint(int32_t x, int32_t y) const;

private:
    // One capture step at a time: a step that comes while another runs is refused (the window's
    // nested event loops); capture messages that come meanwhile are queued and run right after.
    template <typename Step>
    void RunStep(Step&& step);
    void FinishStep();
    // A new capture from a live source (sampler packet, kernel receiver) as one step.
    void AcceptLevelsStep(std::span<const int32_t> levels);
    DecodeOptions& Options() { return processor_.State().options; }
    void PushOptions();
    void PullOptions();
    void ApplyLoadedSettings();
    void LoadLists();
    void LoadSettingsFile();
    void ParseHeldBytes();
    void DrainReceived();
    void Redraw();

    // CaptureRoadListener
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
    // LircCaptureListener
    void OnLircCapture(std::span<const int32_t> levels, uint32_t carrierHz) override;
    void OnLircGone(const std::string& reason) override;
    bool SwitchReceiverOn();
    uint32_t CutoffUs() const;
    // OptionListener
    void InvalidOption(OptionBox box) override;

    std::string dataDir_;
    WorkbenchListener nullListener_;
    WorkbenchListener* listener_ = &nullListener_;
    SamplerPort* port_ = nullptr;
    LircReceiver lirc_;
    std::vector<LircDevice> receivers_;
    std::vector<IrSignal> openedSignals_;
    std::string openedSignalsFile_;

    UiTextStore texts_;
    std::string languageFile_;
    DecodeProcessor processor_;
    CaptureRoad road_;
    PacketParser parser_;
    Settings settings_;
    IniFile ini_;  // the settings file as read, so keys of other programs survive the save
    std::string airCoefficientText_{kDefaultCoefficientText};
    CutoffTiming timing_;
    RecordList history_;
    RecordList favourites_;
    std::ptrdiff_t selectedHistory_ = -1;
    std::ptrdiff_t selectedFavourite_ = -1;
    struct DeletedRecord {
        std::size_t place;
        CaptureRecord record;
    };
    std::optional<DeletedRecord> deletedFavourite_;  // what UndoFavouriteDelete puts back
    std::array<LoadedFile, 4> stored_;

    TimeAxis axis_;
    int32_t viewHeight_ = kViewHeight;
    int32_t markerA_ = kMarkerStart;
    int32_t markerB_ = kMarkerStart;
    bool measureMode_ = false;

    std::string bigRowText_, bigResultText_;
    VoiceQueue voice_;

    std::ptrdiff_t selectedScheme_ = -1;  // the scheme the editor's fields edit

    bool closed_ = false;
    bool inStep_ = false;
    bool inParse_ = false;
    std::vector<uint8_t> heldBytes_;  // a poll's bytes that came during a step
    std::optional<std::string> lostDevice_;  // the port went away during a step
    std::vector<std::vector<int32_t>> pendingMessages_;  // capture messages that came during a step
    std::vector<OptionBox> rejected_;  // boxes rejected during the running step
};

template <typename Step>
void Workbench::RunStep(Step&& step) {
    if (inStep_ || closed_) return;  // a nested event loop must not start a second step
    inStep_ = true;
    PushOptions();
    step();
    FinishStep();
}

}  // namespace vireo
