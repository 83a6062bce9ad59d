// The timings of every standard row scaled by one coefficient. Automatic decoding runs all rows
// with the same coefficient on every new capture, so each row is scaled once per coefficient
// instead of once per capture. The cache belongs to its owner's workspace: nothing is shared
// between decoders that run side by side.
#pragma once

#include <array>
#include <cstdint>

#include "decode/protocol_table.h"

namespace vireo {

// The scaled timing fields of one row (the fields the coefficient applies to).
struct ScaledTimings {
    int32_t leadMark = 0, leadSpace = 0, zeroMark = 0, zeroSpace = 0, oneMark = 0, oneSpace = 0, tolerance = 0;
    uint32_t endGap = 0;
};

// The row's timing fields scaled by coefficient (ScaleTiming on each).
ScaledTimings ScaleRowTimings(const ProtocolDescriptor& row, float coefficient);

class ScaledTimingCache {
public:
    // The scaled timings of row 0..88 (any other number reads as row 0) for coefficient. A new
    // coefficient (compared bit for bit, so NaN payloads and -0 count as their own) rescales
    // the whole table once.
    const ScaledTimings& Row(int row, float coefficient);

private:
    bool valid_ = false;
    uint32_t coefficientBits_ = 0;
    std::array<ScaledTimings, kProtocolRowCount + 1> rows_{};
};

}  // namespace vireo
