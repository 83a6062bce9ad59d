// The decoder's behaviour around the frames: repeats, cut captures, broken checksums, drifting
// clocks and noise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "aircon/aircon.h"

namespace vireo::aircon {
namespace {

std::vector<int32_t> Generate(const std::string& brand) {
    const AirconGenerated g = GenerateAirConditioner(brand, {{"temperature", "22"}});
    EXPECT_EQ(g.error, "");
    return g.levels;
}

TEST(AirconDecode, RepeatsAreCountedAndACutRepeatStillDecodes) {
    const std::vector<int32_t> both = Generate("Mitsubishi-AC");
    auto found = DecodeAirConditioners(both);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].brand, "Mitsubishi-AC");
    EXPECT_EQ(found[0].frames, 2);
    EXPECT_FALSE(found[0].continues);

    // The second send cut in the middle: the first still decodes, and the capture goes on.
    const std::vector<int32_t> cut(both.begin(), both.begin() + std::ptrdiff_t(both.size() * 3 / 4));
    found = DecodeAirConditioners(cut);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].brand, "Mitsubishi-AC");
    EXPECT_EQ(found[0].frames, 1);
    EXPECT_TRUE(found[0].continues);
    EXPECT_TRUE(found[0].checksumOk);
}

TEST(AirconDecode, AFlippedBitBreaksTheChecksumButStillReads) {
    for (const char* brand : {"Daikin", "Gree", "Samsung-AC", "Coolix", "Midea", "Panasonic-AC"}) {
        std::vector<int32_t> levels = Generate(brand);
        // Flip one bit of the first frame: a bit space a quarter into the capture takes the length
        // of the next space of the other kind.
        std::size_t middle = (levels.size() / 4) | 1;
        while (levels[middle] > 2000 || levels[middle - 1] > 2000) middle += 2;  // not a header or a gap
        std::size_t other = middle + 2;
        while (other < levels.size() && std::abs(levels[other] - levels[middle]) < 300) other += 2;
        ASSERT_LT(levels[other], 2000) << brand;  // a bit, not a gap
        ASSERT_LT(other, levels.size()) << brand;
        levels[middle] = levels[other];  // one bit turns into the other kind
        const auto found = DecodeAirConditioners(levels);
        bool seen = false;
        for (const AirconDecode& d : found)
            if (d.brand == brand) {
                seen = true;
                EXPECT_FALSE(d.checksumOk) << brand;
            }
        EXPECT_TRUE(seen) << brand;
    }
}

TEST(AirconDecode, ClocksTwentyPerCentOffAndReceiverSkewStillDecode) {
    for (const BrandInfo& brand : AirconBrands()) {
        for (double scale : {0.85, 1.15}) {
            std::vector<int32_t> levels = Generate(brand.name);
            for (std::size_t i = 0; i < levels.size(); ++i)
                levels[i] = int32_t(levels[i] * scale) + (i % 2 == 0 ? 60 : -60);  // marks long, spaces short
            const auto found = DecodeAirConditioners(levels);
            ASSERT_FALSE(found.empty()) << brand.name << " at " << scale;
            EXPECT_EQ(found[0].brand, brand.name) << brand.name << " at " << scale;
            EXPECT_TRUE(found[0].checksumOk) << brand.name << " at " << scale;
        }
    }
}

TEST(AirconDecode, NoiseAndOtherRemotesDecodeAsNothing) {
    std::vector<int32_t> noise(1024);
    uint32_t seed = 12345;
    for (int32_t& level : noise) {
        seed = seed * 1664525u + 1013904223u;
        level = 100 + int32_t((seed >> 8) % 19900);
    }
    EXPECT_TRUE(DecodeAirConditioners(noise).empty());
    // An NEC-style TV remote frame: 9 ms / 4.5 ms header and 32 bits.
    std::vector<int32_t> nec{9000, 4500};
    for (int i = 0; i < 32; ++i) nec.insert(nec.end(), {560, i % 3 ? 560 : 1690});
    nec.push_back(560);
    EXPECT_TRUE(DecodeAirConditioners(nec).empty());
    EXPECT_TRUE(DecodeAirConditioners({}).empty());
    EXPECT_TRUE(DecodeAirConditioners(std::vector<int32_t>{0, 0, 0}).empty());
}

}  // namespace
}  // namespace vireo::aircon
