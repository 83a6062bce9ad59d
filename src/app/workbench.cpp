/*
 * Runs the application's core. It owns the stored files and settings, the capture road that fills
 * the lanes, the packet parser fed by the serial port, the kernel receiver, and the time axis and
 * markers, and it reports everything to a WorkbenchListener. Start loads the three lists and the
 * settings file; Close writes them back once and returns one report naming every file that failed
 * or was saved under another name. Lane changes run inside RunStep. While a step or a parse is
 * under way, incoming bytes, capture messages and a lost port are held and replayed afterwards,
 * either by FinishStep or by the next poll.
 */
#include "app/workbench.h"

#include <utility>

#include "app/port_message.h"
#include "store/capture_message.h"
#include "store/gbk_text.h"
#include "ui/language_file.h"
#include "view/view_colours.h"

namespace vireo {

namespace {

// Trailing slashes are removed so that paths joined with "/" get one separator, while a lone "/"
// is kept. For example, "/data//" becomes "/data".
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

// The road reports to this object and shares the processor. Timing and decode options come from
// the default settings here; Start replaces them with the loaded ones through ApplyLoadedSettings.
Workbench::Workbench(std::string dataDir)
    : dataDir_(WithoutTrailingSlash(std::move(dataDir))),
      road_(texts_, static_cast<CaptureRoadListener*>(this), &processor_),
      parser_(static_cast<PacketListener*>(this)) {
    // The processor reports rejected option texts to InvalidOption.
    processor_.SetOptionListener(static_cast<OptionListener*>(this));
    // Each stored file's path is fixed here, indexed by its StoredKind, before anything is read.
    for (std::size_t i = 0; i < stored_.size(); ++i) stored_[i].path = FilePath(StoredKind(i));
    languageFile_ = dataDir_ + "/" + std::string(kLanguageFileName);
    SeedControlTexts(texts_);
    timing_ = CutoffFromText(settings_.sepTime);
    parser_.SetTiming(timing_);
    PushOptions();
}

// Detaching the listener keeps the road from reporting to this object once its destruction has
// begun.
Workbench::~Workbench() { road_.SetListener(nullptr); }

// A null listener is replaced by the do-nothing one, so listener_ is never null and the calls
// below need no check.
void Workbench::SetListener(WorkbenchListener* listener) { listener_ = listener ? listener : &nullListener_; }

void Workbench::SetPort(SamplerPort* port) { port_ = port; }

std::string Workbench::FilePath(StoredKind kind) const { return dataDir_ + "/" + kStoredFileNames[std::size_t(kind)]; }

// ---------------------------------------------------------------- start-up and close

void Workbench::Start() {
    // Leftover temporaries from earlier saves are removed before any file is read. Refused files
    // are reported only after all loads, one message each.
    for (std::size_t i = 0; i < stored_.size(); ++i) RemoveStaleTemporaries(stored_[i].path);
    LoadLists();
    LoadSettingsFile();
    for (const LoadedFile& f : stored_) {
        if (f.outcome == LoadOutcome::Refused)
            listener_->ShowMessage(FillIn(texts_.Get("sFileNotRead"), {f.path, f.reason}));
    }
}

void Workbench::LoadLists() {
    // One buffer serves the three files in turn: the second list is read into the memory the
    // first one used instead of megabytes of fresh pages. Once parsed, the bytes are let go.
    LoadedFile& hist = stored_[std::size_t(StoredKind::History)];
    hist = LoadStoredFile(hist.path, kHistoryMaxBytes, kRecordSize);
    history_.FromBytes(hist.bytes);

    LoadedFile& lib = stored_[std::size_t(StoredKind::Favourites)];
    lib = LoadStoredFile(lib.path, kFavouritesMaxBytes, kRecordSize, std::move(hist.bytes));
    favourites_.FromBytes(lib.bytes);

    LoadedFile& user = stored_[std::size_t(StoredKind::UserSchemes)];
    user = LoadStoredFile(user.path, kUserSchemesMaxBytes, kUserSchemeSize, std::move(lib.bytes));
    // The user schemes go straight into the processor's state.
    processor_.State().schemes = ParseUserSchemes(user.bytes);
    // Swapping with an empty vector frees the shared buffer's memory. The moved-from history and
    // favourites buffers are cleared so they are left empty.
    std::vector<uint8_t>().swap(user.bytes);
    hist.bytes.clear();
    lib.bytes.clear();

    // The lists were replaced, so the selections and the held deleted favourite no longer apply.
    selectedHistory_ = selectedFavourite_ = -1;
    deletedFavourite_.reset();
    listener_->HistoryChanged();
    listener_->FavouritesChanged();
    listener_->SchemesChanged();
}

void Workbench::LoadSettingsFile() {
    LoadedFile& f = stored_[std::size_t(StoredKind::Settings)];
    f = LoadStoredFile(f.path, kIniMaxBytes);
    ini_ = IniFile::Parse(std::string_view(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size()));
    // The bytes are dropped once parsed; ini_ keeps the parsed file for the close to write into.
    f.bytes.clear();
    settings_ = LoadSettings(ini_);
    ApplyLoadedSettings();
    // What the close would write when nothing changes counts as what the run began with, so an
    // idle run leaves ir.ini alone (also one that was missing or written by another program).
    IniFile unchanged = ini_;
    SaveSettings(settings_, unchanged);
    const std::string text = unchanged.ToString();
    // The hash and size of that text are kept in the file's entry, for the close's save to compare
    // against.
    f.startHash = ContentHash(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    f.startSize = text.size();
}

void Workbench::ApplyLoadedSettings() {
    // Each lane's source mode and average switch come from the settings.
    for (int i = 0; i < kLaneCount; ++i) {
        road_.Lane(i).mode = settings_.channelMode[std::size_t(i)];
        road_.Lane(i).showAverage = settings_.showAverage[std::size_t(i)];
    }
    timing_ = CutoffFromText(settings_.sepTime);
    parser_.SetTiming(timing_);
    SendBoardMode();  // the port is closed at start: nothing is written
    PushOptions();
    listener_->DecodeStateChanged();
}

std::string Workbench::Close(std::time_t now) {
    // A second call writes nothing and returns an empty report.
    if (closed_) return {};
    closed_ = true;
    // The port closes before the receive FIFO goes, so no poll feeds it afterwards.
    if (port_) port_->Close();
    lirc_.Close();
    parser_.Fifo().Clear();
    // Held bytes and queued capture messages are dropped; closed_ already stops ReceiveBytes,
    // AcceptCaptureMessage and SamplerLost from adding more.
    heldBytes_.clear();
    pendingMessages_.clear();

    // The lanes' current modes and average switches go into the settings before these are written.
    for (int i = 0; i < kLaneCount; ++i) {
        settings_.channelMode[std::size_t(i)] = road_.Lane(i).mode;
        settings_.showAverage[std::size_t(i)] = road_.Lane(i).showAverage;
    }
    SaveSettings(settings_, ini_);
    const std::string iniText = ini_.ToString();
    // contents is indexed by StoredKind, so its order must follow that enum's values: the three
    // lists first, the settings text last.
    const std::vector<uint8_t> contents[4] = {history_.ToBytes(), favourites_.ToBytes(),
                                              SerializeUserSchemes(processor_.State().schemes),
                                              std::vector<uint8_t>(iniText.begin(), iniText.end())};

    // Settings first, then the lists; every file is attempted whatever happened to the others,
    // and the user hears about all of them at once.
    std::string report;
    auto note = [&report](const std::string& line) {
        if (!report.empty()) report += "\n";
        report += line;
    };
    for (StoredKind kind :
         {StoredKind::Settings, StoredKind::History, StoredKind::Favourites, StoredKind::UserSchemes}) {
        LoadedFile& f = stored_[std::size_t(kind)];
        // A failed write does not stop the loop; each outcome worth telling adds one line to the
        // report.
        const SaveOutcome out = SaveStoredFile(f, contents[std::size_t(kind)], now);
        if (!out.ok)
            note(FillIn(texts_.Get("sCannotWriteFile"), {f.path, out.error}));
        else if (out.where == SaveWhere::BesideUnread)
            note(FillIn(texts_.Get("sSavedBesideUnread"), {f.path, out.writtenPath}));
        else if (out.where == SaveWhere::BesideChanged)
            note(FillIn(texts_.Get("sSavedBesideChanged"), {f.path, out.writtenPath}));
    }
    // The report is empty when every file was written in place.
    return report;
}

// ---------------------------------------------------------------- the capture steps

void Workbench::FinishStep() {
    // The decoders' changes go back into the settings first, so the listener reads the updated
    // state.
    PullOptions();
    listener_->DecodeStateChanged();
    // Cleared before the replays below, so those run instead of being queued again.
    inStep_ = false;
    // A rejected text already holds its default, so the steps that follow while the message is
    // open read the default instead of asking again.
    auto rejected = std::move(rejected_);
    rejected_.clear();
    for (OptionBox box : rejected) listener_->OptionRejected(box);
    // Capture messages that came during the step follow it, in their order.
    auto queued = std::move(pendingMessages_);
    // The queue is taken out first, so a message arriving during the replay lands in a fresh
    // queue.
    pendingMessages_.clear();
    for (auto& levels : queued) AcceptCaptureMessage(std::move(levels));
    // A loss noted during the step is acted on only now, and not while a replay has left a step
    // running.
    if (lostDevice_ && !inStep_) SamplerLost(*lostDevice_);
}

void Workbench::PushOptions() {
    DecodeOptions& o = Options();
    o.stdCoefficientText = settings_.standardCoefficient;
    o.airCoefficientText = airCoefficientText_;
    o.userCoefficientText = settings_.userCoefficient;
    o.toleranceText = settings_.averageTolerance;
    o.stdAuto = settings_.autoStandardDecode;
    o.stdIndex = settings_.stdDecode;
    // The port limits the automatic search of older boards; a kernel receiver is no board.
    o.portIndex = settings_.port < kPortCount ? settings_.port : 0;
    o.airIndex = settings_.airDecode;
    o.userAuto = settings_.autoUserDecode;
    o.userIndex = settings_.userDefDecode;
    o.compensate = settings_.receiverCompensation;
}

void Workbench::PullOptions() {
    // What the decoders changed: the selections automatic mode moved, rejected texts reset.
    const DecodeOptions& o = Options();
    settings_.standardCoefficient = o.stdCoefficientText;
    airCoefficientText_ = o.airCoefficientText;
    settings_.userCoefficient = o.userCoefficientText;
    settings_.averageTolerance = o.toleranceText;
    settings_.stdDecode = o.stdIndex;
    settings_.userDefDecode = o.userIndex;
}

void Workbench::InvalidOption(OptionBox box) {
    // Each box is reported at most once per step, however often the processor rejects it.
    for (OptionBox b : rejected_)
        if (b == box) return;
    rejected_.push_back(box);
}

void Workbench::OnLevels(std::span<const int32_t> levels) { AcceptLevelsStep(levels); }

void Workbench::AcceptLevelsStep(std::span<const int32_t> levels) {
    RunStep([this, levels] { road_.AcceptLevels(levels); });
}

void Workbench::AcceptCaptureMessage(std::vector<int32_t> levels) {
    // Junk from outside (no levels, zero or negative durations) never becomes a capture.
    if (closed_ || !IsValidCaptureLevels(levels)) return;
    // During a step the message waits in pendingMessages_ until FinishStep replays it.
    if (inStep_) {
        pendingMessages_.push_back(std::move(levels));
        return;
    }
    RunStep([this, &levels] { road_.AcceptLevels(levels); });
}

void Workbench::PlaceHistoryRecord(std::size_t index) {
    // An index past the list is ignored. The row is selected before its record, copied out of the
    // list, is placed.
    if (index >= history_.Count()) return;
    SelectHistory(std::ptrdiff_t(index));
    const CaptureRecord rec = history_.At(index);
    RunStep([this, &rec] { road_.PlaceCapture(SourceMode::History, rec); });
}

void Workbench::PlaceFavourite(std::size_t index) {
    if (index >= favourites_.Count()) return;
    SelectFavourite(std::ptrdiff_t(index));
    const CaptureRecord rec = favourites_.At(index);
    RunStep([this, &rec] { road_.PlaceCapture(SourceMode::Favourites, rec); });
}

void Workbench::PlaceFileRecord(const CaptureRecord& record) {
    RunStep([this, &record] { road_.PlaceCapture(SourceMode::File, record); });
}

// ---------------------------------------------------------------- the sampler

bool Workbench::SwitchSampler(bool on) {
    // Nothing opens after Close.
    if (closed_) return false;
    // Switching off closes both the port and the kernel receiver and returns false.
    if (!on) {
        if (port_) port_->Close();
        lirc_.Close();
        listener_->SamplerSwitchChanged(false);
        return false;
    }
    if (SamplerOn()) return true;
    // Entries after COM1..COM8 are kernel IR receivers.
    if (settings_.port >= kPortCount) return SwitchReceiverOn();
    // Without a port object, no COM entry can open.
    if (!port_) return false;
    const std::string path = settings_.PortPath();
    if (path.empty()) return false;  // no COM entry selected
    std::string error;
    if (!port_->Open(path, &error)) {
        // A failed open shows the path with the system's reason and leaves the sampler off.
        listener_->ShowMessage(PortOpenMessage(texts_, path, error));
        return false;
    }
    // Right after opening, the board receives the cutoff timing and then the board mode.
    SendTiming();
    SendBoardMode();
    listener_->SamplerSwitchChanged(true);
    return true;
}

void Workbench::SamplerLost(const std::string& devicePath, std::span<const uint8_t> lastBytes) {
    if (closed_) return;
    // The last bytes read before the loss are kept so they are parsed before the port closes.
    heldBytes_.insert(heldBytes_.end(), lastBytes.begin(), lastBytes.end());
    if (inStep_ || inParse_) {
        // Placing a capture cannot start inside another step: the end of the step comes back here.
        lostDevice_ = devicePath;
        return;
    }
    // Everything held is parsed before the port is closed and the user is told.
    DrainReceived();
    lostDevice_.reset();  // a loss reported again while draining is this one
    if (port_) port_->Close();
    listener_->SamplerSwitchChanged(false);
    listener_->ShowMessage(texts_.Get("sPortLost") + devicePath);
}

void Workbench::SendTiming() {
    // With no open port the command is skipped; SwitchSampler sends the timing and board mode
    // again on opening.
    if (!port_ || !port_->IsOpen()) return;
    const auto cmd = TimingCommand(timing_);
    port_->Write(cmd);
}

void Workbench::SendBoardMode() {
    if (!port_ || !port_->IsOpen()) return;
    const auto cmd = BoardModeCommand(settings_.boardMode);
    port_->Write(cmd);
}

void Workbench::SendSelfTest() {
    if (!port_ || !port_->IsOpen()) return;
    const auto cmd = SelfTestCommand();
    port_->Write(cmd);
}

void Workbench::DrainReceived() {
    // Held bytes go to the parser ahead of anything newer, keeping the order of arrival.
    if (!heldBytes_.empty()) {
        parser_.Append(heldBytes_);
        heldBytes_.clear();
    }
    // Each call either waits for more bytes or takes bytes off the front, so this ends.
    inParse_ = true;
    // The loop also stops as soon as the workbench has been closed.
    while (!closed_ && parser_.ParseOnePacket().outcome != ParseOutcome::Waiting) {
    }
    inParse_ = false;
}

void Workbench::ReceiveBytes(std::span<const uint8_t> bytes) {
    if (closed_) return;
    if (inStep_ || inParse_) {
        // A step is still running (a nested event loop): keep the bytes for the next poll.
        heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
        return;
    }
    // Bytes held during a step go in front of this poll's bytes, keeping the order of arrival.
    if (!heldBytes_.empty()) {
        parser_.Append(heldBytes_);
        heldBytes_.clear();
    }
    parser_.Append(bytes);
    inParse_ = true;
    // One packet per poll; the rest stays in the parser for the next one.
    parser_.ParseOnePacket();
    inParse_ = false;
    // The port went away while this poll's capture was placed.
    if (lostDevice_ && !inStep_) SamplerLost(*lostDevice_);
}

// ---------------------------------------------------------------- settings

void Workbench::SetLanguage(int32_t index) { settings_.language = index; }

bool Workbench::LoadLanguage() {
    // A refused file is shown to the user, yet the view still redraws unless no language was
    // selected.
    const LanguageLoadResult r = vireo::LoadLanguage(texts_, languageFile_, settings_.language);
    if (r.outcome == LanguageLoad::Refused) listener_->ShowMessage(r.message);
    if (r.outcome == LanguageLoad::NoSelection) return false;
    // The lanes' status lines use the new labels at once.
    Redraw();
    return true;
}
void Workbench::SetAutoStandardDecode(bool on) { settings_.autoStandardDecode = on; }
void Workbench::SetAutoUserDecode(bool on) { settings_.autoUserDecode = on; }
void Workbench::SetAutoAirDecode(bool on) { settings_.autoAirDecode = on; }
void Workbench::SetVoicePrompt(bool on) { settings_.voicePrompt = on; }

void Workbench::SetCodeAnalysis(bool on) {
    settings_.codeAnalysis = on;
    Redraw();
}

void Workbench::SetReceiverCompensation(bool on) {
    settings_.receiverCompensation = on;
    // Compensation is written to the decode options at once, as well as to the settings.
    Options().compensate = on;
}

void Workbench::SetInvert(bool on) {
    settings_.invert = on;
    Redraw();
}

void Workbench::SetStandardCoefficientText(std::string text) { settings_.standardCoefficient = std::move(text); }
void Workbench::SetUserCoefficientText(std::string text) { settings_.userCoefficient = std::move(text); }
void Workbench::SetAirCoefficientText(std::string text) { airCoefficientText_ = std::move(text); }
void Workbench::SetAverageToleranceText(std::string text) { settings_.averageTolerance = std::move(text); }
void Workbench::SetStandardToleranceText(std::string text) { settings_.standardTolerance = std::move(text); }
void Workbench::SetStandardIndex(int32_t index) { settings_.stdDecode = index; }
void Workbench::SetUserSchemeIndex(int32_t index) { settings_.userDefDecode = index; }
void Workbench::SetAirIndex(int32_t index) { settings_.airDecode = index; }
void Workbench::SetPortIndex(int32_t index) { settings_.port = index; }

void Workbench::SetColour(ColourKey key, int32_t index) {
    settings_.colours[std::size_t(key)] = index;
    if (key != HintColor) Redraw();
}

uint32_t Workbench::Colour(ColourKey key, uint32_t fallback) const {
    return PaletteColour(settings_.colours[std::size_t(key)], fallback);
}

void Workbench::SetCutoffText(std::string text) {
    // The new cutoff reaches the parser, the kernel receiver and, when the port is open, the
    // board.
    settings_.sepTime = std::move(text);
    timing_ = CutoffFromText(settings_.sepTime);
    parser_.SetTiming(timing_);
    lirc_.SetCutoff(CutoffUs());
    SendTiming();
}

void Workbench::SetBoardMode(int32_t mode) {
    settings_.boardMode = mode;
    SendBoardMode();
}

// ---------------------------------------------------------------- channel menu and drags

void Workbench::SetMenuChannel(int lane) { road_.SetMenuChannel(lane); }

void Workbench::SetLaneMode(SourceMode mode) {
    // The menu lane's resulting mode is copied into the settings after the step, so Close writes
    // what the lane shows.
    RunStep([this, mode] { road_.SetMode(mode); });
    settings_.channelMode[std::size_t(road_.MenuChannel())] = road_.Lane(road_.MenuChannel()).mode;
}

void Workbench::ToggleAverage() {
    RunStep([this] { road_.ToggleAverage(); });
    settings_.showAverage[std::size_t(road_.MenuChannel())] = road_.Lane(road_.MenuChannel()).showAverage;
}

bool Workbench::ShowAlternative(int index) {
    bool shown = false;
    RunStep([this, index, &shown] { shown = road_.ShowAlternative(index); });
    return shown;
}

void Workbench::ClearLane() {
    RunStep([this] { road_.Clear(); });
}

void Workbench::ClearAllLanes() {
    RunStep([this] { road_.ClearAll(); });
}

void Workbench::RefreshLanes() {
    RunStep([this] { road_.Refresh(); });
}

void Workbench::AddLaneToFavourites() {
    RunStep([this] { road_.AddToFavourites(); });
}

void Workbench::AddLaneToFavourites(int lane) {
    // The lane becomes the menu lane before the same step as the menu's command runs.
    road_.SetMenuChannel(lane);
    AddLaneToFavourites();
}

bool Workbench::CopyLaneTo(int sourceLane, int dropY) {
    road_.SetMenuChannel(sourceLane);
    // The road counts lanes in designed rows; a taller view has taller lanes.
    const int target = LaneAtY(dropY);
    // A drop outside every lane copies nothing.
    if (target < 0) return false;
    // dropY becomes the top row of the target lane in designed rows. For example, lane 2 with a
    // kLaneHeight of 60 gives 120.
    dropY = target * kLaneHeight;
    bool copied = false;
    RunStep([this, dropY, &copied] { copied = road_.CopyLaneTo(dropY); });
    return copied;
}

// ---------------------------------------------------------------- lists

void Workbench::SetSchemeEnabled(std::size_t index, bool enabled) {
    auto& schemes = processor_.State().schemes;
    // An index past the list is ignored; the flag is stored as 1 or 0.
    if (index >= schemes.size()) return;
    schemes[index].enabled = enabled ? 1 : 0;
}

// ---------------------------------------------------------------- the view

void Workbench::Redraw() { listener_->ViewChanged(); }

void Workbench::SetMeasureMode(bool on) {
    measureMode_ = on;
    Redraw();
}

namespace {
// A change of the time axis: the scroll bar and the view follow when something changed.
template <typename Zoom>
bool ApplyZoom(Zoom&& zoom, WorkbenchListener* listener) {
    // The scroll range is reported before the picture, and neither is reported when the axis
    // stayed put.
    const bool changed = zoom();
    if (changed) {
        listener->ScrollRangeChanged();
        listener->ViewChanged();
    }
    return changed;
}
}  // namespace

bool Workbench::ZoomIn() {
    return ApplyZoom([this] { return axis_.ZoomIn(road_.Channels()); }, listener_);
}
bool Workbench::ZoomOut() {
    return ApplyZoom([this] { return axis_.ZoomOut(road_.Channels()); }, listener_);
}
bool Workbench::ZoomNormal() {
    return ApplyZoom([this] { return axis_.ZoomNormal(road_.Channels()); }, listener_);
}
bool Workbench::SelectZoom(int index) {
    return ApplyZoom([this, index] { return axis_.SelectZoom(index, road_.Channels()); }, listener_);
}

MarkerReadoutTexts Workbench::MeasureReadout() const {
    if (!measureMode_) return {};
    return MarkerReadoutText(ReadMarkers(road_.Channels(), markerA_, markerB_), texts_);
}

bool Workbench::ZoomAround(int notches, int32_t x) {
    // Positive notches lower the index, which magnifies, and the result is clamped. From index 1,
    // 4 notches stay at 0.
    const int index = std::clamp(axis_.ZoomIndex() - notches, 0, kZoomSteps - 1);
    return ApplyZoom([this, index, x] { return axis_.ZoomAround(index, x, road_.Channels()); }, listener_);
}
bool Workbench::WheelScroll(int notches) {
    // Positive notches scroll towards the start; the 64-bit product cannot overflow.
    return ApplyZoom([this, notches] { return axis_.ScrollBy(-int64_t(notches) * axis_.WheelPixels()); }, listener_);
}
bool Workbench::DragView(int32_t dx) {
    // Negated so the picture follows the pointer: dragging 30 pixels to the right scrolls by -30.
    return ApplyZoom([this, dx] { return axis_.ScrollBy(-int64_t(dx)); }, listener_);
}
bool Workbench::StepView(ViewStep step) {
    return ApplyZoom([this, step] { return axis_.Step(step, road_.Channels()); }, listener_);
}

void Workbench::SetViewSize(int32_t width, int32_t height) {
    // A size of zero or less counts as 1, and an unchanged size sends no notice.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == axis_.Width() && height == viewHeight_) return;
    axis_.SetWidth(width, road_.Channels());
    viewHeight_ = height;
    listener_->ScrollRangeChanged();
    listener_->ViewChanged();
}

void Workbench::ScrollTo(int32_t position) {
    axis_.SetPosition(position);
    Redraw();
}

PressAction Workbench::Press(PointerButton button, int32_t x, int32_t y) {
    std::array<bool, kLaneCount> has{};
    // A lane counts as having a capture when its level count is not zero.
    for (int i = 0; i < kLaneCount; ++i) has[std::size_t(i)] = road_.Lane(i).capture.count != 0;
    const PressAction a = PressAt(measureMode_ ? ViewMode::Measure : ViewMode::Normal, button, x, y, axis_.Position(),
                                  axis_.Scale(), has, LaneLayoutOf(viewHeight_));
    // Only the markers PressAt set are replaced, and the lane it picked becomes the road's menu
    // lane.
    if (a.markerA) markerA_ = *a.markerA;
    if (a.markerB) markerB_ = *a.markerB;
    if (a.menuChannel) road_.SetMenuChannel(*a.menuChannel);
    if (a.redraw) Redraw();
    return a;
}

int Workbench::LaneAtY(int32_t y) const { return LaneLayoutOf(viewHeight_).LaneAt(y); }

std::optional<std::string> Workbench::HoverHint(int32_t x, int32_t y) const {
    return HoverHintAt(road_.Channels(), x, y, axis_.Position(), axis_.Scale(), markerA_, markerB_, HintTextsOf(texts_),
                       LaneLayoutOf(viewHeight_));
}

// ---------------------------------------------------------------- what the capture road reports

void Workbench::UpdateScrollRange() {
    // The axis takes the new longest capture before the listener reads the range.
    axis_.Refresh(road_.Channels());
    listener_->ScrollRangeChanged();
}

void Workbench::RedrawView() { listener_->ViewChanged(); }

void Workbench::AppendStandardResultLine(const std::string& line) {
    listener_->ResultLineAdded(ResultList::Standard, line);
}

void Workbench::AppendUserResultLine(const std::string& line) { listener_->ResultLineAdded(ResultList::User, line); }

void Workbench::ShowBigDigits(const std::string& rowText, const std::string& resultText) {
    // The texts are stored before the notice, so the listener can read them at once.
    bigRowText_ = rowText;
    bigResultText_ = resultText;
    listener_->BigDigitsChanged();
}

void Workbench::SpeakText(const std::string& text) {
    voice_.SpeakText(text);
    listener_->SpeechQueued();
}

void Workbench::SendResultNotice(const std::array<uint8_t, 100>& block) { listener_->SendResultNotice(block); }

void Workbench::ShowFavouritesTab() { listener_->ShowFavouritesTab(); }

}  // namespace vireo
