// The lead index only ever skips rows that would fail: whenever it says a row cannot match, the
// row's decode fails, for every row, captures of every row (also jittered, compensated, cut
// short, with the first pair moved across every tolerance edge) and coefficients up to the
// extremes. It also skips most rows, or it would be worth nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "decode/lead_index.h"
#include "decode/protocol_table.h"
#include "decode/receiver_compensation.h"
#include "support/decode_outcome.h"
#include "support/row_cases.h"

namespace vireo {
namespace {

using test::CaptureOf;
using test::DecodeRowFresh;
using test::RowCase;
using test::RowCaseName;
using test::StandardRowCases;

// Every capture a test below feeds: each row's own capture, jittered, compensated by every step
// the driver tries, and cut to its first 0..3 levels.
std::vector<std::vector<int32_t>> Captures() {
    std::vector<std::vector<int32_t>> out;
    for (const RowCase& c : StandardRowCases()) {
        const auto own = CaptureOf(c);
        out.push_back(own);
        test::SynthOptions o;
        o.jitter = 120;
        o.seed = uint32_t(c.row);
        out.push_back(CaptureOf(c, o));
        for (int32_t k : {50, -150}) {
            std::vector<int32_t> compensated;
            CompensateLevels(own.data(), int32_t(own.size()), k, compensated);
            out.push_back(compensated);
        }
        for (std::size_t n = 0; n <= 3 && n <= own.size(); ++n) out.emplace_back(own.begin(), own.begin() + long(n));
    }
    return out;
}

// Whether `row` would be skipped for levels at this coefficient, and the decode's verdict.
void ExpectSkipOnlyFailures(LeadIndex& index, ScaledTimingCache& cache, int row, const std::vector<int32_t>& levels,
                            float coefficient, const std::string& what) {
    const FirstPair pair = ReadFirstPair(levels.data(), int32_t(levels.size()));
    if (index.Candidates(cache, coefficient, pair).Has(row)) return;
    EXPECT_FALSE(DecodeRowFresh(row, levels, coefficient).ok)
        << what << ": row " << row << " skipped but decodes (coefficient " << coefficient << ")";
}

TEST(LeadIndex, SkipsOnlyRowsThatFail) {
    const auto captures = Captures();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float coefficient : {1.0f, 0.5f, 0.97f, 2.0f, 0.0f, -1.0f, 1e30f, nan}) {
        LeadIndex index;
        ScaledTimingCache cache;
        for (std::size_t i = 0; i < captures.size(); ++i)
            for (int row = 0; row <= kProtocolRowCount; ++row)
                ExpectSkipOnlyFailures(index, cache, row, captures[i], coefficient, "capture " + std::to_string(i));
    }
}

// The first low and high level moved across the edges of every tolerance a first test uses
// (50, 200, 300, 500 and 1000 us fixed, the row's own scaled one).
TEST(LeadIndex, FirstPairAcrossEveryToleranceEdge) {
    for (float coefficient : {1.0f, 1.3f}) {
        LeadIndex index;
        ScaledTimingCache cache;
        for (const RowCase& c : StandardRowCases()) {
            const auto own = CaptureOf(c);
            if (own.size() < 2) continue;
            const int32_t rowTol = cache.Row(c.row, coefficient).tolerance;
            std::vector<int32_t> offsets{0};
            for (int32_t tol : {50, 200, 300, 500, 1000, rowTol})
                for (int32_t edge : {tol - 1, tol, tol + 1}) {
                    offsets.push_back(edge);
                    offsets.push_back(-edge);
                }
            for (int32_t dm : offsets)
                for (int32_t ds : offsets) {
                    auto levels = own;
                    levels[0] = std::max(1, levels[0] + dm);
                    levels[1] = std::max(1, levels[1] + ds);
                    const std::string what = RowCaseName(c) + " moved " + std::to_string(dm) + "/" + std::to_string(ds);
                    ExpectSkipOnlyFailures(index, cache, c.row, levels, coefficient, what);
                }
        }
    }
}

TEST(LeadIndex, EachRowKeepsItsOwnCaptureAndSkipsMostOthers) {
    LeadIndex index;
    ScaledTimingCache cache;
    int candidates = 0;
    for (const RowCase& c : StandardRowCases()) {
        const auto own = CaptureOf(c);
        const FirstPair pair = ReadFirstPair(own.data(), int32_t(own.size()));
        const RowSet rows = index.Candidates(cache, 1.0f, pair);
        EXPECT_TRUE(rows.Has(c.row)) << RowCaseName(c);
        for (int row = 1; row <= kProtocolRowCount; ++row) candidates += rows.Has(row);
    }
    // Captures of all 88 rows against all 88 rows: on average a capture meets fewer than a
    // quarter of the table.
    EXPECT_LT(candidates, kProtocolRowCount * kProtocolRowCount / 4);
}

// The sorted index answers exactly what each row's own first test says, at every edge.
TEST(LeadIndex, IndexAgreesWithEachRowsTest) {
    for (float coefficient : {1.0f, 0.8f, -1.0f}) {
        LeadIndex index;
        ScaledTimingCache cache;
        std::vector<int64_t> lengths{0, 1, 199, 200, kExhaustedLevel};
        std::vector<RowLeadTest> tests;
        for (int row = 0; row <= kProtocolRowCount; ++row) {
            tests.push_back(LeadTestOf(ProtocolRow(row), cache.Row(row, coefficient)));
            for (int i = 0; i < tests.back().count; ++i)
                for (const LengthWindow& w : {tests.back().mark[std::size_t(i)], tests.back().space[std::size_t(i)]})
                    // A window may be open to either end: its neighbours stop at the type's range.
                    for (int64_t v : {w.lo == std::numeric_limits<int64_t>::min() ? w.lo : w.lo - 1, w.lo, w.hi,
                                      w.hi == std::numeric_limits<int64_t>::max() ? w.hi : w.hi + 1})
                        if (v >= 0 && v <= kExhaustedLevel) lengths.push_back(v);
        }
        for (std::size_t a = 0; a < lengths.size(); a += 3)
            for (std::size_t b = 0; b < lengths.size(); ++b) {
                const FirstPair pair{lengths[a], lengths[b]};
                const RowSet rows = index.Candidates(cache, coefficient, pair);
                for (int row = 0; row <= kProtocolRowCount; ++row)
                    ASSERT_EQ(rows.Has(row), tests[std::size_t(row)].Passes(pair))
                        << "row " << row << " pair " << pair.mark << "/" << pair.space << " coefficient "
                        << coefficient;
            }
    }
}

}  // namespace
}  // namespace vireo
