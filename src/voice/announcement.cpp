/*
 * Chooses the spoken text after a decode; the standard result takes priority, so a capture that
 * both decoders recognised still speaks its key digits.
 */
#include "voice/announcement.h"

#include <cstdio>

namespace vireo {

std::string SpokenKeyDigits(int32_t keyCode) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<uint32_t>(keyCode));
    return buf;
}

std::optional<std::string> ChooseAnnouncement(const AnnouncementInput& in) {
    if (!in.voiceEnabled) return std::nullopt;
    if (in.standardText != in.errorText) return SpokenKeyDigits(in.keyCode);
    if (in.userText == in.errorText) return std::string("r");
    return std::nullopt;
}

}  // namespace vireo
