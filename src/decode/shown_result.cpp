/*
 * Builds the display strings for a lane's decode, filling placeholders in UI texts with the extra
 * row count and the compensation in microseconds.
 */
#include "decode/shown_result.h"

namespace vireo {

std::string ShownFormatText(const Channel& lane, const UiTextStore& texts) {
    std::string s = lane.protocolName;
    // An empty protocol name gets no count, so a lane without a format shows nothing even when
    // other rows matched.
    if (!lane.alsoDecodes.empty() && !s.empty())
        s += " " + FillIn(texts.Get("sAlsoDecodesCount"), {std::to_string(lane.alsoDecodes.size())});
    return s;
}

std::string ShownResultText(const std::string& resultText, bool continues, int32_t compensationUs,
                            const UiTextStore& texts) {
    std::string s = resultText;
    // The continuing mark is appended with no blank; the compensation note gets one.
    if (continues) s += texts.Get("sFrameContinues");
    if (compensationUs != 0) s += " " + FillIn(texts.Get("sCompensated"), {std::to_string(compensationUs)});
    return s;
}

std::string ShownResultText(const Channel& lane, const UiTextStore& texts) {
    return ShownResultText(lane.resultText, lane.continues, lane.compensationUs, texts);
}

}  // namespace vireo
