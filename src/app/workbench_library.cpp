// The workbench's side of the protocol library: a generated signal enters the lanes the way an
// opened capture file does, so it is saved, copied and exported like any capture.
#include "app/workbench.h"

namespace vireo {

bool Workbench::PlaceGeneratedCapture(std::span<const int32_t> levels, int lane) {
    if (closed_ || levels.empty() || lane < -1 || lane >= kLaneCount) return false;
    if (lane >= 0) {
        road_.Lane(lane).mode = SourceMode::File;
        settings_.channelMode[std::size_t(lane)] = SourceMode::File;
    }
    PlaceFileRecord(NewCapture(levels));
    return true;
}

}  // namespace vireo
