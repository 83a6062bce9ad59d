// Signal analysis: what an unknown remote sends. From one capture, or the captures of several
// lanes of the same remote, it infers a pulse-distance or pulse-width scheme (lead pair, the two
// bit pairs, tolerance, bit count, trailing burst, repeated frames) and reads the bits; bi-phase
// signals are recognised with their half-bit time. What it cannot explain it says in `note`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vireo {

enum class SignalKind { PulseDistance, PulseWidth, Biphase, Unknown };

// "pulse-distance", "pulse-width", "biphase", "unknown".
const char* SignalKindName(SignalKind kind);

// A burst (even index, carrier on) and the gap after it, in microseconds.
struct LevelPair {
    int32_t burst = 0;
    int32_t gap = 0;
};

struct SignalAnalysis {
    SignalKind kind = SignalKind::Unknown;
    bool hasLead = false;
    LevelPair lead;  // the frame's first pair when it fits neither bit pair
    int32_t leadTolerance = 0;
    LevelPair zero;  // the shorter symbol
    LevelPair one;
    bool bitInBurst = false;  // the bursts of 0 and 1 differ
    bool bitInGap = false;  // the gaps of 0 and 1 differ
    int32_t tolerance = 0;  // half the distance between the symbols, at least the spread seen
    int32_t trailingBurst = 0;  // the lone burst that ends a pulse-distance frame; 0: none
    int frames = 0;  // frames in the (first) capture, split at long gaps
    int32_t frameGap = 0;  // the gap after the first frame; 0 with one frame
    bool repeatsAlike = true;  // every further frame of the first capture has the first one's bits
    int oddPairs = 0;  // pairs inside a frame that fit neither symbol (skipped)
    int32_t halfBit = 0;  // bi-phase only: the half-bit time

    // Every data bit of the first frame in the order received, '0' for the shorter symbol (of the
    // first capture that holds a frame of the common shape).
    std::string bits;
    // The same for each capture analysed together; empty where a capture holds no frame of the
    // common shape.
    std::vector<std::string> captureBits;
    // How many of the leading bits a user scheme can read: all of them, except that a pulse-width
    // frame's last bit is a lone burst with no gap after it.
    int schemeBits = 0;
    bool lsbFirst = false;  // bit order guessed from check bytes
    std::string split;  // 8-bit fields over the scheme's bits, e.g. "8,8,8,8"
    std::string note;  // what was found and what could not be explained, plainly
};

// One capture's levels (even index burst, odd index gap).
SignalAnalysis AnalyseCapture(std::span<const int32_t> levels);
// Captures of the same remote analysed together: the symbols are gathered over all of them.
// Levels are read as durations from 0 to 100 s; one outside is taken as the nearer bound.
SignalAnalysis AnalyseCaptures(std::span<const std::vector<int32_t>> captures);

}  // namespace vireo
