// The real averaging and decoding of the capture road: a ChannelProcessor over the decode
// driver's state. The window fills state().options from its controls before a placement and
// reads back what the decoders changed (selections moved by automatic mode, a coefficient or
// tolerance text reset to its default); the listener hears which box was rejected.
#pragma once

#include <optional>
#include <string>

#include "app/capture_road_listener.h"
#include "decode/decode_driver.h"
#include "decode/decode_options.h"

namespace vireo {

class DecodeProcessor : public ChannelProcessor {
public:
    DecodeState& State() { return state_; }
    const DecodeState& State() const { return state_; }
    // Told about an option text that had to be replaced by its default; may be null.
    void SetOptionListener(OptionListener* listener) { optionListener_ = listener; }

    void Average(Channel& ch) override;
    void Decode(Channel& ch, const std::string& errorText) override;
    std::string StandardResultText() const override { return state_.stdResultText; }
    std::string UserResultText() const override { return state_.userResultText; }
    std::string SelectedProtocolText() const override;
    std::optional<std::string> SelectedUserSchemeName() const override;

private:
    DecodeState state_;
    // Kept across decodes: the decoders' state and the scaled rows, so a decode allocates nothing.
    DecodeWorkspace workspace_;
    OptionListener* optionListener_ = nullptr;
};

}  // namespace vireo
