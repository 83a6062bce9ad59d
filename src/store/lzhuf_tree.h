// The shared half of the LZHUF coder (the public 1988 algorithm): its parameters, the adaptive
// Huffman tree for literals and match lengths, and the fixed code for the upper six bits of
// match positions. The container decoder and our encoder both drive this tree, so they stay in
// step symbol by symbol.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vireo::lzhuf {

inline constexpr int kRingSize = 4096;  // N
inline constexpr int kMaxMatch = 60;  // F
inline constexpr int kThreshold = 2;  // matches are 3..60 bytes
inline constexpr int kSymbols = 256 - kThreshold + kMaxMatch;  // 314: 256 literals + 58 lengths
inline constexpr int kTableSize = 2 * kSymbols - 1;  // T = 627 nodes
inline constexpr int kRoot = kTableSize - 1;  // R = 626
inline constexpr unsigned kMaxFreq = 0x8000;
inline constexpr int kInitialFill = kRingSize - kMaxMatch;  // ring bytes 0..4035 start as spaces
inline constexpr int kInitialPos = kRingSize - kMaxMatch;  // r starts at 4036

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
//
// The decoder spends most of its time in DecodeSymbol and Update, so both are defined here to
// be inlined into its symbol loop. Node numbers are unsigned 16-bit in the tables and
// std::size_t in the loops, which lets them index the tables without sign extension.
class Tree {
public:
    Tree() { Reset(); }
    void Reset();

    // Walks from the root to a leaf, one bit from nextBit() per level (0 takes the first child,
    // 1 the second), and returns the leaf's symbol.
    template <class NextBit>
    int DecodeSymbol(NextBit&& nextBit) const {
        std::size_t c = son_[kRoot];
        while (c < std::size_t(kTableSize)) c = son_[c + nextBit()];
        return int(c - kTableSize);
    }

    // Counts one occurrence of the symbol, rebuilding first when the root has reached the limit.
    void Update(int symbol) {
        if (freq_[kRoot] == kMaxFreq) Rebuild();
        std::size_t c = parent_[std::size_t(symbol) + kTableSize];
        do {
            const uint16_t k = static_cast<uint16_t>(freq_[c] + 1);
            freq_[c] = k;
            // Keep the order: when the node now exceeds the next one, it trades places with the
            // last node of its old frequency. Most steps above the leaves need no trade, so this
            // stays a well-predicted branch rather than a swap done every step.
            if (k > freq_[c + 1]) {
                const std::size_t l = LastOfRun(c + 1);
                freq_[c] = freq_[l];
                freq_[l] = k;
                // Trade the subtrees below c and l. Whether l holds a leaf or a node is a coin
                // toss on random data, so the pair's second parent entry is written at
                // "i + (i is a node)" instead of behind a branch: for a leaf that rewrites the
                // leaf's own entry, as a leaf has no second child.
                const std::size_t i = son_[c];
                const std::size_t j = son_[l];
                parent_[i] = parent_[i + (i < kTableSize)] = static_cast<uint16_t>(l);
                parent_[j] = parent_[j + (j < kTableSize)] = static_cast<uint16_t>(c);
                son_[l] = static_cast<uint16_t>(i);
                son_[c] = static_cast<uint16_t>(j);
                c = l;
            }
            c = parent_[c];
        } while (c != 0);
    }

    int Son(int node) const { return son_[node]; }
    int Parent(int node) const { return parent_[node]; }
    unsigned Frequency(int node) const { return freq_[node]; }

private:
    // Entries past the last node read by LastOfRun's 16-wide compare; all hold the sentinel.
    static constexpr int kFreqPadding = 16;

    void Rebuild();

    // The last node of the run of equal frequencies that starts at `first`. Frequencies are
    // sorted and the sentinel ends every run. On random data runs average about six nodes and
    // their length is unpredictable, so a step-by-step walk would mispredict its exit nearly
    // every time; comparing 16 frequencies at once settles about nine runs in ten in one step.
    std::size_t LastOfRun(std::size_t first) const {
        const uint16_t f = freq_[first];
#if defined(__SSE2__)
        const __m128i want = _mm_set1_epi16(static_cast<int16_t>(f));
        for (std::size_t n = first;; n += 16) {
            const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&freq_[n]));
            const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&freq_[n + 8]));
            // Two mask bits per 16-bit frequency, set where it equals f.
            const uint32_t same = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi16(lo, want))) |
                                  uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi16(hi, want))) << 16;
            if (same != 0xFFFFFFFFu) return n + std::size_t(std::countr_one(same) / 2) - 1;
        }
#else
        std::size_t l = first;
        while (freq_[l + 1] == f) ++l;
        return l;
#endif
    }

    // freq_[T] and the padding after it are sentinels above any count.
    std::array<uint16_t, kTableSize + kFreqPadding> freq_;
    std::array<uint16_t, kTableSize> son_;
    std::array<uint16_t, kTableSize + kSymbols> parent_;
};

}  // namespace vireo::lzhuf
