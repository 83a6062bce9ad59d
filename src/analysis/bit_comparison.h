// The comparison of captures of one scheme: their bits aligned in rows (one per lane), the field
// boundaries, the columns where the rows differ, and the table as text and as CSV. For the two
// air-conditioner rows the differing bits are named by the setting of the result grid they feed.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vireo {

struct BitComparison {
    std::vector<std::string> labels;  // one per row, e.g. "lane 1"
    std::vector<std::string> rows;  // '0'/'1' in the order received; rows may differ in length
    int columns = 0;  // the longest row
    std::vector<int> fieldStarts;  // bit index where each field starts (first is 0)
    std::vector<int> differing;  // columns where the rows differ; a missing bit differs
    std::vector<std::string> names;  // per differing column: the setting it feeds, or ""
};

// Field widths from a split text such as "8,8,8,8" (pieces that are no number are left out); the
// last field runs to the end of the longest row. An empty split gives 8-bit fields.
BitComparison CompareBits(std::vector<std::string> labels, std::vector<std::string> rows, std::string_view split);

// Names the differing columns by air-conditioner row 1 ("388") or 2 ("09NV"); other rows clear them.
void NameAirFields(BitComparison& table, int airRow);

// The setting of air-conditioner row `airRow` that the received bit `bit` of a frame of
// `totalBits` feeds (UTF-8), or "" when it feeds none.
std::string_view AirFieldName(int airRow, int bit, int totalBits);

// Aligned text: a row per capture with a blank between fields, a marker line with '^' under
// every differing bit, then one line per differing bit (field, bit in field, name).
std::string ComparisonText(const BitComparison& table);
// CSV: a header "row,b0,b1,...", a line per capture (a missing bit empty), then "differs" with
// 1 under every differing column and a line "field" with the field number of every column.
std::string ComparisonCsv(const BitComparison& table);

}  // namespace vireo
