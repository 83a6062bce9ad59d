// The session: everything the program holds while it runs, without a window. It owns the parts
// and runs the rules that span them:
//   - the capture road (capture_road.h): the four lanes, the decode processor, placing captures;
//   - the live source (live_source.h): the sampler port, a kernel receiver, the packet parser;
//   - the library (library.h): history, favourites, schemes and the four stored files;
//   - the view state (view_state.h): time axis, markers, measuring mode, size;
//   - the result log (result_log.h), the big-digit texts, the voice queue, the settings and the
//     UI texts.
// It schedules the capture steps (one at a time: bytes and capture messages that arrive during a
// step wait and follow it, nothing is lost) and runs start-up and close. The user's actions on
// lanes, lists and the view go through LaneActions, ListActions and ViewActions (Lanes(),
// Lists(), View()); the rest is here.
//
// The window hears of every change through one call, SessionListener::Changed, with a mask of
// what changed, and reads the new state back; messages for the user, rejected option boxes and
// result notices wait in queues until taken.
//
// Start: Start() removes temporaries a killed save left, reads "history", "lib", "userdef" in
// that order, then ir.ini. A file that exists but cannot be used is reported and is never
// overwritten later. Close: Close() saves ir.ini, then the three lists, each through a temporary
// file; every save is attempted, and what happened to them is told in one message.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/capture_road.h"
#include "app/decode_processor.h"
#include "app/lane_actions.h"
#include "app/library.h"
#include "app/list_actions.h"
#include "app/live_source.h"
#include "app/result_log.h"
#include "app/settings.h"
#include "app/view_actions.h"
#include "app/view_state.h"
#include "store/ini_file.h"
#include "ui/ui_text.h"
#include "voice/voice_queue.h"

namespace vireo {

// What changed, as bits of one mask.
using ChangeMask = uint32_t;
namespace change {
inline constexpr ChangeMask kView = 1u << 0;  // the picture must be drawn again
inline constexpr ChangeMask kScrollRange = 1u << 1;  // the time axis's scroll range or position
inline constexpr ChangeMask kResults = 1u << 2;  // the result log
inline constexpr ChangeMask kBigDigits = 1u << 3;  // BigRowText, BigResultText
inline constexpr ChangeMask kSpeech = 1u << 4;  // text was queued on the voice queue
inline constexpr ChangeMask kNotice = 1u << 5;  // a result notice waits (TakeNotices)
inline constexpr ChangeMask kHistory = 1u << 6;
inline constexpr ChangeMask kFavourites = 1u << 7;
inline constexpr ChangeMask kSchemes = 1u << 8;
inline constexpr ChangeMask kOpenedSignals = 1u << 9;  // LaneActions::OpenedSignals
inline constexpr ChangeMask kShowFavourites = 1u << 10;  // bring the favourites to the front
// The decoders moved selections or reset a text, the air-conditioner grid changed, or the
// session changed a setting the window shows.
inline constexpr ChangeMask kSettings = 1u << 11;
inline constexpr ChangeMask kOptionRejected = 1u << 12;  // TakeRejectedOptions
inline constexpr ChangeMask kSamplerSwitch = 1u << 13;  // the live source went on or off
inline constexpr ChangeMask kMessage = 1u << 14;  // TakeMessages
}  // namespace change

class SessionListener {
public:
    virtual ~SessionListener() = default;
    virtual void Changed(ChangeMask what) = 0;
};

class Session : private LiveSourceOwner, private OptionListener {
public:
    // dataDir holds the four files (no trailing slash needed).
    explicit Session(std::string dataDir);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void SetListener(SessionListener* listener);  // may be null; must outlive the session
    void SetPort(SamplerPort* port);  // may be null (no sampler); must outlive it

    // ---- start-up and close
    void Start();
    // Saves everything (once; later calls do nothing) and returns the message to show, empty
    // when every file went where it belongs. `now` names files saved beside unreadable ones.
    std::string Close(std::time_t now);
    bool Closed() const { return closed_; }
    const std::string& DataDir() const { return dataDir_; }

    // ---- the parts, to read
    const Settings& GetSettings() const { return settings_; }
    CaptureRoad& Road() { return road_; }
    const CaptureRoad& Road() const { return road_; }
    const Library& GetLibrary() const { return library_; }
    const ViewState& GetView() const { return view_; }
    const ResultLog& Results() const { return results_; }
    const LiveSource& Live() const { return live_; }
    const DecodeState& Decoding() const { return processor_.State(); }
    UiTextStore& Texts() { return texts_; }
    const UiTextStore& Texts() const { return texts_; }
    // The voice prompt's queue: the last text queued (digits or "r") and how far it was spoken.
    // The window gives it a player and ticks it every VoiceQueue::kTickMs while it is active.
    VoiceQueue& Voice() { return voice_; }
    const std::string& BigRowText() const { return bigRowText_; }
    const std::string& BigResultText() const { return bigResultText_; }

