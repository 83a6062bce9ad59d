/*
 * Exercises the capture file, a 5-byte header followed by one 4412-byte record, through
 * WriteCaptureFile, ReadCaptureFile and the byte-level CaptureFileBytes and CaptureFromFileBytes,
 * plus the drop naming and saving helpers. Sample supplies a four-level record that most tests
 * write, read back and compare with RecordBytes. Tests that need a FIFO open or a file size limit
 * run inside InChild and check the value its lambda returns.
 */
#include "store/capture_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "store/gbk_text.h"
#include "store/store_test_util.h"

namespace vireo {
namespace {

using testing::InChild;
using testing::OriginalRecordBytes;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

// Only the first four levels are set; levels = {} leaves the rest zero, which the later tests rely
// on when they overwrite levels[4].
CaptureRecord Sample() {
    CaptureRecord r;
    r.origin = 1;
    r.SetNameBytes("Unknow");
    r.year = 2026;
    r.month = 3;
    r.day = 15;
    r.hour = 14;
    r.minute = 2;
    r.second = 9;
    r.hundredths = 47;
    r.count = 4;
    r.levels = {};
    r.levels[0] = 9000;
    r.levels[1] = 4500;
    r.levels[2] = 560;
    r.levels[3] = 1690;
    return r;
}

TEST(CaptureFile, WriteThenReadRoundTrip) {
    TempDir dir;
    CaptureRecord r = Sample();
    ASSERT_TRUE(WriteCaptureFile(dir.File("a.wir"), r));
    std::vector<uint8_t> bytes = ReadAll(dir.File("a.wir"));
    // 4417 = 5 header bytes + the 4412-byte record; reading skips the header, as
    // HeaderIsIgnoredAndBit31IsCleared shows.
    ASSERT_EQ(bytes.size(), 4417u);
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5)), (std::vector<uint8_t>{0x57, 0, 4, 0, 0}));
    CaptureRecord back;
    ASSERT_TRUE(ReadCaptureFile(dir.File("a.wir"), back));
    EXPECT_EQ(RecordBytes(back), RecordBytes(r));

    std::string error;
    EXPECT_FALSE(ReadCaptureFile(dir.File("missing.wir"), back, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WriteCaptureFile(dir.File("no/dir/a.wir"), r, &error));
}

TEST(CaptureFile, FileOfTheOriginalPlatformOpensUnchanged) {
    TempDir dir;
    std::vector<uint8_t> file{0x57, 0x00, 0x04, 0x00, 0x00};
    const std::vector<uint8_t> rec = OriginalRecordBytes({0xD2, 0xA3, 0xBF, 0xD8, 0xC6, 0xF7}, 0xCC);  // GBK "遥控器"
    file.insert(file.end(), rec.begin(), rec.end());
    WriteAll(dir.File("old.wir"), file);
    CaptureRecord r;
    ASSERT_TRUE(ReadCaptureFile(dir.File("old.wir"), r));
    EXPECT_EQ(GbkToUtf8(r.NameBytes()), "遥控器");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.levels[2], 560);
    EXPECT_EQ(r.month, 3);
    EXPECT_EQ(r.hundredths, 47);
    ASSERT_TRUE(WriteCaptureFile(dir.File("again.wir"), r));
    EXPECT_EQ(ReadAll(dir.File("again.wir")), file);  // reserved bytes and all
}

TEST(CaptureFile, HeaderIsIgnoredAndBit31IsCleared) {
    std::vector<uint8_t> bytes = CaptureFileBytes(Sample());
    for (int i = 0; i < 5; ++i) bytes[i] = uint8_t(0xA0 + i);
    // Offsets are the 5-byte header, the record's levels offset 316 and 4 bytes per level; +3 is
    // the high byte of levels[0], since values are stored little-endian.
    bytes[316 + 5 + 3] |= 0x80;  // levels[0]: 9000 with bit 31 set
    PutI32(&bytes[316 + 5 + 4], int32_t(0x80000320));  // levels[1]: bit 31 + 800
    PutI32(&bytes[316 + 5 + 16], int32_t(0x80000001));  // levels[4]: beyond count, untouched
    CaptureRecord r = CaptureFromFileBytes(bytes);
    EXPECT_EQ(r.levels[0], 9000);
    EXPECT_EQ(r.levels[1], 800);
    // Bit 31 is cleared only for levels within count (4 here), so levels[4] keeps its raw value.
    EXPECT_EQ(r.levels[4], int32_t(0x80000001));
}

