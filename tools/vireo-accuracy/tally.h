// The counts vireo-accuracy reports: per label and in total, what the standard decode made of
// the captures.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "store/channel.h"

namespace vireo::accuracy {

struct Counts {
    uint64_t captures = 0;
    uint64_t decoded = 0;  // a row matched the capture as received
    uint64_t also = 0;  // ... and at least one further row matched it too
    uint64_t continues = 0;  // ... and the decoded frame goes on
    uint64_t compensationOnly = 0;  // only receiver compensation found a row
    uint64_t undecoded = 0;  // no row, not even with compensation
    std::map<int32_t, uint64_t> rows;  // winning row -> captures (compensated ones included)

    // plain: the decode as received; compensated: the retry (used only when plain found nothing).
    void Add(const Channel& plain, const Channel* compensated);
    void Merge(const Counts& other);
};

class Tally {
public:
    void Add(const std::string& label, const Channel& plain, const Channel* compensated);
    const std::map<std::string, Counts>& Labels() const { return labels_; }
    Counts Total() const;

    std::string Text() const;
    std::string Json(uint64_t skipped) const;

private:
    std::map<std::string, Counts> labels_;
};

}  // namespace vireo::accuracy
