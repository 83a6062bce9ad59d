/*
 * Checks how an announcement is chosen from a capture's recognised texts and key code, and that
 * the chosen text, spoken through the queue with a simulated player, starts one recording per
 * character.
 */
#include "voice/announcement.h"

#include <gtest/gtest.h>

#include "voice/fake_prompt_player.h"
#include "voice/voice_queue.h"

namespace vireo {
namespace {

const std::string kError = "错误";

// The expected rules are: uppercase hex of the key code padded to two digits, with negative codes
// shown as 32 bits; "r" when both texts equal the error text; and nothing when only the second
// text is recognised or the prompt is off.
TEST(Announcement, ChoosesKeyCodeErrorPromptOrSilence) {
    const struct {
        const char* what;
        AnnouncementInput in;
        std::optional<std::string> expected;
    } cases[] = {
        {"key code", {true, "NEC 00FF 1A2", "", kError, 0x1A2}, "1A2"},
        {"one digit is padded", {true, "x", kError, kError, 0x5}, "05"},
        {"key code zero", {true, "x", kError, kError, 0}, "00"},
        {"negative key code", {true, "x", kError, kError, -1}, "FFFFFFFF"},
        {"nothing recognised", {true, kError, kError, kError, 0x12}, "r"},
        {"only a user scheme recognised", {true, kError, "MyTv 0C", kError, 0x12}, std::nullopt},
        {"prompt off, key code", {false, "x", kError, kError, 0x1A2}, std::nullopt},
        {"prompt off, nothing recognised", {false, kError, kError, kError, 0}, std::nullopt},
        // The error text is the one of the current language, not the built-in default.
        {"other language", {true, "Error", "Error", "Error", 7}, "r"},
        {"old error text is a result", {true, kError, kError, "Error", 7}, "07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseAnnouncement(c.in), c.expected);
    }
}

TEST(Announcement, KeyCodeFromCaptureToRecordings) {
    test::FakePromptPlayer player(400);
    VoiceQueue queue(&player);
    auto text = ChooseAnnouncement({true, "NEC 1A2", kError, kError, 0x1A2});
    ASSERT_TRUE(text);
    queue.SpeakText(*text);
    // The ticks stop when the queue reports it is done, or at 10000 ms.
    test::RunTicks(queue, player, 0, 10000);
    EXPECT_EQ(player.started, (std::vector<std::string>{"S1", "SA", "S2"}));
}

}  // namespace
}  // namespace vireo