TEST(CaptureFile, ShortLongAndHostileFiles) {
    std::vector<uint8_t> full = CaptureFileBytes(Sample());
    struct Case {
        std::size_t size;
        int32_t count;
    };
    // Up to the header nothing is covered; a file ending inside the count field leaves it 0.
    for (Case c : {Case{0, 0}, Case{3, 0}, Case{5, 0}, Case{5 + 312, 0}, Case{5 + 316, 4}, Case{4417, 4}}) {
        // Worked: 5 + 312 stops just before the count field, so count stays 0; 5 + 316 includes
        // all four count bytes and yields 4.
        CaptureRecord r = CaptureFromFileBytes(std::span(full.data(), c.size));
        EXPECT_EQ(r.count, c.count) << c.size;
    }
    // Eight level bytes cover levels[0] and levels[1]; every later level stays zero.
    CaptureRecord part = CaptureFromFileBytes(std::span(full.data(), 5 + 316 + 8));
    EXPECT_EQ(part.levels[0], 9000);
    EXPECT_EQ(part.levels[1], 4500);
    EXPECT_EQ(part.levels[2], 0);

    std::vector<uint8_t> longer = full;
    // Bytes past one record are ignored, so the 0xFF padding changes nothing.
    longer.resize(9000, 0xFF);
    EXPECT_EQ(RecordBytes(CaptureFromFileBytes(longer)), RecordBytes(Sample()));

    // A stored count above 1024 becomes 1024 and any count of zero or below becomes 0, so even
    // INT32_MIN and INT32_MAX land in 0..1024.
    for (int32_t stored : {5000, -3, INT32_MIN, INT32_MAX}) {
        std::vector<uint8_t> bad = full;
        PutI32(&bad[5 + 312], stored);
        CaptureRecord r = CaptureFromFileBytes(bad);
        EXPECT_GE(r.count, 0);
        EXPECT_LE(r.count, 1024);
        EXPECT_EQ(r.count, stored > 0 ? 1024 : 0);
    }
}

TEST(CaptureFile, DropFileNames) {
    // The stem is the name, then the second value as eight upper-case hex digits and the third as
    // at least two; negative values print as 32-bit two's complement, e.g. -2 as FFFFFFFE.
    EXPECT_EQ(DropFileStem("uPD6121G", 0x00FF, 0x1A), "uPD6121G 000000FF 1A");
    EXPECT_EQ(DropFileStem("", 0, 0), " 00000000 00");
    EXPECT_EQ(DropFileStem("RC-5", 0x12345678, 0x1FF), "RC-5 12345678 1FF");
    EXPECT_EQ(DropFileStem("x", -1, -2), "x FFFFFFFF FFFFFFFE");
    // Protocol names that hold a '/' stay one file name.
    EXPECT_EQ(DropFileStem("MN6014A/W-C6D6", 1, 2), "MN6014A_W-C6D6 00000001 02");
    // Every '/' becomes '_', so the dots survive but no path separator remains.
    EXPECT_EQ(DropFileStem("../../etc/x", 1, 2), ".._.._etc_x 00000001 02");
}

