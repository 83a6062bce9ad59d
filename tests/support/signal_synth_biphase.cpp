// Builders of the biphase decode types. A bit is two half bits of opposite level; the halves are
// appended one by one and merge into whole levels (two equal halves make one double level).
#include "support/signal_synth_builders.h"

namespace vireo::test {

namespace {

void Half(const ProtocolDescriptor& d, bool high, LevelBuilder& out) {
    if (high)
        out.Space(d.zeroMark);
    else
        out.Mark(d.zeroMark);
}

// One bit as two halves: `oneHighFirst` tells whether a 1 is (high, low) or (low, high).
void BiphaseBit(const ProtocolDescriptor& d, bool one, bool oneHighFirst, LevelBuilder& out) {
    const bool firstHigh = one == oneHighFirst;
    Half(d, firstHigh, out);
    Half(d, !firstHigh, out);
}

}  // namespace

bool SynthBiphase(int decodeType, const ProtocolDescriptor& d, const std::vector<uint8_t>& bits,
                  const SynthOptions& options, LevelBuilder& out) {
    switch (decodeType) {
        case 2:
            // RC-5: a 1 is (high, low). The capture starts at the first low level, so the high first
            // half of the start bit is not in it.
            if (bits.size() != 14) return false;
            for (uint8_t b : bits) BiphaseBit(d, b != 0, true, out);
            return true;
        case 14:
            // Lead, then seven bits where a 1 is (low, high); a first high half lengthens the lead's
            // high level.
            if (bits.size() != 7) return false;
            out.Pair(d.leadMark, d.leadSpace);
            for (uint8_t b : bits) BiphaseBit(d, b != 0, false, out);
            return true;
        case 15:
            // Two frames of ten bits, each after a lead; a 1 is (low, high).
            if (bits.size() != 20) return false;
            for (int frame = 0; frame < 2; ++frame) {
                if (frame == 1) out.Space(options.frameGap);
                out.Pair(d.leadMark, d.leadSpace);
                for (int i = 0; i < 10; ++i) BiphaseBit(d, bits[10 * frame + i] != 0, false, out);
            }
            return true;
        default: return false;
    }
}

}  // namespace vireo::test
