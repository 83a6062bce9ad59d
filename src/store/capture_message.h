// The two small messages exchanged with other programs on the desktop: the capture message
// (another program hands in a capture; its unpacked payload holds XOR-scrambled durations) and
// the 100-byte result notice sent to the companion program after every placement.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/capture_record.h"
#include "store/container.h"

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
                                                               std::array<uint8_t, 2> lastTwo, std::size_t size,
                                                               std::size_t maxLevels);

// The largest unpacked size a capture message may declare. A message carries one capture, and
// a whole capture record (4412 bytes) is more than the 4100-byte payload of 1024 levels; the
// small margin lets a sender that sends a few levels too many through (they are cut at 1024).
// Anything larger is refused before decoding: a 19-byte container declaring megabytes would
// otherwise cost the receiver the time and memory of unpacking it.
inline constexpr uint32_t kMaxCaptureMessageSize = uint32_t(kRecordSize) + 188;  // 4600

// The longest level any receiver hands us, in microseconds: the sampler's longest tick delta
// (4 194 303 ticks). The kernel receivers end a capture at the cut-off, far below it.
inline constexpr int32_t kMaxReceivedLevel = 4551110;

// Whether levels from outside can become a capture: at least one level, and every level that
// is kept (the first 1024) a duration a receiver can measure (1 .. kMaxReceivedLevel). A
// payload unpacked with the wrong key or from junk gives negative, zero or huge durations and
// is refused rather than filling the history.
bool IsValidCaptureLevels(std::span<const int32_t> levels);
// The first kept level that breaks that rule (levels.size() when none does, 0 for no levels).
std::size_t FirstInvalidLevel(std::span<const int32_t> levels);

enum class CaptureMessageStatus {
    Accepted,
    ContainerRejected,  // wrong magic or missing size field (see container)
    TooLarge,  // declares more than kMaxCaptureMessageSize unpacked bytes
    NoLevelCount,  // the payload is shorter than 4 bytes
    NoValidCapture,  // no levels, or a kept level that fails IsValidCaptureLevels
    CountMismatch,  // the payload's size is no whole number of levels plus the key
};

struct CaptureMessage {
    CaptureMessageStatus status = CaptureMessageStatus::ContainerRejected;
    ContainerStatus container = ContainerStatus::BadMagic;
    uint32_t declaredSize = 0;
    std::size_t payloadSize = 0;  // once unpacked
    std::size_t badLevel = 0;  // NoValidCapture: the index of the level refused
    int32_t badValue = 0;  // and its value
    std::vector<int32_t> levels;  // when accepted: all the levels the payload holds
    bool accepted() const { return status == CaptureMessageStatus::Accepted; }
};

// The one rule for what becomes a capture from a capture message, whoever receives it (the
// socket, vireo-decode, the window): the container with the capture message's size limit,
// checked before unpacking, then the payload and the validity of its levels.
CaptureMessage ReadCaptureMessage(std::span<const uint8_t> block);
// The same from an unpacked payload as a reader streaming it keeps it: its first bytes (all of
// them up to kMaxCaptureMessageSize), its last two bytes and its size.
CaptureMessage ReadCaptureMessagePayload(std::span<const uint8_t> head, std::array<uint8_t, 2> lastTwo,
                                         std::size_t size);
inline CaptureMessage ReadCaptureMessagePayload(std::span<const uint8_t> payload) {
    const std::size_t n = payload.size();
    return ReadCaptureMessagePayload(payload,
                                     {n >= 2 ? payload[n - 2] : uint8_t(0), n >= 1 ? payload[n - 1] : uint8_t(0)}, n);
}

// Why a message was refused, in English, for logs ("" when accepted).
std::string CaptureMessageStatusText(const CaptureMessage& message);

// Builds such a payload from durations and a key (used by senders and tests).
std::vector<uint8_t> EncodeCaptureMessagePayload(std::span<const int32_t> levels, uint32_t key);

// The result notice: keyCode at 0, customCode at 4, the protocol name from 8, NUL-terminated.
// The name is converted to the companion program's code page (GBK) and cut to 91 bytes
// without splitting a double-byte character; the rest of the block is zero.
std::array<uint8_t, kNoticeSize> BuildResultNotice(int32_t keyCode, int32_t customCode,
                                                   std::string_view protocolNameUtf8);

}  // namespace vireo
