// Comparing lanes that hold frames of one air-conditioner brand: the settings that differ, the
// differing bits named by the setting they carry, and the note in the interface language.
#include <gtest/gtest.h>

#include "aircon/aircon.h"
#include "analysis/signal_analysis.h"
#include "app/brand_comparison.h"

namespace vireo {
namespace {

std::vector<int32_t> Frame(const char* text) {
    const aircon::AirconGenerated g = aircon::GenerateAirConditionerFromText(text);
    EXPECT_EQ(g.error, "") << text;
    return g.levels;
}

TEST(BrandComparison, SettingsThatDifferInTheInterfaceLanguage) {
    UiTextStore texts;
    const std::vector<std::vector<int32_t>> captures = {Frame("TCL112 mode=cool temperature=24 fan=auto"),
                                                        Frame("TCL112 mode=cool temperature=26 fan=high"),
                                                        Frame("TCL112 mode=cool temperature=24 fan=auto")};
    const BrandSettingsComparison b = CompareBrandSettings(captures, texts);
    ASSERT_EQ(b.brand, "TCL112");
    ASSERT_EQ(b.differing.size(), 2u);
    EXPECT_EQ(b.differing[0].setting, "temperature");
    EXPECT_EQ(b.differing[0].values, (std::vector<std::string>{"24 °C", "26 °C", "24 °C"}));
    EXPECT_EQ(b.differing[1].setting, "fan");
    EXPECT_EQ(b.differing[1].values, (std::vector<std::string>{"自动", "高", "自动"}));
    const std::string note = BrandSettingsNote(b, {"通道2", "通道3", "通道4"}, texts);
    EXPECT_EQ(note,
              "TCL112 的设置有差别：\n温度：通道2 24 °C / 通道3 26 °C / 通道4 24 °C\n"
              "风速：通道2 自动 / 通道3 高 / 通道4 自动");

    // In English once the language file's texts are in.
    texts.Set("sAc_temperature", "Temperature");
    texts.Set("sAc_fan", "Fan");
    texts.Set("sAcv_auto", "auto");
    texts.Set("sAcv_high", "high");
    texts.Set("sCompareBrandDiffers", "%1 settings that differ:");
    texts.Set("sCompareSettingLine", "%1: %2");
    EXPECT_EQ(BrandSettingsNote(CompareBrandSettings(captures, texts), {"Lane 2", "Lane 3", "Lane 4"}, texts),
              "TCL112 settings that differ:\nTemperature: Lane 2 24 °C / Lane 3 26 °C / Lane 4 24 °C\n"
              "Fan: Lane 2 auto / Lane 3 high / Lane 4 auto");
}

TEST(BrandComparison, SameSettingsOtherBrandsAndNoBrand) {
    UiTextStore texts;
    const auto same = CompareBrandSettings({Frame("Gree temperature=20"), Frame("Gree temperature=20")}, texts);
    EXPECT_EQ(same.brand, "Gree");
    EXPECT_TRUE(same.differing.empty());
    EXPECT_EQ(BrandSettingsNote(same, {"a", "b"}, texts), "Gree：各通道的设置相同。");
    // Frames of two brands, or a capture that is no brand's, compare by their bits only.
    EXPECT_EQ(CompareBrandSettings({Frame("Gree"), Frame("TCL112")}, texts).brand, "");
    EXPECT_EQ(CompareBrandSettings({Frame("Gree"), {9000, 4500, 560}}, texts).brand, "");
    EXPECT_EQ(BrandSettingsNote(CompareBrandSettings({Frame("Gree")}, texts), {"a"}, texts), "");
}

// The bit table built from the analysis of the captures, as the window compares lanes: every
// differing bit is named by the setting it carries or as a checksum bit.
TEST(BrandComparison, DifferingBitsNamedBySetting) {
    UiTextStore texts;
    for (const char* brand : {"TCL112", "Gree", "Kelvinator", "Coolix", "Daikin128", "Argo", "Daikin64"}) {
        SCOPED_TRACE(brand);
        const std::string b = brand;
        const std::vector<std::vector<int32_t>> captures = {Frame((b + " temperature=24 fan=auto").c_str()),
                                                            Frame((b + " temperature=26 fan=auto").c_str())};
        const BrandSettingsComparison brandComparison = CompareBrandSettings(captures, texts);
        ASSERT_EQ(brandComparison.brand, brand);
        const SignalAnalysis a = AnalyseCaptures(captures);
        BitComparison table = CompareBits({"1", "2"}, a.captureBits, a.split);
        ASSERT_FALSE(table.differing.empty());
        ASSERT_TRUE(NameBrandBits(table, brandComparison, texts));
        bool temperature = false;
        for (const std::string& name : table.names) {
            EXPECT_TRUE(name == "温度" || name == "校验和") << name;
            temperature = temperature || name == "温度";
        }
        EXPECT_TRUE(temperature);
    }
}

// Manchester bits read as pulse distance by the analysis line up with nothing the brand sends:
// the bits stay unnamed rather than named wrongly, and the settings that differ are still told.
TEST(BrandComparison, BitsThatDoNotLineUpStayUnnamed) {
    UiTextStore texts;
    const std::vector<std::vector<int32_t>> captures = {Frame("Airwell temperature=24"),
                                                        Frame("Airwell temperature=26")};
    const BrandSettingsComparison b = CompareBrandSettings(captures, texts);
    ASSERT_EQ(b.brand, "Airwell");
    ASSERT_EQ(b.differing.size(), 1u);
    EXPECT_EQ(b.differing[0].shownName, "温度");
    const SignalAnalysis a = AnalyseCaptures(captures);
    BitComparison table = CompareBits({"1", "2"}, a.captureBits, a.split);
    EXPECT_FALSE(NameBrandBits(table, b, texts));
    for (const std::string& name : table.names) EXPECT_EQ(name, "");
}

TEST(BrandComparison, SentBitsFollowTheFrame) {
    const aircon::AirconGenerated g = aircon::GenerateAirConditionerFromText("Daikin temperature=25");
    const std::vector<aircon::SentBit> bits = aircon::SentBits("Daikin", g.state);
    // Five leader bits, then the three sections of 8, 8 and 19 bytes.
    ASSERT_EQ(bits.size(), 5u + (8 + 8 + 19) * 8);
    EXPECT_EQ(bits[0].setting, "");
    EXPECT_EQ(bits[5 + 7 * 8].setting, "checksum");  // the first section's sum byte
    EXPECT_EQ(bits[5 + 22 * 8].setting, "temperature");
    EXPECT_TRUE(aircon::SentBits("NoSuchBrand", g.state).empty());
    EXPECT_TRUE(aircon::SentBits("Daikin", std::vector<uint8_t>(3)).empty());
}

}  // namespace
}  // namespace vireo
