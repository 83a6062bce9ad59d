// The bits of a press with the setting each one carries, so a comparison of captures can name
// the bits that differ between them.
#include <algorithm>

#include "aircon/aircon.h"
#include "aircon/brand.h"
#include "aircon/checks.h"

namespace vireo::aircon {
namespace {

// A state bit as a field counts it (see Brand::bigEndian).
int FieldBitOf(const Brand& brand, std::size_t byte, int bit, std::size_t size) {
    const std::size_t b = brand.bigEndian ? size - 1 - byte : byte;
    return int(b * 8) + bit;
}

// The setting of every state bit (in field numbering): a field, a checksum, or nothing.
std::vector<std::string> StateBitSettings(const Brand& brand, std::span<const uint8_t> state) {
    const std::size_t bits = state.size() * 8;
    std::vector<std::string> names(bits);
    // Check bits are found by what the checks rewrite: flip any bit, fix the checks, and every
    // bit that no longer matches the flipped state is computed by one of them.
    std::vector<uint8_t> flipped(state.begin(), state.end()), fixed;
    for (std::size_t k = 0; k < bits; ++k) {
        flipped[k / 8] ^= uint8_t(1u << (k % 8));
        fixed = flipped;
        FixChecks(brand, fixed);
        for (std::size_t j = 0; j < bits; ++j)
            if (((fixed[j / 8] ^ flipped[j / 8]) >> (j % 8)) & 1)
                names[std::size_t(FieldBitOf(brand, j / 8, int(j % 8), state.size()))] = "checksum";
        flipped[k / 8] ^= uint8_t(1u << (k % 8));
    }
    for (const Field& f : brand.fields) {
        if (f.derived) continue;
        for (int i = 0; i < f.width; ++i)
            if (std::size_t(f.pos + i) < bits) names[std::size_t(f.pos + i)] = f.name;
        for (int i = 0; i < f.width2; ++i)
            if (std::size_t(f.pos2 + i) < bits) names[std::size_t(f.pos2 + i)] = f.name;
    }
    return names;
}

}  // namespace

std::vector<SentBit> SentBits(std::string_view brandName, std::span<const uint8_t> state) {
    std::vector<SentBit> out;
    const Brand* brand = FindBrand(brandName);
    if (brand == nullptr || state.size() != StateSize(brand->format) || state.empty()) return out;
    const std::vector<std::string> names = StateBitSettings(*brand, state);
    const FrameFormat& f = brand->format;
    for (int send = 0; send < std::max(1, f.sends); ++send)
        for (const Section& s : f.sections) {
            for (std::size_t i = 0; i < s.bits; ++i) {
                if (s.kind == SectionKind::Constant) {
                    const std::size_t shift = f.order == BitOrder::LsbFirst ? i : s.bits - 1 - i;
                    out.push_back({shift < 32 && ((s.constant >> shift) & 1) != 0, ""});
                    continue;
                }
                const BitPlace p = PlaceOfSentBit(f.order, s.first, s.bits, i);
                if (p.byte >= state.size()) return {};
                bool one = (state[p.byte] >> p.bit) & 1;
                if (s.kind == SectionKind::InvertedCopy) one = !one;
                out.push_back({one, names[std::size_t(FieldBitOf(*brand, p.byte, p.bit, state.size()))]});
            }
        }
    return out;
}

}  // namespace vireo::aircon
