#include "decode/averaging.h"

#include <array>
#include <cstdlib>

namespace vireo {

int32_t ReadAverageTolerance(std::string& toleranceText, OptionListener* listener) {
    int32_t tol = -1;
    if (ReadDecimalInt(toleranceText, tol) && tol > 0) return tol;
    toleranceText = std::string(OptionDefaultText(OptionBox::AverageTolerance));
    if (listener) listener->InvalidOption(OptionBox::AverageTolerance);
    return kDefaultAverageTolerance;
}

float EstimateCarrierKHz(const CaptureRecord& rec) {
    const int count = int(rec.LevelCount());
    const int32_t* L = rec.levels.data();
    int i = 2;
    uint32_t sum = 0;
    while (i < count - 2 && uint32_t(L[i]) < 50 && uint32_t(L[i + 1]) < 50) {
        sum += uint32_t(L[i]) + uint32_t(L[i + 1]);
        i += 2;
    }
    if (sum == 0) return 0.0f;
    const int pairs = i / 2 - 1;
    return float(double(pairs) * 1000.0 / double(sum));
}

void SmoothLevels(CaptureRecord& rec, int32_t tolerance) {
    if (tolerance <= 0) return;  // no level could join a group, not even the reference itself
    const int count = int(rec.LevelCount());
    int32_t* L = rec.levels.data();
    std::array<uint16_t, kMaxLevels> marks{};
    // Members of the current group. A member is overwritten only after it has been compared,
    // so remembering the members of the first scan is the same as comparing again.
    std::array<uint16_t, kMaxLevels> members;
    const int64_t tol = tolerance;
    for (int i = 0; i < count; ++i) {
        if (marks[i]) continue;
        const int64_t ref = L[i];
        // Up to 1024 members of up to 32 bits each: a 32-bit sum would wrap.
        uint64_t sum = 0;
        uint32_t n = 0;
        for (int k = i; k < count; ++k) {
            if (std::llabs(ref - int64_t(L[k])) < tol) {
                marks[k] = 1;
                sum += uint32_t(L[k]);
                members[n++] = uint16_t(k);
            }
        }
        const int32_t avg = int32_t(sum / n);  // n >= 1: the reference is its own member
        for (uint32_t m = 0; m < n; ++m) L[members[m]] = avg;
    }
}

void AverageChannel(Channel& ch, std::string& toleranceText, OptionListener* listener) {
    const int32_t tol = ReadAverageTolerance(toleranceText, listener);
    ch.averaged = ch.capture;
    ch.carrierKHz = EstimateCarrierKHz(ch.capture);
    if (!ch.showAverage) return;
    SmoothLevels(ch.averaged, tol);
}

}  // namespace vireo
