// irdb CSV read back (rows of protocol codes, generated through the protocol library) and the
// import the window offers: protocol codes generated through the library, LIRC timings kept,
// names from the buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "identify/remote_files.h"
#include "identify/remote_import.h"
#include "identify/remote_index.h"
#include "interchange/coded_signal.h"
#include "interchange/irdb_csv.h"
#include "interchange/remote_formats.h"
#include "protocols/protocol_library.h"
#include "support/temp_dir.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;

// Generates the levels for a protocol code text through the library, then removes the last element
// (the final gap) so the vector ends on a burst. pop_back needs at least one generated level.
std::vector<int32_t> Generated(const char* code) {
    std::vector<int32_t> levels = protocols::GenerateFromText(code).levels;
    levels.pop_back();  // the final gap
    return levels;
}

// Yields the protocol fields only when both steps succeed: the levels must describe as a coded
// signal and that signal must be recognised as a known protocol. Otherwise it yields nullopt.
std::optional<KnownCode> Known(const std::vector<int32_t>& levels) {
    const auto coded = DescribeCoded(levels);
    return coded ? RecogniseKnown(*coded) : std::nullopt;
}

// Writes eight protocol captures and one raw capture as irdb CSV, then reads the text back twice:
// once with the CSV reader and once as a remote file.
TEST(IrdbCsv, WhatWeWriteIsReadBackAsTheSameCodes) {
    const std::vector<ExportCapture> caps = {
        {"POWER", 38000, Generated("NEC1 D=4 F=8"), true},
        {"VOL, up", 38000, Generated("NEC1 D=4 S=7 F=9"), true},  // a comma in the name, a subdevice
        {"tv power", 38000, Generated("NECx1 D=7 F=2"), true},
        {"sony", 40000, Generated("Sony12 D=1 F=21"), true},
        {"sony15", 40000, Generated("Sony15 D=200 F=5"), true},
        {"rc5", 36000, Generated("RC5 D=5 F=53"), true},
        {"rc6", 36000, Generated("RC6 D=4 F=12"), true},
        {"jvc", 38000, Generated("JVC D=3 F=17"), true},
        {"raw", 38000, {3000, 1000, 200, 300, 700, 1200, 200}, false},
    };
    const RemoteExport out = WriteRemoteFormat(RemoteFormat::Irdb, caps);
    const IrdbReadResult read = ReadIrdbCsv(out.text);
    EXPECT_TRUE(read.errors.empty());
    // The raw capture is last in caps, so the first eight read codes keep the same indexes as
    // caps. read.codes[1] is the "VOL, up" entry, whose comma must survive CSV quoting.
    ASSERT_EQ(read.codes.size(), caps.size() - 1) << out.text;  // the raw capture is not written
    EXPECT_EQ(read.codes[1].name, "VOL, up");

    // The model is taken from the file name without its extension, so "tv.csv" gives the model
    // "tv" that the loop expects.
    const RemoteFileRead remote = ReadRemoteText(out.text, "tv.csv", "maker");
    ASSERT_TRUE(remote.readable);
    ASSERT_EQ(remote.buttons.size(), caps.size() - 1);
    // The bound i + 1 < caps.size() stops before the last capture, the raw one, which has no row.
    for (std::size_t i = 0; i + 1 < caps.size(); ++i) {
        SCOPED_TRACE(caps[i].name);
        const RemoteButton& b = remote.buttons[i];
        EXPECT_EQ(b.model, "tv");
        EXPECT_EQ(b.button, caps[i].name);
        EXPECT_FALSE(b.code.empty());
        // Each button's levels are compared with the written capture by what both decode to, not
        // level by level.
        const auto want = Known(caps[i].levels), got = Known(b.levels);
        ASSERT_TRUE(want && got);
        EXPECT_EQ(got->protocol, want->protocol);
        EXPECT_EQ(got->address, want->address);
        EXPECT_EQ(got->subdevice, want->subdevice);
        EXPECT_EQ(got->command, want->command);
        EXPECT_EQ(got->data, want->data);
    }
}

TEST(IrdbCsv, BadRowsAreRefusedByLineAndTheRestRead) {
    const std::string text =
        "protocol,device,subdevice,function,functionname\n"  // columns in another order
        "NEC1,4,-1,8,POWER\n"
        "NEC1,x,-1,8,BAD_DEVICE\n"
        ",4,-1,8,NO_PROTOCOL\n"
        "NEC1,4,-1,,NO_FUNCTION\n"
        "\n"
        "\"NEC1\",4,-1,9,\"quoted \"\"name\"\"\"\n";
    const IrdbReadResult read = ReadIrdbCsv(text);
    ASSERT_EQ(read.codes.size(), 2u);
    EXPECT_EQ(read.codes[0].name, "POWER");
    EXPECT_EQ(read.codes[1].name, "quoted \"name\"");
    EXPECT_EQ(read.codes[1].function, 9);
    ASSERT_EQ(read.errors.size(), 3u);
    EXPECT_EQ(read.errors[0].line, 3);
    EXPECT_NE(read.errors[0].message.find("device"), std::string::npos);
    EXPECT_EQ(read.errors[1].line, 4);
    EXPECT_EQ(read.errors[2].line, 5);
    // A header without the device, subdevice and function columns is not taken as irdb CSV.
    EXPECT_FALSE(LooksLikeIrdbCsv("name,protocol\nPOWER,NEC1\n"));
    // One row with a protocol the library does not know leaves the whole file unreadable.
    EXPECT_FALSE(
        ReadRemoteText("functionname,protocol,device,subdevice,function\nX,NoSuchProtocol,1,-1,2\n", "a.csv", "m")
            .readable);
}

