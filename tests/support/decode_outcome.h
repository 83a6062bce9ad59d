// What one standard-row decode gave: the verdict, codes, text and the first code bytes, so a
// test can compare them all at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "decode/decoder_context.h"

namespace vireo::test {

struct DecodeOutcome {
    bool ok = false;
    int32_t custom = 0;
    int32_t key = 0;
    std::string text;
    std::array<uint8_t, 8> codeBytes{};
};

// Decodes `levels` under `row` in the given context (which keeps what it decoded).
DecodeOutcome DecodeRow(DecoderContext& ctx, int row, const std::vector<int32_t>& levels, float coefficient = 1.0f);

// The same in a context of its own, as if nothing had been decoded before.
DecodeOutcome DecodeRowFresh(int row, const std::vector<int32_t>& levels, float coefficient = 1.0f);

}  // namespace vireo::test
