// Builders of the pulse-pair decode types: lead pairs where the type tests them, one pair per
// bit, the type's separation, second lead or trailer, and a final low level.
#include "support/signal_synth_builders.h"

namespace vireo::test {

namespace {

struct PulsePairShape {
    int bits = -1;  // bits per capture; -1: the row's bitCount
    int leads = 0;  // lead pairs before the bits
    bool leadOnlyIfPresent = true;  // leads left out when the row's lead mark is 0
    bool extraForEvenOnes = false;  // a 1's high level is extraSpace on even bits
    int separationBefore = -1;  // type 1: (zeroMark, leadSpace) before this bit
    int secondLeadBefore = -1;  // type 23: a lead pair before this bit
    bool trailerLead = false;  // types 7, 11, 12: a lead pair after the bits
    bool lastSpaceIsGap = false;  // type 5: nothing after the last bit's high level
    bool twoFrames = false;  // type 31
};

PulsePairShape ShapeOf(int type) {
    PulsePairShape s;
    switch (type) {
        case 0:
        case 17:
        case 18:
        case 29: s.leads = 1; break;
        case 1:
            s.leads = 1;
            s.separationBefore = 8;
            break;
        case 4:
        case 13:
        case 21:
        case 24: break;
        case 5:
            s.leads = 1;
            s.leadOnlyIfPresent = false;
            s.lastSpaceIsGap = true;
            break;
        case 7:
            s.leads = 1;
            s.extraForEvenOnes = true;
            s.trailerLead = true;
            break;
        case 11:
            s.leads = 1;
            s.leadOnlyIfPresent = false;
            s.trailerLead = true;
            break;
        case 12:
            s.leads = 1;
            s.leadOnlyIfPresent = false;
            s.trailerLead = true;
            s.extraForEvenOnes = true;
            break;
        case 19:
        case 28: s.leads = 2; break;
        case 23:
            s.leads = 1;
            s.leadOnlyIfPresent = false;
            s.secondLeadBefore = 10;
            break;
        case 30:
            s.bits = 10;
            s.leads = 1;
            s.leadOnlyIfPresent = false;
            s.extraForEvenOnes = true;
            break;
        case 31:
            s.bits = 20;
            s.leads = 1;
            s.leadOnlyIfPresent = false;
            s.twoFrames = true;
            break;
        default: s.bits = -2; break;
    }
    return s;
}

void BitPair(const ProtocolDescriptor& d, const PulsePairShape& s, int n, bool one, LevelBuilder& out) {
    if (!one) {
        out.Pair(d.zeroMark, d.zeroSpace);
    } else {
        const int32_t space = (s.extraForEvenOnes && n % 2 == 0) ? d.extraSpace : d.oneSpace;
        out.Pair(d.oneMark, space);
    }
}

}  // namespace

bool SynthPulsePair(int decodeType, const ProtocolDescriptor& d, const std::vector<uint8_t>& bits,
                    const SynthOptions& options, LevelBuilder& out) {
    const PulsePairShape s = ShapeOf(decodeType);
    if (s.bits == -2) return false;
    const int count = s.bits >= 0 ? s.bits : d.bitCount;
    if (int(bits.size()) != count) return false;
    const bool lead = !s.leadOnlyIfPresent || d.leadMark != 0;
    const int leads = lead ? s.leads : 0;
    for (int i = 0; i < leads; ++i) out.Pair(d.leadMark, d.leadSpace);

    const int frameBits = s.twoFrames ? count / 2 : count;
    for (int i = 0; i < count; ++i) {
        const int n = i % frameBits;
        if (s.twoFrames && i == frameBits) {
            // Two pairs that carry nothing (the stop bit and the frame gap, then a filler),
            // then the second frame's lead.
            out.Pair(d.zeroMark, options.frameGap);
            out.Pair(d.zeroMark, d.zeroSpace);
            out.Pair(d.leadMark, d.leadSpace);
        }
        if (i == s.separationBefore) out.Pair(d.zeroMark, d.leadSpace);
        if (i == s.secondLeadBefore) out.Pair(d.leadMark, d.leadSpace);
        const bool one = bits[i] != 0;
        if (s.lastSpaceIsGap && i == count - 1) {
            // The last bit's high level is the frame's final gap (added by the options, if any).
            out.Mark(one ? d.oneMark : d.zeroMark);
            return true;
        }
        BitPair(d, s, n, one, out);
    }
    if (s.trailerLead && lead) out.Pair(d.leadMark, d.leadSpace);
    out.Mark(s.trailerLead && lead ? d.leadMark : d.zeroMark);  // the stop burst
    return true;
}

}  // namespace vireo::test
