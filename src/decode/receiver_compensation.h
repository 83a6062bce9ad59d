// Receiver compensation: some receivers lengthen every burst and shorten every gap by about the
// same amount (100-200 us is common), which pushes fine-timed codes such as biphase ones out of
// every row's tolerance. When nothing matched, the decode driver may try again with the capture
// corrected by a few fixed amounts, the likeliest first.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vireo {

inline constexpr int kCompensationStepCount = 8;

// The amounts to try (us; positive: the receiver lengthened bursts), nearest to the amount
// estimated from the capture first. Every amount is one of +-50, +-100, +-150, +-200.
std::array<int32_t, kCompensationStepCount> CompensationOrder(const int32_t* levels, int32_t levelCount);

// The burst/gap asymmetry of a capture: half the difference between its shortest burst and its
// shortest gap (the final level is left out: it is the silence after the capture). A capture of
// fewer than three levels gives 0.
int32_t EstimateStretchUs(const int32_t* levels, int32_t levelCount);

// out = levels with every burst (even index) shortened and every gap lengthened by k us; every
// level stays at least 1 us and within the 28 bits a level carries.
void CompensateLevels(const int32_t* levels, int32_t levelCount, int32_t k, std::vector<int32_t>& out);

}  // namespace vireo
