#include "store/lzhuf_tree.h"

#include <gtest/gtest.h>

#include <random>

namespace vireo::lzhuf {
namespace {

// The properties the coder relies on, checked after every kind of update: frequencies sorted
// (the order the swaps keep), every internal node the sum of its pair, parent links that match
// the child links, and every symbol reachable from the root.
void ExpectWellFormed(const Tree& t) {
    for (int n = 0; n + 1 < kTableSize; ++n) ASSERT_LE(t.Frequency(n), t.Frequency(n + 1)) << n;
    std::vector<int> seen(kSymbols, 0);
    for (int n = 0; n < kTableSize; ++n) {
        int s = t.Son(n);
        if (s >= kTableSize) {
            ASSERT_EQ(t.Parent(s), n);
            ++seen[s - kTableSize];
        } else {
            ASSERT_EQ(s % 2, 0) << n;
            ASSERT_LT(s + 1, n);
            ASSERT_EQ(t.Parent(s), n);
            ASSERT_EQ(t.Parent(s + 1), n);
            ASSERT_EQ(t.Frequency(n), t.Frequency(s) + t.Frequency(s + 1));
        }
    }
    for (int v : seen) ASSERT_EQ(v, 1);
}

TEST(LzhufTree, StaysWellFormedThroughUpdatesAndRebuilds) {
    Tree t;
    ExpectWellFormed(t);
    EXPECT_EQ(t.Frequency(kRoot), unsigned(kSymbols));
    std::mt19937 rng(5);
    for (int i = 1; i <= 200000; ++i) {
        // Skewed and uniform phases, so runs of equal frequencies form and break up.
        int sym = (i / 20000) % 2 ? int(rng() % kSymbols) : int(rng() % 7);
        t.Update(sym);
        if (i % 5000 == 0 || i < 50) ExpectWellFormed(t);
        ASSERT_LE(t.Frequency(kRoot), kMaxFreq);
    }
}

}  // namespace
}  // namespace vireo::lzhuf
