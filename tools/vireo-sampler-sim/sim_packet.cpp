/*
 * Encodes one simulated capture with scrambling keys that vary by sequence number, and falls back
 * to Deltas when the chosen kind yields an empty packet.
 */
#include "sim_packet.h"

#include <cstdio>

#include "sampler/packet_encoder.h"

namespace vireo::sim {

std::vector<uint8_t> EncodeSimPacket(PacketKind kind, std::span<const int32_t> levels, uint16_t echo, uint32_t seq) {
    // Keys wrap modulo 256: seq 1 gives 0x7F and 0x28 (0xC3 + 101 = 0x128).
    PacketKeys keys{uint8_t(0x5A + 37 * seq), uint8_t(0xC3 + 101 * seq)};
    auto packet = EncodeLevels(kind, levels, echo, keys);
    if (packet.empty() && kind != PacketKind::Deltas) {
        std::fprintf(stderr, "vireo-sampler-sim: capture %u does not fit kind %02X; sent as kind BB\n", unsigned(seq),
                     unsigned(kind));
        packet = EncodeLevels(PacketKind::Deltas, levels, echo, keys);
    }
    return packet;
}

}  // namespace vireo::sim
