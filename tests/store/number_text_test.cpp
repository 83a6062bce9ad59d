/*
 * Tests for the text-to-number parsers and for GbkCut. The parsers are ParseInt32, ParseInt64,
 * ParseFloat and ParseDouble, run under several NumberSyntax settings. The case tables check both
 * the optional value and the NumberError reason, which is reset before each call. GbkCut cases
 * check that GBK text is cut only at character boundaries and stops at a NUL.
 */
#include "store/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>

#include "store/gbk_text.h"
#include "store/ini_file.h"

namespace vireo {
namespace {

// The default syntax skips leading blanks (" \t42" reads as 42). It refuses trailing blanks and
// any leftover text, and it does not accept "$" or "0x".
constexpr NumberSyntax Decimal() { return NumberSyntax{}; }
constexpr NumberSyntax Hex() {
    NumberSyntax s;
    s.hex = true;
    return s;
}
// Hex with wrapping lets a 32-bit pattern above INT32_MAX stand for a negative: "$FFFFFFFF" gives
// -1, but 33 bits ("$100000000") is still out of range.
constexpr NumberSyntax Settings() {  // as settings values are read
    NumberSyntax s;
    s.hex = true;
    s.hexWrapsToInt32 = true;
    s.trailingBlanks = true;
    s.blanks = " \t\r\n\v\f";
    return s;
}
// Only the leading number counts, and whatever follows is ignored: "12abc" gives 12.
constexpr NumberSyntax Prefix() {
    NumberSyntax s;
    s.wholeText = false;
    return s;
}

TEST(NumberText, Int32EdgeCases) {
    struct Case {
        const char* text;
        NumberSyntax syntax;
        std::optional<int32_t> value;
        NumberError why;
    } cases[] = {
        {"", Decimal(), {}, NumberError::NoNumber},
        {"   ", Decimal(), {}, NumberError::NoNumber},
        {" \t42", Decimal(), 42, NumberError::None},
        {"42 ", Decimal(), {}, NumberError::Trailing},
        {"42 ", Settings(), 42, NumberError::None},
        {"+7", Decimal(), 7, NumberError::None},
        {"-", Decimal(), {}, NumberError::NoNumber},
        {"--5", Decimal(), {}, NumberError::NoNumber},
        {"+-5", Decimal(), {}, NumberError::NoNumber},
        {"- 5", Decimal(), {}, NumberError::NoNumber},
        {"2147483647", Decimal(), 2147483647, NumberError::None},
        {"2147483648", Decimal(), {}, NumberError::OutOfRange},
        {"-2147483648", Decimal(), INT32_MIN, NumberError::None},
        {"-2147483649", Decimal(), {}, NumberError::OutOfRange},
        {"99999999999999999999999999999999", Decimal(), {}, NumberError::OutOfRange},
        {"12abc", Decimal(), {}, NumberError::Trailing},
        {"12abc", Prefix(), 12, NumberError::None},
        {"1.5", Decimal(), {}, NumberError::Trailing},
        {"$10", Decimal(), {}, NumberError::NoNumber},
        {"$ff", Hex(), 255, NumberError::None},
        {"-0x1F", Hex(), -31, NumberError::None},
        {"0x", Hex(), {}, NumberError::NoNumber},
        {"$", Hex(), {}, NumberError::NoNumber},
        {"0x-5", Hex(), {}, NumberError::NoNumber},
        {"0xZ", Hex(), {}, NumberError::NoNumber},
        {"$FFFFFFFF", Hex(), {}, NumberError::OutOfRange},
        {"$FFFFFFFF", Settings(), -1, NumberError::None},
        {"0x80000000", Settings(), INT32_MIN, NumberError::None},
        {"$100000000", Settings(), {}, NumberError::OutOfRange},
        {"-$FFFFFFFF", Settings(), {}, NumberError::OutOfRange},
        {"-$80000000", Settings(), INT32_MIN, NumberError::None},
    };
    for (const Case& c : cases) {
        NumberError why = NumberError::None;
        EXPECT_EQ(ParseInt32(c.text, c.syntax, &why), c.value) << '"' << c.text << '"';
        EXPECT_EQ(why, c.why) << '"' << c.text << '"';
    }
}

// The negative limit has one more unit of magnitude than the positive. 18446744073709551615, which
// fits 64 unsigned bits, is still refused. Forty digits of leading zeros still parse, so length
// alone does not cause a failure.
TEST(NumberText, Int64LimitsNeverOverflow) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", {}},
        {"-9223372036854775808", INT64_MIN},
        {"--9223372036854775808", {}},
        {"-9223372036854775809", {}},
        {"18446744073709551615", {}},
        {"18446744073709551616", {}},
        {"-99999999999999999999999999999999999999", {}},
        {"0000000000000000000000000000000000000012", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt64(c.text), c.value) << c.text;
    // 0x8000000000000000 is 2^63, which fits only once negated.
    EXPECT_EQ(ParseInt64("-0x8000000000000000", Hex()), INT64_MIN);
    // Seventeen hex digits need 68 bits.
    EXPECT_EQ(ParseInt64("0xFFFFFFFFFFFFFFFFF", Hex()), std::nullopt);
}

TEST(NumberText, FloatEdgeCases) {
    struct Case {
        const char* text;
        NumberSyntax syntax;
        std::optional<float> value;
        NumberError why;
    } cases[] = {
        {"1e6", Decimal(), 1e6f, NumberError::None},       {"1e30", Decimal(), 1e30f, NumberError::None},
        {"-1e30", Decimal(), -1e30f, NumberError::None},   {"1e39", Decimal(), {}, NumberError::OutOfRange},
        {"-1e39", Decimal(), {}, NumberError::OutOfRange}, {"1e400", Decimal(), {}, NumberError::OutOfRange},
        {"1e-60", Decimal(), 0.0f, NumberError::None},     {"nan", Decimal(), {}, NumberError::NoNumber},
        {"inf", Decimal(), {}, NumberError::NoNumber},     {"-inf", Decimal(), {}, NumberError::NoNumber},
        {"0x10", Decimal(), {}, NumberError::Trailing},    {"0x10", Prefix(), 0.0f, NumberError::None},
        {"", Decimal(), {}, NumberError::NoNumber},        {".", Decimal(), {}, NumberError::NoNumber},
        {".5", Decimal(), 0.5f, NumberError::None},        {"5.", Decimal(), 5.0f, NumberError::None},
        {"1e", Decimal(), {}, NumberError::Trailing},      {"1e", Prefix(), 1.0f, NumberError::None},
        {"2E-1x", Prefix(), 0.2f, NumberError::None},      {"1,5", Prefix(), 1.0f, NumberError::None},
        {"--1", Decimal(), {}, NumberError::NoNumber},
    };
    for (const Case& c : cases) {
        NumberError why = NumberError::None;
        EXPECT_EQ(ParseFloat(c.text, c.syntax, &why), c.value) << '"' << c.text << '"';
        EXPECT_EQ(why, c.why) << '"' << c.text << '"';
    }
    EXPECT_EQ(ParseDouble("1e300"), 1e300);
    // 1e39 is out of range for a float but fits a double.
    EXPECT_EQ(ParseDouble("1e39"), 1e39);
}

// LC_NUMERIC is process-wide, so the old name is saved and restored. If none of the locales
// exists, the test runs under the current one.
TEST(NumberText, FloatIgnoresTheLocale) {
    // A locale with a decimal comma, when the machine has one; the result must not change.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    EXPECT_EQ(ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(ParseFloat("1,5", Prefix()), 1.0f);
    std::setlocale(LC_NUMERIC, old.c_str());
}

TEST(GbkCut, NeverSplitsACharacter) {
    // "遥控" is D2A3 BFD8 in GBK.
    struct Case {
        std::string gbk;
        std::size_t max;
        std::string cut;
    } cases[] = {
        {"abc", 2, "ab"},
        {"\xD2\xA3\xBF\xD8", 3, "\xD2\xA3"},
        {"\xD2\xA3\xBF\xD8", 4, "\xD2\xA3\xBF\xD8"},
        {"a\xD2\xA3", 2, "a"},
        {"a\xD2\xA3", 1, "a"},
        {"\xD2\xA3", 1, ""},
        {"\xD2\xA3", 0, ""},
        {std::string("ab\0cd", 5), 5, "ab"},
        {"a\xD2", 5, "a\xD2"},  // a lone lead byte at the end has no partner
        {"\xFF\xFF\xFF", 2, "\xFF\xFF"},  // 0xFF never leads a character
        {"\x81\x40x", 2, "\x81\x40"},
        // A NUL right after a lead byte ends the text; it is never taken as the trail byte.
        {std::string("a\xD2\0\xA3", 4), 4, "a\xD2"},
        {std::string("\xD2\0", 2), 2, "\xD2"},
        {std::string("\xD2\0", 2), 1, "\xD2"},
    };
    // GbkCut keeps the longest prefix of at most max bytes that ends on a character boundary. For
    // example, with "a\xD2\xA3" and max 2, the two-byte character would end at byte 3, so only "a"
    // is kept.
    for (const Case& c : cases) EXPECT_EQ(GbkCut(c.gbk, c.max), c.cut) << c.max;
}

}  // namespace
}  // namespace vireo
