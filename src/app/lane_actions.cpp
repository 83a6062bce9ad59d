/*
 * Carries out the lane actions of the channel menu and the view on the session's capture road.
 * Each change runs inside the session's RunStep and then notifies a view change. Mode and average
 * choices are then copied into the view settings. ShowAlternative and CopyLaneTo notify only when
 * the road reports success, and return that result.
 */
#include "app/lane_actions.h"

#include "app/session.h"

namespace vireo {

template <typename Op>
void LaneActions::LaneStep(Op&& op) {
    // op is captured by reference, so it must still exist when the step runs.
    s_.RunStep([this, &op] {
        op();
        s_.Notify(change::kView);
    });
}

void LaneActions::SetMenuLane(int lane) { s_.road_.SetMenuLane(lane); }

ChannelMenuState LaneActions::Menu() const { return s_.road_.ChannelMenu(); }

std::array<bool, kLaneCount> LaneActions::SaveMenu() const { return SaveMenuFor(s_.road_.Channels()); }

void LaneActions::SetMode(SourceMode mode) {
    CaptureRoad& road = s_.road_;
    LaneStep([&road, mode] { road.SetMode(mode); });
    // The setting is read back from the lane after the step, so it records what the road actually
    // kept.
    s_.settings_.view.channelMode[std::size_t(road.MenuLane())] = road.Lane(road.MenuLane()).mode;
}

void LaneActions::ToggleAverage() {
    CaptureRoad& road = s_.road_;
    LaneStep([&road] { road.ToggleAverage(); });
    s_.settings_.view.showAverage[std::size_t(road.MenuLane())] = road.Lane(road.MenuLane()).showAverage;
}

void LaneActions::Clear() {
    LaneStep([this] { s_.road_.Clear(); });
}

void LaneActions::ClearAll() {
    LaneStep([this] { s_.road_.ClearAll(); });
}

void LaneActions::Refresh() {
    LaneStep([this] { s_.road_.Refresh(); });
}

void LaneActions::AddToFavourites() {
    LaneStep([this] {
        s_.library_.AppendFavourite(s_.road_.FavouriteOfMenuLane());
        s_.Notify(change::kFavourites | change::kShowFavourites);
    });
}

void LaneActions::AddToFavourites(int lane) {
    // The menu lane is set first because the argument-free overload adds the menu lane's capture.
    s_.road_.SetMenuLane(lane);
    AddToFavourites();
}

bool LaneActions::ShowAlternative(int index) {
    bool shown = false;
    s_.RunStep([this, index, &shown] {
        shown = s_.road_.ShowAlternative(index);
        if (shown) s_.Notify(change::kView);
    });
    return shown;
}

bool LaneActions::CopyLaneTo(int sourceLane, int dropY) {
    s_.road_.SetMenuLane(sourceLane);
    // The road counts lanes in designed rows; a taller view has taller lanes.
    const int target = s_.view_.LaneAtY(dropY);
    // A drop outside every lane copies nothing and runs no step.
    if (target < 0) return false;
    // For example, target lane 2 becomes 2 * kLaneHeight, that lane's top in designed rows,
    // whatever the view's height.
    dropY = target * kLaneHeight;
    bool copied = false;
    s_.RunStep([this, dropY, &copied] {
        copied = s_.road_.CopyLaneTo(dropY);
        if (copied) s_.Notify(change::kView);
    });
    return copied;
}

}  // namespace vireo
