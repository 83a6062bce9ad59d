/*
 * Scales every standard row's timing fields by one coefficient and keeps the whole scaled table
 * until the coefficient changes, so repeated lookups cost one bit comparison and an array read.
 */
#include "decode/scaled_timing_cache.h"

#include <cstring>

#include "decode/decode_standard.h"

namespace vireo {

namespace {

uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace

ScaledTimings ScaleRowTimings(const ProtocolDescriptor& d, float coefficient) {
    return {ScaleTiming(d.leadMark, coefficient),  ScaleTiming(d.leadSpace, coefficient),
            ScaleTiming(d.zeroMark, coefficient),  ScaleTiming(d.zeroSpace, coefficient),
            ScaleTiming(d.oneMark, coefficient),   ScaleTiming(d.oneSpace, coefficient),
            ScaleTiming(d.tolerance, coefficient), ScaleTiming(d.endGap, coefficient)};
}

const ScaledTimings& ScaledTimingCache::Row(int row, float coefficient) {
    const uint32_t bits = FloatBits(coefficient);
    // The first call, or a coefficient with different bits, refills rows 0..kProtocolRowCount;
    // e.g. 1.0f twice rescales once, while 0.0f then -0.0f rescales twice.
    if (!valid_ || coefficientBits_ != bits) {
        for (int r = 0; r <= kProtocolRowCount; ++r)
            rows_[std::size_t(r)] = ScaleRowTimings(ProtocolRow(r), coefficient);
        coefficientBits_ = bits;
        valid_ = true;
    }
    return rows_[std::size_t((row < 0 || row > kProtocolRowCount) ? 0 : row)];
}

}  // namespace vireo
