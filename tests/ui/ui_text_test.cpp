#include "ui/ui_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace vireo {
namespace {

TEST(UiTextStore, BuiltInDefaults) {
    UiTextStore t;
    struct Row {
        const char* key;
        const char* value;
    };
    const Row rows[] = {
        {"sError", "错误"},
        {"sCanNotOpenThePort", "不能打开串行口："},
        {"sMode", "模式："},
        {"sFormat", "格式："},
        {"sCustomCode", "客户码："},
        {"sKeyData", "键码："},
        {"sOriginalResult", "原始结果："},
        {"sCarrier", "载波: "},
        {"sChannel", "通道"},
        {"sHighLevel", "高电平: "},
        {"sLowLevel", "低电平: "},
        {"sLevelNum", "电平数量:"},
        {"sMode0", "禁止"},
        {"sMode1", "采样器"},
        {"sMode2", "历史"},
        {"sMode3", "文件"},
        {"sMode4", "收藏夹"},
        {"sMode5", "滚动"},
    };
    EXPECT_EQ(BuiltInUiTexts().size(), std::size(rows));
    for (const auto& r : rows) EXPECT_EQ(t.Get(r.key), r.value) << r.key;
    EXPECT_EQ(t.FontName(), "隶书");
    EXPECT_EQ(t.FontSize(), 9);
    EXPECT_EQ(t.HelpFile(), "");
    EXPECT_EQ(t.Title(), TitleLine::Chinese);
    EXPECT_EQ(t.TitleText().rfind("Vireo", 0), 0u);
}

TEST(UiTextStore, ReplacedValueIsWhatReadersSee) {
    UiTextStore t;
    const std::string& live = t.Error();  // a reference follows replacements
    t.Set("sError", "Error");
    EXPECT_EQ(t.Get("sError"), "Error");
    EXPECT_EQ(live, "Error");
    t.Set("sError", "");  // an empty value is a value
    EXPECT_EQ(t.Error(), "");
    t.Set("btnOpenCaption", "Open");  // texts beyond the built-in ones may be kept too
    EXPECT_EQ(t.Get("btnOpenCaption"), "Open");
    EXPECT_EQ(t.Get("noSuchKey"), "");
    EXPECT_FALSE(t.Has("noSuchKey"));
    t.Reset();
    EXPECT_EQ(t.Error(), "错误");
    EXPECT_FALSE(t.Has("btnOpenCaption"));
}

TEST(UiTextStore, ModeNamesMenuTitleAndTitleLines) {
    UiTextStore t;
    EXPECT_EQ(t.ModeName(SourceMode::Scroll), "滚动");
    EXPECT_EQ(t.ModeName(static_cast<SourceMode>(9)), "");
    EXPECT_EQ(t.ChannelMenuTitle(0), "通道1");
    t.SetTitle(TitleLine::English);
    EXPECT_EQ(t.TitleText(), "Vireo, Version: 5.0");
    t.SetTitle(TitleLine::TraditionalChinese);
    EXPECT_NE(t.TitleText(), UiTextStore().TitleText());
    t.SetFont("Noto Sans", 12);
    t.SetHelpFile("help.pdf");
    EXPECT_EQ(t.FontName(), "Noto Sans");
    EXPECT_EQ(t.FontSize(), 12);
    EXPECT_EQ(t.HelpFile(), "help.pdf");
}

// The tables are fixed-size arrays: a size above the number of entries would add entries with
// no key. Every entry has a key and a text, and no key comes twice.
TEST(UiTextStore, EveryBuiltInEntryHasAKeyAndAText) {
    std::set<std::string_view> keys;
    for (auto table : {BuiltInUiTexts(), BuiltInMessageTexts(), BuiltInLibraryTexts()})
        for (const UiTextDefault& t : table) {
            EXPECT_FALSE(t.key.empty());
            EXPECT_FALSE(t.value.empty()) << t.key;
            EXPECT_TRUE(keys.insert(t.key).second) << t.key;
        }
}

}  // namespace
}  // namespace vireo
