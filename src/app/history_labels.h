// What a history entry says besides its number and time: the protocol and the key code the
// protocol library reads in its capture ("NEC1 D=4 F=8"), or an air conditioner's brand. Each
// distinct capture is read once and remembered, so painting and filtering a long list stays
// cheap. The filter box over the history matches entries by these texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "store/capture_record.h"

namespace vireo {

class HistoryLabels {
public:
    // The library's reading of the record's capture; empty when it names nothing.
    const std::string& Of(const CaptureRecord& rec);
    // The entry as the list shows it: the stored item text ("007: 03-15 14:02:09:47"), then
    // two spaces and the reading when there is one.
    std::string EntryText(std::size_t i, const CaptureRecord& rec);
    std::size_t Remembered() const { return byCapture_.size(); }

private:
    std::unordered_map<uint64_t, std::string> byCapture_;
};

// Whether an entry's text passes the filter: every word of the filter (split at spaces) occurs
// in it, letters compared without case. An empty filter passes everything.
bool PassesHistoryFilter(std::string_view entryText, std::string_view filter);

}  // namespace vireo
