#include "store/capture_journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "store/journal_feeder.h"
#include "store/store_test_util.h"

namespace vireo {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

CaptureRecord Capture(int i) {
    std::vector<int32_t> levels{9000, 4500};
    for (int k = 0; k < 32; ++k) levels.push_back(560 + ((i >> (k % 16)) & 1) * 1130);
    CaptureRecord rec = NewCapture(levels);
    rec.year = 2026;
    rec.month = 3;
    rec.day = 15;
    rec.hour = 14;
    rec.minute = uint8_t((i / 6000) % 60);
    rec.second = uint8_t((i / 100) % 60);
    rec.hundredths = uint8_t(i % 100);
    return rec;
}

std::vector<std::string> Journals(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(kJournalPrefix, 0) == 0) out.push_back(e.path().string());
    return out;
}

// A run that is killed: its journal holds every change it made, in order; the next start replays
// it onto the lists it read, carries the entries into its own journal and removes the old one.
TEST(CaptureJournal, ADeadRunsChangesAreReplayedInOrder) {
    TempDir dir;
    RecordList favourites;
    favourites.Append(Capture(900));
    const int status = testing::InChild([&] {
        CaptureJournal j;
        if (!j.Open(dir.path())) return 1;
        for (int i = 0; i < 3; ++i) j.HistoryAppended(Capture(i));
        j.HistoryCleared();
        for (int i = 3; i < 7; ++i) j.HistoryAppended(Capture(i));
        favourites.Append(Capture(901));
        j.FavouritesChanged(favourites);
        ::raise(SIGKILL);
        return 0;
    });
    ASSERT_EQ(status, -SIGKILL);
    ASSERT_EQ(Journals(dir.path()).size(), 1u);

    RecordList history, favs;
    history.Append(Capture(100));  // what the file held
    favs.Append(Capture(900));
    JournalReplay replay = ReplayJournals(dir.path(), history, favs);
    EXPECT_TRUE(replay.changed());
    EXPECT_TRUE(replay.historyCleared);
    EXPECT_EQ(replay.historyAdded, 7u);
    ASSERT_EQ(history.Count(), 4u);  // cleared after the third
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RecordBytes(history.At(i)), RecordBytes(Capture(i + 3)));
    ASSERT_EQ(favs.Count(), 2u);
    EXPECT_EQ(RecordBytes(favs.At(1)), RecordBytes(Capture(901)));

    // The new run takes the entries over before the old journal goes.
    CaptureJournal next;
    ASSERT_TRUE(next.Open(dir.path()));
    ASSERT_TRUE(next.Adopt(replay.entries));
    replay.Finish();
    EXPECT_EQ(Journals(dir.path()), std::vector<std::string>{next.Path()});
    // A live run's journal is not replayed by another instance.
    RecordList h2, f2;
    EXPECT_FALSE(ReplayJournals(dir.path(), h2, f2).changed());
    // Closed without saving (a save failed): kept for the next start, which replays it again
    // onto lists that already hold part of it: nothing is added twice.
    next.Close(false);
    RecordList h3 = history, f3 = favs;
    JournalReplay again = ReplayJournals(dir.path(), h3, f3);
    EXPECT_EQ(h3.ToBytes(), history.ToBytes());
    EXPECT_EQ(f3.ToBytes(), favs.ToBytes());
    again.Finish();
    EXPECT_TRUE(Journals(dir.path()).empty());
    // A run that saved its history and died before removing its journal: nothing twice.
    {
        CaptureJournal j;
        ASSERT_TRUE(j.Open(dir.path()));
        for (int i = 0; i < 3; ++i) j.HistoryAppended(Capture(40 + i));
        j.Close(false);
    }
    RecordList saved, none;
    for (int i = 0; i < 3; ++i) AppendHistory(saved, Capture(40 + i));
    JournalReplay twice = ReplayJournals(dir.path(), saved, none);
    EXPECT_EQ(saved.Count(), 3u);
    EXPECT_EQ(twice.historySkipped, 3u);
    EXPECT_FALSE(twice.changed());
}

