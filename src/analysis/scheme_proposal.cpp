/*
 * Turns a SignalAnalysis into a UserScheme, then checks it by decoding the original captures
 * again. SchemeBits decodes a capture with the scheme and rebuilds the received bit order from the
 * hex field values. SchemeReadsCaptures compares that result with the bits the analysis recorded
 * for each capture.
 */
#include "analysis/scheme_proposal.h"

#include <algorithm>
#include <cstdlib>

namespace vireo {

std::optional<UserScheme> ProposeScheme(const SignalAnalysis& a, std::string_view gbkName) {
    if (a.kind != SignalKind::PulseDistance && a.kind != SignalKind::PulseWidth) return std::nullopt;
    // Proposes a scheme only for pulse-distance or pulse-width signals with a known bit count and
    // split. Lead timings are copied only when a lead was seen.
    if (a.schemeBits <= 0 || a.split.empty()) return std::nullopt;
    UserScheme s;
    if (a.hasLead) {
        s.leadFirst = a.lead.burst;
        s.leadSecond = a.lead.gap;
        s.leadTolerance = a.leadTolerance;
    }
    s.zeroFirst = a.zero.burst;
    s.zeroSecond = a.zero.gap;
    s.oneFirst = a.one.burst;
    s.oneSecond = a.one.gap;
    s.bitTolerance = a.tolerance;
    s.SetNameBytes(gbkName);
    s.enabled = 1;
    s.SetSplitText(a.split);
    s.lsbFirst = a.lsbFirst ? 1 : 0;
    // Error bits are ignored when the analysis found odd pairs.
    s.ignoreErrorBits = a.oddPairs > 0 ? 1 : 0;
    return s;
}

std::optional<std::string> SchemeBits(const UserScheme& scheme, const CaptureRecord& record) {
    std::string text;
    if (!DecodeUserScheme(scheme, record, 1.0f, "", text)) return std::nullopt;
    FieldWidths widths;
    if (!ParseSplit(scheme.SplitText(), widths)) return std::nullopt;
    std::string bits;
    std::size_t pos = 0;
    for (int f = 0; f < widths.count; ++f) {
        const int w = widths.width[std::size_t(f)];
        const std::size_t blank = text.find(' ', pos);
        // Each field value must end with a blank. Fewer values than fields makes the decode count
        // as failed.
        if (blank == std::string::npos) return std::nullopt;
        const unsigned long value = std::strtoul(text.substr(pos, blank - pos).c_str(), nullptr, 16);
        pos = blank + 1;
        // lsbFirst: the first bit received is bit 0; otherwise it is the top bit of the field.
        for (int k = 0; k < w; ++k) {
            // For a 4-bit field of value 0x1, lsbFirst gives "1000" and the other order gives
            // "0001".
            const int bit = scheme.lsbFirst ? k : w - 1 - k;
            bits += (value >> bit) & 1 ? '1' : '0';
        }
    }
    return bits;
}

bool SchemeReadsCaptures(const UserScheme& scheme, const SignalAnalysis& a,
                         std::span<const std::vector<int32_t>> captures) {
    int checked = 0;
    for (std::size_t c = 0; c < captures.size() && c < a.captureBits.size(); ++c) {
        const std::string& want = a.captureBits[c];
        if (want.empty()) continue;
        CaptureRecord r;
        r.count = int32_t(std::min(captures[c].size(), kMaxLevels));
        std::copy_n(captures[c].begin(), std::size_t(r.count), r.levels.begin());
        const auto got = SchemeBits(scheme, r);
        // Up to kMaxLevels levels of a capture are copied in. The decoded bits must equal exactly
        // the first schemeBits recorded bits, and empty records are skipped. At least one capture
        // has to be checked for the scheme to count as reading them.
        if (!got || want.compare(0, std::size_t(a.schemeBits), *got) != 0) return false;
        ++checked;
    }
    return checked > 0;
}

}  // namespace vireo
