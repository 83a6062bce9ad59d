// The prompt player of the program: plays one recording at a time through ALSA on a thread of
// its own. Play() opens the device without waiting (a busy or missing device answers Failed at
// once), hands the samples to the playing thread and returns; while a recording still sounds,
// Play() answers Refused. Play() and the prompt set are used from one thread (the window's).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "voice/prompt_player.h"
#include "voice/wave_file.h"

namespace vireo {

class AlsaPromptPlayer : public PromptPlayer {
public:
    // device: an ALSA PCM name; "default" follows the user's sound setup.
    explicit AlsaPromptPlayer(std::string device = "default");
    ~AlsaPromptPlayer() override;
    AlsaPromptPlayer(const AlsaPromptPlayer&) = delete;
    AlsaPromptPlayer& operator=(const AlsaPromptPlayer&) = delete;

    // Adds or replaces the recording called name from the bytes of a WAVE file. Bytes that are
    // not a playable WAVE are refused (false, with the reason in *error) and the recording
    // stored under that name before, if any, stays.
    bool AddPrompt(const std::string& name, const std::vector<uint8_t>& wavBytes, std::string* error = nullptr);
    void ClearPrompts() { prompts_.clear(); }
    bool HasPrompt(const std::string& name) const { return prompts_.count(name) != 0; }

    PromptOutcome Play(const std::string& name) override;

    // Whether a recording is still sounding (the state that makes Play() refuse).
    bool Playing() const;
    // Blocks until the current recording has ended; for tools and tests, never the window.
    void WaitUntilIdle() const;

private:
    struct Job;
    void Run();

    std::string device_;
    std::map<std::string, std::shared_ptr<const WaveData>> prompts_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::unique_ptr<Job> job_;  // handed to the playing thread; null when idle
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace vireo
