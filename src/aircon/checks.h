// The checksums most brands share, as Check entries for the brand tables.
#pragma once

#include "aircon/brand.h"

namespace vireo::aircon {

// state[at] = (sum of state[from..to) + addend) mod 256.
Check SumCheck(int from, int to, int at, int addend = 0);
// state[at] = xor of state[from..to).
Check XorCheck(int from, int to, int at);
// state[i + 1] = ~state[i] for i = from, from + 2, ... < to.
Check InvertedPairsCheck(int from, int to);
// state[from + count + i] = ~state[from + i] for i < count: a block followed by its inverse.
Check InvertedBlockCheck(int from, int count);
// Any rule of a brand's own.
Check CustomCheck(void (*fix)(std::span<uint8_t>, const int*), int a = 0, int b = 0, int c = 0, int d = 0);

// Applies every check of the brand; and whether a state carries them all.
void FixChecks(const Brand& brand, std::span<uint8_t> state);
bool ChecksHold(const Brand& brand, std::span<const uint8_t> state);

// Bit helpers shared by the brand rules.
uint8_t ReverseByte(uint8_t b);
int CountOnes(uint32_t v);

}  // namespace vireo::aircon
