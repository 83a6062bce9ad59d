// How a decoded custom code and key code are written wherever they are shown: the view's status
// line, the spoken key, the headless decoder's lines.
#pragma once

#include <cstdint>
#include <string>

namespace vireo {

// "NO" for a protocol without custom code (-1), else 8 upper-case hexadecimal digits.
std::string CustomCodeText(int32_t customCode);
// Upper-case hexadecimal, at least 2 digits ("0F", "ABC", "FFFFFFFF" for -1).
std::string KeyCodeText(int32_t keyCode);

}  // namespace vireo
