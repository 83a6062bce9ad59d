// One protocol of the library as the engine uses it: the parsed form of a definition written in
// the library's notation (README.md). Durations are microseconds, signed: positive a burst (mark),
// negative a gap (space).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocols/bit_expression.h"

namespace vireo::protocols {

// One item of a frame: a fixed duration, a gap that pads the frame to a total length, or a
// group of bits sent with the protocol's symbols.
struct FrameItem {
    enum class Kind : uint8_t { Duration, Extent, Bits };
    Kind kind = Kind::Duration;
    double us = 0;  // Duration: signed; Extent: the frame's total length
    BitExpression expr;  // Bits: the value sent
    int width = 0;  // Bits: how many bits
    int offset = 0;  // Bits: the lowest bit of the value sent (value >> offset)
    bool msbFirst = false;  // Bits: highest bit first
    double scale = 1;  // Bits: every symbol duration times this (RC6's double-length trailer)
    int alphabet = 0;  // Bits: 0 the protocol's symbols, 1 its second set ("bits2")
    int field = -1;  // Bits: the field these bits are, when the value is a bare field name (or ~name)
    bool inverted = false;  // Bits: the value is ~field, so the field's bits are the complement
    bool known = false;  // Bits: every field it reads is complete before it (a check tested on the air)
};

struct Frame {
    std::vector<FrameItem> items;
    bool Empty() const { return items.empty(); }
};

inline constexpr std::size_t kMaxFields = 16;

struct FieldDef {
    std::string name;
    int bits = 0;
    uint64_t max = 0;  // the largest value; 0 .. max is the range
    bool hasDefault = false;
    BitExpression defaultValue;  // may read the fields declared before
};

struct ProtocolDef {
    std::string name;
    std::vector<std::string> aliases;  // other names the same definition answers to
    std::vector<std::string> like;  // protocols whose signal cannot be told from this one's
    uint32_t carrierHz = 38000;
    double unit = 1;  // microseconds
    bool msbFirst = false;  // default bit order
    int bitsPerSymbol = 1;
    // Symbol value -> signed durations (us); a second set serves bits sent differently (a last
    // or every other bit).
    std::vector<std::vector<double>> symbols, symbols2;
    // Sent instead of a bit equal to the bit before it in the frame (the first compared with 0),
    // when not empty: codes that send "the same again" as a symbol of its own.
    std::vector<double> same;
    // Some symbol starts with a gap (biphase and run codes): a level may hold the end of one
    // duration and the start of the next of the same kind, so a level longer than expected by
    // most of a half symbol is read in parts.
    bool splitLevels = false;
    double shortest = 0;  // the shortest duration of any symbol
    std::vector<FieldDef> fields;
    Frame frame;  // sent once
    Frame repeat;  // sent for every repeat; empty: the frame itself is repeated
    Frame ending;  // sent once after the repeats, when not empty
    double leadMark = 0, leadSpace = 0;  // the frame's first two durations when fixed (pre-filter)

    int FieldIndex(const std::string& fieldName) const;
    // The name or one of the aliases, without regard to case.
    bool Answers(const std::string& protocolName) const;
};

// Parses the notation; on failure returns false with a message naming the line.
bool ParseDefinitions(const char* text, std::vector<ProtocolDef>& out, std::string& error);

}  // namespace vireo::protocols
