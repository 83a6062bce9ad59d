/*
 * Checks how settings are loaded from an ini file or parsed text, how they are saved, and where
 * the data directory is placed. Loading from a missing file gives the defaults. An out-of-range
 * hint colour makes loading switch to fallback values for everything read after it, though the
 * port map is still read. Text values are kept exactly as stored, and integers are kept without
 * range checks. Saving writes the keys in a fixed order, keeps sections and keys it does not know,
 * and loads back to equal values.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/data_dir.h"
#include "view/view_colours.h"
#include "store/ini_file.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace vireo {
namespace {

using test::ReadText;
using test::TempDir;

// The temporary directory has no ir.ini, so each value comes from the defaults.
TEST(Settings, FirstStartGivesEveryDefault) {
    TempDir dir;
    Settings s = LoadSettings(dir.File("ir.ini"));
    EXPECT_EQ(s.window.language, 0);
    EXPECT_TRUE(s.decode.autoStandardDecode && s.decode.autoUserDecode && s.decode.voicePrompt && s.view.codeAnalysis && s.decode.autoAirDecode);
    EXPECT_EQ(s.decode.userCoefficient, "1.0");
    EXPECT_EQ(s.decode.standardCoefficient, "1.0");
    EXPECT_EQ(s.decode.averageTolerance, "200");
    EXPECT_EQ(s.decode.standardTolerance, "200");
    EXPECT_EQ(s.sampler.boardMode, 2);
    EXPECT_EQ(s.sampler.port, 0);
    EXPECT_EQ(s.sampler.sepTime, "32");
    // The last entry, 11, is the hint colour index that the next lines turn into a colour value.
    EXPECT_EQ(s.view.colours, (std::array<int32_t, 8>{15, 1, 9, 0, 1, 1, 0, 11}));
    for (int i = 0; i < kLaneCount; ++i) {
        EXPECT_EQ(s.view.channelMode[i], SourceMode::Sampler);
        EXPECT_FALSE(s.view.showAverage[i]);
    }
    EXPECT_FALSE(s.view.invert);
    EXPECT_TRUE(s.hintColourApplied);
    uint32_t hint = 0;
    ASSERT_TRUE(s.HintColourValue(hint));
    EXPECT_EQ(hint, 0x0000FFFFu);  // clYellow, 0x00BBGGRR
    // Port 0 maps to the default path /dev/ttyS0, and index 7 maps to ttyS7 in the same way.
    EXPECT_EQ(s.PortPath(), "/dev/ttyS0");
    EXPECT_EQ(s.sampler.portPaths[7], "/dev/ttyS7");
}

TEST(Settings, InvalidHintColourAppliesTheFallbackButKeepsWhatWasReadBeforeIt) {
    // Parses text directly, so no file is needed for these cases.
    IniFile ini = IniFile::Parse(
        "[System]\ncmbLahguage=2\nCheckBox1=0\nCheckBox5=0\nMyCheckBox1=0\nCheckBox6=0\nEdit2=2.5\n"
        "BoardMode=3\nPort=4\nSepTime=50\nInvert=1\n"
        "[Color]\nBGColor=3\nHintColor=20\n[Mode]\nch1=5\n[Average]\nch2=1\n[Ports]\nCOM2=/dev/ttyUSB0\n");
    Settings s = LoadSettings(ini);
    // HintColor=20 is outside the palette, so the colour is not applied.
    EXPECT_FALSE(s.hintColourApplied);
    // Language, voice prompt and code analysis were read before the hint colour and keep the
    // stored values. The coefficients, sampler, colours, mode and average values below are
    // fallback values instead.
    EXPECT_EQ(s.window.language, 2);
    EXPECT_FALSE(s.decode.voicePrompt);
    EXPECT_FALSE(s.view.codeAnalysis);
    EXPECT_TRUE(s.decode.autoStandardDecode);
    EXPECT_TRUE(s.decode.autoAirDecode);
    EXPECT_EQ(s.decode.standardCoefficient, "1.0");
    EXPECT_EQ(s.sampler.boardMode, 0);  // the fallback's 0, not the default 2
    EXPECT_EQ(s.sampler.port, 0);
    EXPECT_EQ(s.sampler.sepTime, "32");
    EXPECT_EQ(s.view.colours, (std::array<int32_t, 8>{15, 1, 9, 0, 1, 1, 0, 11}));
    EXPECT_EQ(s.view.channelMode[0], SourceMode::Sampler);
    EXPECT_FALSE(s.view.showAverage[1]);
    EXPECT_FALSE(s.view.invert);
    EXPECT_EQ(s.sampler.portPaths[1], "/dev/ttyUSB0");  // the port map is read in any case

    // Only 0 to 15 is accepted, matching the sixteen palette names, so -1 and 16 just outside that
    // range are both rejected.
    for (const char* bad : {"-1", "16"}) {
        IniFile b = IniFile::Parse(std::string("[Color]\nHintColor=") + bad + "\n");
        EXPECT_FALSE(LoadSettings(b).hintColourApplied) << bad;
    }
    // A hint colour that is not a number is the default, 11, and valid.
    EXPECT_TRUE(LoadSettings(IniFile::Parse("[Color]\nHintColor=abc\n")).hintColourApplied);
}

// Section and key names match regardless of case ([SYSTEM], sepTime, [mode], CH3).
TEST(Settings, ValuesAreTakenAsStoredAndTextsVerbatim) {
    IniFile ini = IniFile::Parse(
        "[SYSTEM]\nsepTime=abc\nStdDecode=99\nPort=-1\nedit4=x\nCheckBox2=maybe\n"
        "[mode]\nCH3=0\nch4=5\n[average]\nch1=7\n");
    Settings s = LoadSettings(ini);
    EXPECT_EQ(s.sampler.sepTime, "abc");
    // 99 and -1 are stored unchecked, and port -1 has no path, so PortPath gives an empty string.
    EXPECT_EQ(s.decode.stdDecode, 99);
    EXPECT_EQ(s.sampler.port, -1);
    EXPECT_EQ(s.PortPath(), "");
    EXPECT_EQ(s.decode.userCoefficient, "x");
    EXPECT_TRUE(s.decode.autoUserDecode);  // not an integer: the default
    // A stored 0 reads as None and 5 reads as Scroll, and any nonzero average value such as 7
    // reads as true.
    EXPECT_EQ(s.view.channelMode[2], SourceMode::None);
    EXPECT_EQ(s.view.channelMode[3], SourceMode::Scroll);
    EXPECT_TRUE(s.view.showAverage[0]);
}

// The file already holds an unknown section and an unknown [System] key, and saving must keep
// both.
TEST(Settings, SaveWritesEveryKeyInOrderAndRoundTrips) {
    TempDir dir;
    const std::string path = dir.File("ir.ini");
    {
        std::ofstream f(path);
        f << "[Custom]\nmine=1\n[System]\nExtra=kept\n";
    }
    Settings s;
    s.window.language = 1;
    s.decode.voicePrompt = false;
    s.decode.stdDecode = -1;
    s.sampler.sepTime = "abc";
    s.view.colours[HintColor] = 12;
    // These modes are saved as 0, 2, 3 and 5, as the [Mode] check below expects.
    s.view.channelMode = {SourceMode::None, SourceMode::History, SourceMode::File, SourceMode::Scroll};
    s.view.showAverage = {true, false, true, false};
    s.view.invert = true;
    s.sampler.portPaths[0] = "/dev/pts/7";
    ASSERT_TRUE(SaveSettings(s, path));

    const std::string text = ReadText(path);
    const char* keysInOrder[] = {"cmbLahguage=1",   "CheckBox1=1",  "CheckBox2=1", "CheckBox5=0", "MyCheckBox1=1",
                                 "CheckBox6=1",     "Edit4=1.0",    "Edit2=1.0",   "Edit7=200",   "Edit8=200",
                                 "UserDefDecode=0", "StdDecode=-1", "AirDecode=0", "BoardMode=2", "Port=0",
                                 "SepTime=abc",     "Invert=1"};
    // Each search starts where the previous key was found, so the keys must appear in this order.
    // Wrapping each key in newlines stops it from matching inside a longer line.
    std::size_t at = 0;
    for (const char* k : keysInOrder) {
        std::size_t found = text.find(std::string("\n") + k + "\n", at);
        ASSERT_NE(found, std::string::npos) << k;
        at = found;
    }
    EXPECT_NE(text.find("[Color]\nBGColor=15\nGridColor=1\nWaveColor=9\nFontColor=0\nRulerColor=1\nABColor=1\n"
                        "KeywordColor=0\nHintColor=12\n"),
              std::string::npos);
    EXPECT_NE(text.find("[Mode]\nch1=0\nch2=2\nch3=3\nch4=5\n"), std::string::npos);
    EXPECT_NE(text.find("[Average]\nch1=1\nch2=0\nch3=1\nch4=0\n"), std::string::npos);
    // portPaths[0] is written as COM1, one above its index, just as COM2 was read into
    // portPaths[1] earlier.
    EXPECT_NE(text.find("COM1=/dev/pts/7\n"), std::string::npos);
    EXPECT_NE(text.find("[Custom]\nmine=1\n"), std::string::npos);
    EXPECT_NE(text.find("Extra=kept\n"), std::string::npos);

    Settings back = LoadSettings(path);
    EXPECT_EQ(back.window.language, 1);
    EXPECT_FALSE(back.decode.voicePrompt);
    EXPECT_EQ(back.decode.stdDecode, -1);
    EXPECT_EQ(back.sampler.sepTime, "abc");
    EXPECT_EQ(back.view.colours, s.view.colours);
    EXPECT_EQ(back.view.channelMode, s.view.channelMode);
    EXPECT_EQ(back.view.showAverage, s.view.showAverage);
    EXPECT_TRUE(back.view.invert);
    EXPECT_EQ(back.sampler.portPaths, s.sampler.portPaths);
}

TEST(Settings, ColourListValues) {
    EXPECT_EQ(kPalette[0], 0x000000u);
    EXPECT_EQ(kPalette[1], 0x000080u);  // maroon: red 128
    EXPECT_EQ(kPalette[9], 0x0000FFu);
    EXPECT_EQ(kPalette[12], 0xFF0000u);  // blue in the high byte
    EXPECT_STREQ(kPaletteNames[15], "clWhite");
}

TEST(DataDirectory, ExecutableDirectoryWhenWritableElseXdg) {
    TempDir dir;
    EXPECT_EQ(ResolveDataDirectory(dir.path(), "/unused", "/unused"), dir.path());
    // A trailing slash is removed, and the executable directory wins without looking at either
    // environment value.
    EXPECT_EQ(ResolveDataDirectory(dir.path() + "/", nullptr, nullptr), dir.path());

    // Not writable (or missing): XDG_DATA_HOME, created with its parents.
    const std::string xdg = dir.File("xdg/data");
    // A missing executable directory falls back to XDG_DATA_HOME/vireo, created along with its
    // parents.
    EXPECT_EQ(ResolveDataDirectory(dir.File("missing"), xdg.c_str(), "/unused"), xdg + "/vireo");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/vireo"));
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask: HOME/.local/share then.
    const std::string home = dir.File("home");
    EXPECT_EQ(ResolveDataDirectory("", "relative/path", home.c_str()), home + "/.local/share/vireo");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/vireo"));
    // With no usable directory and neither variable set, the result is an empty string.
    EXPECT_EQ(ResolveDataDirectory("", nullptr, nullptr), "");

    if (::geteuid() != 0) {  // root may write anywhere
        const std::string ro = dir.File("ro");
        std::filesystem::create_directory(ro);
        ::chmod(ro.c_str(), 0555);
        EXPECT_EQ(ResolveDataDirectory(ro, xdg.c_str(), nullptr), xdg + "/vireo");
        ::chmod(ro.c_str(), 0755);
    }
    EXPECT_FALSE(ExecutableDirectory().empty());
    // DataFilePath adds the name under DataDirectory with a single slash between them.
    EXPECT_EQ(DataFilePath("history"), DataDirectory() + "/history");
}

}  // namespace
}  // namespace vireo
