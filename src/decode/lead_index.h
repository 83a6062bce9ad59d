// Which standard rows a capture can match at all, told from its first pair alone.
//
// Every decode type starts with a test of the capture's first low level and first high level
// (a lead, a head or the first bit) and fails the decode at once when that test fails. The index
// holds that first test of each row, with the row's timings scaled by the coefficient, as up to
// three windows of accepted (low, high) lengths. A row whose windows the first pair misses would
// fail; the driver skips it without loading it. A row whose first test the index cannot state
// (none of the built-in rows today) is always tried, so the index never changes a result, only
// how many rows are run: most captures (and every compensated retry) meet only a few candidates
// instead of all 88 rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "decode/protocol_table.h"
#include "decode/scaled_timing_cache.h"

namespace vireo {

// The lengths a reader delivers for a capture's first pair: each level masked to 28 bits, the
// end-of-list value for a missing one.
struct FirstPair {
    int64_t mark = 0;
    int64_t space = 0;
};
FirstPair ReadFirstPair(const int32_t* levels, int32_t levelCount);

// A closed range of lengths; empty when lo > hi.
struct LengthWindow {
    int64_t lo = 0;
    int64_t hi = -1;
    bool Holds(int64_t v) const { return v >= lo && v <= hi; }
};

// One row's first test: the pair passes when it lies in one of `count` (mark, space) windows;
// `always` rows are tried whatever the pair.
struct RowLeadTest {
    bool always = false;
    uint8_t count = 0;
    std::array<LengthWindow, 3> mark{};
    std::array<LengthWindow, 3> space{};
    bool Passes(const FirstPair& p) const {
        if (always) return true;
        for (int i = 0; i < count; ++i)
            if (mark[std::size_t(i)].Holds(p.mark) && space[std::size_t(i)].Holds(p.space)) return true;
        return false;
    }
};

// The first test of a row whose timings are already scaled (the fields the coefficient applies
// to taken from `t`, the others from `row`).
RowLeadTest LeadTestOf(const ProtocolDescriptor& row, const ScaledTimings& t);

// A set of rows 0..88.
class RowSet {
public:
    bool Has(int row) const { return row >= 0 && row < 128 && ((bits_[std::size_t(row >> 6)] >> (row & 63)) & 1) != 0; }
    void Add(int row) { bits_[std::size_t(row >> 6)] |= uint64_t(1) << (row & 63); }
    RowSet& operator|=(const RowSet& o) {
        bits_[0] |= o.bits_[0];
        bits_[1] |= o.bits_[1];
        return *this;
    }
    RowSet operator&(const RowSet& o) const {
        RowSet r;
        r.bits_ = {bits_[0] & o.bits_[0], bits_[1] & o.bits_[1]};
        return r;
    }

private:
    std::array<uint64_t, 2> bits_{};
};

// The rows whose window of one dimension (low or high level) in one slot holds a length: the
// windows' edges sorted, with the rows each stretch between two edges belongs to.
class WindowIndex {
public:
    void Build(const std::array<LengthWindow, kProtocolRowCount + 1>& windows);
    const RowSet& Rows(int64_t length) const;

private:
    std::vector<int64_t> starts_;  // ascending; starts_[0] is the lowest length there is
    std::vector<RowSet> rows_;  // rows_[k]: the rows for lengths from starts_[k] below starts_[k + 1]
};

class LeadIndex {
public:
    // The rows 0..88 that may accept a capture starting with `pair` at this coefficient: a row
    // not in the set would certainly fail. No number outside 0..88 is in the set.
    RowSet Candidates(ScaledTimingCache& cache, float coefficient, const FirstPair& pair);

private:
    void Build(ScaledTimingCache& cache, float coefficient);

    bool valid_ = false;
    uint32_t coefficientBits_ = 0;
    static constexpr std::size_t kSlots = 3;
    std::array<WindowIndex, kSlots> mark_;
    std::array<WindowIndex, kSlots> space_;
};

}  // namespace vireo
