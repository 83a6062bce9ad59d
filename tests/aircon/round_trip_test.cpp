// For every brand and every setting: each allowed value (a spread of numbers for a range),
// generated with the other settings at their defaults, decodes again to the brand with the
// same settings and a holding checksum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "aircon/aircon.h"

namespace vireo::aircon {
namespace {

// Flags are compared in their decoded spelling: 1 and on read back as on, and anything else, 0 and
// off included, reads back as off.
std::string Expected(const SettingInfo& info, const std::string& text) {
    if (info.kind == "flag") return text == "1" || text == "on" ? "on" : "off";
    return text;
}

// Flags try both states and choices try every listed value. Ranges try five points: both ends, one
// step in from each end, and the middle.
std::vector<std::string> Samples(const SettingInfo& info) {
    if (info.kind == "flag") return {"on", "off"};
    if (info.kind == "choice") return info.values;
    std::vector<std::string> out;
    // Example: min 16, max 30, step 0.5 give 28 steps, so k takes 0, 1, 14, 27 and 28. %.10g then
    // prints 16, 16.5, 23, 29.5 and 30, with no trailing zeros.
    const int steps = int(std::lround((info.max - info.min) / info.step));
    for (int k : {0, 1, steps / 2, steps - 1, steps}) {
        // When steps is 0, k values of -1 and 1 fall outside and are skipped, so a zero-width
        // range yields only its minimum, pushed three times.
        if (k < 0 || k > steps) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", info.min + k * info.step);
        out.push_back(text);
    }
    return out;
}

void ExpectRoundTrip(const BrandInfo& brand, const std::vector<std::pair<std::string, std::string>>& given) {
    const AirconGenerated g = GenerateAirConditioner(brand.name, given);
    ASSERT_EQ(g.error, "") << brand.name;
    const std::vector<AirconDecode> found = DecodeAirConditioners(g.levels);
    ASSERT_FALSE(found.empty()) << brand.name << " decodes as nothing";
    const AirconDecode* mine = nullptr;
    // The last decode with the generated brand is kept, so the checks below hold even when another
    // brand ranks first; that ranking is asserted separately.
    for (const AirconDecode& d : found)
        if (d.brand == brand.name) mine = &d;
    ASSERT_NE(mine, nullptr) << brand.name << " decodes as " << found[0].brand;
    EXPECT_EQ(found[0].brand, brand.name) << "another brand ranks first";
    EXPECT_TRUE(mine->checksumOk) << brand.name;
    EXPECT_EQ(mine->state, g.state) << brand.name;
    EXPECT_FALSE(mine->continues) << brand.name;
    const bool off = std::any_of(given.begin(), given.end(), [](const auto& g) {
        return g.first == "power" && (g.second == "off" || g.second == "0");
    });
    for (const SettingInfo& info : brand.settings) {
        // Both spellings, off and 0, count as power off. Brands whose off frame carries nothing
        // else then have only power compared.
        if (off && brand.offFrameCarriesNothing && info.name != "power") continue;
        // The expected value is the brand's fallback, unless a given pair names this setting.
        std::string want = info.fallback;
        for (const auto& [name, value] : given)
            if (name == info.name) want = value;
        const SettingValue* got = mine->Find(info.name);
        const bool named = std::any_of(given.begin(), given.end(), [&](const auto& g) { return g.first == info.name; });
        // A frame may leave out a setting its mode does not use (no temperature for the fan).
        if (got == nullptr && !named) continue;
        ASSERT_NE(got, nullptr) << brand.name << " " << info.name;
        EXPECT_EQ(got->ToText(), Expected(info, want))
            << brand.name << " " << info.name << " after setting " << (given.empty() ? "nothing" : given[0].first);
    }
}

TEST(AirconRoundTrip, EveryValueOfEverySettingOfEveryBrand) {
    for (const BrandInfo& brand : AirconBrands()) {
        ExpectRoundTrip(brand, {});
        for (const SettingInfo& info : brand.settings)
            for (const std::string& value : Samples(info)) ExpectRoundTrip(brand, {{info.name, value}});
    }
}

TEST(AirconRoundTrip, BrandNamesAreUniqueAndEveryBrandHasTheMainSettings) {
    EXPECT_GE(AirconBrands().size(), 30u);
    std::set<std::string> names;
    for (const BrandInfo& brand : AirconBrands()) {
        EXPECT_TRUE(names.insert(brand.name).second) << brand.name;
        std::set<std::string> settings;
        for (const SettingInfo& s : brand.settings) EXPECT_TRUE(settings.insert(s.name).second) << s.name;
        for (const char* main : {"mode", "temperature"}) EXPECT_TRUE(settings.count(main)) << brand.name << " " << main;
    }
}

}  // namespace
}  // namespace vireo::aircon
