// The scheme an analysis proposes: a user scheme (lead, the two bit pairs, tolerances, 8-bit
// fields and the guessed bit order) that the user-scheme decoder accepts, and the check that it
// reads back, from each capture it came from, the bits the analysis read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/signal_analysis.h"
#include "decode/user_scheme.h"
#include "store/capture_record.h"

namespace vireo {

// The user scheme for a pulse-distance or pulse-width analysis, named `gbkName` (raw GBK bytes,
// cut to what the record holds) and enabled. Pairs that fit neither symbol are skipped by the
// scheme (ignore error bits). Nothing for a bi-phase or unknown signal, or with no readable bit.
std::optional<UserScheme> ProposeScheme(const SignalAnalysis& analysis, std::string_view gbkName);

// The bits a scheme reads from a capture, in the order received ('0'/'1'), through the real
// user-scheme decoder at coefficient 1.0. Nothing when the decode fails.
std::optional<std::string> SchemeBits(const UserScheme& scheme, const CaptureRecord& record);

// True when the scheme reads from every capture the first schemeBits bits of its captureBits
// (captures without bits of their own are not counted; at least one must be checked).
bool SchemeReadsCaptures(const UserScheme& scheme, const SignalAnalysis& analysis,
                         std::span<const std::vector<int32_t>> captures);

}  // namespace vireo
