// Test signal synthesizer: builds the level list of a capture that a given protocol row should
// decode, from the row's own timings (scaled by a coefficient like the decoder does) and the
// symbols to send, with optional jitter.
//
// The symbols are the values the row's decode type reads, in the order they are on the air: for
// the pulse-pair and biphase types one entry 0 or 1 per bit (all frames of a multi-frame type
// one after the other); other families may give symbols a wider meaning (document it at their
// builder). FieldSymbols turns protocol fields into such a sequence.
//
// Each decode type has one builder function; they are registered in one table
// (signal_synth.cpp, SynthBuilderFor). A builder appends complete levels; the capture ends with
// a low level (the sampler does not record the gap after the last burst) unless the options ask
// for a final gap.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "decode/protocol_table.h"

namespace vireo::test {

enum class BitOrder { LsbFirst, MsbFirst };

// One field of a frame: its `bits` lowest bits of `value`, sent lowest first unless MsbFirst.
struct SynthField {
    uint32_t value = 0;
    int bits = 0;
    BitOrder order = BitOrder::LsbFirst;
};

// The fields' bits one after the other, in air order.
std::vector<uint8_t> FieldSymbols(std::initializer_list<SynthField> fields);

struct SynthOptions {
    float coefficient = 1.0f;  // timings are the row's, scaled like the decoder scales them
    int32_t jitter = 0;  // each level moves by a pseudo-random amount in [-jitter, +jitter]
    uint32_t seed = 1;  // of the jitter sequence
    int32_t finalGap = 0;  // > 0: a high level of this length ends the capture
    int32_t frameGap = 20000;  // high level between the frames of multi-frame types
};

// The capture under construction. Appending a level of the same polarity as the last one
// lengthens that level, so half bits of a biphase code merge into whole levels by themselves.
class LevelBuilder {
public:
    void Mark(int32_t us) { Append(false, us); }
    void Space(int32_t us) { Append(true, us); }
    void Pair(int32_t markUs, int32_t spaceUs) {
        Mark(markUs);
        Space(spaceUs);
    }
    std::vector<int32_t>& levels() { return levels_; }
    bool EndsWithSpace() const { return levels_.size() % 2 == 0 && !levels_.empty(); }

private:
    void Append(bool high, int32_t us);
    std::vector<int32_t> levels_;
};

// A builder gets the row with its timings already scaled; it returns false when it cannot send
// these symbols (wrong count, or a symbol the protocol cannot carry).
using SynthBuilder = bool (*)(const ProtocolDescriptor& row, const std::vector<uint8_t>& symbols,
                              const SynthOptions& options, LevelBuilder& out);

// The builder of a decode type, or nullptr when none is registered.
SynthBuilder SynthBuilderFor(int decodeType);

// The capture of `row` sending `symbols`: the builder's levels, then the final gap, then jitter.
// Empty when no builder is registered or the builder refuses.
std::vector<int32_t> SynthesizeCapture(int row, const std::vector<uint8_t>& symbols, const SynthOptions& options = {});

// The row as the decoder sees it with this coefficient (timings scaled, extras as stored).
ProtocolDescriptor ScaledRow(int row, float coefficient);

}  // namespace vireo::test
