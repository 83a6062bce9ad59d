// The text form of a sampler stream. One capture per line: level durations in microseconds,
// separated by blanks or commas (even positions are bursts, odd positions gaps). Other lines:
//   # ...            a comment (blank lines are ignored too)
//   kind aa|bb|cc    the coding of the following captures (default: the command line's)
//   echo N           the echo the following packets carry (default: the reload value)
//   keys K1 K2       fixed descrambling keys for the following packets (default: varying)
//   garbage N        N bytes of line noise (never a packet header)
//   badsum L1 L2 ... a packet of these levels whose checksum is wrong
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sampler/packet_encoder.h"

namespace vireo::tools {

struct ScriptSettings {
    PacketKind kind = PacketKind::Words;
    uint16_t echo = 0;
};

struct ScriptResult {
    std::vector<uint8_t> bytes;
    int packets = 0;
    std::string error;  // "line N: ..." when the text is refused
};

ScriptResult EncodeStreamScript(std::string_view text, ScriptSettings settings);

}  // namespace vireo::tools
