// What the lane menus may do, as plain data: the channel menu (a right click on a lane) for the
// lane it opens on, and the tool bar's save drop-down for every lane. Every rule of which entry
// is enabled lives here; the window only shows the state.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "store/channel.h"
#include "ui/ui_text.h"

namespace vireo {

// Comparing lanes needs at least this many lanes holding a capture.
inline constexpr int kLanesToCompare = 2;

// The channel menu as it must look when it opens on one lane.
struct ChannelMenuState {
    std::string title;  // sChannel followed by the lane number 1..4
    SourceMode checkedMode = SourceMode::None;  // the source-mode item to check
    bool showAverageChecked = false;  // the lane shows its averaged copy
    bool addToFavouritesEnabled = false;  // the lane holds a capture
    bool clearEnabled = false;  // the lane holds a capture
    bool clearAllEnabled = false;  // any lane holds a capture
    bool analyseEnabled = false;  // the lane holds a capture
    bool compareEnabled = false;  // kLanesToCompare lanes hold a capture
    bool copyAsEnabled = false;  // the lane holds a capture (every format)
    bool exportEnabled = false;  // the lane holds a capture
    // Refresh, the picture exports and paste are always there.
    // The "also decodes as" submenu: one item per further row that decodes the lane's capture,
    // "name: result" in table order (empty: the submenu is disabled).
    std::vector<std::string> alsoDecodesItems;

    bool operator==(const ChannelMenuState&) const = default;
};

// How many lanes hold a capture.
int LanesHolding(const std::array<Channel, kLaneCount>& lanes);
// The channel menu opened on `lane` (0..3).
ChannelMenuState ChannelMenuFor(const std::array<Channel, kLaneCount>& lanes, int lane, const UiTextStore& texts);
// The save drop-down: the lanes that hold a capture to save.
std::array<bool, kLaneCount> SaveMenuFor(const std::array<Channel, kLaneCount>& lanes);

}  // namespace vireo
