#include "store/lzhuf_tree.h"

#include <algorithm>
#include <cstring>

namespace vireo::lzhuf {

namespace {

PositionTables MakePositionTables() {
    PositionTables t{};
    // Runs of (count of 8-bit indexes per value, number of values, code length): value 0 for 32
    // indexes, 1..3 for 16 each, 4..11 for 8, 12..23 for 4, 24..47 for 2, 48..63 for 1.
    struct Run {
        int perValue, values, bits;
    };
    constexpr Run runs[] = {{32, 1, 3}, {16, 3, 4}, {8, 8, 5}, {4, 12, 6}, {2, 24, 7}, {1, 16, 8}};
    int index = 0, value = 0;
    for (const Run& run : runs)
        for (int v = 0; v < run.values; ++v, ++value) {
            t.prefix[value] = static_cast<uint8_t>(index >> (8 - run.bits));
            t.prefixLength[value] = static_cast<uint8_t>(run.bits);
            for (int k = 0; k < run.perValue; ++k, ++index) {
                t.code[index] = static_cast<uint8_t>(value);
                t.length[index] = static_cast<uint8_t>(run.bits);
            }
        }
    return t;
}

}  // namespace

const PositionTables& Positions() {
    static const PositionTables tables = MakePositionTables();
    return tables;
}

void Tree::Reset() {
    for (int i = 0; i < kSymbols; ++i) {
        freq_[i] = 1;
        son_[i] = static_cast<uint16_t>(i + kTableSize);
        parent_[i + kTableSize] = static_cast<uint16_t>(i);
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
        freq_[j] = static_cast<uint16_t>(freq_[i] + freq_[i + 1]);
        son_[j] = static_cast<uint16_t>(i);
        parent_[i] = parent_[i + 1] = static_cast<uint16_t>(j);
    }
    std::fill(freq_.begin() + kTableSize, freq_.end(), uint16_t(0xFFFF));
    parent_[kRoot] = 0;
}

void Tree::Rebuild() {
    // Gather the leaves into the low end with their frequencies halved (rounding up).
    int j = 0;
    for (int i = 0; i < kTableSize; ++i)
        if (son_[i] >= kTableSize) {
            freq_[j] = static_cast<uint16_t>((freq_[i] + 1) / 2);
            son_[j] = son_[i];
            ++j;
        }
    // Pair neighbours into internal nodes, inserting each where its frequency keeps the order.
    for (int i = 0, n = kSymbols; n < kTableSize; i += 2, ++n) {
        unsigned f = freq_[i] + freq_[i + 1];
        // After the last node not above f: the nodes so far are sorted, so bisect.
        const int k = int(std::upper_bound(freq_.begin(), freq_.begin() + n, f) - freq_.begin());
        std::memmove(&freq_[k + 1], &freq_[k], (n - k) * sizeof freq_[0]);
        freq_[k] = static_cast<uint16_t>(f);
        std::memmove(&son_[k + 1], &son_[k], (n - k) * sizeof son_[0]);
        son_[k] = static_cast<uint16_t>(i);
    }
    for (int i = 0; i < kTableSize; ++i) {
        int k = son_[i];
        if (k >= kTableSize)
            parent_[k] = static_cast<uint16_t>(i);
        else
            parent_[k] = parent_[k + 1] = static_cast<uint16_t>(i);
    }
}

}  // namespace vireo::lzhuf
