// The lanes shown at close come back at the next start: their captures are kept in the file
// "lanes" of the data folder, one capture record per lane (4412 bytes each, an empty record for
// an empty lane), written through a temporary file and a rename like every stored file. The
// lanes' source modes are kept in ir.ini as before; the captures are placed back into their
// lanes and decoded with the settings read at start. A file that cannot be read or has the
// wrong size is ignored (a line in vireo.log says why), never a reason not to start.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "store/channel.h"

namespace vireo {

inline constexpr const char* kShownLanesFileName = "lanes";

struct ShownLanes {
    std::array<CaptureRecord, kLaneCount> captures{};  // count 0: the lane stays empty
    bool found = false;  // the file was there and read whole
    std::string problem;  // why a file that was there is ignored (UTF-8), else empty
};

// The file's bytes for the lanes as they are; empty when no lane holds a capture.
std::vector<uint8_t> ShownLanesBytes(const std::array<Channel, kLaneCount>& lanes);
// Reads the file (a missing file is no problem: nothing found).
ShownLanes ReadShownLanes(const std::string& path);
// Writes the bytes (or removes the file when they are empty). False with a reason in *error.
bool WriteShownLanes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

// One line appended to the data folder's log "vireo.log", stamped with the local time.
void AppendLogLine(const std::string& dataDir, const std::string& line, std::time_t now);

}  // namespace vireo
