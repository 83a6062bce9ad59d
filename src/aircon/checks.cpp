/*
 * Builds each checksum rule as a fixer function plus four integer arguments and applies the rules
 * to a brand's state bytes. FixChecks runs a brand's checks in list order, each overwriting its
 * own bytes, so a later check sees what an earlier one wrote. ChecksHold copies the state, reruns
 * the fixes on the copy and compares, leaving the input alone. CountOnes is also used by
 * VestelSum.
 */
#include "aircon/checks.h"

#include <algorithm>

namespace vireo::aircon {
namespace {

void Sum(std::span<uint8_t> s, const int* a) {
    // The range is half-open, from byte a[0] up to but not including a[1]; the sum starts at the
    // addend a[3], and only its low 8 bits are stored at a[2].
    unsigned sum = unsigned(a[3]);
    for (int i = a[0]; i < a[1]; ++i) sum += s[std::size_t(i)];
    s[std::size_t(a[2])] = uint8_t(sum);
}

void Xor(std::span<uint8_t> s, const int* a) {
    uint8_t x = 0;
    for (int i = a[0]; i < a[1]; ++i) x ^= s[std::size_t(i)];
    s[std::size_t(a[2])] = x;
}

void Pairs(std::span<uint8_t> s, const int* a) {
    for (int i = a[0]; i + 1 < a[1]; i += 2) s[std::size_t(i + 1)] = uint8_t(~s[std::size_t(i)]);
}

void Block(std::span<uint8_t> s, const int* a) {
    for (int i = 0; i < a[1]; ++i) s[std::size_t(a[0] + a[1] + i)] = uint8_t(~s[std::size_t(a[0] + i)]);
}

}  // namespace

Check SumCheck(int from, int to, int at, int addend) { return {Sum, {from, to, at, addend}}; }
Check XorCheck(int from, int to, int at) { return {Xor, {from, to, at, 0}}; }
Check InvertedPairsCheck(int from, int to) { return {Pairs, {from, to, 0, 0}}; }
Check InvertedBlockCheck(int from, int count) { return {Block, {from, count, 0, 0}}; }
Check CustomCheck(void (*fix)(std::span<uint8_t>, const int*), int a, int b, int c, int d) {
    return {fix, {a, b, c, d}};
}

void FixChecks(const Brand& brand, std::span<uint8_t> state) {
    for (const Check& c : brand.checks) c.fix(state, c.args);
}

bool ChecksHold(const Brand& brand, std::span<const uint8_t> state) {
    uint8_t buffer[128];
    // A state longer than 128 bytes fails outright instead of being checked.
    if (state.size() > sizeof buffer) return false;
    std::span<uint8_t> copy(buffer, state.size());
    std::copy(state.begin(), state.end(), copy.begin());
    FixChecks(brand, copy);
    return std::equal(copy.begin(), copy.end(), state.begin());
}

uint8_t ReverseByte(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i) r = uint8_t(r | (((b >> i) & 1) << (7 - i)));
    return r;
}

int CountOnes(uint32_t v) {
    int n = 0;
    for (; v; v &= v - 1) ++n;
    return n;
}

}  // namespace vireo::aircon
