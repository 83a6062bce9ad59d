// One of the four lanes of the view: what it receives, the capture placed in it, its averaged
// copy and what the decoders found in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/capture_record.h"

namespace vireo {

// What a lane receives. The values are stored in ir.ini and are the channel menu's item tags.
enum class SourceMode : int32_t { None = 0, Sampler = 1, History = 2, File = 3, Favourites = 4, Scroll = 5 };

inline constexpr int kLaneCount = 4;
inline constexpr int kLaneHeight = 80;

// One standard row that decodes a lane's capture, with what it found.
struct RowDecode {
    int32_t row = 0;  // 1..88
    std::string protocolName;  // the row's name
    std::string resultText;  // trimmed result text
    int32_t customCode = 0;
    int32_t keyCode = 0;
    bool continues = false;  // more bursts follow the decoded frame at once

    bool operator==(const RowDecode&) const = default;
};

struct Channel {
    SourceMode mode = SourceMode::None;
    float carrierKHz = 0.0f;  // written by averaging
    bool showAverage = false;  // when set, averaging smooths `averaged`
    int32_t laneTop = 0;  // 20 + 80 * lane index
    std::string protocolName;  // UTF-8; empty when no standard protocol decoded the capture
    std::string resultText;  // UTF-8; the current error text when nothing matched
    int32_t customCode = 0;
    int32_t keyCode = 0;
    CaptureRecord capture;  // the capture as placed
    CaptureRecord averaged;  // the copy the view draws (smoothed when showAverage is set)
    int32_t protocolRow = 0;  // 1..88, 0 when no standard protocol decoded the capture
    // Further rows that also accept the capture, in table order (the winning row stays above).
    std::vector<RowDecode> alsoDecodes;
    bool continues = false;  // the decoded frame is followed at once by more bursts
    int32_t compensationUs = 0;  // receiver compensation the match needed (0: none)

    // Clears the lane as the channel menu's "clear" does; mode and showAverage stay.
    void Clear() {
        capture.count = 0;
        averaged.count = 0;
        protocolName.clear();
        resultText.clear();
        customCode = 0;
        keyCode = 0;
        alsoDecodes.clear();
        continues = false;
        compensationUs = 0;
    }
};

}  // namespace vireo
