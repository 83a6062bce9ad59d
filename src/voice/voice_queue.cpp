/*
 * Keeps only characters that have a recording, up to kMaxText of them. Each tick asks the player
 * to start the next one and advances only when the player reports Started, so with no player the
 * position never moves.
 */
#include "voice/voice_queue.h"

namespace vireo {

namespace {
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool VoiceQueue::HasPrompt(char c) {
    const char u = Upper(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || u == 'R';
}

std::string VoiceQueue::PromptName(char c) { return std::string("S") + Upper(c); }

void VoiceQueue::SpeakText(std::string_view text) {
    text_.clear();
    for (char c : text) {
        // The limit counts kept characters only, so with 99 the 100th character that has a
        // recording and everything after it are dropped.
        if (text_.size() == kMaxText) break;
        if (HasPrompt(c)) text_ += c;
    }
    pos_ = 0;
    active_ = true;
}

bool VoiceQueue::Tick() {
    if (!active_) return false;
    if (pos_ >= text_.size()) {
        active_ = false;
        return false;
    }
    if (player_ && player_->Play(PromptName(text_[pos_])) == PromptOutcome::Started) ++pos_;
    return true;
}

}  // namespace vireo
