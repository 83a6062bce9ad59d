/*
 * Gives each rejectable option box its message key and default text, and reads typed option texts
 * through the shared number parser, which skips " \t\r\n" blanks. Only ReadCoefficient rewrites a
 * text and notifies the listener, and only when ReadFloatPrefix fails.
 */
#include "decode/decode_options.h"

#include "store/number_text.h"

namespace vireo {

namespace {

struct BoxInfo {
    std::string_view textKey;
    std::string_view defaultText;
};

BoxInfo Info(OptionBox box) {
    switch (box) {
        case OptionBox::StdCoefficient: return {"sInvalidStdCoefficient", kDefaultCoefficientText};
        case OptionBox::AirCoefficient: return {"sInvalidAirCoefficient", kDefaultCoefficientText};
        case OptionBox::UserCoefficient: return {"sInvalidUserCoefficient", kDefaultCoefficientText};
        case OptionBox::AverageTolerance: return {"sInvalidAverageTolerance", kDefaultToleranceText};
    }
    // Reached only for a value outside the four enumerators, and yields an empty key and an empty
    // default.
    return {};
}

}  // namespace

std::string_view InvalidOptionTextKey(OptionBox box) { return Info(box).textKey; }
std::string_view OptionDefaultText(OptionBox box) { return Info(box).defaultText; }

bool ReadFloatPrefix(std::string_view text, float& value) {
    NumberSyntax syntax;
    // Trailing text is ignored, so "1.5x" reads as 1.5.
    syntax.wholeText = false;
    syntax.blanks = " \t\r\n";
    NumberError why = NumberError::None;
    const std::optional<float> v = ParseFloat(text, syntax, &why);
    if (v) {
        value = *v;
        return true;
    }
    // An empty or letter-only box therefore gives a coefficient of 0, not the 1.0 fallback. Only
    // other parse errors return false.
    if (why == NumberError::NoNumber) {  // no number at the start: reads as 0
        value = 0.0f;
        return true;
    }
    return false;
}

bool ReadDecimalInt(std::string_view text, int32_t& value) {
    NumberSyntax syntax;
    syntax.blanks = " \t\r\n";
    const std::optional<int32_t> v = ParseInt32(text, syntax);
    if (!v) return false;
    value = *v;
    return true;
}

float ReadCoefficient(std::string& text, OptionBox box, OptionListener* listener) {
    float value = 0.0f;
    if (ReadFloatPrefix(text, value)) return value;
    text = std::string(OptionDefaultText(box));
    if (listener) listener->InvalidOption(box);
    // This matches the "1.0" text just written back, so the box and the value agree.
    return 1.0f;
}

}  // namespace vireo
