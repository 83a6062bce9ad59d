#include "store/stored_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/descriptor_reserve.h"
#include "store/file_io.h"
#include "store/record_list.h"
#include "store/store_test_util.h"

namespace vireo {
namespace {

using testing::InChild;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

// 2026-03-15 14:02:09 local time: the stamp in the names of files saved beside.
std::time_t Now() {
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mon = 2;
    tm.tm_mday = 15;
    tm.tm_hour = 14;
    tm.tm_min = 2;
    tm.tm_sec = 9;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::vector<uint8_t> Records(std::size_t n, uint8_t fill) { return std::vector<uint8_t>(n * kRecordSize, fill); }

std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(StoredFile, MissingFileIsCreatedAndASecondSaveReplacesIt) {
    TempDir dir;
    const std::string path = dir.File("history");
    LoadedFile f = LoadStoredFile(path, kHistoryMaxBytes, kRecordSize);
    EXPECT_EQ(f.outcome, LoadOutcome::Missing);
    EXPECT_TRUE(f.bytes.empty());

    const std::vector<uint8_t> one = Records(1, 1), two = Records(2, 2);
    SaveOutcome s = SaveStoredFile(f, one, Now());
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.where, SaveWhere::Replaced);
    EXPECT_EQ(s.writtenPath, path);
    s = SaveStoredFile(f, two, Now());  // its own earlier save is not someone else's change
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.where, SaveWhere::Replaced);
    EXPECT_EQ(ReadAll(path), two);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"history"});

    LoadedFile again = LoadStoredFile(path, kHistoryMaxBytes, kRecordSize);
    EXPECT_EQ(again.outcome, LoadOutcome::Read);
    EXPECT_EQ(again.bytes, two);
    EXPECT_EQ(again.stamp, StampOf(path));
}

TEST(StoredFile, RefusedFilesAreKeptAndThisRunsContentGoesBeside) {
    struct Case {
        const char* name;
        std::size_t bytes;  // of the file put in place of "history"
        const char* reason;
    } cases[] = {
        {"wrong size", kRecordSize + 7, "wrong size"},
        {"too large", (kHistoryMaxRecords + 1) * kRecordSize, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("history");
        const std::vector<uint8_t> original(c.bytes, 0x5A);
        WriteAll(path, original);
        LoadedFile f = LoadStoredFile(path, kHistoryMaxBytes, kRecordSize);
        EXPECT_EQ(f.outcome, LoadOutcome::Refused);
        EXPECT_NE(f.reason.find(c.reason), std::string::npos) << f.reason;

        const std::vector<uint8_t> mine = Records(1, 3), later = Records(2, 4);
        SaveOutcome s = SaveStoredFile(f, mine, Now());
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_EQ(s.where, SaveWhere::BesideUnread);
        EXPECT_EQ(s.writtenPath, path + ".unread-20260315-140209");
        EXPECT_EQ(ReadAll(path), original);
        EXPECT_EQ(ReadAll(s.writtenPath), mine);
        // A later save of the same run goes to the same file beside, not to a third one.
        s = SaveStoredFile(f, later, Now());
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_EQ(s.writtenPath, path + ".unread-20260315-140209");
        EXPECT_EQ(ReadAll(s.writtenPath), later);
        EXPECT_EQ(ReadAll(path), original);
        EXPECT_EQ(Names(dir.path()).size(), 2u);
    }
}

// "history" is a link to a file on another file system (a tmpfs), which start-up refused or
// which changed on disk: this run's content goes beside the link, in the link's own folder, and
// the link and its target stay as they were.
TEST(StoredFile, SavedBesideALinkToAnotherFileSystem) {
    TempDir dir;
    char shm[] = "/dev/shm/vireo-stored-XXXXXX";
    if (!::mkdtemp(shm)) GTEST_SKIP() << "no /dev/shm";
    struct stat a {
    }, b{};
    ::stat(dir.path().c_str(), &a);
    ::stat(shm, &b);
    if (a.st_dev == b.st_dev) {
        std::filesystem::remove_all(shm);
        GTEST_SKIP() << "/dev/shm is on the same file system";
    }
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "changed");
        const std::string target = std::string(shm) + (refused ? "/history" : "/history-ok");
        const std::string link = dir.File(refused ? "history" : "history-ok");
        const std::vector<uint8_t> original = refused ? std::vector<uint8_t>(kRecordSize + 7, 0x5A) : Records(1, 6);
        WriteAll(target, original);
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        LoadedFile f = LoadStoredFile(link, kHistoryMaxBytes, kRecordSize);
        ASSERT_EQ(f.outcome, refused ? LoadOutcome::Refused : LoadOutcome::Read);
        if (!refused) {
            WriteAll(target, Records(2, 7));  // someone else saved meanwhile
        }
        const std::vector<uint8_t> mine = Records(1, 3);
        SaveOutcome s = SaveStoredFile(f, mine, Now());
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_EQ(s.writtenPath, link + (refused ? ".unread-20260315-140209" : ".changed-20260315-140209"));
        EXPECT_EQ(ReadAll(s.writtenPath), mine);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(ReadAll(target), refused ? original : Records(2, 7));
        s = SaveStoredFile(f, Records(2, 3), Now());  // a later save of the run: the same file
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_EQ(ReadAll(s.writtenPath), Records(2, 3));
    }
    // Nothing half-written is left in either folder.
    EXPECT_EQ(Names(dir.path()).size(), 4u);
    EXPECT_EQ(Names(shm).size(), 2u);
    std::filesystem::remove_all(shm);
}

