// Signal analysis of unknown captures and the bit comparison table, on fuzzer levels split
// into up to four captures, with a field-width text from the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/bit_comparison.h"
#include "analysis/signal_analysis.h"
#include "fuzz_input.h"
#include "store/capture_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo;
    fuzz::FuzzInput in(data, size);
    const int captureCount = 1 + in.Byte() % 4;
    const int airRow = in.Byte() % 4;
    const std::string split = in.Text(24);
    std::vector<std::vector<int32_t>> captures;
    // Each capture but the last reads at most Byte()*4 levels (0 to 1020), so early captures can
    // be empty; the last takes what is left, up to kMaxLevels.
    for (int i = 0; i < captureCount; ++i)
        captures.push_back(in.Levels(i + 1 == captureCount ? kMaxLevels : in.Byte() * 4u));

    const SignalAnalysis one = AnalyseCapture(captures[0]);
    (void)SignalKindName(one.kind);
    const SignalAnalysis all = AnalyseCaptures(captures);
    std::vector<std::string> labels, rows;
    for (std::size_t i = 0; i < all.captureBits.size(); ++i) {
        labels.push_back("lane " + std::to_string(i + 1));
        rows.push_back(all.captureBits[i]);
    }
    // The first capture's own analysis is appended as a last row labelled "first", after the rows
    // from all captures analysed together.
    rows.push_back(one.bits);
    labels.push_back("first");
    // An empty split text from the input falls back to the split the joint analysis found.
    BitComparison table = CompareBits(labels, rows, split.empty() ? all.split : split);
    NameAirFields(table, airRow);
    // Every differing column must be a valid index into the table's columns.
    for (int column : table.differing) VIREO_FUZZ_CHECK(column >= 0 && column < table.columns);
    (void)ComparisonText(table);
    (void)ComparisonCsv(table);
    return 0;
}
