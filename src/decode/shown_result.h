// How a lane's standard decode is shown in the status line and the result lists: the format
// name with the count of further rows that accept the capture ("+2"), the result text with a
// mark when the frame goes on past the decoded part ("…") and the receiver compensation the
// match needed ("(补偿 150us)"). The texts come from the UI text store.
#pragma once

#include <string>

#include "store/channel.h"
#include "ui/ui_text.h"

namespace vireo {

// The format name, followed by " +N" when N other rows also decode the capture.
std::string ShownFormatText(const Channel& lane, const UiTextStore& texts);

// A result text with the continuing mark and the compensation note.
std::string ShownResultText(const std::string& resultText, bool continues, int32_t compensationUs,
                            const UiTextStore& texts);
// The lane's own result text, decorated as above.
std::string ShownResultText(const Channel& lane, const UiTextStore& texts);

}  // namespace vireo
