/*
 * Checks the protocol table through its accessors. FillProtocolList builds the ordered name list
 * and reports repeated names. ProtocolRow and ProtocolRowName read one row by its 1-based number,
 * and ParseLabel splits a label into its text and level count. The tests pin the row count, sample
 * names and timings, the value ranges of the type fields and the label arrays of chosen rows. They
 * also pin the all-zero row returned for any number outside 1..kProtocolRowCount.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "decode/protocol_table.h"

namespace vireo {
namespace {

// Called without an argument, FillProtocolList fills from the table itself and puts row r at index
// r - 1, so the list and ProtocolRowName must agree at every index. The table's own names contain
// no repeat.
TEST(ProtocolTable, ListHoldsTheEightyEightNamesInRowOrder) {
    const ProtocolListFill fill = FillProtocolList();
    ASSERT_EQ(fill.names.size(), 88u);
    EXPECT_EQ(fill.names.front(), "SAA3010 RC-5");
    EXPECT_EQ(fill.names.back(), "Unknown-D5-01( 0Hz)");
    EXPECT_TRUE(fill.duplicates.empty());
    for (int row = 1; row <= kProtocolRowCount; ++row) EXPECT_EQ(fill.names[row - 1], ProtocolRowName(row)) << row;
}

// Names are compared whole, so blanks inside a name must survive as written: between a part number
// and its variants, before a bracket, or after a digit.
TEST(ProtocolTable, NamesKeepTheirInnerBlanks) {
    const struct {
        int row;
        const char* name;
    } cases[] = {
        {8, "uPD6121G-001"},           {9, "uPD6122-001 -002"},    {13, "M50560-001P -003P"},
        {23, "LC7464M Panasonic"},     {64, "RCA (56K)"},          {70, "IRT1250C5D6( 0Hz)"},
        {73, "IRT1250C5D7(M708 0Hz)"}, {2, "Gemini-C17 (31.36K)"}, {19, "6 keys"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProtocolRowName(c.row), c.name) << c.row;
}

// A repeated name is still appended in place and is also recorded in duplicates when it recurs: A
// at index 2, then B at index 4, so duplicates follows the order of the repeats.
TEST(ProtocolTable, DuplicateNamesAreReportedAndStillAdded) {
    const ProtocolListFill fill = FillProtocolList({"A", "B", "A", "C", "B"});
    EXPECT_EQ(fill.names, (std::vector<std::string>{"A", "B", "A", "C", "B"}));
    EXPECT_EQ(fill.duplicates, (std::vector<std::string>{"A", "B"}));
}

// Row 0, negative numbers and numbers past the last row all read as a descriptor with zero fields
// and a null name, and ProtocolRowName returns an empty string for them.
TEST(ProtocolTable, RowZeroAndUnknownRowsReadAsAllZero) {
    for (int row : {0, -1, 89, 1000}) {
        const ProtocolDescriptor& d = ProtocolRow(row);
        EXPECT_EQ(d.formatType, 0);
        EXPECT_EQ(d.decodeType, 0);
        EXPECT_EQ(d.bitCount, 0);
        EXPECT_EQ(d.leadMark, 0);
        EXPECT_EQ(d.tolerance, 0);
        EXPECT_EQ(d.endGap, 0u);
        EXPECT_EQ(d.rowName, nullptr);
        EXPECT_EQ(d.labelCount, 0);
        EXPECT_EQ(ProtocolRowName(row), "");
    }
}

// The fields follow descriptor order: format type, decode type, bit count, reserved byte, the
// lead, logic-0, logic-1 and extra mark/space pairs, tolerance and end gap. Row 1 has a zero lead,
// and rows 6, 7 and 24 share their bit timings but differ in lead, format and reserved byte.
TEST(ProtocolTable, SampleRowsCarryEveryField) {
    struct Row {
        int row, format, decode, bits, reserved, lm, ls, zm, zs, om, os, em, es, tol;
        uint32_t gap;
    };
    const Row rows[] = {
        {1, 10, 2, 13, 0, 0, 0, 837, 1674, 0, 0, 0, 0, 300, 5000},
        {6, 0, 0, 32, 2, 4580, 4420, 640, 480, 640, 1600, 0, 0, 300, 5000},
        {7, 2, 0, 32, 1, 9080, 4420, 640, 480, 640, 1600, 0, 0, 300, 5000},
        {24, 16, 0, 42, 3, 9080, 4420, 640, 480, 640, 1600, 0, 0, 300, 5000},
        {42, 47, 0, 32, 0, 3500, 3500, 870, 870, 870, 2630, 0, 0, 300, 500},
        {50, 11, 3, 8, 0, 1110, 1110, 1110, 0, 1110, 0, 0, 0, 300, 20000},
        {59, 21, 7, 12, 0, 230, 6000, 230, 1300, 230, 2850, 230, 4500, 300, 6000},
        {76, 32, 18, 5, 0, 10, 15960, 10, 5370, 10, 7980, 0, 0, 900, 5000},
        {84, 34, 20, 24, 0, 20, 186, 20, 1080, 20, 865, 20, 414, 300, 5000},
        {88, 38, 24, 5, 0, 0, 0, 15, 4500, 15, 3000, 0, 0, 300, 5000},
    };
    for (const Row& r : rows) {
        const ProtocolDescriptor& d = ProtocolRow(r.row);
        EXPECT_EQ(d.formatType, r.format) << r.row;
        EXPECT_EQ(d.decodeType, r.decode) << r.row;
        EXPECT_EQ(d.bitCount, r.bits) << r.row;
        EXPECT_EQ(d.reservedByte, r.reserved) << r.row;
        EXPECT_EQ(d.leadMark, r.lm) << r.row;
        EXPECT_EQ(d.leadSpace, r.ls) << r.row;
        EXPECT_EQ(d.zeroMark, r.zm) << r.row;
        EXPECT_EQ(d.zeroSpace, r.zs) << r.row;
        EXPECT_EQ(d.oneMark, r.om) << r.row;
        EXPECT_EQ(d.oneSpace, r.os) << r.row;
        EXPECT_EQ(d.extraMark, r.em) << r.row;
        EXPECT_EQ(d.extraSpace, r.es) << r.row;
        EXPECT_EQ(d.tolerance, r.tol) << r.row;
        EXPECT_EQ(d.endGap, r.gap) << r.row;
    }
}

// Decode types stay within 0..39 and format types within 0..58, and no row uses decode type 6 or
// 16 or format type 30. Every row carries at least one bit, and exactly five rows set the reserved
// byte.
TEST(ProtocolTable, EveryRowNamesAKnownDecodeAndFormatType) {
    int reserved = 0;
    for (int row = 1; row <= kProtocolRowCount; ++row) {
        const ProtocolDescriptor& d = ProtocolRow(row);
        EXPECT_LE(d.decodeType, 39) << row;
        EXPECT_NE(d.decodeType, 6) << row;
        EXPECT_NE(d.decodeType, 16) << row;
        EXPECT_LE(d.formatType, 58) << row;
        EXPECT_NE(d.formatType, 30) << row;
        EXPECT_GT(d.bitCount, 0) << row;
        if (d.reservedByte) ++reserved;
    }
    EXPECT_EQ(reserved, 5);
}

// A row's labels fill the first labelCount slots of a fixed kMaxProtocolLabels array, and every
// slot after them is null. 43 of the 88 rows carry labels.
TEST(ProtocolTable, LabelsAreTheListedOnesAndTheRestNull) {
    std::set<int> labelled;
    for (int row = 1; row <= kProtocolRowCount; ++row) {
        const ProtocolDescriptor& d = ProtocolRow(row);
        ASSERT_LE(d.labelCount, kMaxProtocolLabels);
        for (int i = 0; i < kMaxProtocolLabels; ++i) {
            if (i < d.labelCount)
                EXPECT_NE(d.labels[i], nullptr) << row << ":" << i;
            else
                EXPECT_EQ(d.labels[i], nullptr) << row << ":" << i;
        }
        if (d.labelCount) labelled.insert(row);
    }
    EXPECT_EQ(labelled.size(), 43u);

    const ProtocolDescriptor& r6 = ProtocolRow(6);
    EXPECT_EQ(r6.labelCount, 35);
    EXPECT_EQ(r6.labelsCyclic, 0);
    EXPECT_STREQ(r6.labels[0], "Lead code");
    EXPECT_STREQ(r6.labels[9], "C0");  // row 6 repeats C0..C7
    EXPECT_STREQ(r6.labels[25], "/D0");
    EXPECT_STREQ(r6.labels[34], "&4Repeat code");

    // Row 7 uses row 6's 35-slot layout, but it marks the second custom byte with '/' and its last
    // label has no '&' level prefix.
    const ProtocolDescriptor& r7 = ProtocolRow(7);
    EXPECT_STREQ(r7.labels[9], "/C0");
    EXPECT_STREQ(r7.labels[34], "Repeat code");

    // labelsCyclic is set on row 11 and clear on row 6.
    const ProtocolDescriptor& r11 = ProtocolRow(11);
    EXPECT_EQ(r11.labelsCyclic, 1);
    EXPECT_STREQ(r11.labels[9], "Separation");

    // Row 18 lists its custom bits highest first, C7 at slot 1 down to C0 at slot 8, and ends with
    // Tail at slot 17.
    const ProtocolDescriptor& r18 = ProtocolRow(18);
    EXPECT_STREQ(r18.labels[1], "C7");
    EXPECT_STREQ(r18.labels[8], "C0");
    EXPECT_STREQ(r18.labels[17], "Tail");

    // In row 24's 45 labels, C12 at slot 13 is followed at once by /C0.
    const ProtocolDescriptor& r24 = ProtocolRow(24);
    EXPECT_EQ(r24.labelCount, 45);
    EXPECT_STREQ(r24.labels[13], "C12");
    EXPECT_STREQ(r24.labels[14], "/C0");

    const ProtocolDescriptor& r36 = ProtocolRow(36);
    EXPECT_STREQ(r36.labels[1], "D5");
    EXPECT_STREQ(r36.labels[16], "C0");

    EXPECT_STREQ(ProtocolRow(73).labels[12], "P");
    EXPECT_STREQ(ProtocolRow(81).labels[5], "SYNC");
    EXPECT_STREQ(ProtocolRow(76).labels[0], "SYNC");
    EXPECT_EQ(ProtocolRow(23).labelCount, 50);
    EXPECT_STREQ(ProtocolRow(23).labels[32], "C31");
    EXPECT_STREQ(ProtocolRow(23).labels[48], "P7");
}

// ParseLabel strips a leading '&' plus digit and takes the digit as the level count. Otherwise the
// count comes from the label itself: 1 for the head and stop labels of rows 19, 27 and 28, and 2
// for "C0".
TEST(ProtocolTable, LabelSpansOfHeadAndStopLabels) {
    for (int row : {19, 27, 28}) {
        const ProtocolDescriptor& d = ProtocolRow(row);
        const LabelSpan head = ParseLabel(d.labels[0]);
        const LabelSpan stop = ParseLabel(d.labels[d.labelCount - 1]);
        EXPECT_EQ(head.levelCount, 1) << row;
        EXPECT_EQ(stop.levelCount, 1) << row;
        EXPECT_EQ(stop.text, "Stop bit") << row;
    }
    EXPECT_EQ(ParseLabel("&4Repeat code").text, "Repeat code");
    EXPECT_EQ(ParseLabel("&4Repeat code").levelCount, 4);
    EXPECT_EQ(ParseLabel("C0").levelCount, 2);
    EXPECT_EQ(ParseLabel("&x").text, "&x");  // "&" without a digit is an ordinary label
}

}  // namespace
}  // namespace vireo
