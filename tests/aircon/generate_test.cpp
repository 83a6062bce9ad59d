// Generation: errors name the brand or the setting at fault; names are matched without regard
// to case; the frame's levels are well formed.
#include <gtest/gtest.h>

#include "aircon/aircon.h"

namespace vireo::aircon {
namespace {

// The expected texts fix the message format. An unknown brand is named alone; every other fault is
// prefixed with the brand and quotes the setting and the refused value. A refused generation must
// also leave levels empty.
TEST(AirconGenerate, ErrorsNameTheBrandOrTheSetting) {
    struct Case {
        std::string brand;
        std::vector<std::pair<std::string, std::string>> settings;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"Nosuch", {}, "unknown air-conditioner brand 'Nosuch'"},
        {"Daikin", {{"colour", "red"}}, "Daikin: unknown setting 'colour'"},
        {"Daikin", {{"temperature", "40"}}, "Daikin: temperature '40' is out of range 10..32"},
        {"Daikin", {{"temperature", "24.3"}}, "Daikin: temperature '24.3' is not a step of 0.5"},
        {"Daikin", {{"temperature", "warm"}}, "Daikin: temperature 'warm' is not a number"},
        {"Daikin", {{"power", "maybe"}}, "Daikin: power 'maybe' is not on or off (1/0)"},
        {"Daikin", {{"mode", "boil"}}, "Daikin: mode 'boil' is not one of auto, dry, cool, heat, fan"},
    };
    for (const Case& c : cases) {
        const AirconGenerated g = GenerateAirConditioner(c.brand, c.settings);
        EXPECT_EQ(g.error, c.error);
        EXPECT_TRUE(g.levels.empty());
    }
}

TEST(AirconGenerate, NamesAndValuesIgnoreCaseAndLevelsAreACapture) {
    // Brand, setting name and value are all in mixed case here. Mode decoding back as lower-case
    // heat shows they were matched without regard to case.
    const AirconGenerated g = GenerateAirConditioner("DAIKIN", {{"Mode", "HEAT"}, {"power", "1"}});
    ASSERT_EQ(g.error, "");
    ASSERT_FALSE(g.levels.empty());
    // Levels alternate mark and space starting with a mark, so an odd count means the last entry
    // is a mark.
    EXPECT_EQ(g.levels.size() % 2, 1u);  // ends with a mark
    for (int32_t level : g.levels) EXPECT_GT(level, 0);
    const auto found = DecodeAirConditioners(g.levels);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].Find("mode")->text, "heat");
}

TEST(AirconGenerate, FromOneText) {
    // Leading, trailing and tab whitespace around the brand and between pairs must be ignored.
    const AirconGenerated g = GenerateAirConditionerFromText("  gree power=1\tmode=heat  temperature=21 ");
    ASSERT_EQ(g.error, "");
    const auto found = DecodeAirConditioners(g.levels);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].brand, "Gree");
    EXPECT_EQ(found[0].Find("mode")->text, "heat");
    EXPECT_EQ(found[0].Find("temperature")->number, 21);
    EXPECT_EQ(found[0].Find("power")->flag, true);
    EXPECT_EQ(GenerateAirConditionerFromText("").error, "no air-conditioner brand given");
    // A word without '=' and a pair with an empty name are both refused, with the word quoted
    // after the brand.
    EXPECT_EQ(GenerateAirConditionerFromText("Gree heat").error, "Gree: 'heat' is not name=value");
    EXPECT_EQ(GenerateAirConditionerFromText("Gree =1").error, "Gree: '=1' is not name=value");
    EXPECT_TRUE(IsAirConditionerBrand("mitsubishiac"));  // an alias
    EXPECT_FALSE(IsAirConditionerBrand("NEC1"));
}

TEST(AirconGenerate, EveryBrandFitsACaptureRecord) {
    for (const BrandInfo& brand : AirconBrands()) {
        // With no settings each brand generates from its defaults. The frame must stay within 1024
        // levels, and the state must have the byte count the brand table declares.
        const AirconGenerated g = GenerateAirConditioner(brand.name, {});
        EXPECT_LE(g.levels.size(), 1024u) << brand.name;
        EXPECT_EQ(int(g.state.size()), brand.stateBytes) << brand.name;
    }
}

// One command line for every brand: "power=1 mode=cool temperature=24" generates each of them;
// where the remote sends a press of its power key, "power" names that press.
TEST(AirconGenerate, OneCommandLineServesEveryBrand) {
    for (const BrandInfo& brand : AirconBrands()) {
        const AirconGenerated g = GenerateAirConditionerFromText(brand.name + " power=1 mode=cool temperature=24");
        ASSERT_EQ(g.error, "") << brand.name;
        const std::vector<AirconDecode> found = DecodeAirConditioners(g.levels);
        ASSERT_FALSE(found.empty()) << brand.name;
        const SettingValue* power = found[0].Find("power");
        // Brands whose remote sends a power-key press report it as power_toggle rather than power,
        // so either name is accepted.
        if (power == nullptr) power = found[0].Find("power_toggle");
        ASSERT_NE(power, nullptr) << brand.name;
        EXPECT_TRUE(power->flag) << brand.name;
        EXPECT_EQ(found[0].Find("mode")->text, "cool") << brand.name;
    }
    // On a brand that has only the toggle, power=0 decodes as a false power_toggle. The error for
    // a bad value names power_toggle, which shows that power is rewritten to it.
    const AirconGenerated off = GenerateAirConditionerFromText("Airwell power=0");
    EXPECT_EQ(DecodeAirConditioners(off.levels)[0].Find("power_toggle")->flag, false);
    EXPECT_EQ(GenerateAirConditionerFromText("Airwell power=maybe").error,
              "Airwell: power_toggle 'maybe' is not on or off (1/0)");
}

}  // namespace
}  // namespace vireo::aircon
