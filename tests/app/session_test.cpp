// The session as the window drives it, without any widget: what the result lists hold after
// captures and after "clear" and "copy", a long run's bound, the states of the channel menu, the
// save drop-down and the list menus for each lane, and the one change notification each action
// sends.
#include "app/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lane_actions.h"
#include "app/list_actions.h"
#include "app/result_log.h"
#include "app/session_recorder.h"
#include "decode/protocol_table.h"
#include "support/pulse_distance.h"
#include "support/temp_dir.h"

namespace vireo {
namespace {

using test::EditDecode;
using test::Recorder;
using test::TempDir;

std::vector<int32_t> Nec(uint8_t key) { return test::NecKeyLevels(key); }
std::string Row7() { return std::string(ProtocolRowName(7)); }

// Counts the notifications and keeps the masks.
struct Masks : SessionListener {
    std::vector<ChangeMask> told;
    void Changed(ChangeMask what) override { told.push_back(what); }
};

TEST(ResultLog, AppendsClearsCopiesAndKeepsItsBound) {
    ResultLog log;
    EXPECT_EQ(log.AllText(ResultList::Standard), "");
    EXPECT_EQ(log.LastLine(ResultList::Standard), "");
    EXPECT_FALSE(log.Menu(ResultList::Standard).copyAllEnabled);
    log.Append(ResultList::Standard, "a: 1");
    log.Append(ResultList::Standard, "b: 2");
    log.Append(ResultList::User, "s: x");
    EXPECT_EQ(log.AllText(ResultList::Standard), "a: 1\r\nb: 2\r\n");
    EXPECT_EQ(log.LastLine(ResultList::Standard), "b: 2");
    const ResultMenuState menu = log.Menu(ResultList::Standard);
    EXPECT_TRUE(menu.copyAllEnabled && menu.copyLastEnabled && menu.clearEnabled);
    log.Clear(ResultList::Standard);
    EXPECT_TRUE(log.Lines(ResultList::Standard).empty());
    EXPECT_EQ(log.Lines(ResultList::User).size(), 1u);  // the other list stays
    EXPECT_EQ(log.Clears(ResultList::Standard), 1u);

    // A long run keeps the newest lines only, and says how many went.
    for (std::size_t i = 0; i < ResultLog::kMaxLines + 7; ++i) log.Append(ResultList::User, std::to_string(i));
    EXPECT_EQ(log.Lines(ResultList::User).size(), ResultLog::kMaxLines);
    EXPECT_EQ(log.Dropped(ResultList::User), 8u);
    EXPECT_EQ(log.Lines(ResultList::User).front(), "7");
    EXPECT_EQ(log.LastLine(ResultList::User), std::to_string(ResultLog::kMaxLines + 6));
}

TEST(Session, ResultLinesFollowCapturesAndTheListMenu) {
    TempDir dir;
    Session s(dir.path());
    s.Start();
    s.AcceptCaptureMessage(Nec(0x1A));
    s.AcceptCaptureMessage(std::vector<int32_t>{300, 300, 300});
    const auto& lines = s.Results().Lines(ResultList::Standard);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Row7() + ": 00 FF 1A E5");
    EXPECT_EQ(lines[1], Row7() + ": " + s.Texts().Error());  // the row stays where it was
    EXPECT_EQ(s.Results().LastLine(ResultList::Standard), lines[1]);
    // No user scheme: no user line, and that list's menu has nothing to do.
    EXPECT_TRUE(s.Results().Lines(ResultList::User).empty());
    EXPECT_FALSE(s.Results().Menu(ResultList::User).clearEnabled);
    EXPECT_TRUE(s.Results().Menu(ResultList::Standard).copyAllEnabled);

