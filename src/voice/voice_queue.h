// The voice prompt queue: the characters still to be spoken and the position of the next one.
// The owner calls Tick() every kTickMs milliseconds while Active(); each tick tries to start the
// recording of the next character and advances only when it started, so a refused recording
// (the previous one still sounding) or a failed one is tried again on the next tick and digits
// are never cut off. A new SpeakText discards the unspoken rest of the old text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "voice/prompt_player.h"

namespace vireo {

class VoiceQueue {
public:
    static constexpr int kTickMs = 100;
    // Longest text kept; callers pass at most 8 characters, the rest of a longer text is dropped.
    static constexpr std::size_t kMaxText = 99;

    explicit VoiceQueue(PromptPlayer* player = nullptr) : player_(player) {}

    // The player may be set or replaced at any time (a language switch brings other
    // recordings); without one every tick counts as a failed start and is retried.
    void SetPlayer(PromptPlayer* player) { player_ = player; }

    // Queues text for speaking and makes the queue active; returns at once. Characters that
    // have no recording (anything but 0-9, a-f, A-F, r, R) are skipped here, so a stray
    // character can never stall the queue.
    void SpeakText(std::string_view text);

    // One timer tick. Returns Active() after the tick: false once the end of the text was
    // reached, which is when the owner stops its timer.
    bool Tick();

    bool Active() const { return active_; }
    const std::string& Text() const { return text_; }
    std::size_t Position() const { return pos_; }

    // "S" and the upper-case character: '1' -> "S1", 'a' -> "SA", 'r' -> "SR".
    static std::string PromptName(char c);
    static bool HasPrompt(char c);

private:
    PromptPlayer* player_;
    std::string text_;
    std::size_t pos_ = 0;
    bool active_ = false;
};

}  // namespace vireo
