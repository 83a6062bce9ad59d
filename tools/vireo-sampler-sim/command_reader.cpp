/*
 * Pulls complete sampler commands off the front of the byte queue that Feed fills. Next compares
 * the front bytes with all three fixed patterns and takes the first full match in the order
 * timing, board mode, self-test. It reads that match's fields and erases its bytes, and LogLine
 * turns the result into text. A front that is still a prefix of some command waits for more bytes,
 * and a front that fits none loses one byte and is tried again.
 */
#include "command_reader.h"

#include <array>

namespace vireo::sim {

std::string SamplerCommand::LogLine() const {
    switch (kind) {
        case Kind::Timing: return "timing " + std::to_string(reload) + " " + std::to_string(coarse);
        case Kind::BoardMode: return "board-mode " + std::to_string(mode);
        case Kind::SelfTest: return "self-test";
    }
    return {};
}

namespace {

// How the bytes at the front compare with a command's fixed bytes (0x100 = any byte).
enum class Match { No, Partial, Full };

// Partial means every byte present matched but the queue ended first. For example, a queue holding
// 66 66 is No for timing and Partial for board mode and self-test.
Match MatchPattern(const std::deque<uint8_t>& q, std::span<const int> pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (i >= q.size()) return Match::Partial;
        if (pattern[i] != 0x100 && q[i] != pattern[i]) return Match::No;
    }
    return Match::Full;
}

constexpr std::array<int, 10> kTiming{0x55, 0x55, 0x0A, 0x100, 0x100, 0x66, 0x66, 0x80, 0x100, 0x100};
constexpr std::array<int, 4> kBoardMode{0x66, 0x66, 0x81, 0x100};
constexpr std::array<int, 3> kSelfTest{0x66, 0x66, 0x82};

}  // namespace

std::optional<SamplerCommand> CommandReader::Next() {
    while (!pending_.empty()) {
        Match t = MatchPattern(pending_, kTiming);
        Match b = MatchPattern(pending_, kBoardMode);
        Match s = MatchPattern(pending_, kSelfTest);
        if (t == Match::Full) {
            SamplerCommand c{SamplerCommand::Kind::Timing};
            // The fields are little-endian: bytes 34 12 give reload 0x1234.
            c.reload = uint16_t(pending_[3] | (pending_[4] << 8));
            c.coarse = uint16_t(pending_[8] | (pending_[9] << 8));
            pending_.erase(pending_.begin(), pending_.begin() + 10);
            return c;
        }
        if (b == Match::Full) {
            SamplerCommand c{SamplerCommand::Kind::BoardMode};
            c.mode = pending_[3];
            pending_.erase(pending_.begin(), pending_.begin() + 4);
            return c;
        }
        if (s == Match::Full) {
            pending_.erase(pending_.begin(), pending_.begin() + 3);
            return SamplerCommand{SamplerCommand::Kind::SelfTest};
        }
        // Any partial match keeps the bytes, so nothing is dropped that a later byte could still
        // complete.
        if (t == Match::Partial || b == Match::Partial || s == Match::Partial) return std::nullopt;
        pending_.pop_front();
    }
    return std::nullopt;
}

}  // namespace vireo::sim
