// The sampler's two-pass byte scrambling. The receiver descrambles the payload's body first
// with key K1, then with key K2; in each pass every byte b becomes b XOR k and the key moves
// on to rotl1(k) + 1 + b (b as it was before the pass). Scramble is the exact inverse, used
// by the packet encoder.
#pragma once

#include <cstdint>
#include <span>

namespace vireo {

// One receiving pass over bytes, in ascending order.
void DescramblePass(std::span<uint8_t> bytes, uint8_t key);
// Both receiving passes: K1, then K2.
void Descramble(std::span<uint8_t> bytes, uint8_t k1, uint8_t k2);
// The inverse of Descramble: Descramble(Scramble(x)) == x.
void Scramble(std::span<uint8_t> bytes, uint8_t k1, uint8_t k2);

}  // namespace vireo