    s.ClearResults(ResultList::Standard);
    EXPECT_TRUE(s.Results().Lines(ResultList::Standard).empty());
    EXPECT_FALSE(s.Results().Menu(ResultList::Standard).copyLastEnabled);
    s.AcceptCaptureMessage(Nec(0x2B));
    EXPECT_EQ(s.Results().AllText(ResultList::Standard), Row7() + ": 00 FF 2B D4\r\n");
    EXPECT_EQ(s.BigRowText(), Row7());
    EXPECT_EQ(s.BigResultText(), "00 FF 2B D4");
}

TEST(Session, TheChannelMenuForEachLane) {
    TempDir dir;
    Session s(dir.path());
    s.Start();
    for (int lane = 0; lane < kLaneCount; ++lane) {
        s.Lanes().SetMenuLane(lane);
        s.Lanes().SetMode(lane == 0 ? SourceMode::Sampler : SourceMode::None);
    }
    // Nothing held: only what needs no capture.
    for (int lane = 0; lane < kLaneCount; ++lane) {
        s.Lanes().SetMenuLane(lane);
        const ChannelMenuState m = s.Lanes().Menu();
        EXPECT_EQ(m.title, s.Texts().ChannelMenuTitle(lane));
        EXPECT_FALSE(m.addToFavouritesEnabled || m.clearEnabled || m.clearAllEnabled || m.analyseEnabled ||
                     m.compareEnabled || m.copyAsEnabled || m.exportEnabled);
        EXPECT_TRUE(m.alsoDecodesItems.empty());
    }
    EXPECT_EQ(s.Lanes().SaveMenu(), (std::array<bool, kLaneCount>{}));

    // One lane holds a capture: its own entries, "clear all" everywhere, no comparison yet.
    s.AcceptCaptureMessage(Nec(0x1A));
    struct Want {
        int lane;
        bool own;
    };
    for (const Want w : {Want{0, true}, Want{1, false}, Want{3, false}}) {
        SCOPED_TRACE(w.lane);
        s.Lanes().SetMenuLane(w.lane);
        const ChannelMenuState m = s.Lanes().Menu();
        EXPECT_EQ(m.checkedMode, w.lane == 0 ? SourceMode::Sampler : SourceMode::None);
        EXPECT_EQ(m.addToFavouritesEnabled, w.own);
        EXPECT_EQ(m.clearEnabled, w.own);
        EXPECT_EQ(m.analyseEnabled, w.own);
        EXPECT_EQ(m.copyAsEnabled, w.own);
        EXPECT_EQ(m.exportEnabled, w.own);
        EXPECT_TRUE(m.clearAllEnabled);
        EXPECT_FALSE(m.compareEnabled);
    }
    EXPECT_EQ(s.Lanes().SaveMenu(), (std::array<bool, kLaneCount>{true, false, false, false}));

    // Two lanes: comparing is possible from any lane; the average item shows the lane's flag.
    s.Lanes().CopyLaneTo(0, 2 * kLaneHeight);
    s.Lanes().SetMenuLane(3);
    EXPECT_TRUE(s.Lanes().Menu().compareEnabled);
    s.Lanes().SetMenuLane(2);
    s.Lanes().ToggleAverage();
    EXPECT_TRUE(s.Lanes().Menu().showAverageChecked);
    EXPECT_EQ(s.Lanes().SaveMenu(), (std::array<bool, kLaneCount>{true, false, true, false}));
    EXPECT_TRUE(s.Lanes().Compare().Enough());

    // Clearing one lane takes comparing away again.
    s.Lanes().Clear();
    s.Lanes().SetMenuLane(0);
    EXPECT_FALSE(s.Lanes().Menu().compareEnabled);
    EXPECT_FALSE(s.Lanes().Compare().Enough());
}

TEST(Session, TheFavouritesMenuFollowsSelectionAndUndo) {
    TempDir dir;
    Session s(dir.path());
    s.Start();
    s.AcceptCaptureMessage(Nec(0x1A));
    s.Lanes().AddToFavourites(0);
    FavouritesMenuState m = s.Lists().FavouritesMenu();
    EXPECT_FALSE(m.renameEnabled || m.deleteEnabled || m.undoEnabled);
    s.Lists().SelectFavourite(0);
    m = s.Lists().FavouritesMenu();
    EXPECT_TRUE(m.renameEnabled && m.deleteEnabled);
    EXPECT_FALSE(m.undoEnabled);
    ASSERT_TRUE(s.Lists().DeleteFavourite(0));
    m = s.Lists().FavouritesMenu();
    EXPECT_FALSE(m.renameEnabled || m.deleteEnabled);
    EXPECT_TRUE(m.undoEnabled);
    ASSERT_TRUE(s.Lists().UndoFavouriteDelete());
    EXPECT_TRUE(s.Lists().FavouritesMenu().deleteEnabled);  // the entry put back is selected
}

TEST(Session, EachActionTellsOnceWithAMask) {
    TempDir dir;
    Session s(dir.path());
    Masks masks;
    s.SetListener(&masks);
    s.Start();
    ASSERT_EQ(masks.told.size(), 1u);
    EXPECT_TRUE(masks.told[0] & change::kHistory);
    EXPECT_TRUE(masks.told[0] & change::kSchemes);

    // A placement: one notification with everything it changed, then the step's end.
    masks.told.clear();
    s.AcceptCaptureMessage(Nec(0x1A));
    ASSERT_EQ(masks.told.size(), 2u);
    for (ChangeMask bit : {change::kView, change::kScrollRange, change::kResults, change::kBigDigits, change::kNotice,
                           change::kHistory})
        EXPECT_TRUE(masks.told[0] & bit) << bit;
    EXPECT_TRUE(masks.told[0] & change::kSpeech);  // the voice prompt is on by default
    EXPECT_EQ(masks.told[1], change::kSettings);
    EXPECT_EQ(s.TakeNotices().size(), 1u);
    EXPECT_TRUE(s.TakeNotices().empty());

    // A lane operation redraws; a list operation tells its list.
    masks.told.clear();
    s.Lanes().SetMenuLane(0);
    s.Lanes().ToggleAverage();
    ASSERT_FALSE(masks.told.empty());
    EXPECT_TRUE(masks.told.front() & change::kView);
    masks.told.clear();
    s.Lists().ClearHistory();
    EXPECT_EQ(masks.told, std::vector<ChangeMask>{change::kHistory});

    // A message waits until taken.
    masks.told.clear();
    s.Lists().PlaceHistory(5);  // no such entry: nothing happens, nothing is told
    s.Lanes().PlaceSignalText("no signal here");
    ASSERT_EQ(masks.told, std::vector<ChangeMask>{change::kMessage});
    EXPECT_EQ(s.TakeMessages(), std::vector<std::string>{s.Texts().Get("sNoSignalInText")});
    s.SetListener(nullptr);
}

TEST(Session, SpeechFollowsTheVoiceSetting) {
    TempDir dir;
    Session s(dir.path());
    Recorder rec;
    rec.Attach(s);
    s.Start();
    EditDecode(s, [](DecodeSettings& d) { d.voicePrompt = false; });
    s.AcceptCaptureMessage(Nec(0x1A));
    EXPECT_EQ(rec.speech, 0);
    EditDecode(s, [](DecodeSettings& d) { d.voicePrompt = true; });
    s.AcceptCaptureMessage(Nec(0x1A));
    EXPECT_EQ(rec.speech, 1);
    EXPECT_EQ(s.Voice().Text(), "1A");
    s.SetListener(nullptr);
}

}  // namespace
}  // namespace vireo
