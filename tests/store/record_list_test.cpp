/*
 * Tests RecordList against files of fixed 4412-byte records: loading and saving byte for byte, the
 * history and favourites append rules, renaming into the 30-byte GBK name field, deleting by
 * index, and the texts shown for list items. Records come from Numbered, whose first level tags
 * each record, so checks after trimming or deleting can tell which record ended up where. Files
 * live in a TempDir and are compared whole after reading back.
 */
#include "store/record_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/gbk_text.h"
#include "store/store_test_util.h"

namespace vireo {
namespace {

using testing::OriginalRecordBytes;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

// A one-level record whose level holds n, used only as a marker of identity.
CaptureRecord Numbered(int n) {
    CaptureRecord r;
    r.origin = 1;
    r.count = 1;
    r.levels[0] = n;
    return r;
}

TEST(RecordList, FilesOfTheOriginalPlatformOpenAndSaveUnchanged) {
    TempDir dir;
    // "遥控器A" in GBK, then a name that fills all 30 bytes with no NUL at all.
    std::vector<uint8_t> file = OriginalRecordBytes({0xD2, 0xA3, 0xBF, 0xD8, 0xC6, 0xF7, 'A'}, 0xCC);
    // The first record's reserved bytes are 0xCC and this one's are 0x00, so a save that rewrote
    // reserved bytes would not reproduce the file.
    std::vector<uint8_t> second = OriginalRecordBytes(std::vector<uint8_t>(30, 'x'), 0x00);
    file.insert(file.end(), second.begin(), second.end());
    WriteAll(dir.File("lib"), file);

    RecordList lib;
    ASSERT_TRUE(lib.Load(dir.File("lib")));
    ASSERT_EQ(lib.Count(), 2u);
    const CaptureRecord& r = lib.At(0);
    EXPECT_EQ(FavouriteItemText(0, r), "0: 遥控器A");
    // The file stores day before month and minute before hour; the text puts them back as
    // month-day hour:minute:second:hundredths, with the index padded to three digits.
    EXPECT_EQ(HistoryItemText(7, r), "007: 03-15 14:02:09:47");
    EXPECT_EQ(r.year, 2026);
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ(r.levels[0], 9000);
    EXPECT_EQ(r.levels[1], 4500);
    EXPECT_EQ(r.levels[2], 560);
    EXPECT_EQ(FavouriteItemText(1, lib.At(1)), "1: " + std::string(30, 'x'));

    ASSERT_TRUE(lib.Save(dir.File("lib")));
    EXPECT_EQ(ReadAll(dir.File("lib")), file);
}

TEST(RecordList, LoadingDropsAPartialRecordAndAMissingFileIsEmpty) {
    TempDir dir;
    RecordList list;
    EXPECT_FALSE(list.Load(dir.File("history")));
    EXPECT_TRUE(list.Empty());

    // Two whole records plus 100 trailing bytes: the partial tail is dropped, and byte 312 of the
    // second record is its count field.
    std::vector<uint8_t> bytes(4412 * 2 + 100, 0);
    bytes[4412 + 312] = 5;
    WriteAll(dir.File("history"), bytes);
    ASSERT_TRUE(list.Load(dir.File("history")));
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.At(1).count, 5);
    ASSERT_TRUE(list.Save(dir.File("history")));
    // Only the two whole records are written back, so the tail is gone.
    EXPECT_EQ(ReadAll(dir.File("history")).size(), 4412u * 2);

