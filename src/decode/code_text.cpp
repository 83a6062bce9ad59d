/*
 * Formats decoded codes as upper-case hex; a custom code of -1 is written "NO".
 */
#include "decode/code_text.h"

#include <cstdio>

namespace vireo {

std::string CustomCodeText(int32_t customCode) {
    if (customCode == -1) return "NO";
    char buf[16];
    // The unsigned cast prints negative codes as their 32-bit pattern.
    std::snprintf(buf, sizeof buf, "%08X", static_cast<uint32_t>(customCode));
    return buf;
}

std::string KeyCodeText(int32_t keyCode) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<uint32_t>(keyCode));
    return buf;
}

}  // namespace vireo
