// One capture as the sampler board would send it, in the chosen coding.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sampler/packet_parser.h"

namespace vireo::sim {

// The packet for `levels` with the echo of the board's timing. The scrambling keys change from
// packet to packet (seq), as a real board's do. Kind CC carries at most 224 levels of at most 16
// distinct durations; a capture it cannot carry goes out as kind BB (reported on stderr).
std::vector<uint8_t> EncodeSimPacket(PacketKind kind, std::span<const int32_t> levels, uint16_t echo, uint32_t seq);

}  // namespace vireo::sim
