#include "support/signal_synth.h"

#include "decode/decode_standard.h"
#include "support/signal_synth_builders.h"

namespace vireo::test {

namespace {

template <int Type>
bool PulsePairType(const ProtocolDescriptor& row, const std::vector<uint8_t>& symbols, const SynthOptions& options,
                   LevelBuilder& out) {
    return SynthPulsePair(Type, row, symbols, options, out);
}

template <int Type>
bool BiphaseType(const ProtocolDescriptor& row, const std::vector<uint8_t>& symbols, const SynthOptions& options,
                 LevelBuilder& out) {
    return SynthBiphase(Type, row, symbols, options, out);
}

template <int Type>
bool MoreFamiliesType(const ProtocolDescriptor& row, const std::vector<uint8_t>& symbols, const SynthOptions& options,
                      LevelBuilder& out) {
    return SynthMoreFamilies(Type, row, symbols, options, out);
}

// The one registry of builders, by decode type. A family adds its entries here.
const SynthBuilder kBuilders[40] = {
    /* 0 */ PulsePairType<0>,
    /* 1 */ PulsePairType<1>,
    /* 2 */ BiphaseType<2>,
    /* 3 */ MoreFamiliesType<3>,
    /* 4 */ PulsePairType<4>,
    /* 5 */ PulsePairType<5>,
    /* 6 */ nullptr,
    /* 7 */ PulsePairType<7>,
    /* 8 */ MoreFamiliesType<8>,
    /* 9 */ MoreFamiliesType<9>,
    /* 10 */ MoreFamiliesType<10>,
    /* 11 */ PulsePairType<11>,
    /* 12 */ PulsePairType<12>,
    /* 13 */ PulsePairType<13>,
    /* 14 */ BiphaseType<14>,
    /* 15 */ BiphaseType<15>,
    /* 16 */ nullptr,
    /* 17 */ PulsePairType<17>,
    /* 18 */ PulsePairType<18>,
    /* 19 */ PulsePairType<19>,
    /* 20 */ MoreFamiliesType<20>,
    /* 21 */ PulsePairType<21>,
    /* 22 */ MoreFamiliesType<22>,
    /* 23 */ PulsePairType<23>,
    /* 24 */ PulsePairType<24>,
    /* 25 */ MoreFamiliesType<25>,
    /* 26 */ MoreFamiliesType<26>,
    /* 27 */ MoreFamiliesType<27>,
    /* 28 */ PulsePairType<28>,
    /* 29 */ PulsePairType<29>,
    /* 30 */ PulsePairType<30>,
    /* 31 */ PulsePairType<31>,
    /* 32 */ MoreFamiliesType<32>,
    /* 33 */ MoreFamiliesType<33>,
    /* 34 */ MoreFamiliesType<34>,
    /* 35 */ MoreFamiliesType<35>,
    /* 36 */ MoreFamiliesType<36>,
    /* 37 */ MoreFamiliesType<37>,
    /* 38 */ MoreFamiliesType<38>,
    /* 39 */ MoreFamiliesType<39>,
};

// A small deterministic generator, so a failing jittered case can be replayed from its seed.
struct Lcg {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int32_t Between(int32_t lo, int32_t hi) { return lo + int32_t(Next() % uint32_t(hi - lo + 1)); }
};

}  // namespace

void LevelBuilder::Append(bool high, int32_t us) {
    const bool lastHigh = levels_.size() % 2 == 0;  // polarity of the next index is even = low
    if (!levels_.empty() && lastHigh == high) {
        levels_.back() += us;
        return;
    }
    if (levels_.empty() && high) {
        // A capture begins with a low level: a leading high level has nothing to attach to.
        return;
    }
    levels_.push_back(us);
}

std::vector<uint8_t> FieldSymbols(std::initializer_list<SynthField> fields) {
    std::vector<uint8_t> bits;
    for (const SynthField& f : fields) {
        for (int i = 0; i < f.bits; ++i) {
            const int k = f.order == BitOrder::LsbFirst ? i : f.bits - 1 - i;
            bits.push_back(uint8_t((f.value >> k) & 1));
        }
    }
    return bits;
}

SynthBuilder SynthBuilderFor(int decodeType) {
    if (decodeType < 0 || decodeType >= 40) return nullptr;
    return kBuilders[decodeType];
}

// Which timings a coefficient scales is written out here again rather than taken from the
// decoders: the coefficient round-trips then check that the decoders scale the same ones.
ProtocolDescriptor ScaledRow(int row, float coefficient) {
    ProtocolDescriptor d = ProtocolRow(row);
    d.leadMark = ScaleTiming(d.leadMark, coefficient);
    d.leadSpace = ScaleTiming(d.leadSpace, coefficient);
    d.zeroMark = ScaleTiming(d.zeroMark, coefficient);
    d.zeroSpace = ScaleTiming(d.zeroSpace, coefficient);
    d.oneMark = ScaleTiming(d.oneMark, coefficient);
    d.oneSpace = ScaleTiming(d.oneSpace, coefficient);
    d.tolerance = ScaleTiming(d.tolerance, coefficient);
    d.endGap = ScaleTiming(d.endGap, coefficient);
    return d;
}

std::vector<int32_t> SynthesizeCapture(int row, const std::vector<uint8_t>& symbols, const SynthOptions& options) {
    const ProtocolDescriptor d = ScaledRow(row, options.coefficient);
    SynthBuilder builder = SynthBuilderFor(d.decodeType);
    if (!builder || row < 1 || row > kProtocolRowCount) return {};
    LevelBuilder out;
    if (!builder(d, symbols, options, out)) return {};
    if (options.finalGap > 0)
        out.Space(options.finalGap);
    else if (out.EndsWithSpace())
        out.levels().pop_back();  // the gap after the last burst is not recorded
    std::vector<int32_t> levels = std::move(out.levels());
    if (options.jitter > 0) {
        Lcg rng{options.seed};
        for (int32_t& level : levels) {
            level += rng.Between(-options.jitter, options.jitter);
            if (level < 1) level = 1;
        }
    }
    return levels;
}

}  // namespace vireo::test
