// Decoding in vireo-decode: every capture is decoded as the program decodes the scratch lane of
// a placement (the capture alone, no averaging) with the same driver, options and schemes, so
// the tool's answers are the program's answers.
#pragma once

#include <string>
#include <vector>

#include "decode/decode_driver.h"
#include "store/capture_record.h"
#include "store/channel.h"

namespace vireo::cli {

struct DecodedCapture {
    Channel scratch;  // the capture and what the standard decoder found in it
    float carrierKHz = 0.0f;  // carrier estimate of the capture
    bool airDecoded = false;  // the air-conditioner grid below holds settings
    AirGrid airGrid;
    bool userTried = false;  // schemes were given (--userdef)
    int userIndex = -1;  // the selected scheme after the decode
    std::string userName;  // its name (UTF-8), "" when no scheme is selected
    std::string userResult;  // the user-scheme result text
    bool userMatched = false;
};

class DecodeSession {
public:
    // state holds the options and schemes to decode with; errorText is the program's "sError".
    DecodeSession(DecodeState state, std::string errorText, bool userTried);
    DecodedCapture Decode(const CaptureRecord& record);
    const DecodeState& State() const { return state_; }
    bool UserTried() const { return userTried_; }

private:
    DecodeState state_;
    DecodeWorkspace workspace_;  // reused for every capture
    std::string errorText_;
    bool userTried_;
};

}  // namespace vireo::cli
