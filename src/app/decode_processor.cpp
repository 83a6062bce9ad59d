/*
 * Adapts the decode driver to LaneProcessor: both calls share state_, so Decode reads the selected
 * row, scheme and user text only after DecodeChannel has updated them, and Average uses the
 * current tolerance text.
 */
#include "app/decode_processor.h"

#include "decode/averaging.h"

namespace vireo {

void DecodeProcessor::Average(Channel& ch) { AverageChannel(ch, state_.options.toleranceText, optionListener_); }

CaptureDecode DecodeProcessor::Decode(Channel& ch, const std::string& errorText) {
    DecodeChannel(state_, workspace_, ch, errorText, optionListener_);
    CaptureDecode found;
    found.rowText = SelectedProtocolText(state_);
    found.standardText = ch.resultText;
    std::string scheme;
    if (SelectedUserSchemeName(state_, scheme)) found.userScheme = std::move(scheme);
    found.userText = state_.userResultText;
    return found;
}

}  // namespace vireo
