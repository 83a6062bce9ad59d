// The real averaging and decoding of the capture road: a LaneProcessor over the decode driver's
// state. The session fills State().options from the settings before each step and reads back
// what the decoders changed (selections moved by automatic mode, a coefficient or tolerance text
// reset to its default); the option listener hears which box was rejected.
#pragma once

#include <string>

#include "app/lane_processor.h"
#include "decode/decode_driver.h"
#include "decode/decode_options.h"

namespace vireo {

class DecodeProcessor : public LaneProcessor {
public:
    DecodeState& State() { return state_; }
    const DecodeState& State() const { return state_; }
    // Told about an option text that had to be replaced by its default; may be null.
    void SetOptionListener(OptionListener* listener) { optionListener_ = listener; }

    void Average(Channel& ch) override;
    CaptureDecode Decode(Channel& ch, const std::string& errorText) override;

private:
    DecodeState state_;
    // Kept across decodes: the decoders' state and the scaled rows, so a decode allocates nothing.
    DecodeWorkspace workspace_;
    OptionListener* optionListener_ = nullptr;
};

}  // namespace vireo
