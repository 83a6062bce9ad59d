// Averaging and decoding of one lane, as the capture road asks for them. DecodeProcessor
// (decode_processor.h) is the real one, over the decode driver; a test's stand-in overrides only
// what it watches (by default averaging copies the capture and decoding finds nothing).
//
// A decode hands back everything the road reports about the capture besides the lane's own
// fields: nothing is left behind in the processor for the road to read afterwards.
#pragma once

#include <optional>
#include <string>

#include "store/channel.h"

namespace vireo {

// What one decode of a capture found, besides what it wrote into the lane.
struct CaptureDecode {
    std::string rowText;  // the selected standard row's name after the decode ("" when none)
    std::string standardText;  // the standard result: the lane's resultText
    std::optional<std::string> userScheme;  // the selected user scheme's name (none: no scheme)
    std::string userText;  // the user-scheme decoder's text
};

class LaneProcessor {
public:
    virtual ~LaneProcessor() = default;

    // Makes ch.averaged (and ch.carrierKHz) from ch.capture; smooths when ch.showAverage.
    virtual void Average(Channel& ch) { ch.averaged = ch.capture; }
    // Decodes ch.capture into the lane's result fields (resultText, protocolName, codes,
    // protocolRow, alsoDecodes, continues, compensationUs) and returns the rest of what was
    // found. errorText is the current "sError".
    virtual CaptureDecode Decode(Channel& ch, const std::string& errorText);
};

}  // namespace vireo
