// What the voice prompt says after a capture was decoded: the standard key code digit by digit,
// "r" (the error recording) when no decoder recognised the capture, or nothing when only a user
// scheme recognised it or the prompt is switched off.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vireo {

struct AnnouncementInput {
    bool voiceEnabled = false;  // CheckBox5
    std::string standardText;  // standard (or air-conditioner) result text of the capture
    std::string userText;  // user-scheme result text
    std::string errorText;  // the current sError text, read at the moment of speaking
    int32_t keyCode = 0;  // the key code the standard decoder produced
};

// The text to hand to VoiceQueue::SpeakText, or nothing to say.
std::optional<std::string> ChooseAnnouncement(const AnnouncementInput& in);

// Upper-case hexadecimal with at least two digits: 0x5 -> "05", 0x1A2 -> "1A2", and a negative
// value in eight digits of two's complement (-1 -> "FFFFFFFF").
std::string SpokenKeyDigits(int32_t keyCode);

}  // namespace vireo
