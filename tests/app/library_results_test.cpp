// The protocol library as the window shows it: the result line for a capture no row decodes
// (and none for one a row decodes), the brand grid's cells in the interface language, and
// generated signals as captures a lane takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/capture_road.h"
#include "app/library_results.h"
#include "app/lane_actions.h"
#include "app/session.h"
#include "store/capture_record.h"
#include "support/pulse_distance.h"
#include "support/temp_dir.h"

namespace vireo {
namespace {

std::vector<int32_t> Generated(const std::string& text) {
    const protocols::GeneratedSignal g = protocols::GenerateFromText(text);
    EXPECT_TRUE(g.ok) << text << ": " << g.error;
    std::vector<int32_t> levels = g.levels;
    levels.pop_back();  // a capture has no final gap
    return levels;
}

TEST(LibraryResults, LineOnlyForCapturesNoRowDecodes) {
    struct Case {
        std::vector<int32_t> levels;
        std::vector<std::string> lines;  // after the row's own line
    } cases[] = {
        // A row decodes NEC: its line alone, as before.
        {test::NecKeyLevels(0x12), {}},
        // XMP is no row's: the library names it.
        {Generated("XMP D=1 S=2 F=3"), {"协议库: XMP D=1 S=2 F=3 OEM=68"}},
        // Nothing at all: no second line.
        {{300, 300, 300}, {}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        Session w(dir.path());
        w.Start();
        w.AcceptCaptureMessage(c.levels);
        const auto& lines = w.Results().Lines(ResultList::Standard);
        ASSERT_GE(lines.size(), 1u);
        const std::vector<std::string> extra(lines.begin() + 1, lines.end());
        if (c.lines.empty()) {
            EXPECT_TRUE(extra.empty()) << lines.back();
        } else {
            ASSERT_EQ(extra.size(), 1u);
            EXPECT_EQ(extra, c.lines);
        }
        w.Close(0);
    }
}

TEST(LibraryResults, EveryDecodeListedBrandsFirst) {
    UiTextStore texts;
    const GeneratedCapture ac = GenerateBrandCapture("Daikin", {{"mode", "cool"}, {"temperature", "24"}}, texts);
    ASSERT_TRUE(ac.error.empty()) << ac.error;
    const LibraryDecodes d = DecodeWithLibrary(ac.levels);
    ASSERT_FALSE(d.brands.empty());
    const std::vector<std::string> all = LibraryDecodeTexts(d, texts);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().rfind("Daikin ", 0), 0u) << all.front();
    EXPECT_NE(all.front().find("temperature=24"), std::string::npos);
    EXPECT_TRUE(DecodeWithLibrary(std::vector<int32_t>{300, 300, 300}).Empty());
}

TEST(LibraryResults, BrandGridInTheInterfaceLanguage) {
    UiTextStore texts;
    const GeneratedCapture ac =
        GenerateBrandCapture("Daikin", {{"power", "on"}, {"mode", "heat"}, {"temperature", "22"}}, texts);
    ASSERT_TRUE(ac.error.empty()) << ac.error;
    const LibraryDecodes d = DecodeWithLibrary(ac.levels);
    ASSERT_FALSE(d.brands.empty());
    auto cells = BrandGridCells(d.brands.front(), texts);
    ASSERT_GE(cells.size(), 5u);
    EXPECT_EQ(cells[0], std::make_pair(std::string("品牌"), std::string("Daikin")));
    EXPECT_EQ(cells[1], std::make_pair(std::string("校验和"), std::string("正确")));
    auto find = [&cells](const std::string& name) {
        for (const auto& [n, v] : cells)
            if (n == name) return v;
        return std::string("(none)");
    };
    EXPECT_EQ(find("模式"), "制热");
    EXPECT_EQ(find("温度"), "22 °C");
    EXPECT_EQ(find("电源"), "开");
    // Another language: the same cells in its words.
    texts.Set("sAc_mode", "Mode");
    texts.Set("sAcv_heat", "heat");
    cells = BrandGridCells(d.brands.front(), texts);
    EXPECT_EQ(find("Mode"), "heat");
}

TEST(LibraryResults, GeneratedCaptures) {
    UiTextStore texts;
    // A good one: no final gap, and it decodes back to the same fields.
    protocols::GenerateRequest nec{"NEC1", {{"D", 4}, {"F", 8}}, 1};
    const GeneratedCapture ok = GenerateProtocolCapture(nec, texts);
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.levels.size() % 2, 1u);
    EXPECT_EQ(ok.carrierHz, 38000u);
    protocols::ProtocolMatch m;
    ASSERT_TRUE(protocols::DecodeBest(ok.levels, m));
    EXPECT_NE(ProtocolMatchText(m).find("D=4"), std::string::npos);
    // Errors name the protocol or the field, in the interface language.
    struct Bad {
        protocols::GenerateRequest request;
        std::string needle;
    } bad[] = {
        {{"NoSuchProtocol", {}, 0}, "NoSuchProtocol"},
        {{"NEC1", {{"D", 4}, {"F", 256}}, 0}, "F"},
        {{"NEC2", {{"D", 4}, {"F", 1}}, 100}, "1024"},
    };
    for (const Bad& b : bad) {
        const GeneratedCapture c = GenerateProtocolCapture(b.request, texts);
        EXPECT_TRUE(c.levels.empty());
        EXPECT_NE(c.error.find(b.needle), std::string::npos) << c.error;
    }
    EXPECT_NE(GenerateBrandCapture("NoSuchBrand", {}, texts).error.find("NoSuchBrand"), std::string::npos);
    EXPECT_FALSE(GenerateBrandCapture("Daikin", {{"temperature", "99"}}, texts).error.empty());
}

TEST(LibraryResults, GeneratedCaptureEntersALaneAsAnOpenedFile) {
    test::TempDir dir;
    Session w(dir.path());
    w.Start();
    const GeneratedCapture c = GenerateProtocolCapture({"NEC1", {{"D", 0}, {"F", 0x1A}}, 0}, w.Texts());
    ASSERT_TRUE(c.error.empty());
    EXPECT_TRUE(w.Lanes().PlaceGeneratedCapture(c.levels, 2));
    EXPECT_EQ(w.Road().Lane(2).mode, SourceMode::File);
    EXPECT_EQ(w.Road().Lane(2).capture.count, int32_t(c.levels.size()));
    EXPECT_EQ(w.Road().Lane(2).keyCode, 0x1A);
    EXPECT_FALSE(w.Lanes().PlaceGeneratedCapture(c.levels, 4));
    EXPECT_FALSE(w.Lanes().PlaceGeneratedCapture({}, 0));
    w.Close(0);
}

}  // namespace
}  // namespace vireo
