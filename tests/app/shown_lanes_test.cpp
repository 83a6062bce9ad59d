// The lanes shown at close come back at the next start, decoded; an idle run leaves their file
// alone; a damaged file is ignored with a line in the log, and the program starts all the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/close_report.h"
#include "app/lane_actions.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/shown_lanes.h"
#include "support/pulse_distance.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace vireo {
namespace {

using test::TempDir;

TEST(ShownLanes, ComeBackAfterARestartAndAnIdleRunWritesNothing) {
    TempDir dir;
    std::string protocol;
    int32_t key = 0;
    std::array<int32_t, kLaneCount> counts{};
    {
        Session first(dir.path());
        first.Start();
        first.AcceptCaptureMessage(test::NecKeyLevels(0x5A));
        const Channel& lane = first.Road().Lane(0);
        ASSERT_GT(lane.capture.count, 0);
        protocol = lane.protocolName;
        key = lane.keyCode;
        ASSERT_FALSE(protocol.empty());
        // An empty lane stays empty after the restart.
        first.Lanes().SetMenuLane(3);
        first.Lanes().Clear();
        for (int i = 0; i < kLaneCount; ++i) counts[std::size_t(i)] = first.Road().Lane(i).capture.count;
        first.Close(0);
    }
    ASSERT_TRUE(std::filesystem::exists(dir.File(kShownLanesFileName)));
    EXPECT_EQ(std::filesystem::file_size(dir.File(kShownLanesFileName)), kLaneCount * kRecordSize);
    const auto written = std::filesystem::last_write_time(dir.File(kShownLanesFileName));
    {
        Session next(dir.path());
        next.Start();
        const Channel& lane = next.Road().Lane(0);
        EXPECT_EQ(lane.capture.count, int32_t(test::NecKeyLevels(0x5A).size()));
        EXPECT_EQ(lane.protocolName, protocol);
        EXPECT_EQ(lane.keyCode, key);
        EXPECT_EQ(counts[3], 0);
        for (int i = 0; i < kLaneCount; ++i) EXPECT_EQ(next.Road().Lane(i).capture.count, counts[std::size_t(i)]) << i;
        // Restoring is no capture: the history is as it was.
        EXPECT_EQ(next.GetLibrary().History().Count(), 1u);
        next.Close(0);
    }
    EXPECT_EQ(std::filesystem::last_write_time(dir.File(kShownLanesFileName)), written);
    {
        // Lanes cleared before the close: nothing to restore, the file goes.
        Session third(dir.path());
        third.Start();
        third.Lanes().SetMenuLane(0);
        third.Lanes().ClearAll();
        third.Close(0);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File(kShownLanesFileName)));
}

// Restored at start, the lanes are decoded in the language of the settings.
TEST(ShownLanes, DecodedInTheLanguageOfTheSettings) {
    const char* source = std::getenv("VIREO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    TempDir dir;
    const std::string languageFile = std::string(source) + "/resources/language.ini";
    {
        Session first(dir.path());
        first.Start();
        first.AcceptCaptureMessage({9000, 4500, 560, 560, 560});  // no row decodes it
        ASSERT_GT(first.Road().Lane(0).capture.count, 0);
        first.Close(0);
    }
    Settings english = LoadSettings(dir.File("ir.ini"));
    english.window.language = 2;
    ASSERT_TRUE(SaveSettings(english, dir.File("ir.ini")));
    Session next(dir.path());
    next.SetLanguageFile(languageFile);
    next.Start();
    EXPECT_EQ(next.Texts().Error(), "Error");
    EXPECT_NE(next.Road().Lane(0).resultText.find("Error"), std::string::npos) << next.Road().Lane(0).resultText;
    next.Close(0);
}

TEST(ShownLanes, ADamagedFileIsIgnoredAndLogged) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badCount(kLaneCount * kRecordSize, '\0');
    // The level count of lane 2 (offset 312 in its record) set to 0x7FFFFFFF.
    const std::size_t at = kRecordSize + 312;
    badCount[at] = '\xFF', badCount[at + 1] = '\xFF', badCount[at + 2] = '\xFF', badCount[at + 3] = '\x7F';
    const Case cases[] = {{"short", "not a lanes file"}, {"count", badCount}};
    for (const Case& c : cases) {
        TempDir dir;
        {
            std::ofstream f(dir.File(kShownLanesFileName), std::ios::binary);
            f << c.bytes;
        }
        Session s(dir.path());
        s.Start();
        for (int i = 0; i < kLaneCount; ++i) EXPECT_EQ(s.Road().Lane(i).capture.count, 0) << c.what;
        const std::string log = test::ReadText(dir.File(kLogFileName));
        EXPECT_NE(log.find("lanes of the last run are not restored"), std::string::npos) << c.what << ": " << log;
        s.Close(0);
    }
    // A folder in the file's place is no file either.
    TempDir dir;
    std::filesystem::create_directory(dir.File(kShownLanesFileName));
    Session s(dir.path());
    s.Start();
    EXPECT_EQ(s.Road().Lane(0).capture.count, 0);
    s.Close(0);
}

}  // namespace
}  // namespace vireo
