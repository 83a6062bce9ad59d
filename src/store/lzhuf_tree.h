// The shared half of the LZHUF coder (the public 1988 algorithm): its parameters, the adaptive
// Huffman tree for literals and match lengths, and the fixed code for the upper six bits of
// match positions. The container decoder and our encoder both drive this tree, so they stay in
// step symbol by symbol.
#pragma once

#include <array>
#include <cstdint>

namespace vireo::lzhuf {

inline constexpr int kRingSize = 4096;                  // N
inline constexpr int kMaxMatch = 60;                    // F
inline constexpr int kThreshold = 2;                    // matches are 3..60 bytes
inline constexpr int kSymbols = 256 - kThreshold + kMaxMatch;  // 314: 256 literals + 58 lengths
inline constexpr int kTableSize = 2 * kSymbols - 1;     // T = 627 nodes
inline constexpr int kRoot = kTableSize - 1;            // R = 626
inline constexpr unsigned kMaxFreq = 0x8000;
inline constexpr int kInitialFill = kRingSize - kMaxMatch;  // ring bytes 0..4035 start as spaces
inline constexpr int kInitialPos = kRingSize - kMaxMatch;   // r starts at 4036

// The fixed position code, indexed by the next 8 input bits: the upper six bits of the
// distance and the total length in bits of its prefix code.
struct PositionTables {
    std::array<uint8_t, 256> code;
    std::array<uint8_t, 256> length;
    // For the encoder: the prefix code of each upper-six-bit value and its length in bits.
    std::array<uint8_t, 64> prefix;
    std::array<uint8_t, 64> prefixLength;
};
const PositionTables& Positions();

// The adaptive Huffman tree. Nodes 0..626 are kept in order of frequency; son[n] is the first
// of a node's two children (the second is son[n] + 1), or symbol + T for a leaf; parent[] maps
// nodes and (at symbol + T) leaves to their parent.
class Tree {
public:
    Tree() { Reset(); }
    void Reset();
    // Counts one occurrence of the symbol, rebuilding first when the root has reached the limit.
    void Update(int symbol);

    int Son(int node) const { return son_[node]; }
    int Parent(int node) const { return parent_[node]; }
    unsigned Frequency(int node) const { return freq_[node]; }

private:
    void Rebuild();

    std::array<uint16_t, kTableSize + 1> freq_;           // freq_[T] is a sentinel
    std::array<int16_t, kTableSize> son_;
    std::array<int16_t, kTableSize + kSymbols> parent_;
};

}  // namespace vireo::lzhuf
