/*
 * Pins the 4412-byte record layout field by field. It then checks that ReadRecord refuses short
 * input, that LevelCount clamps, that GBK names are stored in the fixed name field, the defaults
 * of NewCapture and the UTF-8 validator.
 */
#include "store/capture_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/gbk_text.h"

namespace vireo {
namespace {

TEST(CaptureRecord, FieldsSitAtTheirOffsets) {
    CaptureRecord r;
    r.origin = 0x0102;
    r.flag = 7;
    r.SetNameBytes("Unknow");
    r.year = 2026;
    r.day = 13;
    r.month = 12;
    r.minute = 51;
    r.hour = 8;
    r.hundredths = 47;
    r.second = 9;
    r.count = 3;
    r.levels[0] = 9000;
    r.levels[1] = -1;
    r.levels[1023] = 0x11223344;
    auto b = RecordBytes(r);
    // 4412 = the 316 bytes before the levels + 1024 levels of 4 bytes, the last level sitting at
    // 316 + 4 × 1023 = 4408.
    ASSERT_EQ(b.size(), 4412u);
    // Multi-byte fields are little-endian: origin 0x0102 is stored as 0x02, 0x01.
    EXPECT_EQ(b[0], 0x02);
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(b[2], 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[8])), "Unknow");
    EXPECT_EQ(GetI32(&b[38]), 2026);
    EXPECT_EQ(b[42], 13);  // day before month
    EXPECT_EQ(b[43], 12);
    EXPECT_EQ(b[44], 51);  // minute before hour
    EXPECT_EQ(b[45], 8);
    EXPECT_EQ(b[46], 47);
    EXPECT_EQ(b[47], 9);
    EXPECT_EQ(GetI32(&b[312]), 3);
    EXPECT_EQ(GetI32(&b[316]), 9000);
    EXPECT_EQ(GetI32(&b[320]), -1);
    EXPECT_EQ(GetI32(&b[316 + 4 * 1023]), 0x11223344);

    CaptureRecord back;
    ASSERT_TRUE(ReadRecord(b, back));
    EXPECT_EQ(RecordBytes(back), b);
}

TEST(CaptureRecord, ShortInputIsRefusedAndHostileCountIsClamped) {
    std::vector<uint8_t> shortBytes(kRecordSize - 1);
    CaptureRecord r;
    r.count = 5;
    // A refused read leaves the target record untouched, so count keeps its earlier 5.
    EXPECT_FALSE(ReadRecord(shortBytes, r));
    EXPECT_EQ(r.count, 5);

    for (int32_t c : {-7, 0, 1024, 5000}) {
        r.count = c;
        EXPECT_LE(r.LevelCount(), kMaxLevels);
    }
}

TEST(CaptureRecord, NameKeepsGbkBytesAndNeverSplitsACharacter) {
    CaptureRecord r;
    std::string gbk = Utf8ToGbk("遥控器");
    r.SetNameBytes(gbk);
    EXPECT_EQ(r.NameBytes(), gbk);
    EXPECT_EQ(GbkToUtf8(r.NameBytes()), "遥控器");

    // 15 two-byte characters are 30 bytes: only 14 fit before the forced NUL at byte 29.
    std::string longName;
    for (int i = 0; i < 15; ++i) longName += gbk.substr(0, 2);
    r.SetNameBytes(longName);
    // The name field runs from byte 8 up to the year at 38, 30 bytes; the 15th character would
    // straddle byte 29, so it is dropped whole.
    EXPECT_EQ(r.NameBytes().size(), 28u);
    EXPECT_EQ(r.name[29], '\0');
}

TEST(CaptureRecord, NewCaptureKeepsAtMost1024Levels) {
    std::vector<int32_t> levels(1500, 560);
    CaptureRecord r = NewCapture(levels);
    EXPECT_EQ(r.count, 1024);
    EXPECT_EQ(r.origin, 1);
    EXPECT_EQ(r.flag, 0);
    EXPECT_EQ(r.NameBytes(), "Unknow");
    // The time fields are checked only for range, not for particular values.
    EXPECT_GE(r.month, 1);
    EXPECT_LE(r.hundredths, 99);
}

TEST(GbkText, Utf8Validation) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("错误"));
    // The same text encoded as GBK is not valid UTF-8, so the validator also separates the two
    // encodings.
    EXPECT_FALSE(IsValidUtf8(Utf8ToGbk("错误")));
    EXPECT_FALSE(IsValidUtf8("\xE9\x94"));  // cut short
}

}  // namespace
}  // namespace vireo
