// The window's side of the voice prompt: a 100 ms timer that ticks the voice queue while it
// has text, and the ALSA player loaded with the recordings of the interface language.
//
//   VoicePrompter prompter(&model.Voice());   // or VoicePrompter prompter; to own the queue
//   prompter.ChooseLanguage(settings.language);  // again on every language switch (read lazily)
//   prompter.SpeakText("1A2");                // or model queues it, then prompter.Wake()
#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>
#include <string_view>

#include "voice/alsa/alsa_prompt_player.h"
#include "voice/prompt_set.h"
#include "voice/voice_queue.h"

namespace vireo {

class VoicePrompter : public QObject {
    Q_OBJECT
public:
    // queue: the queue to drive, owned elsewhere (the model) and outliving this object; null
    // makes the prompter own one. The queue's player is set to this prompter's ALSA player.
    // device: the ALSA PCM to play on.
    explicit VoicePrompter(VoiceQueue* queue = nullptr, QObject* parent = nullptr,
                           const std::string& device = "default");
    ~VoicePrompter() override;

    // Loads the recordings of the language box's index (0, 1 Chinese, 2 English). Returns
    // false if a recording could not be read from the resources (that digit then stays
    // silent: the queue retries it until the next text; nothing is shown to the user).
    bool SetLanguage(int languageIndex);
    // The same set chosen, but its recordings read only when there is first something to say:
    // parsing them costs the start-up time, and most sessions never speak.
    void ChooseLanguage(int languageIndex);
    PromptSet Set() const { return set_; }

    // Queues text on the queue and starts the timer.
    void SpeakText(std::string_view text);
    // Starts the timer after someone else queued text on the queue; harmless when idle.
    void Wake();

    VoiceQueue& Queue() { return *queue_; }
    AlsaPromptPlayer& Player() { return player_; }
    bool TimerActive() const { return timer_.isActive(); }

private:
    void OnTick();  // Timer1Timer
    bool LoadPrompts();  // the chosen set's recordings into the player

    AlsaPromptPlayer player_;
    std::unique_ptr<VoiceQueue> ownQueue_;
    VoiceQueue* queue_;
    QTimer timer_;  // Timer1
    PromptSet set_ = PromptSet::Mandarin;
    bool loaded_ = false;  // the player holds the recordings of set_
};

// The bytes of one recording from the program's resources (":/voice/<set>/<name>.wav"); empty
// when it is missing.
std::string PromptResourcePath(PromptSet set, std::string_view name);
QByteArray PromptResourceBytes(PromptSet set, std::string_view name);

}  // namespace vireo
