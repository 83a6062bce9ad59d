// The capture road: the four lanes of the view and the way every capture travels through them.
// A capture is placed (Place) into every lane of its source mode and through the scroll chain,
// decoded once, and what came of it is handed back as a Placement: the result lines, the
// big-digit texts, the notice for the companion program, what to speak and the record for the
// history. The road also carries out the channel menu's lane operations. It tells nobody
// anything: its owner (the session) passes the results on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/channel_menu.h"
#include "app/lane_processor.h"
#include "app/library_results.h"
#include "store/capture_record.h"
#include "store/channel.h"
#include "ui/ui_text.h"

namespace vireo {

// What placing one capture came to.
struct Placement {
    std::string standardLine;  // "row: result" for the standard result list
    std::optional<std::string> userLine;  // "scheme: result", when a user scheme is selected
    std::string bigRowText;  // the big-digit window's upper box: the selected standard row
    std::string bigResultText;  // its lower box: the standard result
    std::array<uint8_t, 100> notice{};  // the result notice for the companion program
    // What the voice prompt says (hexadecimal digits, or "r" when nothing was recognised), if
    // anything; spoken only while the voice prompt is on.
    std::optional<std::string> spoken;
    std::optional<CaptureRecord> history;  // a new capture from a live source, for the history
    // For a capture no row decodes: the protocol library's best decode, a standard result line
    // of its own right after standardLine (none when the library names nothing either).
    std::optional<std::string> libraryLine;
};

class CaptureRoad {
public:
    // Both must outlive the road; the current "sError" is read from texts at each decode.
    CaptureRoad(const UiTextStore& texts, LaneProcessor& processor);

    std::array<Channel, kLaneCount>& Channels() { return channel_; }
    const std::array<Channel, kLaneCount>& Channels() const { return channel_; }
    Channel& Lane(int lane) { return channel_[static_cast<std::size_t>(lane)]; }
    const Channel& Lane(int lane) const { return channel_[static_cast<std::size_t>(lane)]; }

    // The lane the channel menu and drags act on (0..3). Values outside 0..3 are ignored.
    int MenuLane() const { return menuLane_; }
    void SetMenuLane(int lane);

    // n level durations (microseconds) from a live source or a capture message: a new capture
    // (at most the first 1024 levels) placed with source Sampler and kept for the history.
    Placement AcceptLevels(std::span<const int32_t> levels);
    // The unpacked payload of a capture message: its durations (key XOR removed) go to
    // AcceptLevels. A payload shorter than 4 bytes has no level count, and one whose levels are
    // no valid capture (IsValidCaptureLevels) is junk: both are ignored (nothing).
    std::optional<Placement> AcceptCaptureMessage(std::span<const uint8_t> payload);
    // Places a copy of record into every lane of that source mode and through the scroll chain.
    // source is Sampler, History, File or Favourites. The capture is decoded once.
    Placement Place(SourceMode source, const CaptureRecord& record);

    // Channel-menu operations on the menu lane.
    void SetMode(SourceMode mode);
    void ToggleAverage();
    void Clear();
    void ClearAll();
    void Refresh();  // average and decode all four lanes again
    // The menu lane's capture as a favourite: named after the protocol found (at most 29 bytes,
    // empty when none).
    CaptureRecord FavouriteOfMenuLane() const;
    // A dragged lane (the menu lane) dropped on the view at y: copies it to the lane under y.
    // Returns whether a lane was changed (false for the same lane or a y outside the lanes).
    bool CopyLaneTo(int dropY);
    // Shows the menu lane decoded as its further row `index` (an item of the "also decodes as"
    // submenu): that row's name, codes, result and bit labels take the lane's place, and the
    // row shown so far becomes an item, so the user can go back. Lasts until the next capture
    // arrives in the lane. Returns false (nothing changes) for an index outside the list.
    bool ShowAlternative(int index);

    ChannelMenuState ChannelMenu() const { return ChannelMenuFor(channel_, menuLane_, texts_); }
    bool AnyCapture() const { return LanesHolding(channel_) > 0; }
    // What the protocol library and the air-conditioner brands read in the newest capture.
    const LibraryDecodes& NewestLibraryDecodes() const { return newestLibrary_; }
    // The newest capture placed, and how many were placed so far (a change: a new capture).
    const CaptureRecord& NewestCapture() const { return newest_; }
    uint64_t Placements() const { return placements_; }

    // Averages and decodes one lane (the lane copy, a scheme proposed for it).
    void ProcessLane(Channel& ch);

private:
    const UiTextStore& texts_;
    LaneProcessor& processor_;
    std::array<Channel, kLaneCount> channel_{};
    int menuLane_ = 0;
    LibraryDecodes newestLibrary_;
    CaptureRecord newest_{};
    uint64_t placements_ = 0;
};

}  // namespace vireo
