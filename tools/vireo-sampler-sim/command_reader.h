// Splits the byte stream the program writes to the sampler into its three commands:
// timing (55 55 0A, reload, 66 66 80, coarse), board mode (66 66 81, mode) and self-test
// (66 66 82). Bytes that begin no command are skipped, a command cut between two reads waits
// for its rest, so the program may write a command in one piece or in several.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

namespace vireo::sim {

struct SamplerCommand {
    enum class Kind { Timing, BoardMode, SelfTest } kind;
    uint16_t reload = 0;  // timing
    uint16_t coarse = 0;  // timing
    uint8_t mode = 0;  // board mode

    // The log line: "timing RELOAD COARSE", "board-mode M" or "self-test".
    std::string LogLine() const;
};

class CommandReader {
public:
    void Feed(std::span<const uint8_t> bytes) { pending_.insert(pending_.end(), bytes.begin(), bytes.end()); }
    // The next complete command, or nothing until more bytes arrive.
    std::optional<SamplerCommand> Next();

private:
    std::deque<uint8_t> pending_;
};

}  // namespace vireo::sim
