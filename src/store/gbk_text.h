// Texts inside the program are UTF-8. Only the byte fields of stored records (capture names,
// scheme names) hold code page 936 (GBK) bytes, exactly as the files carry them; these two
// functions convert at that boundary. Bytes that do not convert become U+FFFD / '?'.
#pragma once

#include <string>
#include <string_view>

namespace vireo {

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
// Any other code page iconv knows ("BIG5", ...) to UTF-8.
std::string ToUtf8(std::string_view bytes, const char* codepage);
bool IsValidUtf8(std::string_view bytes);

}  // namespace vireo
