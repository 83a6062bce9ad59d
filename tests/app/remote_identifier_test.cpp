// The window's index of remotes: the identify folders kept in ir.ini, the background build with
// its states ("building", "no remote database found", ready), rebuilt when the folders change,
// and imported buttons appended to the favourites within their limit.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/remote_identifier.h"
#include "app/session.h"
#include "app/settings.h"
#include "protocols/protocol_library.h"
#include "store/ini_file.h"
#include "support/temp_dir.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;

TEST(IdentifyFolders, AListSurvivesTheSettingsFileWhateverTheFoldersAreCalled) {
    const std::vector<std::string> folders = {"/home/u/remotes", "/media/odd;name", "/media/back\\slash", "/x y"};
    const std::string text = JoinIdentifyFolders(folders);
    EXPECT_EQ(SplitIdentifyFolders(text), folders);
    EXPECT_TRUE(SplitIdentifyFolders("").empty());
    EXPECT_EQ(SplitIdentifyFolders(";/a;;/b;"), (std::vector<std::string>{"/a", "/b"}));

    Settings s;
    EXPECT_EQ(s.window.identifyFolders, "");
    s.window.identifyFolders = text;
    IniFile ini;
    SaveSettings(s, ini);
    EXPECT_EQ(SplitIdentifyFolders(LoadSettings(ini).window.identifyFolders), folders);
}

TEST(RemoteIdentifier, BuildsInTheBackgroundSaysWhenThereIsNoDatabaseAndFollowsTheFolders) {
    test::TempDir dir;
    const fs::path db = fs::path(dir.path()) / "db";
    fs::create_directories(db / "omega");
    std::ofstream(db / "omega" / "omega.toml") << "[[protocols]]\nname = \"omega_nec\"\nprotocol = \"nec\"\n"
                                                  "[protocols.scancodes]\n0x6b12 = \"KEY_POWER\"\n";
    std::vector<int32_t> power = protocols::GenerateFromText("NEC1 D=107 F=18").levels;
    power.pop_back();

    // No Debian databases here (a folder that does not exist), no folders of the user's.
    RemoteIdentifier identifier({fs::path(dir.path()) / "missing"}, fs::path(dir.path()) / "cache");
    std::atomic<int> built{0};
    identifier.SetOnBuilt([&built] { ++built; });
    EXPECT_EQ(identifier.State(), IdentifyState::NotStarted);
    EXPECT_TRUE(identifier.Identify(power).empty());
    identifier.WaitReady();
    EXPECT_EQ(identifier.State(), IdentifyState::NoDatabase);
    EXPECT_EQ(built.load(), 1);

    // A folder added: built again, the remote found.
    EXPECT_TRUE(identifier.SetUserFolders({db}));
    EXPECT_FALSE(identifier.SetUserFolders({db}));  // the same list changes nothing
    identifier.WaitReady();
    ASSERT_EQ(identifier.State(), IdentifyState::Ready);
    const auto found = identifier.Identify(power);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].model, "omega_nec");
    EXPECT_EQ(found[0].button, "KEY_POWER");
    EXPECT_EQ(built.load(), 2);
    EXPECT_EQ(identifier.Folders().back(), db);

    // Removed again: no database once more.
    EXPECT_TRUE(identifier.SetUserFolders({}));
    identifier.WaitReady();
    EXPECT_EQ(identifier.State(), IdentifyState::NoDatabase);
}

TEST(RemoteIdentifier, ImportedButtonsFillTheFavouritesOnlyToTheirLimit) {
    test::TempDir dir;
    Session s(dir.path());
    s.Start();
    std::vector<CaptureRecord> records(5);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].count = 3;
        records[i].levels[0] = records[i].levels[1] = records[i].levels[2] = int32_t(500 + i);
    }
    EXPECT_EQ(s.Lists().AppendFavourites(records, 3), 3u);
    EXPECT_EQ(s.GetLibrary().Favourites().Count(), 3u);
    EXPECT_EQ(s.Lists().AppendFavourites(records, 3), 0u);
    EXPECT_EQ(s.Lists().AppendFavourites(records), 5u);
    EXPECT_EQ(s.GetLibrary().Favourites().Count(), 8u);
    EXPECT_EQ(s.GetLibrary().Favourites().At(7).levels[0], 504);
}

}  // namespace
}  // namespace vireo
