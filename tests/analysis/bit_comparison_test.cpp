/*
 * Tests the bit comparison of capture rows. CompareBits lines the rows up, takes field starts from
 * a comma-separated split and finds the columns that differ. ComparisonText and ComparisonCsv
 * render that result, and AirFieldName and NameAirFields attach field names to bits by row type
 * and total length.
 */
#include "analysis/bit_comparison.h"

#include <gtest/gtest.h>

namespace vireo {
namespace {

TEST(BitComparison, MarksDifferingColumnsAndFieldBoundaries) {
    const BitComparison t = CompareBits({"lane 1", "lane 2"}, {"0000000011110000", "0000000111110001"}, "8,8");
    EXPECT_EQ(t.columns, 16);
    EXPECT_EQ(t.fieldStarts, (std::vector<int>{0, 8}));
    // Only columns 7 and 15 disagree. The text reports each as a field and a bit inside it: bit 15
    // is bit 7 of the second 8-bit field.
    EXPECT_EQ(t.differing, (std::vector<int>{7, 15}));
    EXPECT_EQ(ComparisonText(t),
              "lane 1   00000000 11110000\n"
              "lane 2   00000001 11110001\n"
              "differs         ^        ^\n"
              "bit 7: field 1 bit 7\n"
              "bit 15: field 2 bit 7\n");
}

TEST(BitComparison, RowsOfUnequalLengthAndOddSplits) {
    // A missing bit differs; past the split the last width repeats; a bad piece is left out.
    const BitComparison t = CompareBits({"a", "b", "c"}, {"101", "10111", "101"}, "2,x,1");
    // Split 2,x,1 over 5 columns: 2 starts a field at 0, x is left out, 1 starts one at 2, and the
    // width of 1 then repeats for 3 and 4. Rows a and c lack bits 3 and 4, so those columns
    // differ.
    EXPECT_EQ(t.fieldStarts, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(t.differing, (std::vector<int>{3, 4}));
    const BitComparison same = CompareBits({"only"}, {"1010"}, "");
    EXPECT_TRUE(same.differing.empty());
    EXPECT_NE(ComparisonText(same).find("no bit differs"), std::string::npos);
}

TEST(BitComparison, CsvHasARowPerCaptureAndTheDifferingAndFieldLines) {
    const BitComparison t = CompareBits({"lane,1", "lane 2"}, {"0110", "011"}, "2,2");
    // A label containing a comma is quoted. The short row leaves its b3 cell empty, and that
    // missing bit counts as differing.
    EXPECT_EQ(ComparisonCsv(t),
              "row,b0,b1,b2,b3\n"
              "\"lane,1\",0,1,1,0\n"
              "lane 2,0,1,1,\n"
              "differs,0,0,0,1\n"
              "field,1,1,2,2\n");
}

TEST(BitComparison, AirConditionerSettingsNameTheDifferingBits) {
    const struct {
        int airRow, bit, total;
        std::string_view name;
    } cases[] = {
        {1, 3 * 8 + 3, 48, "开关状态"},
        {1, 3 * 8 + 5, 48, "温度"},
        {1, 3 * 8 + 1, 48, "模式"},
        {1, 5 * 8, 48, "客户码"},
        {1, 8 + 0, 96, "预开时间"},
        {1, 9 * 8 + 6, 96, "温度"},
        {1, 0, 48, ""},
        {2, 7 * 8 + 1, 112, "温度"},
        {2, 5 * 8 + 2, 112, "开关状态"},
        {2, 8 * 8 + 4, 112, "风向"},
        {2, 0, 112, ""},
        {0, 27, 48, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AirFieldName(c.airRow, c.bit, c.total), c.name) << c.airRow << "/" << c.bit;

    std::string a(48, '0'), b(48, '0');
    // Setting bit 28, bit 4 of byte 3, leaves one differing column. NameAirFields for row type 1
    // must add exactly one name for it, and that name must also appear in the text line for the
    // bit.
    b[3 * 8 + 4] = '1';
    BitComparison t = CompareBits({"before", "after"}, {a, b}, "8,8,8,8,8,8");
    NameAirFields(t, 1);
    ASSERT_EQ(t.names.size(), 1u);
    EXPECT_EQ(t.names[0], "温度");
    EXPECT_NE(ComparisonText(t).find("bit 28: field 4 bit 4 (温度)"), std::string::npos);
}

}  // namespace
}  // namespace vireo
