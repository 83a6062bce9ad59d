/*
 * Checks how LoadLanguage copies one section of a language.ini into a UiTextStore: keys found
 * replace the texts, keys not found keep the texts already in use, and the title always follows
 * the chosen index. The font size goes back to 9 when a section gives none. Each load reports
 * Loaded, NoFile, Refused or NoSelection, and a refused file leaves every text unchanged. Separate
 * tests cover how control texts are seeded, how section names and tags are matched, and how
 * ResolveHelpDocument keeps help paths inside the program's folder.
 */
#include "ui/language_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "ui/help_document.h"

namespace vireo {
namespace {

// Section indices, in the order LanguageSection maps them to names.
constexpr int kChinese = 0, kTraditional = 1, kEnglish = 2;

// Binary mode with truncation writes the bytes exactly as given, with no line-ending changes, over
// any earlier file.
void Write(const std::string& path, std::string_view bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

// A language.ini in a folder of its own.
struct LanguageDir {
    test::TempDir dir;
    // This is initialised after dir because members are built in declaration order; dir must stay
    // declared first.
    std::string path = dir.File("language.ini");
    explicit LanguageDir(std::string_view bytes = {}) {
        // With no bytes no file is created, so the path can stand for a missing file.
        if (!bytes.empty()) Write(path, bytes);
    }
};

// English is full; Chinese is partial and has an empty N12; the Other section matches no index and
// so is never read.
constexpr std::string_view kEnglishAndPartial =
    "[English]\n"
    "FontName=DejaVu Sans\n"
    "FontSize=10\n"
    "HelpFile=help/en.html\n"
    "sError=Error\n"
    "sMode=Mode: \n"
    "N12=Add to &favourites\n"
    "JPG1=Save view as JPEG\n"
    "resBtnCloseHint=Close\n"
    "sDeleteAllRecords=Delete all records?\n"
    "[Chinese]\n"
    "sMode=模式：\n"
    "N12=\n"
    "[Other]\n"
    "sError=ignored\n";

TEST(LanguageFile, SectionReplacesTextsHintsCaptionsFontAndHelp) {
    LanguageDir d(kEnglishAndPartial);
    UiTextStore t;
    const auto r = LoadLanguage(t, d.path, kEnglish);
    EXPECT_EQ(r.outcome, LanguageLoad::Loaded);
    EXPECT_EQ(t.Error(), "Error");
    EXPECT_EQ(t.Get("sMode"), "Mode:");  // blanks around a value go, as the profile functions do
    EXPECT_EQ(t.Get("N12"), "Add to &favourites");
    EXPECT_EQ(t.Get("JPG1"), "Save view as JPEG");
    EXPECT_EQ(t.Get("resBtnCloseHint"), "Close");
    EXPECT_EQ(t.Get("sDeleteAllRecords"), "Delete all records?");
    // sCarrier is not in the English section, so it keeps the Chinese built-in text a new store
    // starts with.
    EXPECT_EQ(t.Get("sCarrier"), "载波: ");  // missing key: the text in use
    EXPECT_EQ(t.Get("N13"), "显示平均值");  // captions start at their built-in text
    EXPECT_EQ(t.Get("N3"), "-");
    EXPECT_EQ(t.FontName(), "DejaVu Sans");
    EXPECT_EQ(t.FontSize(), 10);
    EXPECT_EQ(t.HelpFile(), "help/en.html");
    EXPECT_EQ(t.Title(), TitleLine::English);
    // The English title line is chosen from the index alone, not from any key in the file.
    EXPECT_EQ(t.TitleText(), "Vireo, Version: 5.0");
}

// Switching from English to a section that lacks most keys: what it lacks stays English, an
// empty value empties the text, the size returns to 9 and the face stays.
TEST(LanguageFile, MissingKeysKeepTheTextsInUse) {
    LanguageDir d(kEnglishAndPartial);
    UiTextStore t;
    LoadLanguage(t, d.path, kEnglish);
    const auto r = LoadLanguage(t, d.path, kChinese);
    EXPECT_EQ(r.outcome, LanguageLoad::Loaded);
    EXPECT_EQ(t.Error(), "Error");
    EXPECT_EQ(t.Get("sMode"), "模式：");
    EXPECT_EQ(t.Get("N12"), "");
    EXPECT_TRUE(t.Has("N12"));
    // The Chinese section has no FontSize, so the size resets to 9, while the font name and help
    // file stay English.
    EXPECT_EQ(t.FontSize(), 9);
    EXPECT_EQ(t.FontName(), "DejaVu Sans");
    EXPECT_EQ(t.HelpFile(), "help/en.html");
    EXPECT_EQ(t.Title(), TitleLine::Chinese);
    // A section that is not in the file at all: everything stays but the title and the size.
    LoadLanguage(t, d.path, kEnglish);
    // TraditionalChinese has no section in this file, yet the load still switches the title.
    LoadLanguage(t, d.path, kTraditional);
    EXPECT_EQ(t.Error(), "Error");
    EXPECT_EQ(t.Title(), TitleLine::TraditionalChinese);
    EXPECT_EQ(t.FontSize(), 9);
}

TEST(LanguageFile, FontSizeRules) {
    struct Case {
        const char* line;
        int size;
    } cases[] = {
        {"FontSize=12\n", 12}, {"FontSize=0x0C\n", 12}, {"FontSize=abc\n", 9},
        {"FontSize=\n", 9},    {"FontSize=12.5\n", 9},  {"", 9},
    };
    for (const auto& c : cases) {
        LanguageDir d(std::string("[English]\n") + c.line);
        UiTextStore t;
        // The size is set to 20 first, so an expected 9 proves a reset and not an untouched value.
        t.SetFontSize(20);
        LoadLanguage(t, d.path, kEnglish);
        EXPECT_EQ(t.FontSize(), c.size) << c.line;
    }
}

TEST(LanguageFile, KeysAndSectionHeadersMatchWithoutCase) {
    // A header in capitals and keys in either case still match the mixed-case names used by the
    // store.
    LanguageDir d("[ENGLISH]\nSERROR=Error\nn12=Add\n");
    UiTextStore t;
    LoadLanguage(t, d.path, kEnglish);
    EXPECT_EQ(t.Error(), "Error");
    EXPECT_EQ(t.Get("N12"), "Add");
}

// Sections in the code pages older files were written in; the other sections of the same
// file may be UTF-8.
TEST(LanguageFile, EncodingsPerSection) {
    // One file, three encodings: each section is decoded on its own. The BOM is skipped and the
    // CRLF endings are cut off the values.
    const std::string file = std::string("\xEF\xBB\xBF")  // a BOM before the first section
                             +
                             "[Chinese]\r\n"
                             "sError=\xB4\xED\xCE\xF3\r\n"  // 错误 in GBK
                             "sMode=\xC4\xA3\xCA\xBD\xA3\xBA\r\n"  // 模式： in GBK
                             "[TraditionalChinese]\r\n"
                             "sError=\xBF\xF9\xBB\x7E\r\n"  // 錯誤 in Big5 ("~" inside)
                             "sChannel=\xB3\x71\xB9\x44\r\n"  // 通道
                             "N13=\xA5\x5C\xAF\xE0\r\n"  // 功能 ("\\" inside)
                             "[English]\r\n"
                             "sError=Fehler \xE2\x80\x94 UTF-8\r\n";
    LanguageDir d(file);
    UiTextStore t;
    LoadLanguage(t, d.path, kChinese);
    EXPECT_EQ(t.Error(), "错误");
    EXPECT_EQ(t.Get("sMode"), "模式：");
    LoadLanguage(t, d.path, kTraditional);
    EXPECT_EQ(t.Error(), "錯誤");
    EXPECT_EQ(t.Get("sChannel"), "通道");
    EXPECT_EQ(t.Get("N13"), "功能");
    EXPECT_EQ(t.Title(), TitleLine::TraditionalChinese);
    LoadLanguage(t, d.path, kEnglish);
    // The English section stays UTF-8 even after the legacy-encoded sections before it.
    EXPECT_EQ(t.Error(), "Fehler — UTF-8");

    // The same traditional texts written in UTF-8 are read as they are.
    LanguageDir u("[TraditionalChinese]\nsError=錯誤\n");
    UiTextStore t2;
    LoadLanguage(t2, u.path, kTraditional);
    EXPECT_EQ(t2.Error(), "錯誤");
}

TEST(LanguageFile, NoFileKeepsTextsAndSwitchesTheTitle) {
    test::TempDir dir;
    UiTextStore t;
    t.SetFontSize(14);
    // A missing file is not an error. The message is empty and the built-in texts stay, but the
    // title becomes English and the size becomes 9.
    const auto r = LoadLanguage(t, dir.File("language.ini"), kEnglish);
    EXPECT_EQ(r.outcome, LanguageLoad::NoFile);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(t.Error(), "错误");
    EXPECT_EQ(t.Get("N12"), "添加到收藏夹(&A)");
    EXPECT_EQ(t.TitleText(), "Vireo, Version: 5.0");
    EXPECT_EQ(t.FontSize(), 9);
}

TEST(LanguageFile, UnusableFilesAreRefusedAndNothingIsLost) {
    LanguageDir good(kEnglishAndPartial);
    test::TempDir dir;
    const std::string big = dir.File("big.ini");
    // The content is kLanguageFileMaxBytes of padding plus the 19-byte header, so it is just over
    // the limit.
    Write(big, std::string("[Chinese]\nsError=X\n") + std::string(kLanguageFileMaxBytes, ';'));
    const std::string folder = dir.File("folder.ini");
    std::filesystem::create_directory(folder);
    const std::string fifo = dir.File("fifo.ini");
    // A FIFO is refused along with the directory and the oversized file. If it were opened for
    // reading, the test would block.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // never waited on
    for (const std::string& path : {big, folder, fifo}) {
        UiTextStore t;
        // English is loaded first, so a refusal can be seen to keep "Error" and size 10 while the
        // title still moves to Chinese.
        LoadLanguage(t, good.path, kEnglish);
        const auto r = LoadLanguage(t, path, kChinese);
        EXPECT_EQ(r.outcome, LanguageLoad::Refused) << path;
        EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
        EXPECT_EQ(t.Error(), "Error") << path;
        EXPECT_EQ(t.FontSize(), 10) << path;
        EXPECT_EQ(t.Title(), TitleLine::Chinese) << path;
    }
    // Exactly the limit is still read.
    const std::string atLimit = dir.File("limit.ini");
    std::string bytes = "[Chinese]\nsError=X\n";
    // "[Chinese]\nsError=X\n" is 19 bytes, so padding with the limit minus 19 makes the file
    // exactly kLanguageFileMaxBytes.
    bytes += std::string(kLanguageFileMaxBytes - bytes.size(), ';');
    Write(atLimit, bytes);
    UiTextStore t;
    EXPECT_EQ(LoadLanguage(t, atLimit, kChinese).outcome, LanguageLoad::Loaded);
    EXPECT_EQ(t.Error(), "X");
}

TEST(LanguageFile, NoSelectionLoadsNothing) {
    LanguageDir d(kEnglishAndPartial);
    // Any index outside 0..2 loads nothing, and the store keeps its Chinese defaults and title.
    for (int index : {-1, 3, 100}) {
        UiTextStore t;
        EXPECT_EQ(LoadLanguage(t, d.path, index).outcome, LanguageLoad::NoSelection);
        EXPECT_EQ(t.Error(), "错误");
        EXPECT_EQ(t.Title(), TitleLine::Chinese);
    }
}

// Hint and caption keys must be unique across both lists, each tied to a control name and seeded
// with its value. None may clash with the built-in UI or message keys.
TEST(LanguageFile, EveryControlKeyIsSeededOnceWithItsControl) {
    UiTextStore t;
    SeedControlTexts(t);
    std::set<std::string_view> keys;
    for (const auto& k : HintKeys()) {
        EXPECT_TRUE(keys.insert(k.key).second) << k.key;
        EXPECT_FALSE(k.control.empty());
        EXPECT_EQ(t.Get(k.key), k.value);
    }
    for (const auto& k : CaptionKeys()) {
        EXPECT_TRUE(keys.insert(k.key).second) << k.key;
        EXPECT_FALSE(k.control.empty());
        EXPECT_EQ(t.Get(k.key), k.value);
    }
    for (const auto& k : BuiltInUiTexts()) EXPECT_FALSE(keys.count(k.key)) << k.key;
    for (const auto& k : BuiltInMessageTexts()) EXPECT_FALSE(keys.count(k.key)) << k.key;
    // A text the user already has is not put back.
    UiTextStore u;
    // SeedControlTexts fills only keys the store lacks.
    u.Set("N12", "Add");
    SeedControlTexts(u);
    EXPECT_EQ(u.Get("N12"), "Add");
}

TEST(LanguageFile, SectionsAndCommandLineTags) {
    EXPECT_EQ(LanguageSection(0), "Chinese");
    EXPECT_EQ(LanguageSection(1), "TraditionalChinese");
    EXPECT_EQ(LanguageSection(2), "English");
    // Any index past the last section gives an empty name.
    EXPECT_EQ(LanguageSection(3), "");
    struct Case {
        const char* tag;
        std::optional<int> index;
    } cases[] = {{"en", 2},
                 {"EN", 2},
                 {"zh-CN", 0},
                 {"zh_cn", 0},
                 {"zh-TW", 1},
                 {"zh_TW", 1},
                 {"", std::nullopt},
                 {"de", std::nullopt},
                 {"zh-TWx", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(LanguageIndexFromTag(c.tag), c.index) << c.tag;
}

// ResolveHelpDocument accepts only a relative name that, once links and ".." are resolved, is a
// regular file inside the program folder; it returns that canonical path.
TEST(HelpDocument, OnlyRegularFilesInsideTheFolder) {
    test::TempDir dir;
    const std::string program = dir.File("bin");
    std::filesystem::create_directories(program + "/help");
    Write(program + "/help/en.html", "<html></html>");
    Write(dir.File("outside.html"), "<html></html>");
    std::filesystem::create_symlink(dir.File("outside.html"), program + "/help/link.html");
    // A link is judged by its target: this one inside the folder opens, while help/link.html,
    // which points outside, does not.
    std::filesystem::create_symlink(program + "/help/en.html", program + "/inside-link.html");
    // Accepted names are compared with the canonical path, since "./help/../" and the links
    // resolve to it.
    const std::string canonical = std::filesystem::canonical(program + "/help/en.html").string();
    struct Case {
        std::string name;
        bool opens;
    } cases[] = {
        {"help/en.html", true},
        {"./help/../help/en.html", true},
        {"inside-link.html", true},
        {"", false},
        {"help", false},
        {"help/missing.html", false},
        {"../outside.html", false},
        {"help/link.html", false},
        {dir.File("outside.html"), false},
        {program + "/help/en.html", false},
    };
    for (const auto& c : cases) {
        auto r = ResolveHelpDocument(program, c.name);
        EXPECT_EQ(r.has_value(), c.opens) << c.name;
        if (r && c.name.find("en.html") != std::string::npos) {
            EXPECT_EQ(*r, canonical);
        }
    }
    // An empty program folder resolves nothing.
    EXPECT_FALSE(ResolveHelpDocument("", "help/en.html"));
    // A folder that is a prefix of another by name does not let its neighbour in.
    std::filesystem::create_directories(dir.File("bin2"));
    Write(dir.File("bin2/x.html"), "x");
    // "bin2" starts with the characters "bin", so a plain string-prefix test would wrongly let
    // this file in.
    EXPECT_FALSE(ResolveHelpDocument(program, "../bin2/x.html"));
}

}  // namespace
}  // namespace vireo
