// The two small messages exchanged with other programs on the desktop: the capture message
// (another program hands in a capture; its unpacked payload holds XOR-scrambled durations) and
// the 100-byte result notice sent to the companion program after every placement.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vireo {

inline constexpr std::size_t kNoticeSize = 100;
inline constexpr std::size_t kNoticeNameBytes = 91;  // protocol name bytes before the NUL

// The unpacked payload of a capture message: 2 bytes key low half, N = size/4 - 1 durations
// of 4 bytes (little-endian, from offset 2), 2 bytes key high half (the last two bytes). Each
// duration is XORed with the key. A payload shorter than 4 bytes has no level count and gives
// nothing; N = 0 (4..7 bytes) gives an empty list.
// At most `maxLevels` durations are unscrambled and returned (the first ones).
std::optional<std::vector<int32_t>> DecodeCaptureMessagePayload(std::span<const uint8_t> payload,
                                                                std::size_t maxLevels = SIZE_MAX);
// The same from what a reader streaming the payload keeps: its first bytes (`head`, at least
// 2 + 4 x maxLevels of them when the payload is that long), its last two bytes and its size.
std::optional<std::vector<int32_t>> DecodeCaptureMessageLevels(std::span<const uint8_t> head,
                                                               std::array<uint8_t, 2> lastTwo,
                                                               std::size_t size, std::size_t maxLevels);

// Builds such a payload from durations and a key (used by senders and tests).
std::vector<uint8_t> EncodeCaptureMessagePayload(std::span<const int32_t> levels, uint32_t key);

// The result notice: keyCode at 0, customCode at 4, the protocol name from 8, NUL-terminated.
// The name is converted to the companion program's code page (GBK) and cut to 91 bytes
// without splitting a double-byte character; the rest of the block is zero.
std::array<uint8_t, kNoticeSize> BuildResultNotice(int32_t keyCode, int32_t customCode,
                                                   std::string_view protocolNameUtf8);

}  // namespace vireo