TEST(RemoteImport, ProtocolCodesAreGeneratedThroughTheLibraryAndLircTimingsKept) {
    test::TempDir dir;
    const fs::path folder = fs::path(dir.path()) / "db" / "omega";
    fs::create_directories(folder);
    // Both scancodes are under one nec protocol. The second name is longer than a record holds, so
    // namesCut is expected to count it.
    std::ofstream(folder / "omega.toml") << "[[protocols]]\nname = \"omega_nec\"\nprotocol = \"nec\"\n"
                                            "[protocols.scancodes]\n0x6b12 = \"KEY_POWER\"\n"
                                            "0x6b13 = \"KEY_A_VERY_LONG_BUTTON_NAME_BEYOND_29\"\n";
    // A LIRC remote with a single code whose header timings (9100/4400) differ from the library's
    // NEC frame.
    std::ofstream(folder / "lircd.conf") << "begin remote\n  name  Omega_LIRC\n  bits 16\n  flags SPACE_ENC\n"
                                            "  header 9100 4400\n  one 580 1680\n  zero 580 540\n  ptrail 580\n"
                                            "  pre_data_bits 16\n  pre_data 0x1AE5\n  gap 108000\n"
                                            "  begin codes\n    KEY_OK 0x10EF\n  end codes\nend remote\n";
    std::ofstream(folder / "more.toml") << "[[protocols]]\nname = \"omega_rc5\"\nprotocol = \"rc5\"\n"
                                           "[protocols.scancodes]\n0x1e0c = \"KEY_POWER\"\n0x1e10 = \"KEY_VOL\"\n"
                                           "[[protocols]]\nname = \"omega_sony\"\nprotocol = \"sony\"\n"
                                           "variant = \"sony12\"\n[protocols.scancodes]\n0x010015 = \"KEY_POWER\"\n"
                                           "[[protocols]]\nname = \"omega_mce\"\nprotocol = \"rc6\"\n"
                                           "variant = \"rc6_mce\"\n[protocols.scancodes]\n0x800f040c = \"KEY_SLEEP\"\n";
    // The sub-folder "omega" under the db folder becomes the maker name.
    const RemoteIndex index = RemoteIndex::Build({fs::path(dir.path()) / "db"});
    // Each protocol's buttons come from the library, sending what the keymap says.
    for (const char* model : {"omega_rc5", "omega_sony", "omega_mce"}) {
        SCOPED_TRACE(model);
        const RemoteImport r = ImportRemoteButtons(index, "omega", model);
        const auto stored = index.Buttons("omega", model);
        ASSERT_FALSE(r.records.empty());
        // Every record of these three keymap protocols is generated through the library, so
        // generated equals the record count.
        EXPECT_EQ(r.generated, r.records.size());
        for (std::size_t i = 0; i < r.records.size(); ++i) {
            // A record's levels array can be longer than its content, so only the first
            // LevelCount() values are taken.
            const std::vector<int32_t> got(r.records[i].levels.begin(),
                                           r.records[i].levels.begin() + long(r.records[i].LevelCount()));
            // Records are assumed to come in the same order as index.Buttons returns them.
            const auto a = Known(got), b = Known(stored[i].levels);
            ASSERT_TRUE(a && b) << stored[i].code;
            EXPECT_EQ(a->protocol, b->protocol);
            EXPECT_EQ(a->command, b->command);
            EXPECT_EQ(a->address, b->address);
        }
    }

    const RemoteImport keymap = ImportRemoteButtons(index, "omega", "omega_nec");
    ASSERT_EQ(keymap.records.size(), 2u);
    EXPECT_EQ(keymap.generated, 2u);
    // namesCut counts names shortened to fit a record. The full name stays in names, as the check
    // of names[1] shows.
    EXPECT_EQ(keymap.namesCut, 1u);
    EXPECT_TRUE(keymap.refused.empty());
    EXPECT_EQ(keymap.records[0].NameBytes(), "KEY_POWER");
    EXPECT_EQ(keymap.names[1], "KEY_A_VERY_LONG_BUTTON_NAME_BEYOND_29");
    // The library's own frame of that code: NEC1 device 0x6B, function 0x12.
    const std::vector<int32_t> want = Generated("NEC1 D=107 F=18");
    // The length is checked first, so std::equal over want's range cannot read past the record's
    // levels.
    ASSERT_EQ(keymap.records[0].LevelCount(), want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), keymap.records[0].levels.begin()));

    const RemoteImport lirc = ImportRemoteButtons(index, "omega", "Omega_LIRC");
    ASSERT_EQ(lirc.records.size(), 1u);
    // LIRC buttons are not regenerated. Their stored timings are copied, so the first level is the
    // file's header pulse.
    EXPECT_EQ(lirc.generated, 0u);
    EXPECT_EQ(lirc.records[0].levels[0], 9100);  // the remote's own header, as lircd sends it
    EXPECT_TRUE(ImportRemoteButtons(index, "omega", "nothing").records.empty());

    // The code survives the cache.
    const auto again = RemoteIndex::Deserialise(index.Serialise());
    ASSERT_TRUE(again);
    EXPECT_EQ(ImportRemoteButtons(*again, "omega", "omega_nec").generated, 2u);
}

}  // namespace
}  // namespace vireo
