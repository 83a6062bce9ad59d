// The analysis side of vireo-decode: --analyse prints what each capture sends (scheme, bits,
// bit order, frames) as a readable block or as the JSON key "analysis"; --compare gathers every
// capture read and prints their bits side by side at the end.
#pragma once

#include <string>
#include <vector>

#include "cli_options.h"
#include "store/capture_record.h"

namespace vireo::cli {

// The JSON value of the key "analysis" for one capture.
std::string AnalysisJson(const CaptureRecord& record);
// The readable block for the table output: indented lines, each ending in a newline.
std::string AnalysisBlock(const CaptureRecord& record);

// --compare: the captures in the order read, analysed together at the end.
class CompareCollector {
public:
    // airDecoded: the capture decoded as the selected air-conditioner row.
    void Add(std::size_t index, const CaptureRecord& record, bool airDecoded);
    // The bit table of all captures: text lines, or one JSON line {"compare": {...}}.
    // airRow 1..2 names the differing bits when every capture decoded as that row.
    std::string Render(OutputFormat format, int airRow) const;

private:
    std::vector<std::string> labels_;
    std::vector<std::vector<int32_t>> captures_;
    bool allAir_ = true;
};

}  // namespace vireo::cli
