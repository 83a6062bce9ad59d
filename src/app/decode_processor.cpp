#include "app/decode_processor.h"

#include "decode/averaging.h"

namespace vireo {

void DecodeProcessor::Average(Channel& ch) { AverageChannel(ch, state_.options.toleranceText, optionListener_); }

void DecodeProcessor::Decode(Channel& ch, const std::string& errorText) {
    DecodeChannel(state_, workspace_, ch, errorText, optionListener_);
}

std::string DecodeProcessor::SelectedProtocolText() const { return vireo::SelectedProtocolText(state_); }

std::optional<std::string> DecodeProcessor::SelectedUserSchemeName() const {
    std::string name;
    if (!vireo::SelectedUserSchemeName(state_, name)) return std::nullopt;
    return name;
}

}  // namespace vireo
