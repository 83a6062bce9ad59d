/*
 * Works out, for each protocol row, which (first low level, first high level) lengths its decode
 * type's first test accepts, and indexes them so that a capture's first pair yields its candidate
 * rows through a few binary searches. FirstTest turns a row's decode type and scaled timings into
 * up to three (mark, space) window pairs. LeadIndex::Build gathers slot i of every row into one
 * WindowIndex for marks and one for spaces. Candidates intersects the mark and space hits within
 * each slot and unites the slots. The index is rebuilt whenever the coefficient's bit pattern
 * differs from the one it was last built for.
 */
#include "decode/lead_index.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "decode/decoder_context.h"

namespace vireo {

namespace {

// The fixed tolerances and lengths the decode types use in their first test (not scaled).
constexpr int32_t kLeadTol = 1000;
constexpr int32_t kShortMarkTol = 50;
constexpr int32_t kGeminiLeadMarkTol = 300;
constexpr int32_t kBiphaseGlitch = 200;  // a first high level below this is joined, not tested

// The ends of an unbounded side: a window reaching them holds every length a reader can deliver.
constexpr int64_t kAnyLo = std::numeric_limits<int64_t>::min();
constexpr int64_t kAnyHi = std::numeric_limits<int64_t>::max();

// Copies the float's bytes into an integer, which the language allows, so the cache key compares
// exact bit patterns: a NaN coefficient still matches itself, and 0.0 and -0.0 count as different.
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The lengths that pass the near test of `nominal` (strictly closer than tol).
LengthWindow Near(int32_t nominal, int32_t tol) {
    // The test is strict, so the bounds move one inward: nominal 9000 and tol 1000 give
    // 8001..9999. A tolerance of 0 or below accepts nothing and yields the default empty window
    // (lo 0, hi -1).
    if (tol <= 0) return {};
    return {int64_t(nominal) - tol + 1, int64_t(nominal) + tol - 1};
}

// A window that holds every length, for a side of a pair that the decode type does not test.
constexpr LengthWindow kAny{kAnyLo, kAnyHi};

// Fills the pair slots in call order. The order matters only because LeadIndex keeps each slot's
// mark and space windows together. No caller adds more than the three slots RowLeadTest holds.
class TestBuilder {
public:
    TestBuilder& Pair(LengthWindow mark, LengthWindow space) {
        test_.mark[test_.count] = mark;
        test_.space[test_.count] = space;
        ++test_.count;
        return *this;
    }
    RowLeadTest Done() const { return test_; }

private:
    RowLeadTest test_;
};

RowLeadTest Always() {
    RowLeadTest t;
    t.always = true;
    return t;
}

// count stays 0 and always stays false, so Passes rejects every pair.
RowLeadTest Never() { return {}; }

RowLeadTest OnePair(LengthWindow mark, LengthWindow space) { return TestBuilder().Pair(mark, space).Done(); }

// The first bit of the pulse-pair bit loop (bit 0: an even bit, so the "extra" forms take
// extraSpace for a 1). A row without bits reads no bit first: always tried.
enum class FirstBit { Row, RowExtra, ShortMark, ShortMarkExtra, MarkOnly };

// With no bits the bit loop reads nothing first, so there is nothing to test. Otherwise slot 0 is
// the 0 symbol and slot 1 the 1 symbol. The Extra forms take the unscaled extraSpace as the 1's
// high level, and the ShortMark forms hold marks to a fixed 50 rather than the row's tolerance.
RowLeadTest FirstBitTest(const ProtocolDescriptor& d, FirstBit kind) {
    if (d.bitCount == 0) return Always();
    const int32_t tol = d.tolerance;
    switch (kind) {
        case FirstBit::Row:
            return TestBuilder()
                .Pair(Near(d.zeroMark, tol), Near(d.zeroSpace, tol))
                .Pair(Near(d.oneMark, tol), Near(d.oneSpace, tol))
                .Done();
        case FirstBit::RowExtra:
            return TestBuilder()
                .Pair(Near(d.zeroMark, tol), Near(d.zeroSpace, tol))
                .Pair(Near(d.oneMark, tol), Near(d.extraSpace, tol))
                .Done();
        case FirstBit::ShortMark:
            return TestBuilder()
                .Pair(Near(d.zeroMark, kShortMarkTol), Near(d.zeroSpace, tol))
                .Pair(Near(d.oneMark, kShortMarkTol), Near(d.oneSpace, tol))
                .Done();
        case FirstBit::ShortMarkExtra:
            return TestBuilder()
                .Pair(Near(d.zeroMark, kShortMarkTol), Near(d.zeroSpace, tol))
                .Pair(Near(d.oneMark, kShortMarkTol), Near(d.extraSpace, tol))
                .Done();
        case FirstBit::MarkOnly:
            return TestBuilder().Pair(Near(d.zeroMark, tol), kAny).Pair(Near(d.oneMark, tol), kAny).Done();
    }
    return Always();
}

RowLeadTest Lead1000(const ProtocolDescriptor& d) {
    return OnePair(Near(d.leadMark, kLeadTol), Near(d.leadSpace, kLeadTol));
}

RowLeadTest LeadRowTol(const ProtocolDescriptor& d) {
    return OnePair(Near(d.leadMark, d.tolerance), Near(d.leadSpace, d.tolerance));
}

// Mirrors the first step of each decode type (decode_types_*.cpp); keep the two together.
RowLeadTest FirstTest(const ProtocolDescriptor& d) {
    // A row with a lead tests the lead; without one it tests the first bit instead, in the cases
    // that branch on this.
    const bool lead = d.leadMark != 0;
    const int32_t tol = d.tolerance;
    switch (d.decodeType) {
        case 0:
        case 1:
        case 17: return lead ? Lead1000(d) : FirstBitTest(d, FirstBit::Row);
        case 7: return lead ? Lead1000(d) : FirstBitTest(d, FirstBit::RowExtra);
        case 4: return FirstBitTest(d, FirstBit::Row);
        case 5:
        case 23:
        case 25:
        case 26:
        case 27:
        case 30:
        case 31: return Lead1000(d);
        case 11:
        case 12: return OnePair(Near(d.leadMark, kShortMarkTol), Near(d.leadSpace, tol));
        case 13:
        case 21:
        case 24: return FirstBitTest(d, FirstBit::ShortMark);
        case 18:
        case 19:
            return lead ? OnePair(Near(d.leadMark, kShortMarkTol), Near(d.leadSpace, kLeadTol))
                        : FirstBitTest(d, FirstBit::ShortMark);
        case 28:
        case 29: return lead ? LeadRowTol(d) : FirstBitTest(d, FirstBit::Row);
        // With zeroMark 900, zeroSpace 1800 and tol 300, the pair (1000, 100) passes slot 0, the
        // pair (1000, 500) passes slot 1, and the pair (1500, 500) passes no slot.
        case 2:
            // The half-bit collector: a first high level below the glitch length joins the low
            // levels around it (anything goes); otherwise the low level is one or two halves.
            return TestBuilder()
                .Pair(kAny, LengthWindow{kAnyLo, kBiphaseGlitch - 1})
                .Pair(Near(d.zeroMark, tol), LengthWindow{kBiphaseGlitch, kAnyHi})
                .Pair(Near(d.zeroSpace, tol), LengthWindow{kBiphaseGlitch, kAnyHi})
                .Done();
        case 14:
            return TestBuilder()
                .Pair(Near(d.leadMark, kGeminiLeadMarkTol), Near(d.leadSpace, tol))
                .Pair(Near(d.leadMark, kGeminiLeadMarkTol), Near(TimingSum(d.leadSpace, d.zeroMark), tol))
                .Done();
        case 15: return OnePair(Near(d.leadMark, tol), Near(d.leadSpace, kLeadTol));
        case 3:
        case 10: return LeadRowTol(d);
        case 9: return OnePair(Near(d.zeroMark, tol), Near(d.zeroSpace, tol));
        case 8:
            if (d.bitCount == 0) return Always();
            return TestBuilder()
                .Pair(Near(d.zeroMark, tol), Near(d.zeroSpace, tol))
                .Pair(Near(d.oneMark, tol), Near(d.oneMark, tol))
                .Done();
        case 20:
            if (d.bitCount == 0) return Always();
            return TestBuilder()
                .Pair(Near(d.leadMark, kShortMarkTol), Near(d.leadSpace, tol))
                .Pair(Near(d.oneMark, kShortMarkTol), Near(d.oneSpace, tol))
                .Done();
        case 22: return FirstBitTest(d, FirstBit::Row);
        // The fixed-timing and unit-stream types test lengths of their own.
        case 32: return OnePair(Near(400, 200), Near(300, 200));
        case 33: return OnePair(Near(2660, 500), Near(890, 500));
        case 34: return OnePair(Near(900, 200), Near(450, 200));
        case 35:
        case 36:
        case 37: return OnePair(Near(960, 300), Near(960, 300));
        case 38: return OnePair(Near(3000, 500), Near(3000, 500));
        case 39: return OnePair(Near(18000, 1000), Near(6000, 1000));
        case 6:
        case 16: return Never();  // numbers no decode type has: every capture fails
        // Decode types of 40 and above get Never, as they cannot be decoded. Any other number not
        // listed is kept as a candidate, so the index cannot drop a row it has no test for.
        default: return d.decodeType >= 40 ? Never() : Always();
    }
}

}  // namespace

// Keeps the low 28 bits of each level as its length. A capture with a single level gets the
// end-of-list value as its space, and an empty or null one gets it for both.
FirstPair ReadFirstPair(const int32_t* levels, int32_t levelCount) {
    FirstPair p{kExhaustedLevel, kExhaustedLevel};
    if (!levels || levelCount <= 0) return p;
    p.mark = levels[0] & 0x0FFFFFFF;
    if (levelCount > 1) p.space = levels[1] & 0x0FFFFFFF;
    return p;
}

// Only the fields the coefficient scales are replaced. decodeType, bitCount and
// extraMark/extraSpace still come from the table row.
RowLeadTest LeadTestOf(const ProtocolDescriptor& row, const ScaledTimings& t) {
    ProtocolDescriptor d = row;
    d.leadMark = t.leadMark;
    d.leadSpace = t.leadSpace;
    d.zeroMark = t.zeroMark;
    d.zeroSpace = t.zeroSpace;
    d.oneMark = t.oneMark;
    d.oneSpace = t.oneSpace;
    d.tolerance = t.tolerance;
    d.endGap = t.endGap;
    return FirstTest(d);
}

// Each window edge (lo, and hi + 1 where that can be represented) splits the length axis into
// stretches, and every stretch lies wholly inside or outside each window. So testing a stretch's
// start is enough. Windows [10,20] and [15,30] give starts {min, 10, 15, 21, 31} and stretches
// holding {}, {A}, {A,B}, {B}, {}. Empty windows add no edge.
void WindowIndex::Build(const std::array<LengthWindow, kProtocolRowCount + 1>& windows) {
    starts_.assign(1, kAnyLo);
    for (const LengthWindow& w : windows) {
        if (w.lo > w.hi) continue;
        starts_.push_back(w.lo);
        if (w.hi < kAnyHi) starts_.push_back(w.hi + 1);
    }
    std::sort(starts_.begin(), starts_.end());
    starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
    rows_.assign(starts_.size(), RowSet());
    for (std::size_t k = 0; k < starts_.size(); ++k)
        for (int r = 0; r <= kProtocolRowCount; ++r)
            if (windows[std::size_t(r)].Holds(starts_[k])) rows_[k].Add(r);
}

const RowSet& WindowIndex::Rows(int64_t length) const {
    // The last stretch that starts at or below the length (starts_[0] is below every length).
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), length);
    // upper_bound finds the first start above the length, and the stretch before it is the one
    // holding it. Because starts_[0] is the smallest int64, the index never drops below 0.
    return rows_[std::size_t(it - starts_.begin()) - 1];
}

