/*
 * Derives the enabled and checked state of the lane menus from the four lanes alone: a lane holds
 * a capture exactly when its capture count is non-zero, and every rule below rests on that test.
 */
#include "app/channel_menu.h"

namespace vireo {

int LanesHolding(const std::array<Channel, kLaneCount>& lanes) {
    int n = 0;
    for (const Channel& ch : lanes) n += ch.capture.count != 0;
    return n;
}

ChannelMenuState ChannelMenuFor(const std::array<Channel, kLaneCount>& lanes, int lane, const UiTextStore& texts) {
    const Channel& ch = lanes[std::size_t(lane)];
    const bool holds = ch.capture.count != 0;
    // Counted over all lanes, so Clear all and Compare also depend on the other lanes; with two
    // lanes holding captures, compare turns on.
    const int held = LanesHolding(lanes);
    ChannelMenuState s;
    s.title = texts.ChannelMenuTitle(lane);
    s.checkedMode = ch.mode;
    s.showAverageChecked = ch.showAverage;
    s.addToFavouritesEnabled = holds;
    s.clearEnabled = holds;
    s.clearAllEnabled = held > 0;
    s.analyseEnabled = holds;
    s.compareEnabled = held >= kLanesToCompare;
    s.copyAsEnabled = holds;
    s.exportEnabled = holds;
    for (const RowDecode& a : ch.alsoDecodes) s.alsoDecodesItems.push_back(a.protocolName + ": " + a.resultText);
    return s;
}

std::array<bool, kLaneCount> SaveMenuFor(const std::array<Channel, kLaneCount>& lanes) {
    std::array<bool, kLaneCount> enabled{};
    for (std::size_t i = 0; i < lanes.size(); ++i) enabled[i] = lanes[i].capture.count != 0;
    return enabled;
}

}  // namespace vireo
