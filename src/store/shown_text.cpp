#include "store/shown_text.h"

#include <cstdint>
#include <cstdio>

namespace vireo {

namespace {

void AppendHex(std::string& out, const char* prefix, uint32_t value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%0*X", prefix, digits, unsigned(value));
    out += buf;
}

// The length of the well-formed UTF-8 sequence at s[i] (1..4) and its code point, or 0.
std::size_t Utf8At(std::string_view s, std::size_t i, uint32_t& cp) {
    const auto b = [&](std::size_t k) { return uint8_t(s[i + k]); };
    const uint8_t c = b(0);
    std::size_t n;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is treated as malformed.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool Hidden(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string ShownText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t c = uint8_t(bytes[i]);
        if (c < 0x20 || c == 0x7F) {
            switch (c) {
                case 0: out += "\\0"; break;
                case '\t': out += "\\t"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                default: AppendHex(out, "\\x", c, 2);
            }
            ++i;
            continue;
        }
        uint32_t cp = 0;
        const std::size_t n = Utf8At(bytes, i, cp);
        // Escaping only the lead byte lets a well-formed character right after a bad byte still be
        // shown.
        if (n == 0) {
            AppendHex(out, "\\x", c, 2);
            ++i;
        } else if (Hidden(cp)) {
            AppendHex(out, "\\u", cp, 4);
            i += n;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace vireo