TEST(CaptureFile, SaveByDropTakesTheFirstFreeSuffixInsideTheDirectory) {
    TempDir dir;
    CaptureRecord r = Sample();
    for (int n = 0; n < 4; ++n) {
        // Each save takes the first suffix _0, _1, ... not yet present, so four saves yield _0 to
        // _3.
        std::string path = SaveByDrop(dir.path(), "uPD6121G", 0x00FF, 0x1A, r);
        EXPECT_EQ(path, dir.File("uPD6121G 000000FF 1A_" + std::to_string(n) + ".wir"));
    }
    EXPECT_EQ(SaveByDrop(dir.path() + "/", "", 0, 0, r), dir.File(" 00000000 00_0.wir"));

    // A gap is filled first; a dangling link counts as taken and is not followed.
    std::filesystem::remove(dir.File("uPD6121G 000000FF 1A_1.wir"));
    ::symlink("/nonexistent/target", dir.File("uPD6121G 000000FF 1A_1.wir").c_str());
    // With _1 held by the dangling link and _0, _2 and _3 taken, the first free suffix is _4.
    EXPECT_EQ(SaveByDrop(dir.path(), "uPD6121G", 0x00FF, 0x1A, r), dir.File("uPD6121G 000000FF 1A_4.wir"));

    std::string path = SaveByDrop(dir.path(), "../../escape", 0, 0, r);
    ASSERT_FALSE(path.empty());
    // The escaping name stays inside the target directory because its slashes were replaced.
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(dir.path()));
    CaptureRecord back;
    ASSERT_TRUE(ReadCaptureFile(path, back));
    EXPECT_EQ(RecordBytes(back), RecordBytes(r));

    std::string error;
    // A directory that does not exist yields an empty path and fills the error text.
    EXPECT_TRUE(SaveByDrop(dir.File("missing"), "x", 0, 0, r, &error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(CaptureFile, OnlyRegularFilesAreReadAndWritesAreWholeOrNothing) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("pipe.wir").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder.wir"));
    // No writer ever opens the FIFO: a blocking open would hang the child until its alarm.
    EXPECT_EQ(InChild([&] {
                  CaptureRecord r;
                  std::string e1, e2, e3;
                  // Each non-regular or absent path must fail with its own message, matched
                  // exactly below.
                  bool ok = !ReadCaptureFile(dir.File("pipe.wir"), r, &e1) &&
                            !ReadCaptureFile(dir.File("folder.wir"), r, &e2) &&
                            !ReadCaptureFile(dir.File("absent.wir"), r, &e3);
                  ok = ok && e1 == dir.File("pipe.wir") + ": not a regular file" &&
                       e2 == dir.File("folder.wir") + ": not a regular file" &&
                       e3 == dir.File("absent.wir") + ": no such file";
                  return ok ? 0 : 1;
              }),
              0);

    // Replacing goes through a temporary file: the old capture stays whole when the write
    // fails half-way (the file size limit stops it), and no partial file is left.
    const std::string path = dir.File("a.wir");
    ASSERT_TRUE(WriteCaptureFile(path, Sample()));
    const std::vector<uint8_t> old = ReadAll(path);
    CaptureRecord other = Sample();
    other.levels[0] = 1234;
    EXPECT_EQ(InChild([&] {
                  ::signal(SIGXFSZ, SIG_IGN);
                  // A 1000-byte limit is below the 4417-byte file, so the write fails part way;
                  // with SIGXFSZ ignored, the oversized write returns an error instead of ending
                  // the child.
                  rlimit limit{1000, 1000};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  std::string error;
                  bool failed = !WriteCaptureFile(path, other, &error) && !error.empty() &&
                                SaveByDrop(dir.path(), "x", 0, 0, other, &error).empty();
                  return failed ? 0 : 1;
              }),
              0);
    EXPECT_EQ(ReadAll(path), old);
    // Three entries mean that neither failed write left a temporary or partial file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);  // pipe, folder, a.wir

    std::string error;
    // a.wir is a regular file, so it cannot serve as a directory and the write fails.
    EXPECT_FALSE(WriteCaptureFile(dir.File("a.wir/x.wir"), other, &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(WriteCaptureFile(path, other));
    CaptureRecord back;
    ASSERT_TRUE(ReadCaptureFile(path, back));
    EXPECT_EQ(back.levels[0], 1234);
}

}  // namespace
}  // namespace vireo