// Two instances on one folder: the one that changed nothing closes first and writes nothing,
// so the other one's save is a plain save, not one beside a "changed" file. Nothing is created
// for an empty list that had no file either.
TEST(StoredFile, AnUnchangedContentWritesNothing) {
    TempDir dir;
    const std::string path = dir.File("lib");
    WriteAll(path, Records(2, 1));
    LoadedFile idle = LoadStoredFile(path, kFavouritesMaxBytes, kRecordSize);
    LoadedFile busy = LoadStoredFile(path, kFavouritesMaxBytes, kRecordSize);
    const FileStamp before = StampOf(path);
    SaveOutcome s = SaveStoredFile(idle, Records(2, 1), Now());
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.where, SaveWhere::Unchanged);
    EXPECT_EQ(StampOf(path), before);
    s = SaveStoredFile(busy, Records(3, 2), Now());
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.where, SaveWhere::Replaced);
    // A change back to what the run began with is a change again once something was written.
    s = SaveStoredFile(busy, Records(2, 1), Now());
    EXPECT_EQ(s.where, SaveWhere::Replaced);
    EXPECT_EQ(ReadAll(path), Records(2, 1));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"lib"});

    LoadedFile none = LoadStoredFile(dir.File("history"), kHistoryMaxBytes, kRecordSize);
    s = SaveStoredFile(none, {}, Now());
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.where, SaveWhere::Unchanged);
    EXPECT_FALSE(std::filesystem::exists(dir.File("history")));
}

// Out of descriptors at close (idle clients hold the process at its limit): the save fails,
// unless the descriptors kept in reserve since start are given back first.
TEST(StoredFile, TheReserveLetsTheSaveThroughAtTheDescriptorLimit) {
    TempDir dir;
    const std::string path = dir.File("history");
    const int status = InChild([&] {
        rlimit low{64, 64};
        if (::setrlimit(RLIMIT_NOFILE, &low) != 0) return 10;
        LoadedFile f = LoadStoredFile(path, kHistoryMaxBytes, kRecordSize);
        DescriptorReserve reserve;
        if (reserve.Take(kCloseDescriptors) != kCloseDescriptors) return 11;
        std::vector<int> held;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) held.push_back(fd);
        if (SaveStoredFile(f, Records(1, 1), Now()).ok) return 12;  // what happened before
        reserve.Release();
        const SaveOutcome s = SaveStoredFile(f, Records(1, 1), Now());
        return s.ok ? 0 : 13;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(path), Records(1, 1));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"history"});
}

TEST(StoredFile, FifoAndFolderAreRefusedAtOnceAndKept) {
    TempDir dir;
    const std::string fifo = dir.File("history");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.File("lib");
    ASSERT_TRUE(std::filesystem::create_directory(folder));

    // No writer ever opens the FIFO: a blocking open or read would hang the child until the alarm.
    const int status = InChild([&] {
        LoadedFile h = LoadStoredFile(fifo, kHistoryMaxBytes, kRecordSize);
        LoadedFile l = LoadStoredFile(folder, kFavouritesMaxBytes, kRecordSize);
        bool ok = h.outcome == LoadOutcome::Refused && h.reason.find("not a regular file") == 0 &&
                  l.outcome == LoadOutcome::Refused && l.reason.find("not a regular file") == 0 &&
                  !ReadWholeFile(fifo).has_value() && ReadFileChecked(fifo).status == ReadStatus::NotRegular;
        return ok ? 0 : 1;
    });
    ASSERT_EQ(status, 0);

    LoadedFile h = LoadStoredFile(fifo, kHistoryMaxBytes, kRecordSize);
    SaveOutcome s = SaveStoredFile(h, Records(1, 1), Now());
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.where, SaveWhere::BesideUnread);
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(ReadAll(s.writtenPath), Records(1, 1));
}

