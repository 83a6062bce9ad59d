/*
 * Turns capture-message payloads into durations, checks them, and builds the messages sent out.
 * The 32-bit key is split over the first two and last two payload bytes, and every duration
 * between them is XORed with it. Decoding works from a head, the last two bytes and the size, so a
 * streaming reader need not keep the whole payload. ReadCaptureMessage unpacks the container under
 * its size limit, then checks the level count, a size that is a multiple of 4 and each kept level,
 * recording the first failure for CaptureMessageStatusText. EncodeCaptureMessagePayload is the
 * inverse, and BuildResultNotice fills the fixed notice.
 */
#include "store/capture_message.h"

#include <algorithm>
#include <string>

#include "store/capture_record.h"
#include "store/gbk_text.h"

namespace vireo {

std::optional<std::vector<int32_t>> DecodeCaptureMessageLevels(std::span<const uint8_t> head,
                                                               std::array<uint8_t, 2> lastTwo, std::size_t size,
                                                               std::size_t maxLevels) {
    // A head of fewer than 2 bytes holds no key.
    if (size < 4 || head.size() < 2) return std::nullopt;
    const uint8_t* p = head.data();
    // The low half of the key comes from the first two bytes, the high half from the last two.
    const uint32_t key = uint32_t(GetU16(p)) | (uint32_t(GetU16(lastTwo.data())) << 16);
    // Only the durations kept are unscrambled, and only those the head holds whole.
    std::size_t n = std::min(size / 4 - 1, maxLevels);
    // A short head limits the count to the durations it holds whole: size 4100 gives 1024
    // durations, but a head of 1002 bytes gives only 250.
    n = std::min(n, (head.size() - 2) / 4);
    std::vector<int32_t> levels(n);
    // Durations start at offset 2; XOR with the full 32-bit key recovers each one.
    for (std::size_t i = 0; i < n; ++i) levels[i] = int32_t(GetU32(p + 2 + 4 * i) ^ key);
    return levels;
}

std::optional<std::vector<int32_t>> DecodeCaptureMessagePayload(std::span<const uint8_t> payload,
                                                                std::size_t maxLevels) {
    const std::size_t size = payload.size();
    if (size < 4) return std::nullopt;
    // Offsets 2 + 4i + 3 <= size - 3 for i < size / 4 - 1, so every duration lies inside.
    return DecodeCaptureMessageLevels(payload, {payload[size - 2], payload[size - 1]}, size, maxLevels);
}

// Only the first kMaxLevels levels are checked, so later ones may hold any value; since kept is a
// prefix, its index is also the index into levels. With no failure the result is levels.size(),
// which is 0 for an empty list.
std::size_t FirstInvalidLevel(std::span<const int32_t> levels) {
    const auto kept = levels.first(std::min(levels.size(), kMaxLevels));
    const auto bad = std::find_if(kept.begin(), kept.end(), [](int32_t v) { return v <= 0 || v > kMaxReceivedLevel; });
    return bad == kept.end() ? levels.size() : std::size_t(bad - kept.begin());
}

bool IsValidCaptureLevels(std::span<const int32_t> levels) {
    // The emptiness test is needed because FirstInvalidLevel returns 0, equal to the size, when
    // there are no levels.
    return !levels.empty() && FirstInvalidLevel(levels) == levels.size();
}

CaptureMessage ReadCaptureMessagePayload(std::span<const uint8_t> head, std::array<uint8_t, 2> lastTwo,
                                         std::size_t size) {
    CaptureMessage message;
    message.container = ContainerStatus::Accepted;
    message.payloadSize = size;
    // SIZE_MAX keeps every duration the head holds whole; no cut to 1024 is made here.
    std::optional<std::vector<int32_t>> levels = DecodeCaptureMessageLevels(head, lastTwo, size, SIZE_MAX);
    // The checks run in order, so a 2-byte payload reports NoLevelCount and a 10-byte one
    // CountMismatch.
    if (!levels) {
        message.status = CaptureMessageStatus::NoLevelCount;
        return message;
    }
    // Two key bytes, whole four-byte levels, two key bytes: anything else was not made by a
    // sender, whatever the levels look like.
    if (size % 4 != 0) {
        message.status = CaptureMessageStatus::CountMismatch;
        return message;
    }
    message.badLevel = FirstInvalidLevel(*levels);
    if (levels->empty() || message.badLevel != levels->size()) {
        // With no levels, badLevel is 0 and there is no element to read, so the value is reported
        // as 0.
        message.badValue = levels->empty() ? 0 : (*levels)[message.badLevel];
        message.status = CaptureMessageStatus::NoValidCapture;
        return message;
    }
    message.status = CaptureMessageStatus::Accepted;
    message.levels = std::move(*levels);
    return message;
}

CaptureMessage ReadCaptureMessage(std::span<const uint8_t> block) {
    // TooLarge is kept apart from the other container failures, so its text can show the declared
    // size.
    UnpackResult unpacked = UnpackContainer(block, kMaxCaptureMessageSize);
    if (!unpacked.accepted()) {
        CaptureMessage message;
        message.container = unpacked.status;
        message.declaredSize = unpacked.declaredSize;
        message.status = unpacked.status == ContainerStatus::TooLarge ? CaptureMessageStatus::TooLarge
                                                                      : CaptureMessageStatus::ContainerRejected;
        return message;
    }
    // The whole unpacked payload is passed, so the head and the last two bytes come from the same
    // buffer.
    CaptureMessage message = ReadCaptureMessagePayload(unpacked.bytes);
    message.declaredSize = unpacked.declaredSize;
    return message;
}

std::string CaptureMessageStatusText(const CaptureMessage& message) {
    switch (message.status) {
        case CaptureMessageStatus::Accepted: return "";
        case CaptureMessageStatus::ContainerRejected:
            return std::string("container rejected: ") + ContainerStatusText(message.container);
        case CaptureMessageStatus::TooLarge:
            return "container declares " + std::to_string(message.declaredSize) + " bytes, more than one capture (" +
                   std::to_string(kMaxCaptureMessageSize) + ")";
        case CaptureMessageStatus::NoLevelCount: return "payload holds no level count";
        case CaptureMessageStatus::CountMismatch:
            return "payload of " + std::to_string(message.payloadSize) +
                   " bytes holds no whole number of levels (4 bytes each, and 4 of key)";
        case CaptureMessageStatus::NoValidCapture:
            // 4 to 7 bytes decode to no levels. Otherwise the level is named from 1, so badLevel 0
            // appears as "level 1".
            if (message.payloadSize < 8) return "payload holds no levels";
            return "payload holds no valid capture: level " + std::to_string(message.badLevel + 1) + " is " +
                   std::to_string(message.badValue) + " us, no receiver measures that (1 .. " +
                   std::to_string(kMaxReceivedLevel) + ")";
    }
    // Reached only for a status value outside the listed enumerators.
    return "unknown";
}

// Uses the layout decoding expects. For example, 3 levels give 16 bytes: key low half at 0..1,
// durations at 2..13, key high half at 14..15. Decoding with the same key returns the levels,
// since XOR undoes itself.
std::vector<uint8_t> EncodeCaptureMessagePayload(std::span<const int32_t> levels, uint32_t key) {
    std::vector<uint8_t> out(4 * levels.size() + 4);
    PutU16(out.data(), uint16_t(key));
    for (std::size_t i = 0; i < levels.size(); ++i) PutU32(out.data() + 2 + 4 * i, uint32_t(levels[i]) ^ key);
    PutU16(out.data() + out.size() - 2, uint16_t(key >> 16));
    return out;
}

// The block starts zeroed, so every unused byte is 0. At most 91 name bytes fill offsets 8..98, so
// offset 99 always stays NUL.
std::array<uint8_t, kNoticeSize> BuildResultNotice(int32_t keyCode, int32_t customCode,
                                                   std::string_view protocolNameUtf8) {
    std::array<uint8_t, kNoticeSize> block{};
    PutI32(block.data(), keyCode);
    PutI32(block.data() + 4, customCode);
    const std::string gbk = Utf8ToGbk(protocolNameUtf8);
    const std::size_t n = GbkCutLength(gbk, kNoticeNameBytes);
    std::copy_n(gbk.begin(), n, block.begin() + 8);
    // block[8 + n] is already NUL.
    return block;
}

}  // namespace vireo
