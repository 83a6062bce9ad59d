// A prompt player on a simulated clock: each recording sounds for durationMs after it started,
// and Play() refuses until then, as the real player does. Records what it was asked and what
// started.
#pragma once

#include <string>
#include <vector>

#include "voice/prompt_player.h"
#include "voice/voice_queue.h"

namespace vireo::test {

class FakePromptPlayer : public PromptPlayer {
public:
    explicit FakePromptPlayer(int durationMs = 300) : durationMs_(durationMs) {}

    PromptOutcome Play(const std::string& name) override {
        asked.push_back(name);
        if (failing) return PromptOutcome::Failed;
        if (now < busyUntil) return PromptOutcome::Refused;
        busyUntil = now + durationMs_;
        started.push_back(name);
        return PromptOutcome::Started;
    }

    int now = 0;
    int busyUntil = 0;
    bool failing = false;
    std::vector<std::string> asked;
    std::vector<std::string> started;

private:
    int durationMs_;
};

// Drives the queue like the owner's 100 ms timer: the first tick comes one interval after
// `from`, and ticks stop when the queue says it is done (or at `until`).
inline void RunTicks(VoiceQueue& queue, FakePromptPlayer& player, int from, int until) {
    for (int t = from + VoiceQueue::kTickMs; t <= until; t += VoiceQueue::kTickMs) {
        player.now = t;
        if (!queue.Tick()) break;
    }
}

}  // namespace vireo::test
