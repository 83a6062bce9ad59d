// Naming the remote of a capture: remote files of each kind become buttons, the index finds a
// button by its codes (the right remote first) and raw-only remotes by their timings, unreadable
// files are counted, and the cache is used again until a folder changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "identify/remote_files.h"
#include "identify/remote_import.h"
#include "identify/remote_index.h"
#include "interchange/coded_signal.h"
#include "interchange/lircd_conf.h"
#include "support/temp_dir.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;

const char kLircConf[] =
    "begin remote\n  name  Alpha_TV\n  bits 16\n  flags SPACE_ENC|CONST_LENGTH\n"
    "  header 9000 4500\n  one 560 1690\n  zero 560 560\n  ptrail 560\n  pre_data_bits 16\n  pre_data 0x1AE5\n"
    "  gap 108000\n  begin codes\n    KEY_POWER 0x10EF\n    KEY_MUTE 0x906F\n  end codes\nend remote\n"
    // The same codes at other timings: a second remote of the same maker.
    "begin remote\n  name  Beta_TV\n  bits 16\n  flags SPACE_ENC\n"
    "  header 8800 4400\n  one 600 1650\n  zero 600 520\n  ptrail 600\n  pre_data_bits 16\n  pre_data 0x1AE5\n"
    "  gap 108000\n  begin codes\n    POWER 0x10EF\n  end codes\nend remote\n"
    "begin remote\n  name  Gamma_RC5\n  bits 13\n  flags RC5|CONST_LENGTH\n  one 889 889\n  zero 889 889\n"
    "  plead 889\n  gap 113792\n  toggle_bit_mask 0x800\n  begin codes\n    OK 0x1157\n  end codes\nend remote\n";

const char kKeymap[] =
    "[[protocols]]\nname = \"delta_nec\"\nprotocol = \"nec\"\nvariant = \"nec\"\n[protocols.scancodes]\n"
    "0x6b12 = \"KEY_POWER\"\n0x6b13 = \"KEY_MUTE\"\n"
    "[[protocols]]\nname = \"delta_mce\"\nprotocol = \"rc6\"\nvariant = \"rc6_mce\"\n[protocols.scancodes]\n"
    "0x800f040c = \"KEY_SLEEP\"\n"
    "[[protocols]]\nname = \"delta_other\"\nprotocol = \"unknown\"\n[protocols.scancodes]\n0x01 = \"KEY_X\"\n";

const char kFlipper[] =
    "Filetype: IR signals file\nVersion: 1\n#\nname: Fan\ntype: raw\nfrequency: 38000\nduty_cycle: 0.330000\n"
    "data: 3000 1000 200 300 700 1200 200 2500 900 400 1500 650 250 1800 1100\n"
    "#\nname: Vol_up\ntype: parsed\nprotocol: NECext\naddress: 34 12 00 00\ncommand: 05 FA 00 00\n"
    "#\nname: Sony_1\ntype: parsed\nprotocol: SIRC\naddress: 01 00 00 00\ncommand: 15 00 00 00\n";

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A database folder: makers as sub-folders, one file of each kind and one that is no remote.
struct Database {
    test::TempDir dir;
    Database() {
        Write(fs::path(dir.path()) / "alpha" / "lircd.conf.alpha", kLircConf);
        Write(fs::path(dir.path()) / "keymaps" / "delta.toml", kKeymap);
        Write(fs::path(dir.path()) / "fans" / "epsilon" / "Ceiling_fan.ir", kFlipper);
        Write(fs::path(dir.path()) / "alpha" / "README", "Remote files collected by hand.\n");
    }
    std::vector<fs::path> Folders() const { return {dir.path()}; }
};

std::vector<int32_t> LircButton(const std::string& remote, const std::string& key) {
    for (const IrSignal& s : LircSignals(kLircConf).items)
        if (s.name == remote + " " + key) return s.levels;
    return {};
}

TEST(RemoteFiles, KeymapsAndFlipperFilesBecomeTheProtocolsFrames) {
    const RemoteFileRead keymap = ReadKeymapToml(kKeymap, "keymaps");
    ASSERT_EQ(keymap.buttons.size(), 3u);  // the unknown protocol sends nothing
    const auto nec = DescribeCoded(keymap.buttons[0].levels);
    ASSERT_TRUE(nec);
    const auto known = RecogniseKnown(*nec);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->protocol, "NEC");
    EXPECT_EQ(known->address, 0x6Bu);
    EXPECT_EQ(known->command, 0x12u);
    EXPECT_EQ(keymap.buttons[0].model, "delta_nec");
    const auto mce = RecogniseKnown(*DescribeCoded(keymap.buttons[2].levels));
    ASSERT_TRUE(mce);
    EXPECT_EQ(mce->protocol, "RC6_MCE");
    EXPECT_EQ(mce->data, 0x800F040Cu);

    const RemoteFileRead flipper = ReadFlipperRemote(kFlipper, "Ceiling_fan", "epsilon");
    ASSERT_EQ(flipper.buttons.size(), 3u);
    EXPECT_EQ(flipper.buttons[0].button, "Fan");
    const auto ext = RecogniseKnown(*DescribeCoded(flipper.buttons[1].levels));
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->address, 0x1234u);
    EXPECT_EQ(ext->command, 0x05u);
    const auto sony = RecogniseKnown(*DescribeCoded(flipper.buttons[2].levels));
    ASSERT_TRUE(sony);
    EXPECT_EQ(sony->protocol, "SONY");
    EXPECT_EQ(sony->address, 1u);
    EXPECT_EQ(sony->command, 0x15u);

    EXPECT_FALSE(ReadRemoteText("just some text\n", "notes.txt", "x").readable);
}

