// The one engine behind every definition: decodes a capture's levels against a definition and
// generates a definition's levels from field values.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "protocols/protocol_definition.h"

namespace vireo::protocols {

using FieldValues = std::array<uint64_t, kMaxFields>;

struct EngineMatch {
    FieldValues fields{};
    int frames = 0;  // the frame and every repeat (and ending) read after it
    bool continues = false;  // levels remain after the last frame read
    // Ranking: more levels explained first, then more bits and durations that had to be just
    // so (constants, checks, fixed durations), then the smaller timing error.
    int levelsUsed = 0;
    int fixedParts = 0;
    double cost = 0;
};

// The capture's levels (microseconds, even index a burst) with their running start times,
// computed once and shared by every definition tried.
struct Capture {
    std::span<const int32_t> levels;
    std::vector<double> start;  // start[i]: time of level i from the capture's start
    explicit Capture(std::span<const int32_t> l);
};

// Decodes the capture from its first level. False when the definition does not fit.
bool DecodeWith(const ProtocolDef& def, const Capture& capture, EngineMatch& out);

// The levels of the frame, `repeats` repeat frames and the ending: starting with a burst, the
// final gap included. `fields` holds every field's value (defaults already applied).
std::vector<int32_t> GenerateWith(const ProtocolDef& def, const FieldValues& fields, int repeats);

// The tolerance of a nominal duration.
inline double Tolerance(double us) { return us * 0.35 > 120 ? us * 0.35 : 120; }

}  // namespace vireo::protocols
