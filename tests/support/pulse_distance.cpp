/*
 * Builds pulse-distance captures and the user schemes that describe them: PulseDistanceLevels
 * turns a timing and bytes into alternating mark and space durations, and RecordOfLevels packs
 * levels into a capture record. StretchedRc5Levels builds a frame of two halves per bit with
 * lengthened bursts.
 */
#include "support/pulse_distance.h"

#include <algorithm>

namespace vireo::test {

std::vector<int32_t> PulseDistanceLevels(const PulseTiming& t, const std::vector<uint8_t>& bytes, double scale) {
    auto scaled = [scale](int32_t us) { return int32_t(us * scale); };
    std::vector<int32_t> levels{scaled(t.leadMark), scaled(t.leadSpace)};
    for (uint8_t b : bytes)
        for (int i = 0; i < 8; ++i) {
            levels.push_back(scaled(t.mark));
            levels.push_back(scaled((b >> i) & 1 ? t.oneSpace : t.zeroSpace));
        }
    if (t.stop > 0) levels.push_back(scaled(t.stop));
    return levels;
}

CaptureRecord RecordOfLevels(const std::vector<int32_t>& levels) {
    CaptureRecord r;
    // Levels beyond kMaxLevels are dropped without notice.
    const std::size_t n = std::min(levels.size(), kMaxLevels);
    r.count = int32_t(n);
    std::copy_n(levels.begin(), n, r.levels.begin());
    return r;
}

UserScheme PulseDistanceScheme(const PulseTiming& t, int32_t leadTolerance, int32_t bitTolerance, const char* split,
                               bool lsbFirst, bool enabled) {
    UserScheme s;
    s.leadFirst = t.leadMark;
    s.leadSecond = t.leadSpace;
    s.leadTolerance = leadTolerance;
    s.zeroFirst = t.mark;
    s.zeroSecond = t.zeroSpace;
    s.oneFirst = t.mark;
    s.oneSecond = t.oneSpace;
    s.bitTolerance = bitTolerance;
    s.SetSplitText(split);
    s.lsbFirst = lsbFirst ? 1 : 0;
    s.enabled = enabled ? 1 : 0;
    return s;
}

UserScheme NecRowScheme(int32_t zeroSpace, bool enabled, const char* name) {
    PulseTiming t = kNecTiming;
    t.zeroSpace = zeroSpace;
    UserScheme s = PulseDistanceScheme(t, 500, 150, "16,16", true, enabled);
    s.SetNameBytes(name);
    return s;
}

std::vector<int32_t> StretchedRc5Levels() {
    // bits is 0x314C: start bits 1 1, toggle 0, address 5 in bits 10..6 and command 12 in bits
    // 5..0, sent highest first.
    const uint32_t bits = 0x3000 | (5 << 6) | 12;
    std::vector<int32_t> levels;
    bool high = true;
    for (int i = 13; i >= 0; --i) {
        const bool one = (bits >> i) & 1;
        for (const bool h : {one, !one}) {
            // h true is a high half. A leading one is dropped so the capture starts low, and a
            // half that matches the last level lengthens it (two 940 us halves make 1880).
            if (levels.empty() && h) continue;
            if (!levels.empty() && h == high)
                levels.back() += 940;
            else
                levels.push_back(940);
            high = h;
        }
    }
    // An even count would end on a high level, so that level goes; then bursts (even indices) grow
    // by 150 and gaps shrink by 150.
    if (levels.size() % 2 == 0) levels.pop_back();
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] += (i % 2 == 0) ? 150 : -150;
    return levels;
}

}  // namespace vireo::test
