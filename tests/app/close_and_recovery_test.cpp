// The close-time report goes to the log and waits for the next start; the journals of runs that
// never closed are replayed onto the list files at the next start; the workbench's close writes
// nothing when nothing changed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/close_report.h"
#include "app/run_journal.h"
#include "app/session.h"
#include "store/capture_journal.h"
#include "support/pulse_distance.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace vireo {
namespace {

using test::TempDir;

TEST(CloseReport, LoggedAndShownOnceAtTheNextStart) {
    TempDir dir;
    EXPECT_EQ(TakeCloseReport(dir.path()), "");
    EXPECT_TRUE(RecordCloseReport(dir.path(), "", 0));
    EXPECT_FALSE(std::filesystem::exists(dir.File(kLogFileName)));
    ASSERT_TRUE(RecordCloseReport(dir.path(), "cannot write \"history\": No space left on device", 1000));
    ASSERT_TRUE(RecordCloseReport(dir.path(), "saved beside", 2000));  // a close whose report was never shown
    const std::string log = test::ReadText(dir.File(kLogFileName));
    EXPECT_NE(log.find("No space left on device"), std::string::npos);
    EXPECT_NE(log.find("saved beside"), std::string::npos);
    EXPECT_EQ(TakeCloseReport(dir.path()), "cannot write \"history\": No space left on device\nsaved beside");
    EXPECT_EQ(TakeCloseReport(dir.path()), "");
    EXPECT_TRUE(std::filesystem::exists(dir.File(kLogFileName)));  // the log stays
}

// A run is killed after placing captures and changing the favourites; the next start replays
// its journal onto the files before the workbench reads them, and an idle run after that writes
// nothing at close.
TEST(RunJournal, AKilledRunsCapturesAreBackAtTheNextStart) {
    TempDir dir;
    {
        Session first(dir.path());
        first.Start();
        first.Close(0);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        Session wb(dir.path());
        wb.Start();
        RunJournal journal;
        if (!journal.Start(dir.path(), wb.GetLibrary().History(), wb.GetLibrary().Favourites())) ::_exit(1);
        for (uint8_t key : {0x11, 0x22, 0x33}) {
            wb.AcceptCaptureMessage(test::NecKeyLevels(key));
            journal.Observe(wb.GetLibrary().History(), wb.GetLibrary().Favourites());
        }
        wb.Lanes().AddToFavourites(0);
        journal.Observe(wb.GetLibrary().History(), wb.GetLibrary().Favourites());
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const JournalRecovery r = RecoverJournals(dir.path(), 0);
    EXPECT_TRUE(r.saved) << r.error;
    EXPECT_EQ(r.historyAdded, 3u);
    EXPECT_FALSE(AnyJournal(dir.path()));
    Session next(dir.path());
    next.Start();
    EXPECT_EQ(next.GetLibrary().History().Count(), 3u);
    EXPECT_EQ(next.GetLibrary().Favourites().Count(), 1u);
    // Nothing changed in this run: its close leaves every file as it is.
    const auto before = std::filesystem::last_write_time(dir.File("history"));
    RunJournal journal;
    ASSERT_TRUE(journal.Start(dir.path(), next.GetLibrary().History(), next.GetLibrary().Favourites()));
    EXPECT_EQ(next.Close(0), "");
    EXPECT_TRUE(ListsSaved(next));
    journal.Finish(ListsSaved(next));
    EXPECT_FALSE(AnyJournal(dir.path()));
    EXPECT_EQ(std::filesystem::last_write_time(dir.File("history")), before);
}

}  // namespace
}  // namespace vireo
