/*
 * Holds the program's state and runs each capture as a step that ends in FinishStep. That call
 * pulls the decoders' changes back into the settings, reports rejected option boxes, and runs
 * capture messages that arrived meanwhile. Start loads lists, settings and language and restores
 * the last run's lanes. Close saves settings, lanes and lists, once. Every change reaches the
 * listener through Notify as a mask of change bits.
 */
#include "app/session.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "app/lane_actions.h"
#include "app/list_actions.h"
#include "app/shown_lanes.h"
#include "app/view_actions.h"
#include "store/capture_message.h"
#include "ui/language_file.h"

namespace vireo {

namespace {

std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

// Members are initialised in declaration order, not this list's, so road_ and library_ rely on
// texts_, processor_ and dataDir_ being declared before them.
Session::Session(std::string dataDir)
    : dataDir_(WithoutTrailingSlash(std::move(dataDir))),
      road_(texts_, processor_),
      library_(dataDir_, processor_.State().schemes),
      live_(settings_, texts_, *this),
      lanes_(std::make_unique<LaneActions>(*this)),
      lists_(std::make_unique<ListActions>(*this)),
      viewActions_(std::make_unique<ViewActions>(*this)) {
    // Registers this session as the processor's option listener, so rejected boxes reach
    // InvalidOption.
    processor_.SetOptionListener(static_cast<OptionListener*>(this));
    languageFile_ = dataDir_ + "/" + std::string(kLanguageFileName);
    SeedControlTexts(texts_);
    // The options hold the default settings until Start loads the stored ones and pushes again.
    PushOptions();
}

Session::~Session() = default;

void Session::SetListener(SessionListener* listener) { listener_ = listener; }

void Session::SetPort(SamplerPort* port) { live_.SetPort(port); }

void Session::Notify(ChangeMask what) {
    // An empty mask or no listener reports nothing.
    if (listener_ && what) listener_->Changed(what);
}

void Session::Message(std::string text) {
    messages_.push_back(std::move(text));
    Notify(change::kMessage);
}

// Each Take hands the queue over and leaves it empty, so every item is delivered once.
std::vector<std::string> Session::TakeMessages() { return std::exchange(messages_, {}); }
std::vector<OptionBox> Session::TakeRejectedOptions() { return std::exchange(rejectedToTell_, {}); }
std::vector<std::array<uint8_t, 100>> Session::TakeNotices() { return std::exchange(notices_, {}); }

// ---------------------------------------------------------------- start-up and close

void Session::Start() {
    library_.Load();
    ini_ = IniFile::Parse(library_.LoadSettingsText());
    settings_ = LoadSettings(ini_);
    ApplyLoadedSettings();
    // What the start finds is said, and the restored lanes decoded, in the language of the
    // settings: the language file is read now (the window applies it to its controls when it
    // shows; a refused file is reported then).
    if (!languageFile_.empty()) vireo::LoadLanguage(texts_, languageFile_, settings_.window.language);
    const bool restored = RestoreShownLanes();
    IniFile unchanged = ini_;
    SaveSettings(settings_, unchanged);
    // The settings are written into a copy of the file as read, leaving ini_ untouched, and the
    // text becomes library_'s settings baseline.
    library_.SetSettingsBaseline(unchanged.ToString());
    const std::vector<std::string> refused = library_.Refusals(texts_);
    messages_.insert(messages_.end(), refused.begin(), refused.end());
    // kMessage goes out only when a file was refused, and kView only when a lane was restored.
    Notify(change::kHistory | change::kFavourites | change::kSchemes | change::kSettings |
           (refused.empty() ? 0 : change::kMessage) | (restored ? change::kView : 0));
}

bool Session::RestoreShownLanes() {
    const ShownLanes shown = ReadShownLanes(dataDir_ + "/" + kShownLanesFileName);
    if (!shown.problem.empty())
        AppendLogLine(dataDir_, std::string("start: the lanes of the last run are not restored: ") + shown.problem,
                      std::time(nullptr));
    if (!shown.found) return false;
    bool any = false;
    for (int i = 0; i < kLaneCount; ++i) {
        const CaptureRecord& rec = shown.captures[std::size_t(i)];
        // Empty slots are skipped; each filled one is placed on its lane and processed through the
        // road.
        if (rec.LevelCount() == 0) continue;
        road_.Lane(i).capture = rec;
        road_.ProcessLane(road_.Lane(i));
        any = true;
    }
    // Remembered so Close rewrites the lanes file only when the lanes differ from what start left.
    shownLanesAtStart_ = ShownLanesBytes(road_.Channels());
    return any;
}

void Session::ApplyLoadedSettings() {
    for (int i = 0; i < kLaneCount; ++i) {
        road_.Lane(i).mode = settings_.view.channelMode[std::size_t(i)];
        road_.Lane(i).showAverage = settings_.view.showAverage[std::size_t(i)];
    }
    live_.CutoffChanged();  // the port is closed at start: nothing is written
    PushOptions();
}

std::string Session::Close(std::time_t now) {
    // Close runs once; later calls return an empty text and save nothing.
    if (closed_) return {};
    closed_ = true;
    live_.Close();
    // Capture messages still queued from a step are dropped.
    pendingMessages_.clear();
    for (int i = 0; i < kLaneCount; ++i) {
        settings_.view.channelMode[std::size_t(i)] = road_.Lane(i).mode;
        settings_.view.showAverage[std::size_t(i)] = road_.Lane(i).showAverage;
    }
    SaveSettings(settings_, ini_);
    // The lanes come back at the next start; an idle run leaves their file as it was.
    const std::vector<uint8_t> lanes = ShownLanesBytes(road_.Channels());
    std::string lanesError;
    // A failed lanes write is only logged; settings and lists are still saved below.
    if (lanes != shownLanesAtStart_ && !WriteShownLanes(dataDir_ + "/" + kShownLanesFileName, lanes, &lanesError))
        AppendLogLine(dataDir_, "close: the lanes could not be kept: " + lanesError, now);
    return library_.Save(ini_.ToString(), now, texts_);
}

// ---------------------------------------------------------------- the capture steps

void Session::FinishStep() {
    // Pulling first puts the decoders' changes into the settings before listeners hear kSettings.
    PullOptions();
    inStep_ = false;
    // A rejected text already holds its default, so the steps that follow while the message is
    // open read the default instead of asking again.
    rejectedToTell_.insert(rejectedToTell_.end(), rejected_.begin(), rejected_.end());
    const bool rejected = !rejected_.empty();
    rejected_.clear();
    Notify(change::kSettings | (rejected ? change::kOptionRejected : 0));
    // Capture messages that came during the step follow it, in their order.
    auto queued = std::move(pendingMessages_);
    // A moved-from vector is left in a valid but unspecified state, so it is cleared explicitly
    // before the queued messages run.
    pendingMessages_.clear();
    for (auto& levels : queued) AcceptCaptureMessage(std::move(levels));
    live_.ResumeAfterStep();
}

void Session::PushOptions() {
    const DecodeSettings& d = settings_.decode;
    DecodeOptions& o = Options();
    o.stdCoefficientText = d.standardCoefficient;
    o.airCoefficientText = d.airCoefficient;
    o.userCoefficientText = d.userCoefficient;
    o.toleranceText = d.averageTolerance;
    o.stdAuto = d.autoStandardDecode;
    o.stdIndex = d.stdDecode;
    // The port limits the automatic search of older boards; a kernel receiver is no board.
    o.portIndex = settings_.sampler.port < kPortCount ? settings_.sampler.port : 0;
    o.airIndex = d.airDecode;
    o.userAuto = d.autoUserDecode;
    o.userIndex = d.userDefDecode;
    o.compensate = d.receiverCompensation;
}

void Session::PullOptions() {
    // What the decoders changed: the selections automatic mode moved, rejected texts reset.
    DecodeSettings& d = settings_.decode;
    const DecodeOptions& o = Options();
    // Only the texts and the two selections come back; the auto flags, port, air index and
    // compensation keep what the settings gave them.
    d.standardCoefficient = o.stdCoefficientText;
    d.airCoefficient = o.airCoefficientText;
    d.userCoefficient = o.userCoefficientText;
    d.averageTolerance = o.toleranceText;
    d.stdDecode = o.stdIndex;
    d.userDefDecode = o.userIndex;
}

void Session::InvalidOption(OptionBox box) {
    // A box is recorded once per step, however often it is rejected.
    for (OptionBox b : rejected_)
        if (b == box) return;
    rejected_.push_back(box);
}

void Session::Deliver(const Placement& p) {
    view_.Refresh(road_.Channels());
    ChangeMask what = change::kScrollRange | change::kView | change::kNotice | change::kResults | change::kBigDigits;
    // Every placement adds a notice and a standard line; the library and user lines are added only
    // when the placement has them.
    notices_.push_back(p.notice);
    results_.Append(ResultList::Standard, p.standardLine);
    if (p.libraryLine) results_.Append(ResultList::Standard, *p.libraryLine);
    if (p.userLine) results_.Append(ResultList::User, *p.userLine);
    bigRowText_ = p.bigRowText;
    bigResultText_ = p.bigResultText;
    // Speech needs both voice prompts on and text from the placement; only then is kSpeech set.
    if (settings_.decode.voicePrompt && p.spoken) {
        voice_.SpeakText(*p.spoken);
        what |= change::kSpeech;
    }
    // Only a placement that carries a history record appends it and sets kHistory.
    if (p.history) {
        library_.AppendHistory(*p.history);
        what |= change::kHistory;
    }
    Notify(what);
}

void Session::PlaceRecord(SourceMode source, const CaptureRecord& record) {
    RunStep([this, source, &record] { Deliver(road_.Place(source, record)); });
}

void Session::LiveCapture(std::span<const int32_t> levels) {
    RunStep([this, levels] { Deliver(road_.AcceptLevels(levels)); });
}

void Session::AcceptCaptureMessage(std::vector<int32_t> levels) {
    // Junk from outside (no levels, zero or negative durations) never becomes a capture.
    if (closed_ || !IsValidCaptureLevels(levels)) return;
    if (inStep_) {
        // A message that arrives during a step waits here until FinishStep runs it.
        pendingMessages_.push_back(std::move(levels));
        return;
    }
    RunStep([this, &levels] { Deliver(road_.AcceptLevels(levels)); });
}

void Session::ClearResults(ResultList list) {
    results_.Clear(list);
    Notify(change::kResults);
}

// ---------------------------------------------------------------- the live source

bool Session::SwitchSampler(bool on) {
    if (closed_) return false;
    if (!on) {
        // Switching off always reports kSamplerSwitch and returns false.
        live_.SwitchOff();
        Notify(change::kSamplerSwitch);
        return false;
    }
    if (live_.On()) return true;
    bool nowOn = false;
    // Reason and state are handled independently: any reason becomes a message, and kSamplerSwitch
    // goes out only when the sampler is now on.
    std::string why = live_.SwitchOn(&nowOn);
    if (!why.empty()) Message(std::move(why));
    if (nowOn) Notify(change::kSamplerSwitch);
    return nowOn;
}

void Session::LiveLost(const std::string& message) {
    // Queued directly, so a single Notify carries both the switch and message bits.
    messages_.push_back(message);
    Notify(change::kSamplerSwitch | change::kMessage);
}

void Session::SamplerLost(const std::string& devicePath, std::span<const uint8_t> lastBytes) {
    if (!closed_) live_.Lost(devicePath, lastBytes);
}

void Session::ReceiveBytes(std::span<const uint8_t> bytes) {
    if (!closed_) live_.ReceiveBytes(bytes);
}

void Session::SendSamplerSettings() {
    live_.SendTiming();
    live_.SendBoardMode();
}

bool Session::SendSelfTest() { return live_.SendSelfTest(); }

void Session::SetReceivers(std::vector<LircDevice> receivers) { live_.SetReceivers(std::move(receivers)); }

void Session::PollReceiver() {
    if (!closed_) live_.PollReceiver();
}

// ---------------------------------------------------------------- settings

void Session::SetDecodeSettings(const DecodeSettings& decode) {
    settings_.decode = decode;
    // Only compensation reaches the decoders at once; the other decode settings reach the options
    // when PushOptions next runs.
    Options().compensate = decode.receiverCompensation;
}

void Session::SetSamplerSettings(const SamplerSettings& sampler) {
    const SamplerSettings before = settings_.sampler;
    settings_.sampler = sampler;
    // The live source hears only of what changed: a new separation time or a new board mode.
    if (sampler.sepTime != before.sepTime) live_.CutoffChanged();
    if (sampler.boardMode != before.boardMode) live_.BoardModeChanged();
}

void Session::SetViewSettings(const ViewSettings& view) {
    ViewSettings& v = settings_.view;
    bool redraw = view.invert != v.invert || view.codeAnalysis != v.codeAnalysis;
    for (int key = 0; key < kColourKeyCount; ++key)
        if (key != HintColor && view.colours[std::size_t(key)] != v.colours[std::size_t(key)]) redraw = true;
    v.invert = view.invert;
    v.codeAnalysis = view.codeAnalysis;
    v.colours = view.colours;
    if (redraw) Notify(change::kView);
}

void Session::SetWindowSettings(const WindowSettings& window) {
    WindowSettings w = window;
    // Negative sizes are stored as 0.
    w.windowWidth = std::max(w.windowWidth, 0);
    w.windowHeight = std::max(w.windowHeight, 0);
    w.panelHeight = std::max(w.panelHeight, 0);
    w.listWidth = std::max(w.listWidth, 0);
    settings_.window = std::move(w);
}

bool Session::LoadLanguage() {
    const LanguageLoadResult r = vireo::LoadLanguage(texts_, languageFile_, settings_.window.language);
    if (r.outcome == LanguageLoad::Refused) Message(r.message);
    // A refused file is reported yet still sends kView and returns true; only NoSelection returns
    // false without notifying.
    if (r.outcome == LanguageLoad::NoSelection) return false;
    // The lanes' status lines use the new labels at once.
    Notify(change::kView);
    return true;
}

}  // namespace vireo
