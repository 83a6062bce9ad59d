/*
 * Tests for IniFile: parsing text into sections and keys that match without regard to case, typed
 * reads that fall back to a default, and writes that edit the parsed text in place so that
 * comments, unknown keys and each line's ending survive. Names that could not be read back are
 * refused. Load and Save are checked against real files in a temporary directory. Write tests
 * check the exact ToString output and then parse it again to confirm the value comes back.
 */
#include "store/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "store/gbk_text.h"
#include "store/store_test_util.h"

namespace vireo {
namespace {

using testing::InChild;
using testing::TempDir;
using testing::WriteText;

// The stored and requested spellings differ in case for both the section and the key. The value "2
// " still reads as 2. A missing key or a missing section gives the default.
TEST(IniFile, SectionsAndKeysMatchWithoutRegardToCase) {
    IniFile ini = IniFile::Parse("[system]\nCMBLAHGUAGE = 2 \n[Color]\nhintcolor=11\n");
    EXPECT_EQ(ini.ReadInteger("System", "cmbLahguage", 0), 2);
    EXPECT_EQ(ini.ReadInteger("COLOR", "HintColor", 0), 11);
    EXPECT_EQ(ini.ReadInteger("Color", "Missing", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Nowhere", "HintColor", 7), 7);
}

// Values stay raw bytes, so GBK text comes back byte for byte. A matching pair of double or single
// quotes is stripped and the blanks inside are kept. A lone opening quote stays part of the value.
// An empty value reads as empty, not as the default.
TEST(IniFile, ValuesAreRawBytesTrimmedAndUnquoted) {
    std::string gbk = Utf8ToGbk("遥控器");
    IniFile ini = IniFile::Parse("[S]\nname=" + gbk + "\nq=\" padded \"\nsq='x'\nhalf=\"x\nempty=\n");
    EXPECT_EQ(ini.ReadString("S", "name", ""), gbk);
    EXPECT_EQ(ini.ReadString("S", "q", ""), " padded ");
    EXPECT_EQ(ini.ReadString("S", "sq", ""), "x");
    EXPECT_EQ(ini.ReadString("S", "half", ""), "\"x");
    EXPECT_EQ(ini.ReadString("S", "empty", "d"), "");
}

TEST(IniFile, IntegersAndBooleans) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-1", -1},
        {"+5", 5},
        {" 7 ", 7},
        {"$1F", 31},
        {"0x10", 16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"1.0", std::nullopt},
        {"-", std::nullopt},
        {"0x", std::nullopt},
    };
    // ParseInteger is static, so the syntax is checked without any section. For example "$1F"
    // reads as hex 1*16+15 = 31. A sign, a missing digit after a prefix, or a leftover character
    // each decide the result.
    for (const Case& c : cases) EXPECT_EQ(IniFile::ParseInteger(c.text), c.value) << c.text;

    // A nonzero integer reads as true and 0 as false. A value that is not an integer gives the
    // default, which is why d is read with both defaults.
    IniFile ini = IniFile::Parse("[S]\na=1\nb=0\nc=5\nd=yes\n");
    EXPECT_TRUE(ini.ReadBool("S", "a", false));
    EXPECT_FALSE(ini.ReadBool("S", "b", true));
    EXPECT_TRUE(ini.ReadBool("S", "c", false));
    EXPECT_TRUE(ini.ReadBool("S", "d", true));  // not an integer: the default
    EXPECT_FALSE(ini.ReadBool("S", "d", false));
}

// The expected text shows where writes land. The replaced key keeps its line but takes the
// spelling passed in. The new key goes after the section's last key, before its blank line. The
// new section follows a blank line, and all of it uses this file's CRLF endings.
TEST(IniFile, WritingKeepsEverythingElse) {
    const std::string text = "; written by hand\r\n[System]\r\nPort=3\r\nUnknownKey=keep me\r\n\r\n[Other]\r\nx=1\r\n";
    IniFile ini = IniFile::Parse(text);
    ini.WriteInteger("SYSTEM", "port", 5);  // replaces in place, with the given spelling
    ini.WriteString("System", "SepTime", "abc");  // new key at the end of its section
    ini.WriteBool("Mode", "ch1", true);  // new section at the end
    EXPECT_EQ(ini.ToString(),
              "; written by hand\r\n[System]\r\nport=5\r\nUnknownKey=keep me\r\nSepTime=abc\r\n\r\n"
              "[Other]\r\nx=1\r\n\r\n[Mode]\r\nch1=1\r\n");
    // Sections keep their stored spelling. Keys looks its section up without regard to case, and
    // it lists the spelling last written for port.
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"System", "Other", "Mode"}));
    EXPECT_EQ(ini.Keys("system"), (std::vector<std::string>{"port", "UnknownKey", "SepTime"}));
}

// Both the duplicate keys (k, K) and the duplicate sections ([A], [a]) resolve to the first one.
// The value's line break is written as a blank, so after reparsing the key reads "two lines" and
// Keys for A counts one.
TEST(IniFile, FirstDuplicateWinsAndLineBreaksCannotSplitAnEntry) {
    IniFile ini = IniFile::Parse("[A]\nk=1\nK=2\n[a]\nk=3\n");
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
    ini.WriteString("A", "k", "two\nlines");
    IniFile back = IniFile::Parse(ini.ToString());
    EXPECT_EQ(back.ReadString("A", "k", ""), "two lines");
    EXPECT_EQ(back.Keys("A").size(), 1u);
}