TEST(CaptureJournal, ACleanCloseRemovesItAndATornTailIsIgnored) {
    TempDir dir;
    {
        CaptureJournal j;
        ASSERT_TRUE(j.Open(dir.path()));
        j.HistoryAppended(Capture(1));
        j.Close(true);
        EXPECT_TRUE(Journals(dir.path()).empty());
    }
    // Every cut of a journal replays the entries that are whole before the cut.
    std::string path;
    {
        CaptureJournal j;
        ASSERT_TRUE(j.Open(dir.path()));
        for (int i = 0; i < 5; ++i) j.HistoryAppended(Capture(i));
        path = j.Path();
        j.Close(false);
    }
    const std::vector<uint8_t> whole = ReadAll(path);
    const std::size_t entry = (whole.size() - 8) / 5;
    for (std::size_t cut : {std::size_t(0), std::size_t(5), std::size_t(8), 8 + entry - 1, 8 + entry, 8 + 3 * entry + 7,
                            whole.size() - 1, whole.size()}) {
        SCOPED_TRACE(cut);
        std::size_t torn = 0;
        const auto entries =
            ParseJournal(std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(cut)), &torn);
        const std::size_t expect = cut < 8 ? 0 : (cut - 8) / entry;
        EXPECT_EQ(entries.size(), expect);
        EXPECT_EQ(torn, cut < 8 ? cut : (cut - 8) % entry);
    }
    // A flipped bit ends the replay at its entry.
    std::vector<uint8_t> bad = whole;
    bad[8 + 2 * entry + 100] ^= 0x10;
    EXPECT_EQ(ParseJournal(bad).size(), 2u);
    WriteAll(path, bad);
    RecordList h, f;
    JournalReplay r = ReplayJournals(dir.path(), h, f);
    EXPECT_EQ(h.Count(), 2u);
    EXPECT_GT(r.tornBytes, 0u);
}

// Whatever the program does to its lists, looking at them after each change journals enough to
// rebuild them from what the files held: appends (also past the 500 limit), clears, and every
// kind of favourites change.
TEST(JournalFeeder, ReplayRebuildsTheListsFromWhatTheFilesHeld) {
    TempDir dir;
    RecordList history, favourites;
    for (int i = 0; i < 498; ++i) history.Append(Capture(5000 + i));
    favourites.Append(Capture(7000));
    const RecordList fileHistory = history, fileFavourites = favourites;
    {
        CaptureJournal j;
        ASSERT_TRUE(j.Open(dir.path()));
        JournalFeeder feeder(j);
        feeder.Reset(history, favourites);
        EXPECT_EQ(feeder.Observe(history, favourites), 0);
        std::mt19937 rng(3);
        int next = 0;
        for (int step = 0; step < 400; ++step) {
            const unsigned what = rng() % 20;
            if (what < 12) {
                for (unsigned n = 1 + rng() % 3; n > 0; --n) AppendHistory(history, Capture(next++));
            } else if (what == 12) {
                history.Clear();
            } else if (what < 16) {
                AppendFavourite(favourites, Capture(next++));
            } else if (what == 16) {
                favourites.Delete(std::ptrdiff_t(rng() % (favourites.Count() + 1)));
            } else if (what == 17) {
                favourites.Rename(std::ptrdiff_t(rng() % (favourites.Count() + 1)), "键" + std::to_string(step));
            } else if (what == 18) {
                favourites.Insert(rng() % (favourites.Count() + 1), Capture(next++));
            } else if (step % 50 == 0) {
                favourites.Clear();
            }
            feeder.Observe(history, favourites);
        }
        j.Close(false);
    }
    RecordList h = fileHistory, f = fileFavourites;
    JournalReplay r = ReplayJournals(dir.path(), h, f);
    auto bytes = [](const RecordList& l) { return l.ToBytes(); };
    EXPECT_EQ(bytes(h), bytes(history));
    EXPECT_EQ(bytes(f), bytes(favourites));
}

// kill -9 at random moments of a run that keeps capturing: every capture the run had placed
// (and said so) before the kill is replayed.
TEST(CaptureJournal, KillNineAtRandomMomentsLosesNothingPlaced) {
    std::mt19937 rng(5);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            CaptureJournal j;
            if (!j.Open(dir.path())) ::_exit(1);
            for (int i = 0;; ++i) {
                j.HistoryAppended(Capture(i));
                j.SyncIfDue(JournalClockMs());
                const uint32_t placed = uint32_t(i + 1);
                if (::write(pipeFds[1], &placed, sizeof placed) != sizeof placed) ::_exit(2);
                if (i % 50 == 49) ::usleep(1000);
            }
        }
        ::close(pipeFds[1]);
        uint32_t placed = 0, v = 0;
        ASSERT_EQ(::read(pipeFds[0], &placed, sizeof placed), ssize_t(sizeof placed));  // it runs
        ::usleep(useconds_t(rng() % 60000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (::read(pipeFds[0], &v, sizeof v) == sizeof v) placed = v;
        ::close(pipeFds[0]);
        RecordList h, f;
        JournalReplay r = ReplayJournals(dir.path(), h, f);
        EXPECT_GE(r.historyAdded, placed);
        // The history keeps its last 500, in order.
        ASSERT_GT(h.Count(), 0u);
        const std::size_t n = r.historyAdded;
        EXPECT_EQ(RecordBytes(h.At(h.Count() - 1)), RecordBytes(Capture(int(n) - 1)));
    }
}

}  // namespace
}  // namespace vireo
