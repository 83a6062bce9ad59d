// The built-in table of remote-control encoder protocols: one row per protocol with its name,
// the decode type and format type that handle it, its bit count, nominal timings, tolerance and
// the labels the waveform view lays over a decoded capture.
//
// The table is constant data. Row numbers are 1-based (1..88), as the protocol list shows them
// (row r at list index r - 1) and as a lane stores its matching row; row 0 is all zero and stands
// for "no protocol".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vireo {

inline constexpr int kProtocolRowCount = 88;  // rows 1..88
inline constexpr int kMaxProtocolLabels = 60;

// One row: 73 words of 32 bits in the original layout (292 bytes); here as plain fields in the
// same order. Timings are microseconds as stored, before the coefficient is applied.
struct ProtocolDescriptor {
    uint8_t formatType = 0;  // 0..58, selects how the bits become codes and text
    uint8_t decodeType = 0;  // 0..39, selects how the levels become bits
    uint8_t bitCount = 0;  // bits (or symbols) of the protocol
    uint8_t reservedByte = 0;  // carried, read by nothing
    int32_t leadMark = 0;  // lead low level
    int32_t leadSpace = 0;  // lead high level
    int32_t zeroMark = 0;  // logic-0 low level, half-bit length or unit length
    int32_t zeroSpace = 0;  // logic-0 high level, double half-bit length or unit length
    int32_t oneMark = 0;  // logic-1 low level
    int32_t oneSpace = 0;  // logic-1 high level
    int32_t extraMark = 0;  // low level of a further symbol (never scaled)
    int32_t extraSpace = 0;  // high level of a further symbol (never scaled)
    int32_t tolerance = 0;  // the row's tolerance
    uint32_t endGap = 0;  // minimum final gap, where the decode type tests it
    const char* rowName = nullptr;  // shown in the protocol list; null only in row 0
    uint8_t labelCount = 0;  // labels in use, 0..60
    uint8_t labelsCyclic = 0;  // 1: the label sequence starts again after the last label
    // "&N..." names the next N levels (text shown without the two characters); any other label
    // names two levels (a low level and the following high level). Unused entries are null.
    const char* labels[kMaxProtocolLabels] = {};
};

// Row r (1..88). Row 0 and any number outside 0..88 read as the all-zero row.
const ProtocolDescriptor& ProtocolRow(int row);

// The row's name, "" for row 0 or an unknown row.
std::string_view ProtocolRowName(int row);

// What filling the standard protocol list yields: the names of rows 1..88 in order, and each
// name that was already in the list when it was added (the caller shows each one as a notice
// with caption "提示"; the name is added all the same). With the built-in table there are none.
struct ProtocolListFill {
    std::vector<std::string> names;
    std::vector<std::string> duplicates;
};
ProtocolListFill FillProtocolList();

// The same rule over any list of names (the list is cleared first, then each name added in
// order after a look-up); exposed so the notice can be tested.
ProtocolListFill FillProtocolList(const std::vector<std::string_view>& rowNames);

// Label text as shown and the number of levels it names: "&4Repeat code" -> ("Repeat code", 4),
// "C0" -> ("C0", 2).
struct LabelSpan {
    std::string_view text;
    int levelCount = 2;
};
LabelSpan ParseLabel(const char* label);

}  // namespace vireo
