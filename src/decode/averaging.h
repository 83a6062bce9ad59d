// Pulse averaging: a display aid. A captured burst never repeats a nominal duration exactly, so
// the lane's `averaged` copy replaces durations that lie within a tolerance of each other by
// their common average, and the view prints stable numbers. It also estimates the carrier from
// a capture made of single carrier cycles. Decoders always read the unsmoothed `capture`.
#pragma once

#include <cstdint>
#include <string>

#include "decode/decode_options.h"
#include "store/capture_record.h"
#include "store/channel.h"

namespace vireo {

inline constexpr int32_t kDefaultAverageTolerance = 200;

// The tolerance from its option text. A text that is not a whole decimal number, "-1", and any
// value of 0 or below (a group could then not even hold its own reference level) are rejected:
// the text becomes "200", the listener is told, and 200 is used.
int32_t ReadAverageTolerance(std::string& toleranceText, OptionListener* listener);

// Carrier estimate in kHz from the pairs after the first one while both levels are below 50 us;
// 0 when there are none.
float EstimateCarrierKHz(const CaptureRecord& rec);

// Smooths the first `count` levels of `rec` in place: each level not yet in a group opens one;
// every later level (grouped already or not) strictly within `tolerance` of it joins, and all
// members take the unsigned integer average. `tolerance` must be above 0.
void SmoothLevels(CaptureRecord& rec, int32_t tolerance);

// The whole averaging step of one lane: tolerance (read first, whether or not the lane is
// smoothed), exact copy of `capture` into `averaged`, carrier estimate, then smoothing when
// `showAverage` is set.
void AverageChannel(Channel& ch, std::string& toleranceText, OptionListener* listener);

}  // namespace vireo
