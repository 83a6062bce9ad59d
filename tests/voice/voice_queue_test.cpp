#include "voice/voice_queue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "voice/announcement.h"
#include "voice/fake_prompt_player.h"

namespace vireo {
namespace {

using test::FakePromptPlayer;
using test::RunTicks;
using Names = std::vector<std::string>;

TEST(VoiceQueue, PlaysEveryDigitInOrderWithoutCuttingAnyOff) {
    const struct {
        std::string text;
        Names expected;
    } cases[] = {
        {"1A2", {"S1", "SA", "S2"}},
        {"00", {"S0", "S0"}},  // the same recording twice in a row
        {"r", {"SR"}},  // the error prompt
        {"fe", {"SF", "SE"}},  // lower case selects the same recordings
        {"FFFFFFFF", Names(8, "SF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakePromptPlayer player(300);
        VoiceQueue queue(&player);
        queue.SpeakText(c.text);
        EXPECT_TRUE(queue.Active());
        RunTicks(queue, player, 0, 60000);
        EXPECT_EQ(player.started, c.expected);
        EXPECT_FALSE(queue.Active());
        EXPECT_FALSE(queue.Tick());  // an idle queue stays idle
    }
}

TEST(VoiceQueue, EachDigitStartsOnTheFirstTickAfterThePreviousEnded) {
    FakePromptPlayer player(290);
    VoiceQueue queue(&player);
    queue.SpeakText("12");
    std::vector<int> startTimes;
    for (int t = 100; t <= 2000 && queue.Active(); t += 100) {
        player.now = t;
        const std::size_t before = player.started.size();
        queue.Tick();
        if (player.started.size() > before) startTimes.push_back(t);
    }
    // S1 sounds 100..390, so S2 starts at 400; the queue sees the end of the text at 500.
    EXPECT_EQ(startTimes, (std::vector<int>{100, 400}));
    EXPECT_EQ(player.now, 500);
    EXPECT_FALSE(queue.Active());
}

TEST(VoiceQueue, NewTextRestartsTheQueueAndDropsTheUnspokenRest) {
    // Two captures 150 ms apart: the first digit of the first one plays to its end, then both
    // digits of the second; the second digit of the first capture is never played.
    FakePromptPlayer player(300);
    VoiceQueue queue(&player);
    queue.SpeakText("1A");
    player.now = 100;
    queue.Tick();  // S1 starts
    queue.SpeakText("2B");  // at 150 ms
    EXPECT_EQ(queue.Position(), 0u);
    RunTicks(queue, player, 100, 60000);
    EXPECT_EQ(player.started, (Names{"S1", "S2", "SB"}));
    EXPECT_EQ(std::count(player.asked.begin(), player.asked.end(), "SA"), 0);
}

TEST(VoiceQueue, RefusedOrFailedStartIsRetriedWithoutAdvancing) {
    FakePromptPlayer player(300);
    VoiceQueue queue(&player);
    player.busyUntil = 1000;  // another recording of ours still sounds
    queue.SpeakText("5");
    for (int t = 100; t < 1000; t += 100) {
        player.now = t;
        EXPECT_TRUE(queue.Tick());
        EXPECT_EQ(queue.Position(), 0u);
    }
    player.now = 1000;
    queue.Tick();
    EXPECT_EQ(queue.Position(), 1u);
    EXPECT_EQ(player.started, Names{"S5"});
    EXPECT_EQ(player.asked, Names(10, "S5"));

    // No sound device: the same character is tried on every tick and nothing is lost; the
    // queue stays active until a later text replaces it.
    player.failing = true;
    queue.SpeakText("7");
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(queue.Tick());
    EXPECT_EQ(queue.Position(), 0u);
    player.failing = false;
    player.now = 10000;
    queue.Tick();
    EXPECT_EQ(player.started, (Names{"S5", "S7"}));
}

TEST(VoiceQueue, WithoutPlayerNothingAdvancesUntilOneIsSet) {
    VoiceQueue queue;
    queue.SpeakText("3");
    EXPECT_TRUE(queue.Tick());
    EXPECT_EQ(queue.Position(), 0u);
    FakePromptPlayer player;
    queue.SetPlayer(&player);
    RunTicks(queue, player, 0, 10000);
    EXPECT_EQ(player.started, Names{"S3"});
}

TEST(VoiceQueue, TextIsCleanedAndLimited) {
    VoiceQueue queue;
    queue.SpeakText("1 g-Ar\n");  // only characters with a recording stay
    EXPECT_EQ(queue.Text(), "1Ar");
    queue.SpeakText(std::string(150, '9'));
    EXPECT_EQ(queue.Text().size(), VoiceQueue::kMaxText);
    queue.SpeakText("");  // active for one tick, then idle: nothing to say
    EXPECT_TRUE(queue.Active());
    EXPECT_FALSE(queue.Tick());
}

TEST(VoiceQueue, PromptNames) {
    EXPECT_EQ(VoiceQueue::PromptName('0'), "S0");
    EXPECT_EQ(VoiceQueue::PromptName('a'), "SA");
    EXPECT_EQ(VoiceQueue::PromptName('F'), "SF");
    EXPECT_EQ(VoiceQueue::PromptName('r'), "SR");
    EXPECT_FALSE(VoiceQueue::HasPrompt('G'));
    EXPECT_FALSE(VoiceQueue::HasPrompt('\0'));
}

}  // namespace
}  // namespace vireo
