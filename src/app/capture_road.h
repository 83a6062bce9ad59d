// The capture road owns the four lanes of the view and carries every capture along its road:
// AcceptLevels (sampler and capture message) -> PlaceCapture (by source mode and the scroll
// chain) -> averaging and decoding -> result lines, big digits, speech, notice -> history.
// It also implements the channel menu's slot operations. What the user sees goes out through
// an CaptureRoadListener; averaging and decoding go through a ChannelProcessor.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/capture_road_listener.h"
#include "app/decode_processor.h"
#include "app/library_results.h"
#include "store/capture_record.h"
#include "store/channel.h"
#include "ui/ui_text.h"

namespace vireo {

// The channel menu as it must look when it opens on lane menuChannel.
struct ChannelMenuState {
    std::string title;  // sChannel followed by the lane number 1..4
    SourceMode checkedMode = SourceMode::None;  // the radio item to check
    bool showAverageChecked = false;  // the lane shows its averaged copy
    bool addToFavouritesEnabled = false;  // the lane holds a capture
    bool clearEnabled = false;  // the lane holds a capture
    bool clearAllEnabled = false;  // any lane holds a capture
    // The "also decodes as" submenu: one item per further row that decodes the lane's capture,
    // "name: result" in table order (empty: the submenu is disabled).
    std::vector<std::string> alsoDecodesItems;
};

class CaptureRoad {
public:
    // texts must outlive the road (the current sError is read at each decode). listener
    // and processor may be null (then nothing is reported / the defaults are used); both must
    // outlive the road when given.
    explicit CaptureRoad(const UiTextStore& texts, CaptureRoadListener* listener = nullptr,
                         ChannelProcessor* processor = nullptr);

    void SetListener(CaptureRoadListener* listener);
    void SetProcessor(ChannelProcessor* processor);
    // The built-in processor (used unless another one is set): its decode options, schemes and
    // results, and where it reports a rejected option text.
    DecodeProcessor& Decoder() { return defaultProcessor_; }
    const DecodeProcessor& Decoder() const { return defaultProcessor_; }

    std::array<Channel, kLaneCount>& Channels() { return channel_; }
    const std::array<Channel, kLaneCount>& Channels() const { return channel_; }
    Channel& Lane(int lane) { return channel_[static_cast<std::size_t>(lane)]; }
    const Channel& Lane(int lane) const { return channel_[static_cast<std::size_t>(lane)]; }

    // The lane the channel menu and drags act on (0..3). Values outside 0..3 are ignored.
    int MenuChannel() const { return menuChannel_; }
    void SetMenuChannel(int lane);

    // n level durations (microseconds) from the sampler or the capture message: a new capture
    // (at most the first 1024 levels) is placed with source Sampler, then added to the history.
    void AcceptLevels(std::span<const int32_t> levels);
    // The unpacked payload of a capture message: its durations (key XOR removed) go to
    // AcceptLevels. A payload shorter than 4 bytes has no level count, and one whose levels are
    // no valid capture (IsValidCaptureLevels) is junk: both are ignored (false).
    bool AcceptCaptureMessage(std::span<const uint8_t> payload);
    // Places a copy of record into every lane of that source mode and through the scroll chain,
    // then reports the result of the new capture. source is Sampler, History, File or Favourites.
    void PlaceCapture(SourceMode source, const CaptureRecord& record);

    // Channel-menu operations on lane menuChannel; each ends with a redraw.
    void SetMode(SourceMode mode);
    void ToggleAverage();
    void Clear();
    void ClearAll();
    void Refresh();  // average all four lanes again
    void AddToFavourites();
    // A dragged lane (menuChannel) dropped on the view at y: copies it to the lane under y.
    // Returns whether a lane was changed (false for the same lane or a y outside the lanes).
    bool CopyLaneTo(int dropY);
    // Shows lane menuChannel decoded as its further row `index` (an item of the "also decodes
    // as" submenu): that row's name, codes, result and bit labels take the lane's place, and the
    // row shown so far becomes an item, so the user can go back. Lasts until the next capture
    // arrives in the lane. Returns false (nothing changes) for an index outside the list.
    bool ShowAlternative(int index);

    ChannelMenuState ChannelMenu() const;
    // What the protocol library and the air-conditioner brands read in the newest capture.
    const LibraryDecodes& NewestLibraryDecodes() const { return newestLibrary_; }
    bool AnyCapture() const;

    // Averages and decodes one lane (used for every receiving lane and the lane copy).
    void ProcessLane(Channel& ch);

private:
    void Average(Channel& ch);
    void Decode(Channel& ch);
    void Redraw();

    const UiTextStore& texts_;
    CaptureRoadListener* listener_ = nullptr;
    ChannelProcessor* processor_ = nullptr;
    CaptureRoadListener nullListener_;
    DecodeProcessor defaultProcessor_;  // the real averaging and decoding
    std::array<Channel, kLaneCount> channel_{};
    int menuChannel_ = 0;
    LibraryDecodes newestLibrary_;
};

}  // namespace vireo
