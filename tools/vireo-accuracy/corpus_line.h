// One line of a labelled capture corpus: a JSON object with "levels" (durations in us, the
// first a burst) and "protocol_hint" (the label). Other keys are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vireo::accuracy {

struct CorpusCapture {
    std::string label;
    std::vector<int32_t> levels;
};

// Reads the two keys from one line. Only the object's own keys count (a key of the same name
// inside a nested object is skipped). Returns false with `error` set when the line is not an
// object, a key is missing, or a level is not a whole number from 1 to 2^28 - 1.
bool ParseCorpusLine(std::string_view line, CorpusCapture& out, std::string& error);

}  // namespace vireo::accuracy
