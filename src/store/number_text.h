// The one reader of numbers written as text: every box, settings value, file line and
// command-line option goes through these, each with the syntax it has always accepted, so the
// edge rules (signs, blanks, hexadecimal, range, trailing text) are decided in one place.
// Nothing here depends on the locale, and no input, however long or odd, overflows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vireo {

struct NumberSyntax {
    // Integers only: "$1F" or "0x1F" / "0X1F" after the optional sign are hexadecimal.
    bool hex = false;
    // Integers only: the digits are hexadecimal, with no prefix ("1F"); overrides hex.
    bool bareHex = false;
    // ParseInt32 only: a hexadecimal value without '-' from 0x80000000 to 0xFFFFFFFF gives the
    // int32 with the same bits ("$FFFFFFFF" is -1), as 32-bit settings are often written.
    bool hexWrapsToInt32 = false;
    // True: the number must be the whole text (apart from the blanks allowed around it).
    // False: the longest number at the start is read and whatever follows is ignored.
    bool wholeText = true;
    // Whole text: blanks after the number are allowed.
    bool trailingBlanks = false;
    // The characters skipped before the number (and after it, with trailingBlanks).
    std::string_view blanks = " \t";
};

enum class NumberError {
    None,
    NoNumber,  // no digits where the number should start ("", "-", "0x", "abc", "--5")
    OutOfRange,  // digits that do not fit the result type ("2147483648" for 32 bits, "1e39" for float)
    Trailing,  // whole text: something other than the allowed blanks follows the number
};

// An optional sign ('+' or '-', one only), then decimal digits (or, with syntax.hex, '$' or
// "0x" and hexadecimal digits). nullopt on any error, with the kind in *why when given.
std::optional<int64_t> ParseInt64(std::string_view text, const NumberSyntax& syntax = {}, NumberError* why = nullptr);
std::optional<int32_t> ParseInt32(std::string_view text, const NumberSyntax& syntax = {}, NumberError* why = nullptr);

// A decimal fraction: an optional sign, digits with an optional '.' (at least one digit on
// either side), then an optional exponent ("e", an optional sign, digits; an 'e' without digits
// is not part of the number). Never "inf", "nan" or hexadecimal; a value beyond the type's
// range is OutOfRange, one too small to represent reads as 0. syntax.hex is ignored.
std::optional<double> ParseDouble(std::string_view text, const NumberSyntax& syntax = {}, NumberError* why = nullptr);
std::optional<float> ParseFloat(std::string_view text, const NumberSyntax& syntax = {}, NumberError* why = nullptr);

}  // namespace vireo
