#include "app/capture_road.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/capture_message.h"

namespace vireo {
namespace {

// A decoder stand-in: a capture whose first level is 9000 "decodes" as protocol "NEC" with
// key code = second level; anything else is unrecognised. Averaging copies and counts.
struct FakeProcessor : LaneProcessor {
    int averages = 0;
    int decodes = 0;
    std::string rowText = "NEC";
    // When set, Decode returns this scheme name, so the placement also carries a user line.
    std::optional<std::string> scheme;
    // Picks the user-scheme result: "user ok" when true, or else the error text passed in.
    bool userMatches = false;

    void Average(Channel& ch) override {
        ++averages;
        ch.averaged = ch.capture;
    }
    CaptureDecode Decode(Channel& ch, const std::string& errorText) override {
        ++decodes;
        // The count check keeps levels[1] from being read on an empty capture. An empty lane
        // therefore takes the error branch and shows the error text.
        if (ch.capture.count > 1 && ch.capture.levels[0] == 9000) {
            ch.resultText = "custom=00FF key=" + std::to_string(ch.capture.levels[1]);
            ch.protocolName = "NEC";
            ch.customCode = 0x00FF;
            ch.keyCode = ch.capture.levels[1];
            ch.protocolRow = 1;
        } else {
            ch.resultText = errorText;
            ch.protocolName.clear();
            ch.customCode = ch.keyCode = ch.protocolRow = 0;
        }
        // The four parts are the row text, the standard result, the optional scheme name and that
        // scheme's result text.
        return {rowText, ch.resultText, scheme, userMatches ? "user ok" : errorText};
    }
};

// What the placements came to, in order, as the session would pass it on (with the voice prompt
// on or off).
struct Placed {
    int placements = 0;
    std::vector<std::string> stdLines, userLines, spoken;
    std::vector<std::pair<std::string, std::string>> bigDigits;
    std::vector<std::array<uint8_t, 100>> notices;
    std::vector<CaptureRecord> history;
    bool voice = false;

    void Add(const Placement& p) {
        ++placements;
        stdLines.push_back(p.standardLine);
        if (p.userLine) userLines.push_back(*p.userLine);
        bigDigits.emplace_back(p.bigRowText, p.bigResultText);
        notices.push_back(p.notice);
        // The road reports a spoken word whatever the voice setting, so this flag alone decides
        // whether it is recorded.
        if (voice && p.spoken) spoken.push_back(*p.spoken);
        if (p.history) history.push_back(*p.history);
    }
};

CaptureRecord Capture(std::vector<int32_t> levels) { return NewCapture(levels); }
// A capture told apart by its second level.
CaptureRecord Tagged(int32_t tag) { return Capture({1000, tag, 500}); }
// -1 marks a lane with no capture; any other value is the tag Tagged put in levels[1].
int32_t TagOf(const Channel& ch) { return ch.capture.count ? ch.capture.levels[1] : -1; }

class CaptureRoadTest : public ::testing::Test {
protected:
    // road keeps references to texts and processor, so those members are declared before it and
    // are built first.
    CaptureRoadTest() : road(texts, processor) {}
    void Modes(SourceMode a, SourceMode b, SourceMode c, SourceMode d) {
        const SourceMode m[] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) road.Lane(i).mode = m[i];
    }
    std::vector<int32_t> Tags() const {
        std::vector<int32_t> t;
        for (int i = 0; i < 4; ++i) t.push_back(TagOf(road.Lane(i)));
        return t;
    }

