/*
 * Maps the window's shared decode options onto the channel processor: averaging reads the
 * tolerance text and reports through the listener, decoding defers to the base class, and the
 * selection queries turn option indices into names.
 */
#include "app/qt/window_channel_processor.h"

#include "decode/averaging.h"
#include "decode/protocol_table.h"
#include "store/gbk_text.h"

namespace vireo {

void WindowChannelProcessor::Average(Channel& ch) { AverageChannel(ch, options_.toleranceText, listener_); }

void WindowChannelProcessor::Decode(Channel& ch, const std::string& errorText) {
    ChannelProcessor::Decode(ch, errorText);
}

std::string WindowChannelProcessor::SelectedProtocolText() const {
    if (options_.stdIndex < 0 || options_.stdIndex >= kProtocolRowCount) return {};
    // The row asked for is one past the index: index 0 names protocol row 1.
    return std::string(ProtocolRowName(options_.stdIndex + 1));
}

std::optional<std::string> WindowChannelProcessor::SelectedUserSchemeName() const {
    if (options_.userIndex < 0) return std::nullopt;
    // An index past the end of the scheme list gives an empty name rather than no selection.
    if (size_t(options_.userIndex) >= schemes_.size()) return std::string();
    return GbkToUtf8(schemes_[size_t(options_.userIndex)].NameBytes());
}

}  // namespace vireo
