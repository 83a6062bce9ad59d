#include "store/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vireo {
namespace {

TEST(ShownText, ControlsAreEscapedAndNothingIsCut) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"remote.ir", "remote.ir"},
        {"遥控器 ü", "遥控器 ü"},  // printable UTF-8 stays
        {"\x1B[2J\x1B]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
        {std::string("ab\0cd", 5), "ab\\0cd"},  // a NUL does not end the text
        {"a\tb\r\nc\x7F", "a\\tb\\r\\nc\\x7F"},
        {"\xC2\x9B"
         "31m",
         "\\u009B31m"},  // the C1 control sequence introducer
        {"\x9B"
         "31m",
         "\\x9B31m"},  // the same as a bare byte
        {"x\xE2\x80\xAEtxt.exe", "x\\u202Etxt.exe"},  // right-to-left override
        {"\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},  // overlong, surrogate
        {"\xE4\xB8", "\\xE4\\xB8"},  // cut sequence
        {"\\x41", "\\x41"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownText(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace vireo
