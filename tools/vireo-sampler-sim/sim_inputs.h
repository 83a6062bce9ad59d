// The captures the simulator replays, read from capture files (.wir), record lists (history,
// lib) and text files (one capture per line, microseconds separated by blanks or commas, lines
// starting with # ignored).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vireo::sim {

struct SimInput {
    enum class Kind { CaptureFile, RecordList, TextLines } kind;
    std::string path;
};

using Levels = std::vector<int32_t>;

// Appends the captures of one input to out. False with a message in error when the file cannot
// be read or holds no capture at all; captures without levels are left out.
bool LoadInput(const SimInput& input, std::vector<Levels>& out, std::string& error);

}  // namespace vireo::sim
