#include "app/capture_road.h"

#include <algorithm>
#include <utility>

#include "decode/shown_result.h"
#include "voice/announcement.h"
#include "store/gbk_text.h"
#include "store/capture_message.h"

namespace vireo {

CaptureRoad::CaptureRoad(const UiTextStore& texts, CaptureRoadListener* listener, ChannelProcessor* processor)
    : texts_(texts) {
    SetListener(listener);
    SetProcessor(processor);
    for (int i = 0; i < kLaneCount; ++i) channel_[static_cast<std::size_t>(i)].laneTop = 20 + kLaneHeight * i;
}

void CaptureRoad::SetListener(CaptureRoadListener* listener) { listener_ = listener ? listener : &nullListener_; }

void CaptureRoad::SetProcessor(ChannelProcessor* processor) { processor_ = processor ? processor : &defaultProcessor_; }

void CaptureRoad::SetMenuChannel(int lane) {
    if (lane >= 0 && lane < kLaneCount) menuChannel_ = lane;
}

void CaptureRoad::Average(Channel& ch) { processor_->Average(ch); }

void CaptureRoad::Decode(Channel& ch) { processor_->Decode(ch, texts_.Error()); }

void CaptureRoad::ProcessLane(Channel& ch) {
    Average(ch);
    Decode(ch);
}

void CaptureRoad::Redraw() { listener_->RedrawView(); }

void CaptureRoad::AcceptLevels(std::span<const int32_t> levels) {
    const CaptureRecord record = NewCapture(levels);  // keeps at most the first 1024 levels
    PlaceCapture(SourceMode::Sampler, record);
    listener_->AppendHistory(record);
}

bool CaptureRoad::AcceptCaptureMessage(std::span<const uint8_t> payload) {
    const auto levels = DecodeCaptureMessagePayload(payload);
    if (!levels || !IsValidCaptureLevels(*levels)) return false;
    AcceptLevels(*levels);
    return true;
}

void CaptureRoad::PlaceCapture(SourceMode source, const CaptureRecord& record) {
    // 1. Every lane of the source's mode receives the capture.
    for (auto& ch : channel_) {
        if (ch.mode == source) {
            ch.capture = record;
            ProcessLane(ch);
        }
    }
    // 2. Scroll chain, upward: each scroll lane takes the capture of the next scroll lane below.
    for (int j = 0; j + 1 < kLaneCount; ++j) {
        if (Lane(j).mode != SourceMode::Scroll) continue;
        for (int k = j + 1; k < kLaneCount; ++k) {
            if (Lane(k).mode == SourceMode::Scroll) {
                Lane(j).capture = Lane(k).capture;
                ProcessLane(Lane(j));
                break;
            }
        }
    }
    // 3. The lowest scroll lane shows the newest capture, whatever its source.
    for (int j = kLaneCount - 1; j >= 0; --j) {
        if (Lane(j).mode == SourceMode::Scroll) {
            Lane(j).capture = record;
            ProcessLane(Lane(j));
            break;
        }
    }
    // 4. The view.
    listener_->UpdateScrollRange();
    listener_->RedrawView();
    // 5. The new capture on its own, for the notice and the result lines below.
    Channel scratch;
    scratch.capture = record;
    Decode(scratch);
    newestLibrary_ = DecodeWithLibrary(std::span(record.levels.data(), record.LevelCount()));
    listener_->SendResultNotice(BuildResultNotice(scratch.keyCode, scratch.customCode, scratch.protocolName));
    // 6. Standard result line and the big digits.
    const std::string rowText = processor_->SelectedProtocolText();
    const std::string stdText = processor_->StandardResultText();
    listener_->AppendStandardResultLine(rowText + ": " +
                                        ShownResultText(stdText, scratch.continues, scratch.compensationUs, texts_));
    listener_->ShowBigDigits(rowText, stdText);
    // 6b. A capture no row decodes gets the protocol library's best decode on a line of its own.
    if (scratch.protocolRow == 0)
        if (std::string line = LibraryResultLine(newestLibrary_, texts_); !line.empty())
            listener_->AppendStandardResultLine(line);
    // 7. User-scheme result line when a scheme is selected.
    const std::string userText = processor_->UserResultText();
    if (auto scheme = processor_->SelectedUserSchemeName()) listener_->AppendUserResultLine(*scheme + ": " + userText);
    // 8. Voice prompt: the key code when a standard protocol matched, else "r" when no user
    //    scheme matched either. The error text is read now: a language switch may change it.
    if (listener_->VoicePromptEnabled()) {
        AnnouncementInput say;
        say.voiceEnabled = true;
        say.standardText = stdText;
        say.userText = userText;
        say.errorText = texts_.Error();
        say.keyCode = processor_->SpokenKeyCode(scratch);
        if (auto text = ChooseAnnouncement(say)) listener_->SpeakText(*text);
    }
}

void CaptureRoad::SetMode(SourceMode mode) {
    Lane(menuChannel_).mode = mode;
    Redraw();
}

void CaptureRoad::ToggleAverage() {
    Channel& ch = Lane(menuChannel_);
    ch.showAverage = !ch.showAverage;
    Average(ch);
    Redraw();
}

void CaptureRoad::Clear() {
    Lane(menuChannel_).Clear();
    Redraw();
}

void CaptureRoad::ClearAll() {
    for (auto& ch : channel_) ch.Clear();
    Redraw();
}

void CaptureRoad::Refresh() {
    for (auto& ch : channel_) Average(ch);
    Redraw();
}

void CaptureRoad::AddToFavourites() {
    Channel& ch = Lane(menuChannel_);
    // The favourite is named after the protocol found (empty when none): at most 29 bytes.
    ch.capture.SetNameBytes(Utf8ToGbk(ch.protocolName));
    listener_->AppendFavourite(ch.capture);
    listener_->ShowFavouritesTab();
    Redraw();
}

bool CaptureRoad::CopyLaneTo(int dropY) {
    if (dropY < 0) return false;
    const int target = dropY / kLaneHeight;
    if (target > kLaneCount - 1 || target == menuChannel_) return false;
    Channel& ch = Lane(target);
    ch.capture = Lane(menuChannel_).capture;
    ProcessLane(ch);
    Redraw();
    return true;
}

bool CaptureRoad::ShowAlternative(int index) {
    Channel& ch = Lane(menuChannel_);
    if (index < 0 || std::size_t(index) >= ch.alsoDecodes.size() || ch.protocolRow == 0) return false;
    RowDecode& alt = ch.alsoDecodes[std::size_t(index)];
    RowDecode shown{ch.protocolRow, ch.protocolName, ch.resultText, ch.customCode, ch.keyCode, ch.continues};
    ch.protocolRow = alt.row;
    ch.protocolName = std::move(alt.protocolName);
    ch.resultText = std::move(alt.resultText);
    ch.customCode = alt.customCode;
    ch.keyCode = alt.keyCode;
    ch.continues = alt.continues;
    alt = std::move(shown);
    std::sort(ch.alsoDecodes.begin(), ch.alsoDecodes.end(),
              [](const RowDecode& a, const RowDecode& b) { return a.row < b.row; });
    Redraw();
    return true;
}

bool CaptureRoad::AnyCapture() const {
    for (const auto& ch : channel_)
        if (ch.capture.count != 0) return true;
    return false;
}

ChannelMenuState CaptureRoad::ChannelMenu() const {
    const Channel& ch = Lane(menuChannel_);
    ChannelMenuState s;
    s.title = texts_.ChannelMenuTitle(menuChannel_);
    s.checkedMode = ch.mode;
    s.showAverageChecked = ch.showAverage;
    s.addToFavouritesEnabled = ch.capture.count != 0;
    s.clearEnabled = ch.capture.count != 0;
    s.clearAllEnabled = AnyCapture();
    for (const RowDecode& a : ch.alsoDecodes) s.alsoDecodesItems.push_back(a.protocolName + ": " + a.resultText);
    return s;
}

}  // namespace vireo
