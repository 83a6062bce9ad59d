// --library: what the protocol library makes of the captures that no row decodes. For each, the
// library's best decode is generated again from its protocol and fields (with as many repeats as
// it read) and compared with the capture level by level: every level within the library's
// tolerance, except gaps longer than 5 ms, where only both being long counts (the lead-outs of
// encoders differ).
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace vireo::accuracy {

class LibraryCheck {
public:
    void Add(const std::string& label, std::span<const int32_t> levels);
    std::string Text() const;
    std::string Json() const;

private:
    struct Counts {
        uint64_t unnamed = 0;  // no row decodes them
        uint64_t named = 0;  // the library names them
        uint64_t regenerated = 0;  // and the regenerated signal matches the capture
    };
    std::map<std::string, Counts> byLabel_;
    std::map<std::string, uint64_t> byProtocol_;  // the names given to matching captures
    Counts total_;
};

// True when `generated` (no final gap) matches `capture` as described above; only the first
// `count` levels of the capture are compared when the decode stopped there.
bool SameSignal(std::span<const int32_t> capture, std::span<const int32_t> generated);

}  // namespace vireo::accuracy