    // ---- the user's actions, by what they act on
    LaneActions& Lanes() { return *lanes_; }
    ListActions& Lists() { return *lists_; }
    ViewActions& View() { return *viewActions_; }

    // ---- what waits to be taken (each empties its queue)
    std::vector<std::string> TakeMessages();  // messages for the user, UTF-8
    // Option texts that could not be used: the default is already in place, so later steps read
    // it and do not ask again. Once per box and step.
    std::vector<OptionBox> TakeRejectedOptions();
    std::vector<std::array<uint8_t, 100>> TakeNotices();  // for the companion program

    // ---- settings the user changes (each takes effect at once)
    void SetDecodeSettings(const DecodeSettings& decode);
    // The cut-off text and the board mode are sent to the board when it is on.
    void SetSamplerSettings(const SamplerSettings& sampler);
    // Colours, invert and bit labels redraw (the hint colour only sets itself); the lanes' modes
    // and average flags follow the lanes and are not taken from here.
    void SetViewSettings(const ViewSettings& view);
    void SetWindowSettings(const WindowSettings& window);
    // Loads the stored language's section of the language file into Texts(); a file that is
    // there but unusable is reported and the texts in use stay. False when the index selects no
    // language (nothing changed).
    bool LoadLanguage();
    // Where language.ini is read (by default in the data directory).
    void SetLanguageFile(std::string path) { languageFile_ = std::move(path); }
    const std::string& LanguageFile() const { return languageFile_; }

    // ---- the live source
    // Switches it on (opens the selected port or receiver; the board gets timing and board mode)
    // or off. Returns whether it is on afterwards; a port that cannot be opened is reported.
    bool SwitchSampler(bool on);
    // The device went away (see LiveSource::Lost).
    void SamplerLost(const std::string& devicePath, std::span<const uint8_t> lastBytes = {});
    // One poll's bytes from the port. Bytes that come during a capture step wait for the next poll.
    void ReceiveBytes(std::span<const uint8_t> bytes);
    void SendSamplerSettings();  // timing and board mode again
    // False when the sampler is off (nothing is sent).
    bool SendSelfTest();
    // Kernel IR receivers, listed after COM1..COM8; polled every 10 ms while one is on.
    void SetReceivers(std::vector<LircDevice> receivers);
    void PollReceiver();

    // ---- captures from outside and the result log
    // A capture handed in by another program (already unpacked): placed as a sampler capture.
    // Levels that are no valid capture (none, or a zero or negative duration among the first
    // 1024) are ignored: they neither reach the lanes nor the history.
    void AcceptCaptureMessage(std::vector<int32_t> levels);
    void ClearResults(ResultList list);

private:
    friend class LaneActions;
    friend class ListActions;
    friend class ViewActions;

    // One capture step at a time: a step that comes while another runs is refused (the window's
    // nested event loops); capture messages that come meanwhile are queued and run right after.
    template <typename Step>
    void RunStep(Step&& step);
    void FinishStep();
    // A placement's results to the log, the big digits, the voice, the notice and the history.
    void Deliver(const Placement& placement);
    // Places a record (not from a live source) as one step.
    void PlaceRecord(SourceMode source, const CaptureRecord& record);
    void Notify(ChangeMask what);
    void Message(std::string text);
    DecodeOptions& Options() { return processor_.State().options; }
    void PushOptions();
    void PullOptions();
    void ApplyLoadedSettings();
    // LiveSourceOwner
    bool StepRunning() const override { return inStep_; }
    void LiveCapture(std::span<const int32_t> levels) override;
    void LiveLost(const std::string& message) override;
    // OptionListener
    void InvalidOption(OptionBox box) override;

    std::string dataDir_;
    // The lanes restored at start, as their file holds them (shown_lanes.h).
    bool RestoreShownLanes();
    std::vector<uint8_t> shownLanesAtStart_;
    SessionListener* listener_ = nullptr;
    UiTextStore texts_;
    std::string languageFile_;
    Settings settings_;
    IniFile ini_;  // the settings file as read, so keys of other programs survive the save
    DecodeProcessor processor_;
    CaptureRoad road_;
    Library library_;
    LiveSource live_;
    ViewState view_;
    ResultLog results_;
    std::string bigRowText_, bigResultText_;
    VoiceQueue voice_;
    std::unique_ptr<LaneActions> lanes_;
    std::unique_ptr<ListActions> lists_;
    std::unique_ptr<ViewActions> viewActions_;

    std::vector<std::string> messages_;
    std::vector<OptionBox> rejected_;  // boxes rejected during the running step
    std::vector<OptionBox> rejectedToTell_;
    std::vector<std::array<uint8_t, 100>> notices_;
    std::vector<std::vector<int32_t>> pendingMessages_;  // capture messages that came during a step
    bool closed_ = false;
    bool inStep_ = false;
};

template <typename Step>
void Session::RunStep(Step&& step) {
    if (inStep_ || closed_) return;  // a nested event loop must not start a second step
    inStep_ = true;
    PushOptions();
    step();
    FinishStep();
}

}  // namespace vireo
