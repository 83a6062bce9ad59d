#include "decode/decode_options.h"

#include "store/number_text.h"

namespace vireo {

namespace {

struct BoxInfo {
    std::string_view message;
    std::string_view tab;
    std::string_view control;
    std::string_view defaultText;
};

BoxInfo Info(OptionBox box) {
    switch (box) {
    case OptionBox::StdCoefficient:
        return {"标准解码系数无效,将使用默认值1.0", "TabSheet1", "Edit2", "1.0"};
    case OptionBox::AirCoefficient:
        return {"空调解码系数无效,将使用默认值1.0", "TabSheet9", "Edit3", "1.0"};
    case OptionBox::UserCoefficient:
        return {"自定义解码系数无效,将使用默认值1.0.", "TabSheet8", "Edit4", "1.0"};
    case OptionBox::AverageTolerance:
        return {"平均处理误差时间无效,将使用默认值200us.", "TabSheet2", "Edit7", "200"};
    }
    return {};
}

}  // namespace

std::string_view InvalidOptionMessage(OptionBox box) { return Info(box).message; }
std::string_view InvalidOptionTab(OptionBox box) { return Info(box).tab; }
std::string_view InvalidOptionControl(OptionBox box) { return Info(box).control; }
std::string_view OptionDefaultText(OptionBox box) { return Info(box).defaultText; }

bool ReadFloatPrefix(std::string_view text, float& value) {
    NumberSyntax syntax;
    syntax.wholeText = false;
    syntax.blanks = " \t\r\n";
    NumberError why = NumberError::None;
    const std::optional<float> v = ParseFloat(text, syntax, &why);
    if (v) {
        value = *v;
        return true;
    }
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
    return 1.0f;
}

}  // namespace vireo
