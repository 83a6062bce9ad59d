// Every protocol of the library, generated from random valid field values and decoded again,
// gives back the same protocol (or one its definition names as sounding the same) and fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "protocols/protocol_library.h"

namespace vireo::protocols {
namespace {

std::string Describe(const ProtocolMatch& m) {
    std::string s = m.protocol;
    for (const auto& f : m.fields) s += " " + f.name + "=" + std::to_string(f.value);
    return s + " frames=" + std::to_string(m.frames) + (m.continues ? " continues" : "");
}

// The capture as the sampler records it: no final gap.
std::vector<int32_t> AsCapture(std::vector<int32_t> levels) {
    if (levels.size() % 2 == 0) levels.pop_back();
    return levels;
}

TEST(ProtocolLibrary, HoldsTheCustomaryProtocols) {
    EXPECT_GE(ListProtocols().size(), 120u);
    for (const char* name :
         {"NEC1",     "NEC2",      "NECx",      "NEC-f16",   "NEC42",     "Apple",        "Pioneer",    "TiVo",
          "Sony12",   "Sony15",    "Sony20",    "RC5",       "RC5x",      "RC6-0-16",     "RC6-6-20",   "RC6-6-24",
          "RC6-6-32", "MCE",       "RC6A",      "RC-MM-12",  "RC-MM-24",  "RC-MM-32",     "XMP",        "XMP-1",
          "XMP-2",    "Panasonic", "Denon-K",   "JVC-48",    "Sharp-K",   "Mitsubishi-K", "Fujitsu",    "JVC",
          "Sharp",    "Denon",     "Samsung20", "Samsung32", "Samsung36", "Samsung48",    "RCA",        "RECS80",
          "Thomson",  "Grundig16", "Nokia32",   "Bose",      "Siemens",   "RCII",         "FDC",        "A1TVBox",
          "Nikon",    "Pentax",    "RCCAR",     "Vincent",   "Roomba",    "Dish",         "Mitsubishi", "Sanyo",
          "Konka",    "Lutron",    "Motorola",  "Zenith",    "Entone"}) {
        const GeneratedSignal g = GenerateFromText(std::string(name) + " D=1 F=1");
        EXPECT_TRUE(g.ok || g.error.find("field") != std::string::npos) << name << ": " << g.error;
    }
}

TEST(ProtocolLibrary, AnyLevelsAreReadWithoutFault) {
    // Noise, cut frames and jittered frames: every definition runs over them; nothing may crash
    // or claim a frame it did not read to its end.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<int32_t> levels;
        if (round % 3 == 0) {
            levels.resize(1 + rng() % 200);
            for (int32_t& v : levels) v = 1 + int32_t(rng() % 30000);
        } else {
            const auto& all = ListProtocols();
            const ProtocolInfo& p = all[rng() % all.size()];
            GenerateRequest req{p.name, {}, int(rng() % 3)};
            for (const FieldInfo& f : p.fields)
                req.fields.emplace_back(f.name, f.max == ~uint64_t(0) ? rng() : rng() % (f.max + 1));
            levels = Generate(req).levels;
            levels.resize(1 + rng() % levels.size());  // cut anywhere
            for (int32_t& v : levels) v = std::max<int32_t>(1, v + int32_t(rng() % 201) - 100);
        }
        for (const ProtocolMatch& m : DecodeAll(levels, 100)) EXPECT_GE(m.frames, 1);
    }
    EXPECT_TRUE(DecodeAll(std::vector<int32_t>{}).empty());
    EXPECT_TRUE(DecodeAll(std::vector<int32_t>{9000, 0, 560}).empty());
    EXPECT_TRUE(DecodeAll(std::vector<int32_t>{9000, -4500, 560}).empty());
}

TEST(ProtocolLibrary, EveryProtocolDecodesWhatItGenerates) {
    std::mt19937_64 rng(20261213);
    int checked = 0;
    for (const ProtocolInfo& p : ListProtocols()) {
        for (int round = 0; round < 6; ++round) {
            GenerateRequest req{p.name, {}, round % 2};
            for (const FieldInfo& f : p.fields) {
                const uint64_t v = f.max == ~uint64_t(0) ? rng() : rng() % (f.max + 1);
                req.fields.emplace_back(f.name, round == 0 ? f.max : round == 1 ? 0 : v);
            }
            const GeneratedSignal g = Generate(req);
            ASSERT_TRUE(g.ok) << g.error;
            const auto found = DecodeAll(AsCapture(g.levels), 64);
            SCOPED_TRACE(p.name + " round " + std::to_string(round));
            const ProtocolMatch* same = nullptr;
            for (const auto& m : found)
                if (m.protocol == p.name) same = &m;
            if (!same) {
                ADD_FAILURE() << "not decoded; best: " << (found.empty() ? "none" : Describe(found.front()));
                continue;
            }
            // With random values first, unless the best is a protocol the definition names as
            // sounding the same. (All ones or all zeros may also fit a narrower protocol.)
            const std::string& best = found.front().protocol;
            EXPECT_TRUE(round < 2 || best == p.name || std::find(p.like.begin(), p.like.end(), best) != p.like.end())
                << "best: " << Describe(found.front());
            for (std::size_t f = 0; f < p.fields.size(); ++f)
                EXPECT_EQ(same->fields[f].value, req.fields[f].second) << p.fields[f].name << " in " << Describe(*same);
            // The frame, the repeats, and an ending frame where the protocol has one.
            EXPECT_GE(same->frames, 1 + round % 2) << Describe(*same);
            EXPECT_LE(same->frames, 2 + round % 2) << Describe(*same);
            EXPECT_FALSE(same->continues) << Describe(*same);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace vireo::protocols
