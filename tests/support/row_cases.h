// One synthesized capture per protocol row with the codes and text it must decode to: the golden
// cases that the round-trip tests of the whole protocol table share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/signal_synth.h"

namespace vireo::test {

struct RowCase {
    int row = 0;
    std::vector<uint8_t> symbols;  // as the row's synthesizer builder takes them
    int32_t custom = 0;
    int32_t key = 0;
    const char* text = "";  // the engine's result text, trailing blanks included
    int32_t finalGap = 0;  // > 0: the capture ends with this high level
};

// Every row 1..88 once, in row order.
const std::vector<RowCase>& StandardRowCases();

// The case's capture (with its final gap, if any), built with the given options otherwise.
std::vector<int32_t> CaptureOf(const RowCase& c, SynthOptions options = {});

// "row 12 (2185)", for messages.
std::string RowCaseName(const RowCase& c);

// Eight bits per byte, lowest first (or highest first).
std::vector<uint8_t> ByteBits(std::initializer_list<uint8_t> bytes, BitOrder order = BitOrder::LsbFirst);
// Two-bit symbols, four per byte: highest pair first (decode types 32, 35, 36, 37) or lowest pair
// first (decode type 34).
std::vector<uint8_t> SymbolsHighFirst(std::initializer_list<uint8_t> bytes);
std::vector<uint8_t> SymbolsLowFirst(std::initializer_list<uint8_t> bytes);

}  // namespace vireo::test
