/*
 * Holds the default decode, which finds nothing.
 */
#include "app/lane_processor.h"

namespace vireo {

// Clears every result field and reports errorText as both the standard and the user text, with no
// user scheme.
CaptureDecode LaneProcessor::Decode(Channel& ch, const std::string& errorText) {
    ch.resultText = errorText;
    ch.protocolName.clear();
    ch.customCode = 0;
    ch.keyCode = 0;
    ch.protocolRow = 0;
    ch.alsoDecodes.clear();
    ch.continues = false;
    ch.compensationUs = 0;
    return {{}, errorText, std::nullopt, errorText};
}

}  // namespace vireo