    UiTextStore texts;
    Placed placed;
    FakeProcessor processor;
    CaptureRoad road;
};

using M = SourceMode;

TEST_F(CaptureRoadTest, LanesStartEmptyWithTheirTops) {
    for (int i = 0; i < 4; ++i) {
        // Lane tops are 20, 100, 180 and 260.
        EXPECT_EQ(road.Lane(i).laneTop, 20 + 80 * i);
        EXPECT_EQ(road.Lane(i).capture.count, 0);
    }
}

TEST_F(CaptureRoadTest, ScrollChainCases) {
    struct Case {
        const char* name;
        std::array<M, 4> modes;
        M source;
        std::vector<std::vector<int32_t>> tagsAfterEach;  // lane tags after placing 1, 2, 3
    };
    // Along the Scroll lanes, the last one takes the new capture and each earlier one takes the
    // old capture of the next Scroll lane. In "three scroll lanes", the third placement leaves
    // lane 0 with 1, lane 1 with 2 and lane 3 with 3. Lanes whose mode equals the source also take
    // it. A Sampler source with no Sampler or Scroll lane lands nowhere.
    const Case cases[] = {
        {"no receiving lane",
         {M::None, M::History, M::File, M::Favourites},
         M::Sampler,
         {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
        {"scroll lanes 1 and 3",
         {M::None, M::Scroll, M::History, M::Scroll},
         M::Sampler,
         {{-1, -1, -1, 1}, {-1, 1, -1, 2}, {-1, 2, -1, 3}}},
        {"one scroll lane takes a history click",
         {M::History, M::None, M::Scroll, M::None},
         M::History,
         {{1, -1, 1, -1}, {2, -1, 2, -1}, {3, -1, 3, -1}}},
        {"three scroll lanes",
         {M::Scroll, M::Scroll, M::Sampler, M::Scroll},
         M::Sampler,
         {{-1, -1, 1, 1}, {-1, 1, 2, 2}, {1, 2, 3, 3}}},
        {"all scroll",
         {M::Scroll, M::Scroll, M::Scroll, M::Scroll},
         M::Favourites,
         {{-1, -1, -1, 1}, {-1, -1, 1, 2}, {-1, 1, 2, 3}}},
        {"file lanes all receive",
         {M::File, M::Sampler, M::File, M::None},
         M::File,
         {{1, -1, 1, -1}, {2, -1, 2, -1}, {3, -1, 3, -1}}},
    };
    // Each case builds its own road, so lanes and counts do not carry over from case to case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiTextStore t;
        Placed l;
        FakeProcessor p;
        CaptureRoad a(t, p);
        for (int i = 0; i < 4; ++i) a.Lane(i).mode = c.modes[i];
        for (int n = 1; n <= 3; ++n) {
            l.Add(a.Place(c.source, Tagged(n)));
            std::vector<int32_t> tags;
            for (int i = 0; i < 4; ++i) tags.push_back(TagOf(a.Lane(i)));
            EXPECT_EQ(tags, c.tagsAfterEach[n - 1]) << "after placement " << n;
        }
        // Every placement reports, whether or not a lane received it.
        EXPECT_EQ(l.stdLines.size(), 3u);
        EXPECT_EQ(l.bigDigits.size(), 3u);
        EXPECT_EQ(l.notices.size(), 3u);
        EXPECT_EQ(l.placements, 3);
        EXPECT_EQ(l.history.size(), 0u);  // only AcceptLevels adds to the history
    }
}

TEST_F(CaptureRoadTest, ReceivingLanesAreAveragedAndDecoded) {
    Modes(M::Sampler, M::Scroll, M::None, M::Scroll);
    road.Place(M::Sampler, Capture({9000, 0x12, 560}));
    // Lanes 0 and 3 (the scroll end) average the new capture, decoded once; lane 1 takes lane 3's
    // empty capture and averages and decodes that.
    EXPECT_EQ(processor.averages, 3);
    EXPECT_EQ(processor.decodes, 2);
    EXPECT_EQ(road.Lane(0).protocolName, "NEC");
    EXPECT_EQ(road.Lane(0).averaged.count, 3);
    EXPECT_EQ(road.Lane(3).keyCode, 0x12);
    // With no "sError" text set, the built-in error text is used.
    EXPECT_EQ(road.Lane(1).resultText, "错误");
}

TEST_F(CaptureRoadTest, AcceptLevelsKeeps1024AndAddsToHistory) {
    Modes(M::Sampler, M::None, M::None, M::None);
    // Levels run from 100 to 1599, and only the first 1024 are kept, so the last one kept is 1123.
    std::vector<int32_t> levels(1500);
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = int32_t(100 + i);
    placed.Add(road.AcceptLevels(levels));
    EXPECT_EQ(road.Lane(0).capture.count, 1024);
    EXPECT_EQ(road.Lane(0).capture.levels[1023], 100 + 1023);
    // Captures taken in by AcceptLevels get the name "Unknow" and origin 1.
    EXPECT_EQ(road.Lane(0).capture.NameBytes(), "Unknow");
    EXPECT_EQ(road.Lane(0).capture.origin, 1);
    ASSERT_EQ(placed.history.size(), 1u);
    EXPECT_EQ(placed.history[0].count, 1024);
    // History comes after the lines of the placement.
    EXPECT_EQ(placed.stdLines.size(), 1u);
}

TEST_F(CaptureRoadTest, CaptureMessageBecomesASamplerCapture) {
    Modes(M::Sampler, M::None, M::None, M::None);
    // Three bytes do not decode as a capture message. Nothing comes back and nothing is placed.
    EXPECT_FALSE(road.AcceptCaptureMessage(std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(placed.placements, 0);
    const std::vector<int32_t> levels{9000, 4500, 560};
    // A payload built from the levels and a 32-bit value goes through the same path as
    // AcceptLevels, including the history record.
    const auto message = road.AcceptCaptureMessage(EncodeCaptureMessagePayload(levels, 0xDEADBEEF));
    ASSERT_TRUE(message);
    placed.Add(*message);
    EXPECT_EQ(road.Lane(0).capture.count, 3);
    EXPECT_EQ(road.Lane(0).capture.levels[0], 9000);
    EXPECT_EQ(road.Lane(0).capture.NameBytes(), "Unknow");
    EXPECT_EQ(placed.history.size(), 1u);
}

TEST_F(CaptureRoadTest, ResultLinesBigDigitsAndNotice) {
    processor.scheme = "MyRemote";
    placed.Add(road.Place(M::Sampler, Capture({9000, 0x2A, 560})));
    ASSERT_EQ(placed.stdLines.size(), 1u);
    EXPECT_EQ(placed.stdLines[0], "NEC: custom=00FF key=42");
    EXPECT_EQ(placed.bigDigits[0], std::make_pair(std::string("NEC"), std::string("custom=00FF key=42")));
    ASSERT_EQ(placed.userLines.size(), 1u);
    // userMatches is false, so the scheme's line carries the error text.
    EXPECT_EQ(placed.userLines[0], "MyRemote: 错误");
    ASSERT_EQ(placed.notices.size(), 1u);
    EXPECT_EQ(placed.notices[0], BuildResultNotice(0x2A, 0x00FF, "NEC"));

    processor.scheme.reset();
    // With an empty row text, the standard line still keeps its ": " separator.
    processor.rowText.clear();
    placed.Add(road.Place(M::Sampler, Capture({1, 2, 3})));
    EXPECT_EQ(placed.stdLines.back(), ": 错误");
    EXPECT_EQ(placed.userLines.size(), 1u);  // no scheme selected: no user line
}

TEST_F(CaptureRoadTest, VoicePrompt) {
    struct Case {
        const char* name;
        bool voice;
        std::vector<int32_t> levels;
        bool userMatches;
        std::vector<std::string> spoken;
    };
    // Key codes are spoken as upper-case hex with at least two digits, and wider codes are not
    // cut. "r" is spoken when nothing is recognised. Nothing is spoken when the user scheme gives
    // a result, or when the voice prompt is off.
    const Case cases[] = {
        {"key code, two digits", true, {9000, 0x5, 1}, false, {"05"}},
        {"key code, upper case", true, {9000, 0xAB, 1}, false, {"AB"}},
        {"wider key code", true, {9000, 0x1C3, 1}, false, {"1C3"}},
        {"nothing recognised", true, {1, 2, 3}, false, {"r"}},
        {"only a user scheme matched", true, {1, 2, 3}, true, {}},
        {"voice off", false, {9000, 0x5, 1}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiTextStore t;
        Placed l;
        FakeProcessor p;
        l.voice = c.voice;
        p.userMatches = c.userMatches;
        CaptureRoad a(t, p);
        l.Add(a.Place(M::Sampler, Capture(c.levels)));
        EXPECT_EQ(l.spoken, c.spoken);
    }
}

TEST_F(CaptureRoadTest, ErrorTextIsReadWhenUsed) {
    placed.voice = true;
    // The text is set after the road was built, so the error text is read when a placement uses
    // it.
    texts.Set("sError", "Error");
    road.Lane(0).mode = M::Sampler;
    placed.Add(road.Place(M::Sampler, Capture({1, 2, 3})));
    EXPECT_EQ(road.Lane(0).resultText, "Error");
    EXPECT_EQ(placed.spoken, std::vector<std::string>{"r"});
}

TEST_F(CaptureRoadTest, SlotOperations) {
    Modes(M::Sampler, M::Sampler, M::None, M::None);
    road.Place(M::Sampler, Capture({9000, 0x12, 560}));
    // Every menu operation below acts on lane 1.
    road.SetMenuLane(1);

    road.SetMode(M::Favourites);
    EXPECT_EQ(road.Lane(1).mode, M::Favourites);

    const int averages = processor.averages;
    // Toggling the average turns it on for the menu lane and averages that lane once.
    road.ToggleAverage();
    EXPECT_TRUE(road.Lane(1).showAverage);
    EXPECT_EQ(processor.averages, averages + 1);

    // Refresh averages each of the four lanes once, four more on top of the toggle.
    road.Refresh();
    EXPECT_EQ(processor.averages, averages + 5);

    // Clear empties only the menu lane's capture and results.
    road.Clear();
    EXPECT_EQ(road.Lane(1).capture.count, 0);
    EXPECT_EQ(road.Lane(1).averaged.count, 0);
    EXPECT_TRUE(road.Lane(1).protocolName.empty());
    EXPECT_TRUE(road.Lane(1).resultText.empty());
    EXPECT_EQ(road.Lane(1).keyCode, 0);
    EXPECT_EQ(road.Lane(1).mode, M::Favourites);  // mode and average flag stay
    EXPECT_TRUE(road.Lane(1).showAverage);
    EXPECT_EQ(road.Lane(0).capture.count, 3);

    road.ClearAll();
    EXPECT_FALSE(road.AnyCapture());
}

TEST_F(CaptureRoadTest, MenuLaneIgnoresOutOfRange) {
    road.SetMenuLane(2);
    road.SetMenuLane(4);
    road.SetMenuLane(-1);
    // Only 0 to 3 are taken, so 4 and -1 leave lane 2 chosen.
    EXPECT_EQ(road.MenuLane(), 2);
}

TEST_F(CaptureRoadTest, ChannelMenuState) {
    road.Lane(2).mode = M::Scroll;
    road.Lane(2).showAverage = true;
    road.SetMenuLane(2);
    auto s = road.ChannelMenu();
    // The title is the "sChannel" text, by default "通道", followed by the lane number counted from
    // one.
    EXPECT_EQ(s.title, "通道3");
    EXPECT_EQ(s.checkedMode, M::Scroll);
    EXPECT_TRUE(s.showAverageChecked);
    // No lane holds a capture yet, so every capture-dependent item is disabled.
    EXPECT_FALSE(s.addToFavouritesEnabled);
    EXPECT_FALSE(s.clearEnabled);
    EXPECT_FALSE(s.clearAllEnabled);

    road.Lane(0).mode = M::Sampler;
    road.Place(M::Sampler, Tagged(1));  // lands in lanes 0 and 2
    road.SetMenuLane(1);
    texts.Set("sChannel", "Channel ");
    s = road.ChannelMenu();
    EXPECT_EQ(s.title, "Channel 2");
    // Lane 1 is still empty, so only Clear all is enabled.
    EXPECT_FALSE(s.clearEnabled);
    EXPECT_TRUE(s.clearAllEnabled);
}

TEST_F(CaptureRoadTest, AddToFavouritesNamesAfterProtocol) {
    Modes(M::Sampler, M::Sampler, M::None, M::None);
    road.Place(M::Sampler, Capture({9000, 0x12, 560}));
    road.Lane(1).protocolName = "A protocol name far longer than twenty-nine bytes";
    road.SetMenuLane(1);
    const CaptureRecord named = road.FavouriteOfMenuLane();
    // The favourite's name keeps the first 29 bytes of the protocol name, followed by a
    // terminating NUL.
    EXPECT_EQ(named.NameBytes(), "A protocol name far longer th");
    EXPECT_EQ(named.name[29], '\0');

    road.SetMenuLane(0);
    road.Lane(0).protocolName.clear();  // decoded as nothing: an empty name
    const CaptureRecord unnamed = road.FavouriteOfMenuLane();
    EXPECT_EQ(unnamed.NameBytes(), "");
    EXPECT_EQ(unnamed.count, 3);
}

TEST_F(CaptureRoadTest, CopyLaneByDropY) {
    Modes(M::Sampler, M::None, M::History, M::None);
    road.Place(M::Sampler, Capture({9000, 0x33, 560}));
    road.SetMenuLane(0);
    struct Case {
        int y;
        bool copied;
        int lane;
    };
    // Each lane covers 80 rows of y, from 0 to 319. Dropping at 79 falls on lane 0, which is the
    // menu lane itself, so nothing is copied. Values outside the range copy nothing.
    const Case cases[] = {{-1, false, -1}, {79, false, 0},   {80, true, 1},
                          {319, true, 3},  {320, false, -1}, {5000, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(road.CopyLaneTo(c.y), c.copied);
        if (c.copied) {
            EXPECT_EQ(road.Lane(c.lane).capture.count, 3);
            // The copy is decoded again in the target lane, so it gets the key code too.
            EXPECT_EQ(road.Lane(c.lane).keyCode, 0x33);  // decoded again
        }
    }
    EXPECT_EQ(road.Lane(1).mode, M::None);  // the target's mode does not change
    EXPECT_EQ(road.Lane(3).mode, M::None);
}

}  // namespace
}  // namespace vireo
