// Our own LZHUF encoder, the counterpart of UnpackContainer: LZSS with greedy longest matches
// (3..60 bytes within the last 4096) over the same initial ring of spaces, coded with the
// same adaptive Huffman tree and position code. Used by vireo-send and the tests.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vireo {

// The LZHUF bit stream of the data (no header). Empty data gives an empty stream.
std::vector<uint8_t> LzhufEncode(std::span<const uint8_t> data);

// A complete container: magic, size, stream.
std::vector<uint8_t> PackContainer(std::span<const uint8_t> data);

}  // namespace vireo
