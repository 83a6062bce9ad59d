#include "store/gbk_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace vireo {

namespace {

// Converts with iconv, replacing every byte sequence that does not convert by `bad` and
// carrying on after it, so a damaged name still shows what can be shown.
std::string Convert(std::string_view in, const char* to, const char* from, std::string_view bad) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[256];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, dst - buf);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            out.append(bad);  // EILSEQ or EINVAL: skip one byte
            ++src;
            --left;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return Convert(gbk, "UTF-8", "GBK", "\xEF\xBF\xBD"); }
std::string Utf8ToGbk(std::string_view utf8) { return Convert(utf8, "GBK", "UTF-8", "?"); }
std::string ToUtf8(std::string_view bytes, const char* codepage) {
    return Convert(bytes, "UTF-8", codepage, "\xEF\xBF\xBD");
}

std::size_t GbkCutLength(std::string_view gbk, std::size_t maxBytes) {
    std::size_t n = 0;
    while (n < gbk.size() && gbk[n] != '\0') {
        const uint8_t c = static_cast<uint8_t>(gbk[n]);
        // A NUL ends the text even right after a lead byte: it is never a trail byte.
        const std::size_t step = (c >= 0x81 && c != 0xFF && n + 1 < gbk.size() && gbk[n + 1] != '\0') ? 2 : 1;
        if (step > maxBytes - n) break;
        n += step;
    }
    return n;
}

std::string_view GbkCut(std::string_view gbk, std::size_t maxBytes) {
    return gbk.substr(0, GbkCutLength(gbk, maxBytes));
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        if (extra == 4 || i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace vireo