    // An empty list is written too, as an empty file.
    list.Clear();
    ASSERT_TRUE(list.Save(dir.File("history")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("history")));
    EXPECT_EQ(std::filesystem::file_size(dir.File("history")), 0u);
}

TEST(RecordList, HistoryKeepsTheLast500) {
    RecordList history;
    for (int i = 0; i < 500; ++i) AppendHistory(history, Numbered(i));
    EXPECT_EQ(history.Count(), 500u);
    // The 501st append drops the oldest record.
    AppendHistory(history, Numbered(500));
    ASSERT_EQ(history.Count(), 500u);
    EXPECT_EQ(history.At(0).levels[0], 1);  // the former second record
    EXPECT_EQ(history.At(499).levels[0], 500);
}

TEST(RecordList, HistoryFileWithMoreThan500KeepsItsSize) {
    RecordList history;
    // Append has no cap, so this builds 600; AppendHistory then drops just one, keeping the larger
    // size.
    for (int i = 0; i < 600; ++i) history.Append(Numbered(i));
    AppendHistory(history, Numbered(600));
    ASSERT_EQ(history.Count(), 600u);
    EXPECT_EQ(history.At(0).levels[0], 1);
    EXPECT_EQ(history.At(598).levels[0], 599);
    EXPECT_EQ(history.At(599).levels[0], 600);
}

TEST(RecordList, FavouritesRenameDeleteAndClear) {
    RecordList lib;
    for (int i = 0; i < 5; ++i) AppendFavourite(lib, Numbered(i));

    // A 40-byte name is cut to 29 bytes, keeping name[29] as a NUL.
    ASSERT_TRUE(lib.Rename(0, std::string(40, 'n')));
    EXPECT_EQ(lib.At(0).NameBytes(), std::string(29, 'n'));
    EXPECT_EQ(lib.At(0).name[29], '\0');

    // 15 Chinese characters are 30 GBK bytes: 14 fit, the 15th is not split.
    std::string chinese;
    for (int i = 0; i < 15; ++i) chinese += "遥";
    // Each character is 3 UTF-8 bytes but 2 GBK bytes; only 29 bytes fit, so 14 characters (28
    // bytes) stay, which read back as 14 * 3 UTF-8 bytes.
    ASSERT_TRUE(lib.Rename(1, chinese));
    EXPECT_EQ(lib.At(1).NameBytes().size(), 28u);
    EXPECT_EQ(FavouriteItemText(1, lib.At(1)), "1: " + chinese.substr(0, 14 * 3));

    EXPECT_FALSE(lib.Rename(-1, "x"));
    EXPECT_FALSE(lib.Rename(5, "x"));

    ASSERT_TRUE(lib.Delete(2));
    ASSERT_EQ(lib.Count(), 4u);
    EXPECT_EQ(lib.At(2).levels[0], 3);
    EXPECT_EQ(lib.At(3).levels[0], 4);
    // After the delete, 4 is one past the end.
    for (std::ptrdiff_t bad : {std::ptrdiff_t(-1), std::ptrdiff_t(4), std::ptrdiff_t(100)})
        EXPECT_FALSE(lib.Delete(bad));
    EXPECT_EQ(lib.Count(), 4u);

    lib.Clear();
    EXPECT_EQ(lib.Count(), 0u);
    EXPECT_FALSE(lib.Delete(0));
}

TEST(RecordList, HistoryItemTexts) {
    CaptureRecord r;
    r.month = 3;
    r.day = 5;
    r.hour = 9;
    r.minute = 4;
    r.second = 3;
    r.hundredths = 27;
    EXPECT_EQ(HistoryItemText(0, r), "000: 03-05 09:04:03:27");
    EXPECT_EQ(HistoryItemText(499, r), "499: 03-05 09:04:03:27");
    EXPECT_EQ(TakenText(r), "03-05 09:04:03:27");
    CaptureRecord unnamed;
    // An empty name leaves only the index, which is not padded here.
    EXPECT_EQ(FavouriteItemText(12, unnamed), "12: ");
}

TEST(RecordList, SaveAndLoadRoundTrip) {
    TempDir dir;
    RecordList a;
    for (int i = 0; i < 3; ++i) {
        CaptureRecord r = Numbered(i);
        r.SetNameBytes(Utf8ToGbk("名称" + std::to_string(i)));
        // A reserved byte varies per record, so the round trip covers reserved bytes too.
        r.reserved2[100] = uint8_t(i + 1);
        a.Append(r);
    }
    ASSERT_TRUE(a.Save(dir.File("lib")));
    RecordList b;
    ASSERT_TRUE(b.Load(dir.File("lib")));
    EXPECT_EQ(b.ToBytes(), a.ToBytes());
    EXPECT_EQ(FavouriteItemText(2, b.At(2)), "2: 名称2");
}

}  // namespace
}  // namespace vireo
