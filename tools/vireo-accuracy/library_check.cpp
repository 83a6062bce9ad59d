/*
 * Counts, per corpus label, how the protocol library handles captures that no row decodes. Add
 * runs three stages: take the library's best decode, generate that signal again from its protocol,
 * fields and frame count, and compare it with the capture. Each stage that passes raises its own
 * counter, so unnamed >= named >= regenerated per label and in total_. Text and Json report these
 * counts, and Text also lists how often each protocol name matched.
 */
#include "library_check.h"

#include <cstdlib>

#include "protocols/protocol_engine.h"
#include "protocols/protocol_library.h"

namespace vireo::accuracy {

bool SameSignal(std::span<const int32_t> capture, std::span<const int32_t> generated) {
    if (generated.size() > capture.size()) return false;
    for (std::size_t i = 0; i < generated.size(); ++i) {
        const double want = generated[i], got = capture[i];
        // Odd indices are gaps, since levels start with a burst. Two gaps both over 5000 us match
        // whatever their lengths.
        if (i % 2 == 1 && want > 5000 && got > 5000) continue;
        if (std::abs(got - want) > protocols::Tolerance(want)) return false;
    }
    // The capture may go on after the frames read only with a long gap (another signal).
    return generated.size() == capture.size() || capture[generated.size()] > 5000;
}

void LibraryCheck::Add(const std::string& label, std::span<const int32_t> levels) {
    Counts& c = byLabel_[label];
    ++c.unnamed;
    ++total_.unnamed;
    protocols::ProtocolMatch best;
    if (!protocols::DecodeBest(levels, best)) return;
    ++c.named;
    ++total_.named;
    // The request carries one less than the number of frames the decode read.
    protocols::GenerateRequest req{best.protocol, {}, best.frames - 1};
    for (const auto& f : best.fields) req.fields.emplace_back(f.name, f.value);
    protocols::GeneratedSignal g = protocols::Generate(req);
    if (!g.ok) return;
    // An even count means the generated signal ends in a gap. Dropping it leaves a burst last, as
    // SameSignal expects.
    if (g.levels.size() % 2 == 0) g.levels.pop_back();
    if (!SameSignal(levels, g.levels)) return;
    ++c.regenerated;
    ++total_.regenerated;
    ++byProtocol_[best.protocol];
}

std::string LibraryCheck::Text() const {
    std::string s = "protocol library, on the captures no row decodes: captures, named, regenerated to the capture\n";
    // Each row shows the three counters in the header's order: unnamed, named, regenerated.
    auto line = [&](const std::string& name, const Counts& c) {
        s += "  " + name + ": " + std::to_string(c.unnamed) + " " + std::to_string(c.named) + " " +
             std::to_string(c.regenerated) + "\n";
    };
    for (const auto& [label, c] : byLabel_) line(label, c);
    line("total", total_);
    s += "  names given:";
    for (const auto& [name, n] : byProtocol_) s += " " + name + " " + std::to_string(n);
    return s + "\n";
}

std::string LibraryCheck::Json() const {
    auto obj = [](const Counts& c) {
        return "{\"unnamed\": " + std::to_string(c.unnamed) + ", \"named\": " + std::to_string(c.named) +
               ", \"regenerated\": " + std::to_string(c.regenerated) + "}";
    };
    std::string s = "{\"library\": {\"total\": " + obj(total_) + ", \"labels\": {";
    bool first = true;
    for (const auto& [label, c] : byLabel_) {
        s += (first ? "\"" : ", \"") + label + "\": " + obj(c);
        first = false;
    }
    return s + "}}}";
}

}  // namespace vireo::accuracy
