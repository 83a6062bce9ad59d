// Texts inside the program are UTF-8. Only the byte fields of stored records (capture names,
// scheme names) hold code page 936 (GBK) bytes, exactly as the files carry them; these two
// functions convert at that boundary. Bytes that do not convert become U+FFFD / '?'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vireo {

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
// Any other code page iconv knows ("BIG5", ...) to UTF-8.
std::string ToUtf8(std::string_view bytes, const char* codepage);
bool IsValidUtf8(std::string_view bytes);

// The one place GBK bytes are cut to a field: the length of the longest prefix of `gbk` that
// holds at most maxBytes bytes, stops at the first NUL and never ends between the two bytes of
// a double-byte character (a lead byte 0x81..0xFE and the byte after it). A lead byte that is
// the very last byte of `gbk`, or followed by a NUL, has no partner and counts as one byte.
std::size_t GbkCutLength(std::string_view gbk, std::size_t maxBytes);
// That prefix itself.
std::string_view GbkCut(std::string_view gbk, std::size_t maxBytes);

}  // namespace vireo
