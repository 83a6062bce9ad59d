// The scheme editor and the capture files on the session, without a window: the 500-scheme
// limit, deleting and editing on, invalid numbers, renames, the check-all buttons, edits that
// count from the next decode; opening and saving ".wir" files, the names of dropped lanes and
// the folders they must never leave.
#include "app/session.h"
#include "app/session_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/capture_file.h"
#include "store/gbk_text.h"
#include "support/pulse_distance.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace vireo {
namespace {

using test::Recorder;

using test::EditDecode;
using test::EditWindow;

using test::TempDir;
namespace fs = std::filesystem;


struct Bench {
    TempDir dir;
    Recorder rec;
    Session wb{dir.path()};
    Bench() {
        rec.Attach(wb);
        wb.Start();
    }
    std::string Name(std::size_t i) const { return GbkToUtf8(wb.GetLibrary().Schemes()[i].NameBytes()); }
    void AddNamed(const std::string& name) {
        ASSERT_TRUE(wb.Lists().AddScheme());
        ASSERT_TRUE(wb.Lists().SetSchemeField(SchemeField::Name, name));
    }
};

// NEC with custom 00 FF and key `key`, ending in its final burst.
std::vector<int32_t> Nec(uint8_t key) { return test::NecLevels({0x00, 0xFF, key, uint8_t(~key)}); }

TEST(SessionEditor, AddStopsAt500AndAddsAgainAfterADeletion) {
    Bench b;
    ASSERT_TRUE(b.wb.Lists().AddScheme());
    EXPECT_EQ(b.Name(0), "未知");
    EXPECT_EQ(b.wb.GetLibrary().SelectedScheme(), 0);
    for (int i = 1; i < kMaxUserSchemes; ++i) ASSERT_TRUE(b.wb.Lists().AddScheme());
    EXPECT_TRUE(b.rec.messages.empty());
    EXPECT_FALSE(b.wb.Lists().AddScheme());
    ASSERT_EQ(b.rec.messages.size(), 1u);
    EXPECT_EQ(b.rec.messages[0], "记录数量已超过500个,请先删除再添加。");
    EXPECT_EQ(b.wb.GetLibrary().Schemes().size(), std::size_t(kMaxUserSchemes));
    EXPECT_TRUE(b.wb.Lists().DeleteScheme(3));
    EXPECT_TRUE(b.wb.Lists().AddScheme());
    EXPECT_EQ(b.wb.GetLibrary().Schemes().size(), std::size_t(kMaxUserSchemes));
    EXPECT_EQ(b.wb.GetLibrary().SelectedScheme(), kMaxUserSchemes - 1);
}

TEST(SessionEditor, DeletingKeepsTheOthersAndTheFieldsEditTheSchemeTheyShow) {
    Bench b;
    for (const char* n : {"s0", "s1", "s2", "s3", "s4"}) b.AddNamed(n);
    b.wb.Lists().SetSchemeEnabled(3, true);
    EditDecode(b.wb, [&](DecodeSettings& g) { g.userDefDecode = 4; });  // the user-scheme box shows s4

    b.wb.Lists().SelectScheme(2);
    ASSERT_TRUE(b.wb.Lists().DeleteScheme(2));
    ASSERT_EQ(b.wb.GetLibrary().Schemes().size(), 4u);
    EXPECT_EQ(b.Name(2), "s3");
    EXPECT_EQ(b.Name(3), "s4");
    EXPECT_EQ(b.wb.GetLibrary().Schemes()[2].enabled, 1);
    EXPECT_EQ(b.wb.GetLibrary().Schemes()[3].enabled, 0);
    EXPECT_EQ(b.wb.GetSettings().decode.userDefDecode, 3);  // still s4
    // The editor now shows s3, in the deleted one's place: an edit reaches s3 and nothing else.
    EXPECT_EQ(b.wb.GetLibrary().SelectedScheme(), 2);
    ASSERT_TRUE(b.wb.Lists().SetSchemeField(SchemeField::LeadFirst, "9000"));
    EXPECT_EQ(b.wb.GetLibrary().Schemes()[2].leadFirst, 9000);
    for (std::size_t i : {0u, 1u, 3u}) EXPECT_EQ(b.wb.GetLibrary().Schemes()[i].leadFirst, 0);

    // Deleting the last scheme moves the editor to the new last one; deleting the rest leaves
    // no selection and edits are ignored.
    b.wb.Lists().SelectScheme(3);
    ASSERT_TRUE(b.wb.Lists().DeleteScheme(3));
    EXPECT_EQ(b.wb.GetLibrary().SelectedScheme(), 2);
    EXPECT_EQ(b.wb.GetSettings().decode.userDefDecode, 2);
    while (!b.wb.GetLibrary().Schemes().empty()) ASSERT_TRUE(b.wb.Lists().DeleteScheme(0));
    EXPECT_EQ(b.wb.GetLibrary().SelectedScheme(), -1);
    EXPECT_FALSE(b.wb.Lists().SetSchemeField(SchemeField::LeadFirst, "1"));
    EXPECT_FALSE(b.wb.Lists().SetSchemeLsbFirst(true));
    EXPECT_FALSE(b.wb.Lists().DeleteScheme(0));
    EXPECT_FALSE(b.wb.Lists().DeleteScheme(-1));
}

TEST(SessionEditor, FieldsWithInvalidNumbersStoredAsMinusOne) {
    Bench b;
    ASSERT_TRUE(b.wb.Lists().AddScheme());
    struct Case {
        SchemeField field;
        const char* text;
        int32_t UserScheme::*member;
        int32_t want;
    };
    const Case cases[] = {
        {SchemeField::LeadFirst, "9000", &UserScheme::leadFirst, 9000},
        {SchemeField::LeadSecond, "4500", &UserScheme::leadSecond, 4500},
        {SchemeField::LeadTolerance, "abc", &UserScheme::leadTolerance, -1},
        {SchemeField::ZeroFirst, "560", &UserScheme::zeroFirst, 560},
        {SchemeField::ZeroSecond, "", &UserScheme::zeroSecond, -1},
        {SchemeField::OneFirst, "12x", &UserScheme::oneFirst, -1},
        {SchemeField::OneSecond, "1690", &UserScheme::oneSecond, 1690},
        {SchemeField::BitTolerance, "99999999999", &UserScheme::bitTolerance, -1},
        {SchemeField::BitTolerance, "200", &UserScheme::bitTolerance, 200},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(b.wb.Lists().SetSchemeField(c.field, c.text)) << int(c.field);
        EXPECT_EQ(b.wb.GetLibrary().Schemes()[0].*(c.member), c.want) << int(c.field) << " " << c.text;
    }
    EXPECT_FALSE(b.wb.Lists().SetSchemeField(SchemeField(10), "1"));

    // A 60-character name keeps 47 bytes; a Chinese name is never cut inside a character.
    ASSERT_TRUE(b.wb.Lists().SetSchemeField(SchemeField::Name, std::string(60, 'n')));
    EXPECT_EQ(b.Name(0), std::string(47, 'n'));
    ASSERT_TRUE(b.wb.Lists().SetSchemeField(SchemeField::Name, "空调" + std::string(45, 'x')));
    EXPECT_EQ(b.wb.GetLibrary().Schemes()[0].NameBytes().size(), 47u);
    ASSERT_TRUE(b.wb.Lists().SetSchemeField(SchemeField::Name, std::string(46, 'x') + "空"));
    EXPECT_EQ(b.Name(0), std::string(46, 'x'));

    ASSERT_TRUE(b.wb.Lists().SetSchemeField(SchemeField::Split, std::string(120, '8')));
    EXPECT_EQ(b.wb.GetLibrary().Schemes()[0].SplitText().size(), 99u);
    EXPECT_EQ(Library::SplitFieldCount("8,8,8,8"), 4);
    EXPECT_EQ(Library::SplitFieldCount("16,16"), 3);
    EXPECT_EQ(Library::SplitFieldCount(""), 0);
}

TEST(SessionEditor, RenameAndCheckAllAreReportedToTheLists) {
    Bench b;
    b.AddNamed("a");
    b.AddNamed("b");
    const int before = b.rec.schemeChanges;
    ASSERT_TRUE(b.wb.Lists().SetSchemeField(SchemeField::Name, "新名字"));
    EXPECT_EQ(b.rec.schemeChanges, before + 1);
    EXPECT_EQ(b.Name(1), "新名字");
    b.wb.Lists().SetAllSchemesEnabled(true);
    for (const UserScheme& s : b.wb.GetLibrary().Schemes()) EXPECT_EQ(s.enabled, 1);
    b.wb.Lists().SetAllSchemesEnabled(false);
    for (const UserScheme& s : b.wb.GetLibrary().Schemes()) EXPECT_EQ(s.enabled, 0);
    EXPECT_EQ(b.rec.schemeChanges, before + 3);
}

TEST(SessionEditor, AnEditCountsFromTheNextDecodeAndIsSavedAtClose) {
    TempDir dir;
    {
        Recorder rec;
        Session wb(dir.path());
        rec.Attach(wb);
        wb.Start();
        EditDecode(wb, [&](DecodeSettings& g) { g.autoUserDecode = true; });
        ASSERT_TRUE(wb.Lists().AddScheme());
        const std::pair<SchemeField, const char*> fields[] = {
            {SchemeField::LeadFirst, "9000"}, {SchemeField::LeadSecond, "4500"}, {SchemeField::LeadTolerance, "1000"},
            {SchemeField::ZeroFirst, "560"},  {SchemeField::ZeroSecond, "560"},  {SchemeField::OneFirst, "560"},
            {SchemeField::OneSecond, "1690"}, {SchemeField::BitTolerance, "200"}};
        for (auto [field, text] : fields) ASSERT_TRUE(wb.Lists().SetSchemeField(field, text));
        ASSERT_TRUE(wb.Lists().SetSchemeField(SchemeField::Split, "8,8,8,8"));
        ASSERT_TRUE(wb.Lists().SetSchemeLsbFirst(true));
        wb.Lists().SetAllSchemesEnabled(true);
        ASSERT_TRUE(wb.Lists().SetSchemeField(SchemeField::Name, "NEC"));
        wb.AcceptCaptureMessage(Nec(0x1A));
        ASSERT_FALSE(rec.userLines.empty());
        EXPECT_EQ(rec.userLines.back(), "NEC: 00 FF 1A E5 ");
        // An invalid lead tolerance: the lead pulse never matches again.
        ASSERT_TRUE(wb.Lists().SetSchemeField(SchemeField::LeadTolerance, "abc"));
        wb.AcceptCaptureMessage(Nec(0x1A));
        EXPECT_NE(rec.userLines.back(), "NEC: 00 FF 1A E5 ");
        ASSERT_TRUE(wb.Lists().SetSchemeField(SchemeField::LeadTolerance, "1000"));
        ASSERT_TRUE(wb.Lists().SetSchemeIgnoreErrorBits(true));
        EXPECT_TRUE(wb.Close(1700000000).empty());
    }
    Session again(dir.path());
    again.Start();
    ASSERT_EQ(again.GetLibrary().Schemes().size(), 1u);
    const UserScheme& s = again.GetLibrary().Schemes()[0];
    EXPECT_EQ(s.leadTolerance, 1000);
    EXPECT_EQ(s.enabled, 1);
    EXPECT_EQ(s.lsbFirst, 1);
    EXPECT_EQ(s.ignoreErrorBits, 1);
    EXPECT_EQ(s.SplitText(), "8,8,8,8");
}

// ---------------------------------------------------------------- capture files

struct FileBench : Bench {
    // A decoded NEC capture in lane 0, the only sampler lane; the others are off.
    FileBench() {
        for (int lane = 1; lane < kLaneCount; ++lane) {
            wb.Lanes().SetMenuLane(lane);
            wb.Lanes().SetMode(SourceMode::None);
        }
        wb.AcceptCaptureMessage(Nec(0x1A));
    }
};

TEST(SessionCaptureFiles, SaveOpenAndTheLaneModes) {
    FileBench b;
    const std::string path = b.dir.File("one.wir");
    ASSERT_TRUE(b.wb.Lanes().SaveLaneToFile(0, path));
    EXPECT_EQ(test::ReadAll(path).size(), kCaptureFileSize);
    // An empty lane offers nothing to save; a folder that is a file cannot take one.
    EXPECT_FALSE(b.wb.Lanes().SaveLaneToFile(3, b.dir.File("empty.wir")));
    EXPECT_TRUE(b.rec.messages.empty());
    EXPECT_FALSE(b.wb.Lanes().SaveLaneToFile(0, path + "/under-a-file.wir"));
    ASSERT_EQ(b.rec.messages.size(), 1u);
    EXPECT_EQ(b.rec.messages[0], "存盘失败！");

    // The open menu switches its lane to File; the list click changes no lane's mode.
    ASSERT_TRUE(b.wb.Lanes().OpenCaptureFile(path, 2));
    EXPECT_EQ(b.wb.Road().Lane(2).mode, SourceMode::File);
    EXPECT_EQ(b.wb.Road().Lane(2).keyCode, 0x1A);
    EXPECT_EQ(b.wb.GetSettings().view.channelMode[2], SourceMode::File);
    b.wb.Lanes().SetMenuLane(2);
    b.wb.Lanes().Clear();
    ASSERT_TRUE(b.wb.Lanes().OpenCaptureFile(path, -1));
    EXPECT_EQ(b.wb.Road().Lane(2).keyCode, 0x1A);
    EXPECT_EQ(b.wb.Road().Lane(3).capture.count, 0);

    // A file gone since the list showed it is ignored; a folder is told.
    EXPECT_FALSE(b.wb.Lanes().OpenCaptureFile(b.dir.File("gone.wir"), -1));
    EXPECT_EQ(b.rec.messages.size(), 1u);
    EXPECT_FALSE(b.wb.Lanes().OpenCaptureFile(b.dir.path(), -1));
    EXPECT_EQ(b.rec.messages.size(), 2u);
}

TEST(SessionCaptureFiles, DroppedLanesGetCountedNamesInsideTheFolder) {
    FileBench b;
    const std::string& d = b.dir.path();
    const std::string protocol = b.wb.Road().Lane(0).protocolName;
    ASSERT_FALSE(protocol.empty());
    for (int n = 0; n < 4; ++n) {
        const std::string written = b.wb.Lanes().SaveLaneByDrop(0, d + "/");
        EXPECT_EQ(written, d + "/" + protocol + " 0000FF00 1A_" + std::to_string(n) + ".wir");
    }
    // A lane that matched no protocol: the name starts with a space.
    Channel& lane = b.wb.Road().Lane(0);
    lane.protocolName.clear();
    lane.customCode = 0;
    lane.keyCode = 0;
    EXPECT_EQ(b.wb.Lanes().SaveLaneByDrop(0, d), d + "/ 00000000 00_0.wir");
    EXPECT_TRUE(b.rec.messages.empty());
}

TEST(SessionCaptureFiles, AHostileProtocolNameStaysInTheFolderAndNothingIsReplaced) {
    FileBench b;
    const std::string sub = b.dir.File("shown");
    fs::create_directory(sub);
    Channel& lane = b.wb.Road().Lane(0);
    lane.protocolName = std::string("../../etc/x\0y", 13);
    const std::string written = b.wb.Lanes().SaveLaneByDrop(0, sub);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(fs::path(written).parent_path(), fs::path(sub));
    EXPECT_EQ(std::distance(fs::directory_iterator(sub), fs::directory_iterator()), 1);

    // An existing file (or a link) under the next name is never written through.
    lane.protocolName = "P";
    test::WriteText(sub + "/P 0000FF00 1A_0.wir", "keep");
    fs::create_symlink(b.dir.File("target"), sub + "/P 0000FF00 1A_1.wir");
    EXPECT_EQ(b.wb.Lanes().SaveLaneByDrop(0, sub), sub + "/P 0000FF00 1A_2.wir");
    EXPECT_EQ(test::ReadText(sub + "/P 0000FF00 1A_0.wir"), "keep");
    EXPECT_FALSE(fs::exists(b.dir.File("target")));
}

TEST(SessionCaptureFiles, AFolderThatCannotBeWrittenIsTold) {
    FileBench b;
    // Root may write anywhere; a folder under a regular file cannot exist for anyone.
    test::WriteText(b.dir.File("plain"), "x");
    EXPECT_TRUE(b.wb.Lanes().SaveLaneByDrop(0, b.dir.File("plain") + "/sub").empty());
    EXPECT_TRUE(b.wb.Lanes().SaveLaneByDrop(0, "").empty());
    ASSERT_EQ(b.rec.messages.size(), 2u);
    EXPECT_EQ(b.rec.messages[0], "存盘失败！");
}

TEST(SessionCaptureFiles, LastFolderIsKept) {
    TempDir dir;
    {
        Session wb(dir.path());
        wb.Start();
        EXPECT_EQ(wb.GetSettings().window.lastFolder, "");
        EditWindow(wb, [&](WindowSettings& g) { g.lastFolder = "/tmp/waves"; });
        wb.Close(1700000000);
    }
    Session wb(dir.path());
    wb.Start();
    EXPECT_EQ(wb.GetSettings().window.lastFolder, "/tmp/waves");
}

}  // namespace
}  // namespace vireo

#include "app/file_places.h"

namespace vireo {
namespace {

TEST(FilePlaces, HomeDataVolumesAndRoot) {
    test::TempDir dir;
    const std::string home = dir.File("home"), data = dir.File("data"), media = dir.File("media"),
                      mnt = dir.File("mnt");
    for (const std::string& d : {home, data, media + "/ann/USB", media + "/ann/CARD", media + "/cdrom", mnt + "/nas"})
        std::filesystem::create_directories(d);
    const auto places = ListPlaces(home, data, "ann", {media, mnt, dir.File("missing")});
    std::vector<std::string> paths;
    for (const Place& p : places) paths.push_back(p.path);
    const std::vector<std::string> want{home,         data, media + "/ann/CARD", media + "/ann/USB", media + "/cdrom",
                                        mnt + "/nas", "/"};
    EXPECT_EQ(paths, want);
    EXPECT_EQ(places.front().kind, PlaceKind::Home);
    EXPECT_EQ(places.back().kind, PlaceKind::Root);
    // Without a home or data folder only the volumes and the root remain.
    EXPECT_EQ(ListPlaces("", dir.File("nope"), "", {}).size(), 1u);
}

}  // namespace
}  // namespace vireo
