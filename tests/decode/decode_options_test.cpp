/*
 * Tests the option-text readers. ReadFloatPrefix takes the longest leading float and reads text
 * that is not a number as 0. It fails, leaving its output unchanged, only when the value is too
 * large for a float. ReadCoefficient turns a failed read into 1.0: it rewrites the text and names
 * the box to the listener. ReadDecimalInt needs the whole text to be a base-ten int32. The message
 * for each box comes from the UI text store.
 */
#include "decode/decode_options.h"

#include <gtest/gtest.h>

#include "ui/ui_text.h"

#include <vector>

namespace vireo {
namespace {

struct RecordingListener : OptionListener {
    std::vector<OptionBox> boxes;
    void InvalidOption(OptionBox box) override { boxes.push_back(box); }
};

TEST(DecodeOptions, FloatPrefixRule) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"1.0", 1.0f},  {"2", 2.0f},   {"  1.5", 1.5f}, {"1.5abc", 1.5f}, {"abc", 0.0f}, {"", 0.0f},    {"-0.5", -0.5f},
        {"+3", 3.0f},   {".5", 0.5f},  {"5.", 5.0f},    {"1e2", 100.0f},  {"1e", 1.0f},  {"1e+", 1.0f}, {"2E-1x", 0.2f},
        {"0x10", 0.0f}, {"inf", 0.0f}, {"nan", 0.0f},   {"-", 0.0f},      {".", 0.0f},   {"1,5", 1.0f}, {"1e-60", 0.0f},
    };
    for (const auto& c : cases) {
        float v = -99.0f;
        // Every case reads as true: "0x10" stops after "0", "1,5" stops at the comma, "inf" and
        // "nan" read as 0, and "1e-60" underflows to 0.
        EXPECT_TRUE(ReadFloatPrefix(c.text, v)) << c.text;
        EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
    // Magnitudes beyond the float maximum fail, and the output keeps its 7.
    for (const char* bad : {"1e39", "-1e39", "1e5000", "340282347000000000000000000000000000000000"}) {
        float v = 7.0f;
        EXPECT_FALSE(ReadFloatPrefix(bad, v)) << bad;
        EXPECT_EQ(v, 7.0f);
    }
}

TEST(DecodeOptions, CoefficientFallsBackAndNamesTheBox) {
    RecordingListener l;
    std::string text = "1e40";
    EXPECT_EQ(ReadCoefficient(text, OptionBox::UserCoefficient, &l), 1.0f);
    EXPECT_EQ(text, "1.0");
    ASSERT_EQ(l.boxes.size(), 1u);
    EXPECT_EQ(l.boxes[0], OptionBox::UserCoefficient);

    text = "letters";  // not a number: 0 without a message
    EXPECT_EQ(ReadCoefficient(text, OptionBox::StdCoefficient, &l), 0.0f);
    EXPECT_EQ(text, "letters");
    EXPECT_EQ(l.boxes.size(), 1u);

    // Each box has its own message, looked up through its key; the exact strings are compared.
    EXPECT_EQ(UiTextStore().Get(InvalidOptionTextKey(OptionBox::StdCoefficient)), "标准解码系数无效,将使用默认值1.0");
    EXPECT_EQ(UiTextStore().Get(InvalidOptionTextKey(OptionBox::AirCoefficient)), "空调解码系数无效,将使用默认值1.0");
    EXPECT_EQ(UiTextStore().Get(InvalidOptionTextKey(OptionBox::UserCoefficient)),
              "自定义解码系数无效,将使用默认值1.0.");
}

TEST(DecodeOptions, DecimalInt) {
    int32_t v = 0;
    // Both int32 limits are accepted; one past the maximum, a trailing blank, a lone sign and a
    // non-digit start are refused.
    EXPECT_TRUE(ReadDecimalInt("-2147483648", v));
    EXPECT_EQ(v, INT32_MIN);
    EXPECT_TRUE(ReadDecimalInt("2147483647", v));
    EXPECT_FALSE(ReadDecimalInt("2147483648", v));
    EXPECT_FALSE(ReadDecimalInt("8 ", v));
    EXPECT_FALSE(ReadDecimalInt("-", v));
    EXPECT_FALSE(ReadDecimalInt("$10", v));
}

}  // namespace
}  // namespace vireo
