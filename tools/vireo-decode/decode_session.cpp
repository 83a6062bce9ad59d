#include "decode_session.h"

#include <utility>

#include "decode/averaging.h"

namespace vireo::cli {

DecodeSession::DecodeSession(DecodeState state, std::string errorText, bool userTried)
    : state_(std::move(state)), errorText_(std::move(errorText)), userTried_(userTried) {
    // Before the first decode no scheme has answered yet; with nothing checked the text would
    // otherwise stay empty.
    state_.userResultText = errorText_;
}

DecodedCapture DecodeSession::Decode(const CaptureRecord& record) {
    DecodedCapture d;
    d.scratch.capture = record;
    DecodeChannel(state_, workspace_, d.scratch, errorText_, nullptr);
    d.carrierKHz = EstimateCarrierKHz(record);
    d.airDecoded = state_.airDecoded;
    if (d.airDecoded) d.airGrid = state_.airGrid;
    d.userTried = userTried_;
    if (userTried_) {
        d.userIndex = state_.options.userIndex;
        SelectedUserSchemeName(state_, d.userName);
        d.userResult = state_.userResultText;
        d.userMatched = state_.userMatched;
    }
    return d;
}

}  // namespace vireo::cli
