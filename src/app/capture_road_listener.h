// What the capture road needs from the rest of the program while a capture travels its road:
// the screen side (CaptureRoadListener, implemented by the main window) and the averaging and
// decoding side (ChannelProcessor, implemented on top of the decode driver). Both have
// do-nothing defaults so a test or a tool overrides only what it watches.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "store/capture_record.h"
#include "store/channel.h"

namespace vireo {

// Everything the user must see or hear, and the lists the capture road appends to.
class CaptureRoadListener {
public:
    virtual ~CaptureRoadListener() = default;

    // The scroll range of the view must be recomputed (the longest capture may have changed).
    virtual void UpdateScrollRange() {}
    // The four lanes changed: redraw the whole view.
    virtual void RedrawView() {}

    // One line for the standard-result list (append and scroll to the last line).
    virtual void AppendStandardResultLine(const std::string& /*line*/) {}
    // One line for the user-scheme result list (append and scroll to the last line).
    virtual void AppendUserResultLine(const std::string& /*line*/) {}
    // The big-digit window: rowText into its upper box, resultText into its lower box.
    virtual void ShowBigDigits(const std::string& /*rowText*/, const std::string& /*resultText*/) {}

    // Whether the voice prompt check box is on (read at the moment of speaking).
    virtual bool VoicePromptEnabled() const { return false; }
    // Queue hexadecimal digits, or "r" for the error prompt, for speaking.
    virtual void SpeakText(const std::string& /*text*/) {}

    // The 100-byte result notice for the companion program, to send if it is there.
    virtual void SendResultNotice(const std::array<uint8_t, 100>& /*block*/) {}

    // A sampler capture for the history list (which keeps the last 500).
    virtual void AppendHistory(const CaptureRecord& /*record*/) {}
    // A capture for the favourites list; then the favourites tab is brought to the front.
    virtual void AppendFavourite(const CaptureRecord& /*record*/) {}
    virtual void ShowFavouritesTab() {}
};

// Averaging and decoding of one lane, and the decode driver's state that the capture road
// reports from. DecodeProcessor is the real one (also what a road given no processor
// uses); the defaults here let a test's stand-in override only what it watches: averaging
// copies the capture unchanged, decoding finds nothing.
class ChannelProcessor {
public:
    virtual ~ChannelProcessor() = default;

    // Makes ch.averaged (and ch.carrierKHz) from ch.capture; smooths when ch.showAverage.
    virtual void Average(Channel& ch) { ch.averaged = ch.capture; }
    // Decodes ch.capture into ch.resultText/protocolName/customCode/keyCode/protocolRow and
    // updates the standard and user result texts below. errorText is the current "sError".
    virtual void Decode(Channel& ch, const std::string& errorText) {
        ch.resultText = errorText;
        ch.protocolName.clear();
        ch.customCode = 0;
        ch.keyCode = 0;
        ch.protocolRow = 0;
        stdResultText_ = errorText;
        userResultText_ = errorText;
    }

    // The standard result text of the last decode.
    virtual std::string StandardResultText() const { return stdResultText_; }
    // The user-scheme result text of the last decode.
    virtual std::string UserResultText() const { return userResultText_; }
    // The text of the selected row of the standard protocol list; empty when none is selected.
    virtual std::string SelectedProtocolText() const { return {}; }
    // The name of the selected user scheme, or nothing when no scheme is selected.
    virtual std::optional<std::string> SelectedUserSchemeName() const { return std::nullopt; }
    // The key code to speak after the new capture was decoded (the scratch lane's key code
    // unless the decoder keeps its own).
    virtual int32_t SpokenKeyCode(const Channel& scratch) const { return scratch.keyCode; }

protected:
    std::string stdResultText_;
    std::string userResultText_;
};

}  // namespace vireo
