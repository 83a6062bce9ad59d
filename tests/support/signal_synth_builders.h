// The builder functions of the signal synthesizer, one per decode type, by family. Each is
// registered in SynthBuilderFor (signal_synth.cpp).
#pragma once

#include "support/signal_synth.h"

namespace vireo::test {

// Family A, pulse pairs (signal_synth_pulse_pair.cpp): one symbol 0/1 per bit.
bool SynthPulsePair(int decodeType, const ProtocolDescriptor& row, const std::vector<uint8_t>& bits,
                    const SynthOptions& options, LevelBuilder& out);

// Family C, biphase (signal_synth_biphase.cpp): one symbol 0/1 per bit; types 15 take both
// frames (20 bits).
bool SynthBiphase(int decodeType, const ProtocolDescriptor& row, const std::vector<uint8_t>& bits,
                  const SynthOptions& options, LevelBuilder& out);

// Families B, D, E, F and G (signal_synth_more.cpp): decode types 3, 8, 9, 10, 20, 22, 25, 26,
// 27, 32..39; what a symbol means for each is said there.
bool SynthMoreFamilies(int decodeType, const ProtocolDescriptor& row, const std::vector<uint8_t>& symbols,
                       const SynthOptions& options, LevelBuilder& out);

}  // namespace vireo::test
