// The decode driver: decodes one lane with the standard protocols (the selected row, or every row
// in turn in automatic mode), stores the outcome in the lane and in the standard result text,
// then runs the air-conditioner decoder and the user-scheme decoder.
//
// DecodeState is the decode side of the main window as plain data: the options the window
// fills from its controls (and reads back: automatic mode moves the selections, a rejected
// coefficient text is reset), the schemes block, and what the decoders produced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "decode/air_conditioner.h"
#include "decode/decode_options.h"
#include "decode/decode_workspace.h"
#include "decode/user_scheme.h"
#include "store/channel.h"

namespace vireo {

struct DecodeState {
    DecodeOptions options;
    std::vector<UserScheme> schemes;  // the schemes block ("userdef")
    std::string stdResultText;  // the lane's resultText after every decode
    std::string userResultText;  // the user-scheme decoder's text after every scheme tried
    bool userMatched = false;  // whether the last user-scheme decode found a scheme
    AirGrid airGrid;  // the air-conditioner result grid (empty after a failure)
    bool airDecoded = false;  // whether the last air-conditioner decode succeeded
};

// How many standard rows the automatic mode tries: all 88 when the port index is below 2
// (COM1, COM2 or no selection), otherwise only the first 20.
int AutoRowLimit(int portIndex);

// The engine's text with leading and trailing blanks and control characters removed.
std::string TrimResultText(std::string_view text);

// Decodes ch.capture (never the averaged copy) in ws, which the caller keeps for every decode.
// errorText is the current "sError"; listener (may be null) is told about a coefficient text
// that does not fit a float.
void DecodeChannel(DecodeState& state, DecodeWorkspace& ws, Channel& ch, std::string_view errorText,
                   OptionListener* listener);

// The texts the placement reports: the selected standard row's name ("" when none), and the
// selected user scheme's name as UTF-8 (false when no scheme is selected).
std::string SelectedProtocolText(const DecodeState& state);
bool SelectedUserSchemeName(const DecodeState& state, std::string& name);

}  // namespace vireo
