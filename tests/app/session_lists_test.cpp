// The history and favourites on the session: a deleted favourite put back where it was, one
// step of undo, and the selected entry staying on its record while the lists change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session.h"
#include "app/session_recorder.h"
#include "support/pulse_distance.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace vireo {
namespace {

using ListRecorder = test::Recorder;

using test::TempDir;


// Records told apart by their names ("k0", "k1", ...) and their levels.
std::vector<uint8_t> NamedRecords(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        CaptureRecord rec = NewCapture(std::vector<int32_t>{9000, 4500, 560 + i, 1690});
        rec.SetNameBytes("k" + std::to_string(i));
        const auto b = RecordBytes(rec);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

std::string Names(const RecordList& list) {
    std::string out;
    for (const auto& rec : list.Records()) out += rec.NameBytes() + " ";
    return out;
}

TEST(SessionLists, ADeletedFavouriteComesBackWhereItWasAndIsSaved) {
    TempDir dir;
    const std::vector<uint8_t> original = NamedRecords(5);
    test::WriteAll(dir.File("lib"), original);
    {
        ListRecorder rec;
        Session wb(dir.path());
        rec.Attach(wb);
        wb.Start();
        EXPECT_FALSE(wb.GetLibrary().CanUndoFavouriteDelete());

        // Undo with nothing kept changes nothing and says nothing.
        const int quiet = rec.favouritesChanges;
        EXPECT_FALSE(wb.Lists().UndoFavouriteDelete());
        EXPECT_EQ(rec.favouritesChanges, quiet);
        EXPECT_EQ(Names(wb.GetLibrary().Favourites()), "k0 k1 k2 k3 k4 ");

        wb.Lists().SelectFavourite(2);
        ASSERT_TRUE(wb.Lists().DeleteFavourite(2));
        EXPECT_EQ(Names(wb.GetLibrary().Favourites()), "k0 k1 k3 k4 ");
        EXPECT_EQ(wb.GetLibrary().SelectedFavourite(), -1);  // its record is gone
        EXPECT_TRUE(wb.GetLibrary().CanUndoFavouriteDelete());
        wb.Lists().RenameFavourite(0, "k0");  // other changes between keep the undo
        ASSERT_TRUE(wb.Lists().UndoFavouriteDelete());
        EXPECT_EQ(wb.GetLibrary().Favourites().ToBytes(), original);  // the same bytes at the same place
        EXPECT_EQ(wb.GetLibrary().SelectedFavourite(), 2);
        EXPECT_EQ(rec.favouritesChanges, quiet + 3);
        EXPECT_FALSE(wb.GetLibrary().CanUndoFavouriteDelete());
        EXPECT_FALSE(wb.Lists().UndoFavouriteDelete());
        EXPECT_EQ(wb.GetLibrary().Favourites().Count(), 5u);

        // A second deletion replaces the first: only the later record can come back.
        ASSERT_TRUE(wb.Lists().DeleteFavourite(1));
        ASSERT_TRUE(wb.Lists().DeleteFavourite(3));  // k4, now at place 3
        EXPECT_EQ(Names(wb.GetLibrary().Favourites()), "k0 k2 k3 ");
        ASSERT_TRUE(wb.Lists().UndoFavouriteDelete());
        EXPECT_EQ(Names(wb.GetLibrary().Favourites()), "k0 k2 k3 k4 ");
        EXPECT_FALSE(wb.Lists().UndoFavouriteDelete());
        EXPECT_EQ(Names(wb.GetLibrary().Favourites()), "k0 k2 k3 k4 ");

        // What was put back is saved like any other change.
        EXPECT_EQ(wb.Close(1700000000), "");
        RecordList saved;
        ASSERT_TRUE(saved.Load(dir.File("lib")));
        EXPECT_EQ(saved.ToBytes(), wb.GetLibrary().Favourites().ToBytes());
    }
    // Emptying the list leaves nothing to undo.
    Session wb(dir.path());
    wb.Start();
    ASSERT_TRUE(wb.Lists().DeleteFavourite(0));
    wb.Lists().ClearFavourites();
    EXPECT_FALSE(wb.GetLibrary().CanUndoFavouriteDelete());
    EXPECT_FALSE(wb.Lists().UndoFavouriteDelete());
    EXPECT_EQ(wb.GetLibrary().Favourites().Count(), 0u);
}

TEST(SessionLists, TheSelectionStaysOnItsRecordWhileTheListChanges) {
    TempDir dir;
    test::WriteAll(dir.File("lib"), NamedRecords(5));
    test::WriteAll(dir.File("history"), NamedRecords(int(kHistoryLimit)));
    Session wb(dir.path());
    wb.Start();
    EXPECT_EQ(wb.GetLibrary().SelectedHistory(), -1);
    EXPECT_EQ(wb.GetLibrary().SelectedFavourite(), -1);

    // A full history drops its oldest record for each capture: the selection moves with its
    // record and goes when the record goes.
    wb.Lists().SelectHistory(1);
    wb.AcceptCaptureMessage(test::NecKeyLevels(1));
    EXPECT_EQ(wb.GetLibrary().History().Count(), kHistoryLimit);
    EXPECT_EQ(wb.GetLibrary().SelectedHistory(), 0);
    EXPECT_EQ(wb.GetLibrary().History().At(0).NameBytes(), "k1");
    wb.AcceptCaptureMessage(test::NecKeyLevels(2));
    EXPECT_EQ(wb.GetLibrary().SelectedHistory(), -1);
    wb.Lists().PlaceHistory(kHistoryLimit - 1);  // a click places and selects
    EXPECT_EQ(wb.GetLibrary().SelectedHistory(), std::ptrdiff_t(kHistoryLimit) - 1);
    wb.Lists().ClearHistory();
    EXPECT_EQ(wb.GetLibrary().SelectedHistory(), -1);

    struct Step {
        const char* what;
        std::ptrdiff_t select, remove;  // remove < 0: put the last deleted back
        std::ptrdiff_t selectedAfter;
    };
    const Step steps[] = {
        {"an entry before it is deleted", 3, 1, 2},
        {"an entry after it is deleted", 1, 2, 1},
        {"the deleted entry comes back", 0, -1, 2},
        {"an out-of-range select selects nothing", 9, 9, -1},
    };
    for (const Step& s : steps) {
        wb.Lists().SelectFavourite(s.select);
        if (s.remove >= 0)
            wb.Lists().DeleteFavourite(s.remove);
        else
            wb.Lists().UndoFavouriteDelete();
        EXPECT_EQ(wb.GetLibrary().SelectedFavourite(), s.selectedAfter) << s.what;
    }
    wb.Lists().PlaceFavourite(1);
    EXPECT_EQ(wb.GetLibrary().SelectedFavourite(), 1);
    const std::size_t before = wb.GetLibrary().Favourites().Count();
    wb.Lanes().AddToFavourites(0);  // the lane holds the last capture
    EXPECT_EQ(wb.GetLibrary().Favourites().Count(), before + 1);
    EXPECT_EQ(wb.GetLibrary().SelectedFavourite(), 1);
}

}  // namespace
}  // namespace vireo
