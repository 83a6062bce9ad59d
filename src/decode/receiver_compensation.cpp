/*
 * Prepares corrected copies of a capture for a decode retry. EstimateStretchUs reads the capture's
 * burst/gap imbalance. CompensationOrder ranks the eight fixed amounts by their distance from that
 * estimate. CompensateLevels then writes one amount's corrected levels into a caller-owned buffer.
 */
#include "decode/receiver_compensation.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vireo {

namespace {

constexpr std::array<int32_t, kCompensationStepCount> kSteps{50, -50, 100, -100, 150, -150, 200, -200};
constexpr int32_t kLevelMask = 0x0FFFFFFF;

}  // namespace

int32_t EstimateStretchUs(const int32_t* levels, int32_t levelCount) {
    if (!levels || levelCount < 3) return 0;
    int32_t minBurst = std::numeric_limits<int32_t>::max();
    int32_t minGap = std::numeric_limits<int32_t>::max();
    // i + 1 < levelCount leaves out the final level. Shortest burst 700 and shortest gap 400 give
    // (700 - 400) / 2 = 150.
    for (int32_t i = 0; i + 1 < levelCount; ++i) {
        const int32_t v = levels[i] & kLevelMask;
        if (i % 2 == 0)
            minBurst = std::min(minBurst, v);
        else
            minGap = std::min(minGap, v);
    }
    return int32_t((int64_t(minBurst) - int64_t(minGap)) / 2);
}

std::array<int32_t, kCompensationStepCount> CompensationOrder(const int32_t* levels, int32_t levelCount) {
    const int64_t estimate = EstimateStretchUs(levels, levelCount);
    // An estimate of 120 gives 100, 150, 50, 200, -50, -100, -150, -200.
    std::array<int32_t, kCompensationStepCount> order = kSteps;
    // Stable: at equal distance the smaller amount, and the lengthening receiver, come first.
    std::stable_sort(order.begin(), order.end(),
                     [estimate](int32_t a, int32_t b) { return std::llabs(a - estimate) < std::llabs(b - estimate); });
    return order;
}

void CompensateLevels(const int32_t* levels, int32_t levelCount, int32_t k, std::vector<int32_t>& out) {
    out.resize(levels && levelCount > 0 ? std::size_t(levelCount) : 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int64_t v = int64_t(levels[i] & kLevelMask) + (i % 2 == 0 ? -int64_t(k) : int64_t(k));
        // The clamp keeps a burst shortened by more than its length at 1.
        out[i] = int32_t(std::clamp<int64_t>(v, 1, kLevelMask));
    }
}

}  // namespace vireo
