#include "decode/air_grid_text.h"

#include <gtest/gtest.h>

#include "decode/air_conditioner.h"
#include "ui/language_file.h"

namespace vireo {
namespace {

// The grid once stayed Chinese in an English interface: every text the decoder writes has a key.
TEST(AirGridText, NamesValuesAndTimesFollowTheLanguage) {
    UiTextStore texts;
    EXPECT_EQ(AirCellText("温度", texts), "温度");  // the built-in language is Chinese
    texts.Set("sAirTemperature", "Temperature");
    texts.Set("sAirFanOnly", "Fan only");
    texts.Set("sAirHours", "h");
    texts.Set("sAirMinutes", "min");
    texts.Set("sAirOn", "On");
    struct Case {
        const char* cell;
        const char* shown;
    } cases[] = {
        {"温度", "Temperature"},
        {"送风", "Fan only"},
        {"开", "On"},
        {"1小时30分", "1h30min"},
        {"45分", "45min"},
        {"26", "26"},
        {"+3", "+3"},
        {"A5", "A5"},
        {"x分", "x分"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AirCellText(c.cell, texts), c.shown) << c.cell;
    EXPECT_EQ(AirTimeText(90), "1小时30分");  // what the decoder writes
}

}  // namespace
}  // namespace vireo
