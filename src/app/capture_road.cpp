#include "app/capture_road.h"

#include <algorithm>
#include <utility>

#include "decode/shown_result.h"
#include "store/capture_message.h"
#include "store/gbk_text.h"
#include "voice/announcement.h"

namespace vireo {

namespace {

// The result fields a decode writes into a lane, copied from the lane that was decoded.
void CopyDecode(const Channel& from, Channel& to) {
    to.protocolName = from.protocolName;
    to.resultText = from.resultText;
    to.customCode = from.customCode;
    to.keyCode = from.keyCode;
    to.protocolRow = from.protocolRow;
    to.alsoDecodes = from.alsoDecodes;
    to.continues = from.continues;
    to.compensationUs = from.compensationUs;
}

}  // namespace

CaptureRoad::CaptureRoad(const UiTextStore& texts, LaneProcessor& processor) : texts_(texts), processor_(processor) {
    for (int i = 0; i < kLaneCount; ++i) channel_[static_cast<std::size_t>(i)].laneTop = 20 + kLaneHeight * i;
}

void CaptureRoad::SetMenuLane(int lane) {
    if (lane >= 0 && lane < kLaneCount) menuLane_ = lane;
}

void CaptureRoad::ProcessLane(Channel& ch) {
    processor_.Average(ch);
    processor_.Decode(ch, texts_.Error());
}

Placement CaptureRoad::AcceptLevels(std::span<const int32_t> levels) {
    const CaptureRecord record = NewCapture(levels);  // keeps at most the first 1024 levels
    Placement p = Place(SourceMode::Sampler, record);
    p.history = record;
    return p;
}

std::optional<Placement> CaptureRoad::AcceptCaptureMessage(std::span<const uint8_t> payload) {
    // The one rule for what a capture message may become (capture_message.h).
    const CaptureMessage message = ReadCaptureMessagePayload(payload);
    if (!message.accepted()) return std::nullopt;
    return AcceptLevels(message.levels);
}

Placement CaptureRoad::Place(SourceMode source, const CaptureRecord& record) {
    // 1. The scroll chain, upward: each scroll lane takes the capture of the next scroll lane
    //    below and decodes it again. This comes before the new capture's decode, so the
    //    decoders' selections end on what the new capture found.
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
    // 2. Every lane of the source's mode, and the lowest scroll lane (which shows the newest
    //    capture whatever its source), receive it; each averages it its own way.
    int lowestScroll = -1;
    for (int j = kLaneCount - 1; j >= 0 && lowestScroll < 0; --j)
        if (Lane(j).mode == SourceMode::Scroll) lowestScroll = j;
    auto receives = [&](int j) { return Lane(j).mode == source || j == lowestScroll; };
    for (int j = 0; j < kLaneCount; ++j) {
        if (!receives(j)) continue;
        Lane(j).capture = record;
        processor_.Average(Lane(j));
    }
    // 3. The new capture, decoded once; the receiving lanes show what it found.
    Channel decoded;
    decoded.capture = record;
    const CaptureDecode found = processor_.Decode(decoded, texts_.Error());
    newestLibrary_ = DecodeWithLibrary(std::span(record.levels.data(), record.LevelCount()));
    newest_ = record;
    ++placements_;
    for (int j = 0; j < kLaneCount; ++j)
        if (receives(j)) CopyDecode(decoded, Lane(j));

    // 4. What came of it.
    Placement p;
    p.notice = BuildResultNotice(decoded.keyCode, decoded.customCode, decoded.protocolName);
    p.standardLine =
        found.rowText + ": " + ShownResultText(found.standardText, decoded.continues, decoded.compensationUs, texts_);
    p.bigRowText = found.rowText;
    p.bigResultText = found.standardText;
    // A capture no row decodes gets the protocol library's best decode on a line of its own.
    if (decoded.protocolRow == 0)
        if (std::string line = LibraryResultLine(newestLibrary_, texts_); !line.empty())
            p.libraryLine = std::move(line);
    if (found.userScheme) p.userLine = *found.userScheme + ": " + found.userText;
    // The key code when a standard protocol matched, else "r" when no user scheme matched
    // either. The error text is read now: a language switch may change it.
    AnnouncementInput say;
    say.voiceEnabled = true;
    say.standardText = found.standardText;
    say.userText = found.userText;
    say.errorText = texts_.Error();
    say.keyCode = decoded.keyCode;
    p.spoken = ChooseAnnouncement(say);
    return p;
}

void CaptureRoad::SetMode(SourceMode mode) { Lane(menuLane_).mode = mode; }

void CaptureRoad::ToggleAverage() {
    Channel& ch = Lane(menuLane_);
    ch.showAverage = !ch.showAverage;
    processor_.Average(ch);
}

void CaptureRoad::Clear() { Lane(menuLane_).Clear(); }

void CaptureRoad::ClearAll() {
    for (auto& ch : channel_) ch.Clear();
}

void CaptureRoad::Refresh() {
    // Averaged and decoded again with the settings now in force, so a changed decode setting
    // (receiver compensation, a coefficient, a user scheme added since) shows on what the lanes
    // hold without opening the capture again.
    for (auto& ch : channel_) {
        if (ch.capture.count != 0)
            ProcessLane(ch);
        else
            processor_.Average(ch);
    }
}

CaptureRecord CaptureRoad::FavouriteOfMenuLane() const {
    const Channel& ch = Lane(menuLane_);
    CaptureRecord rec = ch.capture;
    rec.SetNameBytes(Utf8ToGbk(ch.protocolName));
    return rec;
}

bool CaptureRoad::CopyLaneTo(int dropY) {
    if (dropY < 0) return false;
    const int target = dropY / kLaneHeight;
    if (target > kLaneCount - 1 || target == menuLane_) return false;
    Channel& ch = Lane(target);
    ch.capture = Lane(menuLane_).capture;
    ProcessLane(ch);
    return true;
}

bool CaptureRoad::ShowAlternative(int index) {
    Channel& ch = Lane(menuLane_);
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
    return true;
}

}  // namespace vireo
