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

}  // namespace vireo::test
