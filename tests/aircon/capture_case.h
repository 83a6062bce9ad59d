// A case from a real remote: its capture (when one was published) or only the state bytes it
// sent, and the settings the remote showed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vireo::aircon::test {

struct CaptureCase {
    std::string brand;
    std::string source;  // where the case comes from
    std::vector<int32_t> levels;  // durations in us; empty when only the state is known
    std::vector<uint8_t> state;  // empty when the source gives only the capture and the settings
    std::string settings;  // "power=on mode=cool temperature=29": every setting named must read so
};

// Decodes the capture (best result first must be the brand, with this state and a holding
// checksum), or the state alone, and compares the settings named.
void ExpectCase(const CaptureCase& c);

}  // namespace vireo::aircon::test
