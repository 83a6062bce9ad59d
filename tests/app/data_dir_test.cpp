// The data folder of an installed copy, and what a new data folder takes over from the
// program's folder.
#include "app/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;
using test::WriteText;

TEST(DataDirectory, InstalledProgramFolderIsNeverTheDataFolder) {
    // <prefix>/bin beside <prefix>/share/vireo: writable here (as /usr/bin is for root), and
    // still the XDG folder is used.
    TempDir prefix;
    fs::create_directories(prefix.File("bin"));
    fs::create_directories(prefix.File("share/vireo"));
    const std::string xdg = prefix.File("xdg");
    EXPECT_EQ(ResolveDataDirectory(prefix.File("bin"), xdg.c_str(), nullptr), xdg + "/vireo");
    // Without the share folder beside it, the same writable folder is a portable copy.
    fs::remove_all(prefix.File("share"));
    EXPECT_EQ(ResolveDataDirectory(prefix.File("bin"), xdg.c_str(), nullptr), prefix.File("bin"));
}

TEST(DataDirectory, NewDataFolderTakesCopiesOfOlderFilesOnce) {
    TempDir prefix;
    const std::string bin = prefix.File("bin");
    fs::create_directories(bin);
    fs::create_directories(prefix.File("share/vireo"));
    WriteText(bin + "/history", "old history");
    WriteText(bin + "/ir.ini", "[Options]\n");
    WriteText(bin + "/vireo", "not a data file");
    const std::string xdg = prefix.File("xdg");
    const std::string data = ResolveDataDirectory(bin, xdg.c_str(), nullptr);
    ASSERT_EQ(data, xdg + "/vireo");
    EXPECT_EQ(ReadText(data + "/history"), "old history");
    EXPECT_EQ(ReadText(data + "/ir.ini"), "[Options]\n");
    EXPECT_FALSE(fs::exists(data + "/lib"));  // none there: none made
    EXPECT_FALSE(fs::exists(data + "/vireo"));
    EXPECT_FALSE(fs::exists(data + "/history.part"));
    // The originals stay where they were.
    EXPECT_EQ(ReadText(bin + "/history"), "old history");

    // Once the folder exists, what the user has there is theirs: never replaced again.
    WriteText(data + "/history", "new history");
    fs::remove(data + "/ir.ini");
    EXPECT_EQ(ResolveDataDirectory(bin, xdg.c_str(), nullptr), data);
    EXPECT_EQ(ReadText(data + "/history"), "new history");
    EXPECT_FALSE(fs::exists(data + "/ir.ini"));
}

}  // namespace
}  // namespace vireo
