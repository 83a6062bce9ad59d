// A capture record from fuzzer levels; its count field sometimes lies (negative or above 1024),
// as a record read from a file may.
#pragma once

#include <algorithm>
#include <vector>

#include "fuzz_input.h"
#include "store/capture_record.h"

namespace vireo::fuzz {

inline CaptureRecord RecordOf(const std::vector<int32_t>& levels, uint8_t countMode) {
    CaptureRecord rec;
    const std::size_t n = std::min(levels.size(), kMaxLevels);
    std::copy_n(levels.begin(), n, rec.levels.begin());
    rec.count = int32_t(n);
    if (countMode == 0xFF) rec.count = -int32_t(n) - 1;
    if (countMode == 0xFE) rec.count = int32_t(kMaxLevels) + 1 + int32_t(n);
    return rec;
}

}  // namespace vireo::fuzz