// A failed Load returns false and leaves no sections behind.
TEST(IniFile, SaveReplacesTheFileAndLoadOfAMissingFileIsEmpty) {
    TempDir dir;
    IniFile ini;
    EXPECT_FALSE(ini.Load(dir.File("absent.ini")));
    EXPECT_FALSE(ini.HasSection("System"));

    ini.WriteString("System", "Edit2", "1.0");
    ASSERT_TRUE(ini.Save(dir.File("ir.ini")));
    IniFile back;
    ASSERT_TRUE(back.Load(dir.File("ir.ini")));
    EXPECT_EQ(back.ReadString("system", "edit2", ""), "1.0");
    // Only the file itself remains: the temporary file was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A settings file that is a link to elsewhere stays a link; its target is rewritten.
    std::filesystem::create_directory(dir.File("real"));
    // The link points into real/ at a file that does not exist yet. Save through the link must
    // create the target there and leave the link itself in place.
    std::filesystem::create_symlink(dir.File("real/ir.ini"), dir.File("link.ini"));
    ASSERT_TRUE(ini.Save(dir.File("link.ini")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.ini")));
    ASSERT_TRUE(back.Load(dir.File("real/ir.ini")));
    EXPECT_EQ(back.ReadString("System", "Edit2", ""), "1.0");

    // A missing parent directory makes Save fail and fill the optional error text.
    std::string error;
    EXPECT_FALSE(ini.Save(dir.File("no/such/dir/ir.ini"), &error));
    EXPECT_FALSE(error.empty());
}

// Each case is checked three ways: unchanged parse-and-write, the exact text after one write, and
// a reparse of that text. The endings are mixed on purpose: CRLF, LF, CR CR LF, bare CR, or none
// on the last line. Appended lines take the file's own style, and the last line gets an ending
// first so the new entry starts a line of its own.
TEST(IniFile, EveryLineKeepsItsOwnEnding) {
    struct Case {
        const char* name;
        std::string text;
        std::string written;  // after WriteString("S", "k", "2")
    } cases[] = {
        {"untouched mix", "[S]\r\nk=1\na=x\r\r\nb=y\r", "[S]\r\nk=2\na=x\r\r\nb=y\r"},
        {"changed line keeps CR CR LF", "[S]\nk=1\r\r\nz=0\n", "[S]\nk=2\r\r\nz=0\n"},
        {"last line without ending", "[S]\r\nk=1", "[S]\r\nk=2"},
        {"last line bare CR", "[S]\r\nk=1\r", "[S]\r\nk=2\r"},
        {"new key after a bare CR", "[S]\r\nz=0\r", "[S]\r\nz=0\r\nk=2\r\n"},
        {"new section after no ending", "[T]\nz=0", "[T]\nz=0\n\n[S]\nk=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = IniFile::Parse(c.text);
        EXPECT_EQ(ini.ToString(), c.text);  // read and written back unchanged
        ASSERT_TRUE(ini.WriteString("S", "k", "2"));
        EXPECT_EQ(ini.ToString(), c.written);
        EXPECT_EQ(IniFile::Parse(c.written).ReadInteger("S", "k", 0), 2);
    }
}

// Every bad name is refused by all three writers. Refused names include empty ones, ones holding
// line breaks, NUL or '=', ones with blanks at either end, keys starting with ';' or '[', and
// sections holding ']'.
TEST(IniFile, NamesThatCannotBeReadBackAreRefused) {
    const std::string text = "[S]\nk=1\n";
    struct Case {
        std::string section;
        std::string key;
    } bad[] = {
        {"S", ""},    {"", "k"},     {"S", "a\nb"}, {"S", "a\rb"}, {"S", std::string("a\0b", 3)},
        {"S", "a=b"}, {"S", " k"},   {"S", "k\t"},  {"S", ";k"},   {"S", "[k"},
        {"a]b", "k"}, {"a\nb", "k"}, {" S", "k"},   {"S ", "k"},   {std::string("S\0", 2), "k"},
    };
    for (const Case& c : bad) {
        IniFile ini = IniFile::Parse(text);
        EXPECT_FALSE(ini.WriteString(c.section, c.key, "v")) << c.section << "/" << c.key;
        EXPECT_FALSE(ini.WriteInteger(c.section, c.key, 1));
        EXPECT_FALSE(ini.WriteBool(c.section, c.key, true));
        // A refused write must leave the text exactly as parsed.
        EXPECT_EQ(ini.ToString(), text);
    }
    IniFile ini = IniFile::Parse(text);
    EXPECT_TRUE(ini.WriteString("S", "a b", "v"));  // blanks inside a name are fine
    EXPECT_EQ(IniFile::Parse(ini.ToString()).ReadString("s", "A B", ""), "v");
}

// Load accepts only a regular file within kIniMaxBytes. It refuses a FIFO, a directory, and an
// oversized file.
TEST(IniFile, OnlyRegularFilesOfBoundedSizeAreRead) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("ir.ini").c_str(), 0600), 0);
    // No writer ever opens the FIFO: a blocking open would hang the child until its alarm.
    EXPECT_EQ(InChild([&] {
                  IniFile ini = IniFile::Parse("[S]\nk=1\n");
                  // Start from a parsed section so that the check also shows a failed Load empties
                  // what was there.
                  return !ini.Load(dir.File("ir.ini")) && !ini.HasSection("S") ? 0 : 1;
              }),
              0);
    IniFile ini;
    EXPECT_FALSE(ini.Load(dir.path()));
    // The file is kIniMaxBytes of padding plus the 8-byte header, so it is over the limit.
    WriteText(dir.File("big.ini"), "[S]\nk=1\n" + std::string(kIniMaxBytes, ';'));
    EXPECT_FALSE(ini.Load(dir.File("big.ini")));
}

}  // namespace
}  // namespace vireo
