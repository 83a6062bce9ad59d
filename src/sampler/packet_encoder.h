// Builds sampler packets the way the board sends them: for tests, the demo stream and the
// sampler simulator. The raw builders take exactly the coded fields; EncodeLevels turns level
// durations in microseconds into the chosen coding (as close as the coding allows).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sampler/packet_parser.h"

namespace vireo {

struct PacketKeys {
    uint8_t k1 = 0;  // key of the first descrambling pass
    uint8_t k2 = 0;  // key of the second descrambling pass
};

// A whole frame: AA kind L payload, payload = K2, body scrambled with the keys, K1, checksum.
// plainBody is the body as the receiver sees it after descrambling (payload bytes 1..L-4).
std::vector<uint8_t> FramePacket(uint8_t kind, std::span<const uint8_t> plainBody, PacketKeys keys);

// Kind AA: echo, then the given 16-bit words (15-bit tick halves; bit 15 is sent as given).
std::vector<uint8_t> EncodeWordsPacket(std::span<const uint16_t> words, uint16_t echo, PacketKeys keys);
// Kind AA with a data byte count B that need not match the words sent (B div 2 levels stated).
std::vector<uint8_t> EncodeWordsPacketWithCount(std::span<const uint16_t> words, uint16_t dataBytes, uint16_t echo,
                                                PacketKeys keys);
// Kind BB: echo, then the given coded delta bytes as they are.
std::vector<uint8_t> EncodeDeltaBytesPacket(std::span<const uint8_t> deltaBytes, uint16_t echo, PacketKeys keys);
// The shortest coding of one tick delta (0 .. 4 194 303) for kind BB, appended to out.
void AppendDelta(std::vector<uint8_t>& out, uint32_t ticks);
// Kind CC: pair bytes (at most 112) and the 16-entry duration table (64 us units). The pair
// count byte is sent plain in a 133-byte payload; with compactLength the payload is 132 bytes
// and the pair count is K1 itself (keys.k1 is then ignored).
std::vector<uint8_t> EncodeTablePacket(std::span<const uint8_t> pairs, const std::array<uint8_t, 16>& table,
                                       PacketKeys keys, bool compactLength = false);

// Level durations in microseconds in the chosen coding; an empty result when the coding
// cannot carry them (more than 1024 levels; kind CC: more than 224 levels or more than 16
// distinct durations after rounding to 64 us; an odd count is padded with a 0 level).
// Kind AA clamps each level to the longest word (71 ms); kind BB to its longest delta.
std::vector<uint8_t> EncodeLevels(PacketKind kind, std::span<const int32_t> levelsUs, uint16_t echo, PacketKeys keys);

}  // namespace vireo
