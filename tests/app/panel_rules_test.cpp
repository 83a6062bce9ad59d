// The rules behind the panels: where the view and the panels go and how the splitters move,
// the history's readings and filter, the coefficient warnings and a favourite's name limit.
#include <gtest/gtest.h>

#include "app/history_labels.h"
#include "app/input_warnings.h"
#include "app/library_results.h"
#include "app/panel_layout.h"
#include "app/recent_files.h"
#include "app/release_notes.h"
#include "store/capture_record.h"
#include "store/record_list.h"

namespace vireo {
namespace {

TEST(PanelLayout, DesignedSizeIsTheDesignedPlacesAndTheExtraHeightIsShared) {
    const PanelLayout d = LayOutPanels(778, 585, 0, 0);
    EXPECT_EQ(d.viewPanel, (PanelRect{12, 56, 755, 356}));
    EXPECT_EQ(d.viewWidth, 751);
    EXPECT_EQ(d.viewHeight, 335);
    EXPECT_EQ(d.decodeTabs, (PanelRect{2, 414, 590, 169}));
    EXPECT_EQ(d.listTabs, (PanelRect{594, 414, 182, 169}));
    // The grips lie over the gaps, two pixels each side.
    EXPECT_EQ(d.rowSplitter.y, 410);
    EXPECT_EQ(d.columnSplitter.x, 590);
    // Smaller than designed is laid out as designed.
    EXPECT_EQ(LayOutPanels(500, 300, 0, 0).listTabs, d.listTabs);

    const PanelLayout tall = LayOutPanels(900, 785, 0, 0);
    EXPECT_EQ(tall.panelHeight, 269);
    EXPECT_EQ(tall.viewHeight, 435);
    EXPECT_EQ(tall.decodeTabs.width, 712);
    EXPECT_EQ(tall.listTabs.Right(), 898);
    EXPECT_EQ(tall.listTabs.Bottom(), 783);
    EXPECT_EQ(tall.decodeTabs.y, tall.viewPanel.Bottom() + 2);
}

TEST(PanelLayout, SplittersMoveWithinTheirLimits) {
    struct Case {
        int32_t width, height, at;
        int32_t panelHeight;  // PanelHeightAt
    } const rows[] = {
        {778, 585, 413, 169},  // the gap itself: as designed
        {778, 585, 353, 229},  // 60 up at the designed size: the view gives way
        {778, 585, 100, 325},  // the view keeps 200 pixels
        {778, 585, 500, 169},  // the panels keep their designed height
        {778, 785, 353, 429},
    };
    for (const Case& c : rows) {
        EXPECT_EQ(PanelHeightAt(c.width, c.height, c.at), c.panelHeight) << c.at;
        const PanelLayout l = LayOutPanels(c.width, c.height, c.panelHeight, 0);
        EXPECT_EQ(l.panelHeight, c.panelHeight);
        EXPECT_EQ(l.listTabs.Bottom(), std::max(c.height, 585) - 2);
        EXPECT_GE(l.viewPanel.height, kSmallestViewPanelHeight);
    }
    // The lists widen into the decoding tabs' extra width only, and narrow to a readable column.
    EXPECT_EQ(ListWidthAt(778, 585, 593), 182);
    EXPECT_EQ(ListWidthAt(778, 585, 400), 182);
    EXPECT_EQ(ListWidthAt(778, 585, 700), 140);
    EXPECT_EQ(ListWidthAt(978, 585, 643), 332);
    EXPECT_EQ(ListWidthAt(978, 585, 300), 382);
    // A stored size that no longer fits the window is brought within it.
    EXPECT_EQ(LayOutPanels(778, 585, 5000, 5000).panelHeight, 325);
    EXPECT_EQ(LayOutPanels(778, 585, 5000, 5000).listWidth, 182);
}

TEST(HistoryLabels, EntriesSayProtocolAndKeyAndTheFilterMatchesWords) {
    UiTextStore texts;
    CaptureRecord nec = NewCapture(GenerateProtocolCapture({"NEC1", {{"D", 4}, {"F", 8}}, 0}, texts).levels);
    CaptureRecord noise = NewCapture(std::vector<int32_t>{300, 7000, 450});
    HistoryLabels labels;
    const std::string entry = labels.EntryText(7, nec);
    EXPECT_EQ(entry.substr(0, 5), "007: ");
    EXPECT_NE(entry.find("  NEC1"), std::string::npos) << entry;
    EXPECT_NE(entry.find("F=8"), std::string::npos) << entry;
    EXPECT_EQ(labels.EntryText(3, noise), HistoryItemText(3, noise));
    // Read once per distinct capture.
    labels.EntryText(8, nec);
    EXPECT_EQ(labels.Remembered(), 2u);

    struct Filter {
        const char* text;
        bool passes;
    } const filters[] = {{"", true},        {"   ", true},  {"nec1", true},     {"NEC1 f=8", true},
                         {"f=8 nec", true}, {"f=9", false}, {"nec rc5", false}, {"007", true}};
    for (const Filter& f : filters) EXPECT_EQ(PassesHistoryFilter(entry, f.text), f.passes) << f.text;
}

TEST(InputWarnings, CoefficientsThatNoDecodeCanUseAndNamesOverTheLimit) {
    struct Case {
        const char* text;
        CoefficientWarning warning;
    } const cases[] = {
        {"1.0", CoefficientWarning::None},
        {"0.5", CoefficientWarning::None},
        {"100", CoefficientWarning::None},
        {"2abc", CoefficientWarning::None},
        {"0", CoefficientWarning::NotAboveZero},
        {"-1", CoefficientWarning::NotAboveZero},
        {"abc", CoefficientWarning::NotAboveZero},
        {"", CoefficientWarning::NotAboveZero},
        {"nan", CoefficientWarning::NotAboveZero},
        {"100.5", CoefficientWarning::TooLarge},
        {"1e30", CoefficientWarning::TooLarge},
        {"1e999", CoefficientWarning::None},  // too large for a float: decoding resets it and says so
    };
    for (const Case& c : cases) EXPECT_EQ(CheckCoefficient(c.text), c.warning) << c.text;

    EXPECT_TRUE(FitFavouriteName("uPD6121G").fits);
    const NameFit exact = FitFavouriteName(std::string(29, 'x'));
    EXPECT_TRUE(exact.fits);
    EXPECT_EQ(exact.limit, 29u);
    const NameFit over = FitFavouriteName("遥控器的名字可以有十四个汉字吗不行");  // 17 characters, 34 bytes
    EXPECT_FALSE(over.fits);
    EXPECT_EQ(over.bytes, 34u);
}

TEST(RecentFiles, NewestFirstWithoutRepeatsAndAtMostFive) {
    RecentFiles files{};
    for (const char* f : {"/a.wir", "/b.wir", "/c.wir"}) RememberRecentFile(files, f);
    EXPECT_EQ(files, (RecentFiles{"/c.wir", "/b.wir", "/a.wir", "", ""}));
    RememberRecentFile(files, "/a.wir");  // opened again: moves up
    EXPECT_EQ(files, (RecentFiles{"/a.wir", "/c.wir", "/b.wir", "", ""}));
    for (const char* f : {"/d.wir", "/e.wir", "/f.wir"}) RememberRecentFile(files, f);
    EXPECT_EQ(files, (RecentFiles{"/f.wir", "/e.wir", "/d.wir", "/a.wir", "/c.wir"}));
    EXPECT_EQ(RecentFileCount(files), 5u);
    // Gaps in a hand-edited ir.ini close up; relative names are made absolute.
    RecentFiles gaps{"", "/x.wir", "", "/y.wir", ""};
    RememberRecentFile(gaps, "/work/../y.wir");
    EXPECT_EQ(gaps, (RecentFiles{"/y.wir", "/x.wir", "", "", ""}));
    RememberRecentFile(gaps, "rel.wir");
    EXPECT_EQ(gaps[0].front(), '/');
}

TEST(ReleaseNotes, OnlyThisVersionsSection) {
    const std::string text =
        "Vireo 5.1\n=========\n- later\n\nVireo 5.0\r\n=====\r\n- one\n- Vireo 4 files open\n\n\n"
        "Vireo 4.9\n===\n- older\n";
    EXPECT_EQ(ReleaseNotesSection(text, "5.0"), "Vireo 5.0\n=====\n- one\n- Vireo 4 files open\n");
    EXPECT_EQ(ReleaseNotesSection(text, "4.9"), "Vireo 4.9\n===\n- older\n");
    EXPECT_EQ(ReleaseNotesSection(text, "5"), "");
    EXPECT_EQ(ReleaseNotesSection("", "5.0"), "");
    EXPECT_EQ(ReleaseNotesFile(2), "news-en.txt");
    EXPECT_EQ(ReleaseNotesFile(7), "news-zh-CN.txt");
}

}  // namespace
}  // namespace vireo
