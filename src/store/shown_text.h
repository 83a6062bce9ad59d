// Text from outside (file names, words quoted from a file, option values) shown in a message:
// control characters would drive the terminal or the log viewer (an escape sequence can
// rewrite the screen), and a NUL would end the message early. ShownText keeps printable UTF-8
// as it is and writes everything else as a visible escape.
#pragma once

#include <string>
#include <string_view>

namespace vireo {

// \0 \t \n \r for those bytes; \xHH for other C0 controls, DEL and bytes that are not UTF-8;
// \uHHHH for C1 controls and the characters that reorder or break lines (U+2028, U+2029,
// U+200E/F, U+202A..U+202E, U+2066..U+2069).
std::string ShownText(std::string_view bytes);

}  // namespace vireo
