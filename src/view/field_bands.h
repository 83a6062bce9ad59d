// Decoded fields drawn on the trace: labelled spans of levels (the lead, the custom code, the
// key code, the analysis's 8-bit fields), so what the decoder read lies over the bursts it read
// it from. Built from the protocol row's bit labels and the lane's codes, or from an analysis's
// field split and bits; the renderer turns level spans into times with BandTimes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/channel.h"
#include "ui/ui_text.h"

namespace vireo {

struct FieldBand {
    int32_t firstLevel = 0;
    int32_t levelCount = 0;
    std::string label;
};

// The fields of a lane decoded by a standard row: consecutive custom-code bit labels ("C0" ..)
// join into one band showing the custom code, data labels ("D0" ..) into one showing the key
// code, the inverted custom code ("/C0" ..) and inverted data ("/D0" ..) each into one with "/"
// before the code; any other label (lead code, stop bit, repeat code) is a band of its own. Empty for a lane no row decoded, or a row without
// labels. The status-line labels sCustomCode / sKeyData name the codes.
std::vector<FieldBand> ProtocolFieldBands(const Channel& lane, const UiTextStore& texts);

// The fields an analysis found: the lead pair (when there is one) labelled `leadLabel`, then one
// band per field of `split` ("8,8,8,8": bit counts) over `bits` ('0'/'1' in the order received,
// two levels each), labelled with the field's value in hexadecimal (read LSB first when
// `lsbFirst`). Fields past the bits are left out.
std::vector<FieldBand> AnalysisFieldBands(bool hasLead, std::string_view split, std::string_view bits, bool lsbFirst,
                                          std::string_view leadLabel);

// The bands in microseconds over a record; bands past its levels are cut or left out.
struct BandSpan {
    int64_t from = 0;
    int64_t to = 0;
    std::string label;
};
std::vector<BandSpan> BandTimes(const CaptureRecord& rec, std::span<const FieldBand> bands);

}  // namespace vireo
