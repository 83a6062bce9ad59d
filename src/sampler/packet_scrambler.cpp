#include "sampler/packet_scrambler.h"

namespace vireo {

namespace {

inline uint8_t NextKey(uint8_t k, uint8_t b) {
    const uint8_t rotated = uint8_t((k << 1) | (k >> 7));
    return uint8_t(rotated + 1 + b);
}

// Inverse of one receiving pass: given what the pass must output, produce its input.
void ScramblePass(std::span<uint8_t> bytes, uint8_t key) {
    for (auto& out : bytes) {
        const uint8_t in = uint8_t(out ^ key);
        out = in;
        key = NextKey(key, in);
    }
}

}  // namespace

void DescramblePass(std::span<uint8_t> bytes, uint8_t key) {
    for (auto& b : bytes) {
        const uint8_t in = b;
        b = uint8_t(in ^ key);
        key = NextKey(key, in);
    }
}

void Descramble(std::span<uint8_t> bytes, uint8_t k1, uint8_t k2) {
    DescramblePass(bytes, k1);
    DescramblePass(bytes, k2);
}

void Scramble(std::span<uint8_t> bytes, uint8_t k1, uint8_t k2) {
    // Undo the last receiving pass first.
    ScramblePass(bytes, k2);
    ScramblePass(bytes, k1);
}

}  // namespace vireo