TEST(RemoteIndex, FindsTheRemoteByCodesAndRawRemotesByTimings) {
    Database db;
    const RemoteIndex index = RemoteIndex::Build(db.Folders());
    EXPECT_EQ(index.Stats().files, 4u);
    EXPECT_EQ(index.Stats().skipped, 1u);  // the README
    EXPECT_EQ(index.Stats().remotes, 6u);  // three LIRC remotes, two keymaps that send, one Flipper file

    struct Case {
        const char* label;
        std::vector<int32_t> levels;
        const char *maker, *model, *button;
        bool byCode;
    };
    // The fan's raw signal as a real capture has it: every level a little off.
    std::vector<int32_t> fan = {3000, 1000, 200, 300, 700, 1200, 200, 2500, 900, 400, 1500, 650, 250, 1800, 1100};
    for (std::size_t i = 0; i < fan.size(); ++i) fan[i] += (i % 3 == 0) ? 40 : -20;
    const std::vector<Case> cases = {
        {"LIRC code", LircButton("Alpha_TV", "KEY_MUTE"), "alpha", "Alpha_TV", "KEY_MUTE", true},
        {"same codes, other timing", LircButton("Beta_TV", "POWER"), "alpha", "Beta_TV", "POWER", true},
        {"toggle set", LircButton("Gamma_RC5", "OK"), "alpha", "Gamma_RC5", "OK", true},
        {"keymap", ReadKeymapToml(kKeymap, "k").buttons[1].levels, "keymaps", "delta_nec", "KEY_MUTE", true},
        {"raw by timing", fan, "epsilon", "Ceiling_fan", "Fan", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto found = index.Identify(c.levels);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found[0].maker, c.maker);
        EXPECT_EQ(found[0].model, c.model);
        EXPECT_EQ(found[0].button, c.button);
        if (c.byCode)
            EXPECT_GT(found[0].score, 0.9);
        else
            EXPECT_LE(found[0].score, 0.8);
        for (std::size_t i = 1; i < found.size(); ++i) EXPECT_LE(found[i].score, found[i - 1].score);
    }
    // Alpha and Beta send the same POWER code: both are named, the one of the same timing first.
    const auto power = index.Identify(LircButton("Alpha_TV", "KEY_POWER"));
    ASSERT_GE(power.size(), 2u);
    EXPECT_EQ(power[0].model, "Alpha_TV");
    EXPECT_EQ(power[1].model, "Beta_TV");
    EXPECT_TRUE(index.Identify(std::vector<int32_t>{5000, 100, 5000}).empty());
    EXPECT_EQ(index.Buttons("alpha", "Alpha_TV").size(), 2u);

    // Importing a remote: its buttons as named capture records that send what the file says.
    const auto records = ImportRemote(index, "alpha", "Alpha_TV");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].NameBytes(), "KEY_MUTE");
    const auto mute = LircButton("Alpha_TV", "KEY_MUTE");
    ASSERT_EQ(records[1].LevelCount(), mute.size());
    EXPECT_TRUE(std::equal(mute.begin(), mute.end(), records[1].levels.begin()));
    EXPECT_TRUE(ImportRemote(index, "alpha", "no such remote").empty());
}

TEST(RemoteIndex, CacheIsUsedUntilAFolderChangesAndDamageRebuildsIt) {
    Database db;
    test::TempDir cache;
    const RemoteIndex first = RemoteIndex::Open(db.Folders(), cache.path());
    EXPECT_FALSE(first.Stats().fromCache);
    const RemoteIndex second = RemoteIndex::Open(db.Folders(), cache.path());
    EXPECT_TRUE(second.Stats().fromCache);
    EXPECT_EQ(second.Stats().buttons, first.Stats().buttons);
    EXPECT_EQ(second.Stats().skipped, 1u);
    EXPECT_EQ(second.Identify(LircButton("Alpha_TV", "KEY_MUTE")).at(0).model, "Alpha_TV");

    // A new file in a folder: built again, and the new remote is found.
    Write(fs::path(db.dir.path()) / "zeta" / "z.toml",
          "[[protocols]]\nname = \"zeta\"\nprotocol = \"rc5\"\n[protocols.scancodes]\n0x1e0c = \"KEY_POWER\"\n");
    const RemoteIndex third = RemoteIndex::Open(db.Folders(), cache.path());
    EXPECT_FALSE(third.Stats().fromCache);
    EXPECT_EQ(third.Buttons("zeta", "zeta").size(), 1u);

    // A damaged cache file is no index.
    for (const auto& entry : fs::directory_iterator(cache.path())) {
        std::string bytes = third.Serialise();
        EXPECT_TRUE(RemoteIndex::Deserialise(bytes).has_value());
        bytes.resize(bytes.size() - 3);
        EXPECT_FALSE(RemoteIndex::Deserialise(bytes).has_value());
        Write(entry.path(), bytes);
    }
    EXPECT_FALSE(RemoteIndex::Open(db.Folders(), cache.path()).Stats().fromCache);

    // No folder at all: an empty index, which names no remote.
    const RemoteIndex none = RemoteIndex::Open({fs::path(db.dir.path()) / "missing"}, cache.path());
    EXPECT_TRUE(none.Empty());
    EXPECT_TRUE(none.Identify(LircButton("Alpha_TV", "KEY_MUTE")).empty());
}

}  // namespace
}  // namespace vireo
