/*
 * Parses integers and decimal fractions from text under the rules of a NumberSyntax. Both integer
 * parsers share ReadMagnitude, which skips blanks, reads one sign and a base prefix, builds an
 * unsigned 64-bit magnitude while flagging overflow, and checks what follows through RestAllowed;
 * ParseInt64 and ParseInt32 then apply the sign and their own range. ParseDouble checks the
 * decimal syntax itself and hands only that span to strtod_l in the "C" locale, and ParseFloat
 * narrows its result. Every failure goes through Fail, so *why is set on each path when it is
 * given.
 */
#include "store/number_text.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace vireo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlankIn(char c, std::string_view blanks) { return blanks.find(c) != std::string_view::npos; }

template <class T>
std::optional<T> Fail(NumberError* why, NumberError e) {
    if (why) *why = e;
    return std::nullopt;
}

// Checks what follows the number at `end` against the syntax.
bool RestAllowed(std::string_view text, std::size_t end, const NumberSyntax& syntax) {
    // Without wholeText anything may follow. With it and trailingBlanks, "12 " passes, while "12
    // x" fails because end stops at 'x'.
    if (!syntax.wholeText) return true;
    if (syntax.trailingBlanks)
        while (end < text.size() && IsBlankIn(text[end], syntax.blanks)) ++end;
    return end == text.size();
}

// The magnitude as an unsigned 64-bit value, with `hex` telling which base was read. Overflow
// is detected before it happens; a magnitude above 2^64-1 is OutOfRange.
struct Magnitude {
    bool ok = false;
    NumberError error = NumberError::NoNumber;
    bool negative = false;
    bool hex = false;
    uint64_t value = 0;
};

Magnitude ReadMagnitude(std::string_view text, const NumberSyntax& syntax) {
    Magnitude m;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlankIn(text[i], syntax.blanks)) ++i;
    // Only one sign is taken, so "--5" finds '-' where a digit should be and fails as NoNumber.
    if (i < n && (text[i] == '+' || text[i] == '-')) m.negative = text[i++] == '-';
    int base = 10;
    // bareHex skips the '$' and "0x" checks, so "0x1F" reads the digit '0' and stops at 'x'.
    if (syntax.bareHex) {
        base = 16;
    } else if (syntax.hex && i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (syntax.hex && i + 2 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
               HexValue(text[i + 2]) >= 0) {
        base = 16;
        i += 2;
    } else if (syntax.hex && syntax.wholeText && i + 1 < n && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        // m.error is still NoNumber here.
        return m;  // "0x" without digits
    }
    m.hex = base == 16;
    std::size_t digits = 0;
    bool overflow = false;
    for (; i < n; ++i) {
        const int d = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (d < 0) break;
        ++digits;
        // value * base + d fits exactly when value <= (UINT64_MAX - d) / base. Example: base 10, d
        // 6, value 1844674407370955161 exceeds 1844674407370955160, so it overflows. Digits are
        // still consumed so that i ends after the number.
        if (m.value > (UINT64_MAX - uint64_t(d)) / uint64_t(base)) overflow = true;
        if (!overflow) m.value = m.value * uint64_t(base) + uint64_t(d);
    }
    if (digits == 0) return m;
    // Trailing text is reported before overflow, so "99999999999999999999x" gives Trailing.
    if (!RestAllowed(text, i, syntax)) {
        m.error = NumberError::Trailing;
        return m;
    }
    if (overflow) {
        m.error = NumberError::OutOfRange;
        return m;
    }
    m.ok = true;
    m.error = NumberError::None;
    return m;
}

// strtod follows LC_NUMERIC, which a GUI program sets from the user's environment; numbers in
// boxes, files and options always use the decimal point.
locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

}  // namespace

std::optional<int64_t> ParseInt64(std::string_view text, const NumberSyntax& syntax, NumberError* why) {
    Magnitude m = ReadMagnitude(text, syntax);
    if (!m.ok) return Fail<int64_t>(why, m.error);
    if (why) *why = NumberError::None;
    // 2^63 is the magnitude of INT64_MIN, which has no positive int64_t, so that case is returned
    // directly.
    constexpr uint64_t kMinMagnitude = uint64_t(INT64_MAX) + 1;
    if (m.negative) {
        if (m.value > kMinMagnitude) return Fail<int64_t>(why, NumberError::OutOfRange);
        if (m.value == kMinMagnitude) return INT64_MIN;
        return -int64_t(m.value);
    }
    if (m.value > uint64_t(INT64_MAX)) return Fail<int64_t>(why, NumberError::OutOfRange);
    return int64_t(m.value);
}

std::optional<int32_t> ParseInt32(std::string_view text, const NumberSyntax& syntax, NumberError* why) {
    Magnitude m = ReadMagnitude(text, syntax);
    if (!m.ok) return Fail<int32_t>(why, m.error);
    if (why) *why = NumberError::None;
    if (m.negative) {
        if (m.value > uint64_t(INT32_MAX) + 1) return Fail<int32_t>(why, NumberError::OutOfRange);
        return int32_t(-int64_t(m.value));
    }
    if (m.value <= uint64_t(INT32_MAX)) return int32_t(m.value);
    // The negative case has already returned, so only an unsigned value reaches this line.
    // "$FFFFFFFF" is 4294967295, which keeps its bits as -1.
    if (m.hex && syntax.hexWrapsToInt32 && m.value <= UINT32_MAX) return int32_t(uint32_t(m.value));
    return Fail<int32_t>(why, NumberError::OutOfRange);
}

std::optional<double> ParseDouble(std::string_view text, const NumberSyntax& syntax, NumberError* why) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlankIn(text[i], syntax.blanks)) ++i;
    // The sign belongs to the span passed to strtod.
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    // A '.' is taken even with no digits after it, so "5." is read as 5. "." alone has no digits
    // and fails.
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return Fail<double>(why, NumberError::NoNumber);
    std::size_t end = i;
    // "1e" or "1e+" leaves end before the 'e'. wholeText then reports Trailing; otherwise 1 is
    // read.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) ++j;
            end = j;
        }
    }
    if (!RestAllowed(text, end, syntax)) return Fail<double>(why, NumberError::Trailing);
    // Only the checked text reaches strtod, so its hexadecimal, "inf" and "nan" forms never do.
    const std::string number(text.substr(start, end - start));
    const double d = strtod_l(number.c_str(), nullptr, CLocale());
    // Only overflow to infinity fails. A value too small to represent comes back as 0 or a
    // subnormal.
    if (!std::isfinite(d)) return Fail<double>(why, NumberError::OutOfRange);
    if (why) *why = NumberError::None;
    return d;
}

std::optional<float> ParseFloat(std::string_view text, const NumberSyntax& syntax, NumberError* why) {
    std::optional<double> d = ParseDouble(text, syntax, why);
    if (!d) return std::nullopt;
    // For example, "1e39" is a finite double but exceeds FLT_MAX.
    if (std::fabs(*d) > double(FLT_MAX)) return Fail<float>(why, NumberError::OutOfRange);
    return float(*d);
}

}  // namespace vireo