TEST(StoredFile, FileChangedOnDiskIsKept) {
    TempDir dir;
    const std::string path = dir.File("lib");
    WriteAll(path, Records(1, 1));
    LoadedFile f = LoadStoredFile(path, kFavouritesMaxBytes, kRecordSize);
    ASSERT_EQ(f.outcome, LoadOutcome::Read);

    // Another instance saves first (a new file renamed in place), and a name beside is taken.
    const std::vector<uint8_t> theirs = Records(3, 9);
    ASSERT_TRUE(WriteFileAtomic(path, theirs));
    WriteAll(path + ".changed-20260315-140209", {1});

    SaveOutcome s = SaveStoredFile(f, Records(2, 2), Now());
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.where, SaveWhere::BesideChanged);
    EXPECT_EQ(s.writtenPath, path + ".changed-20260315-140209-2");
    EXPECT_EQ(ReadAll(path), theirs);
    EXPECT_EQ(ReadAll(s.writtenPath), Records(2, 2));

    // A file created where there was none counts as a change as well.
    LoadedFile none = LoadStoredFile(dir.File("userdef"), 1000, 184);
    ASSERT_EQ(none.outcome, LoadOutcome::Missing);
    WriteAll(dir.File("userdef"), std::vector<uint8_t>(184, 7));
    s = SaveStoredFile(none, std::vector<uint8_t>(368, 1), Now());
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.where, SaveWhere::BesideChanged);
    EXPECT_EQ(ReadAll(dir.File("userdef")), std::vector<uint8_t>(184, 7));
}

TEST(StoredFile, FailedWritesLeaveNoTemporaryAndReportAnError) {
    TempDir dir;
    WriteAll(dir.File("file"), {1, 2, 3});
    // A path under a regular file cannot be created (root ignores folder permissions).
    LoadedFile f = LoadStoredFile(dir.File("file/history"), kHistoryMaxBytes, kRecordSize);
    SaveOutcome s = SaveStoredFile(f, Records(1, 1), Now());
    EXPECT_FALSE(s.ok);
    EXPECT_FALSE(s.error.empty());
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir.File("file/x"), std::vector<uint8_t>{1}, &error));
    EXPECT_NE(error.find("file/x"), std::string::npos) << error;

    // A write that fails half-way (the file size limit stops it) keeps the old file and
    // removes its temporary.
    const std::string path = dir.File("history");
    const std::vector<uint8_t> old = Records(1, 1);
    WriteAll(path, old);
    const int status = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string why;
        bool ok = WriteFileAtomic(path, Records(5, 2), &why);
        return !ok && !why.empty() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"file", "history"}));
}

TEST(StoredFile, KillDuringSavesLeavesOldOrNewAndStaleTemporariesAreRemoved) {
    TempDir dir;
    const std::string path = dir.File("lib");
    // Different sizes and contents, so a mix or a truncation cannot pass for either.
    const std::vector<uint8_t> a = Records(700, 0xAA), b = Records(900, 0xBB);
    WriteAll(path, a);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        pid_t pid = ::fork();
        if (pid == 0) {
            LoadedFile f = LoadStoredFile(path, kFavouritesMaxBytes, kRecordSize);
            for (long i = 0;; ++i)
                if (!SaveStoredFile(f, i % 2 ? a : b, Now()).ok) ::_exit(1);
        }
        // Varied moments within a save (a few milliseconds each).
        ::usleep(useconds_t(2000 + round * 797 % 9000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        const std::vector<uint8_t> now = ReadAll(path);
        ASSERT_TRUE(now == a || now == b) << now.size() << " bytes";
        RemoveStaleTemporaries(path);
        ASSERT_EQ(Names(dir.path()), std::vector<std::string>{"lib"});
    }
}

TEST(StoredFile, StaleTemporariesOnlyOfDeadProcessesAndOnlyOurPattern) {
    TempDir dir;
    const std::string path = dir.File("history");
    WriteAll(path, {1});
    // A process that has exited: its pid is free (reuse within this test is not a concern).
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string deadTmp = ".history.tmp-" + std::to_string(dead) + "-a1B2c3";
    const std::string liveTmp = ".history.tmp-1-a1B2c3";  // pid 1 is always running
    for (const std::string& name :
         {deadTmp, liveTmp, std::string(".history.tmp-x-a1B2c3"), std::string(".history.tmp-12-abc"),
          std::string(".lib.tmp-99999999-a1B2c3"), std::string("history.unread-20260315-140209")})
        WriteAll(dir.File(name), {2});
    EXPECT_EQ(RemoveStaleTemporaries(path), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File(deadTmp)));
    EXPECT_EQ(Names(dir.path()).size(), 6u);
    EXPECT_EQ(RemoveStaleTemporaries(dir.File("missing-folder/history")), 0);
}

}  // namespace
}  // namespace vireo
