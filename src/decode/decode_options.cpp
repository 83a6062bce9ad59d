#include "decode/decode_options.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace vireo {

namespace {

struct BoxInfo {
    std::string_view textKey;
    std::string_view tab;
    std::string_view control;
    std::string_view defaultText;
};

BoxInfo Info(OptionBox box) {
    switch (box) {
    case OptionBox::StdCoefficient:
        return {"sInvalidStdCoefficient", "TabSheet1", "Edit2", kDefaultCoefficientText};
    case OptionBox::AirCoefficient:
        return {"sInvalidAirCoefficient", "TabSheet9", "Edit3", kDefaultCoefficientText};
    case OptionBox::UserCoefficient:
        return {"sInvalidUserCoefficient", "TabSheet8", "Edit4", kDefaultCoefficientText};
    case OptionBox::AverageTolerance:
        return {"sInvalidAverageTolerance", "TabSheet2", "Edit7", kDefaultToleranceText};
    }
    return {};
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod follows LC_NUMERIC, which a GUI program sets from the user's environment; the boxes
// always use the decimal point.
locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

}  // namespace

std::string_view InvalidOptionTextKey(OptionBox box) { return Info(box).textKey; }
std::string_view InvalidOptionTab(OptionBox box) { return Info(box).tab; }
std::string_view InvalidOptionControl(OptionBox box) { return Info(box).control; }
std::string_view OptionDefaultText(OptionBox box) { return Info(box).defaultText; }

bool ReadFloatPrefix(std::string_view text, float& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) { ++i; ++digits; }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) { ++i; ++digits; }
    }
    if (digits == 0) {  // no number at the start: reads as 0
        value = 0.0f;
        return true;
    }
    std::size_t end = i;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) ++j;
            end = j;
        }
    }
    // Only the checked prefix reaches strtod, so hexadecimal, "inf" and "nan" forms never do.
    std::string prefix(text.substr(start, end - start));
    errno = 0;
    const double d = strtod_l(prefix.c_str(), nullptr, CLocale());
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) return false;
    value = float(d);
    return true;
}

bool ReadDecimalInt(std::string_view text, int32_t& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == n) return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        if (!IsDigit(text[i])) return false;
        v = v * 10 + (text[i] - '0');
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = int32_t(v);
    return true;
}

float ReadCoefficient(std::string& text, OptionBox box, OptionListener* listener) {
    float value = 0.0f;
    if (ReadFloatPrefix(text, value)) return value;
    text = std::string(OptionDefaultText(box));
    if (listener) listener->InvalidOption(box);
    return 1.0f;
}

}  // namespace vireo