// Windows left at their default are empty, so a row contributes nothing to the slots it does not
// fill. An always row is given every length in slot 0 only, which is enough to put it in every
// candidate set.
void LeadIndex::Build(ScaledTimingCache& cache, float coefficient) {
    std::array<std::array<LengthWindow, kProtocolRowCount + 1>, kSlots> marks{};
    std::array<std::array<LengthWindow, kProtocolRowCount + 1>, kSlots> spaces{};
    for (int r = 0; r <= kProtocolRowCount; ++r) {
        const RowLeadTest t = LeadTestOf(ProtocolRow(r), cache.Row(r, coefficient));
        if (t.always) {
            marks[0][std::size_t(r)] = kAny;
            spaces[0][std::size_t(r)] = kAny;
            continue;
        }
        for (std::size_t i = 0; i < t.count; ++i) {
            marks[i][std::size_t(r)] = t.mark[i];
            spaces[i][std::size_t(r)] = t.space[i];
        }
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        mark_[i].Build(marks[i]);
        space_[i].Build(spaces[i]);
    }
}

// Rows(...) & Rows(...) within one slot keeps only the rows whose mark and space windows of that
// same slot both hold the pair. A mark that passes slot 0 and a space that passes slot 1 do not
// count. The slots are then united, as in RowLeadTest::Passes.
RowSet LeadIndex::Candidates(ScaledTimingCache& cache, float coefficient, const FirstPair& pair) {
    const uint32_t bits = FloatBits(coefficient);
    if (!valid_ || coefficientBits_ != bits) {
        Build(cache, coefficient);
        coefficientBits_ = bits;
        valid_ = true;
    }
    RowSet rows;
    for (std::size_t i = 0; i < kSlots; ++i) rows |= mark_[i].Rows(pair.mark) & space_[i].Rows(pair.space);
    return rows;
}

}  // namespace vireo
