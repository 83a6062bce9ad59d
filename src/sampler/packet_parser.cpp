#include "sampler/packet_parser.h"

#include <algorithm>
#include <cstring>

#include "sampler/packet_scrambler.h"
#include "sampler/tick_conversion.h"
#include "store/capture_record.h"

namespace vireo {

namespace {

constexpr uint8_t kSync = 0xAA;
constexpr std::size_t kHeaderSize = 4;
// A packet can be recognised only when more than this many bytes are queued.
constexpr std::size_t kMinQueued = 6;
// Kinds AA and BB name the echo at 1..2 and the data byte count at 3..4.
constexpr std::size_t kMinPayload = 5;
constexpr std::size_t kDataOffset = 5;
// Kind CC: pairs from 1, the duration table at 113..128, the pair count at 129.
constexpr std::size_t kTableOffset = 113;
constexpr std::size_t kPairCountOffset = 129;
constexpr std::size_t kMinTablePayload = 130;

// The smallest packet of kinds AA and BB: K2, echo, data count, K1 and checksum.
constexpr std::size_t kMinListPayload = kMinPayload + 3;
// A capture holds at most 1024 levels and no coding spends more than three bytes on one, so no
// packet of kinds AA or BB is longer than this (a board that states more words than a capture
// keeps still fits: 1500 words take 3008 bytes).
constexpr std::size_t kMaxListPayload = kMinListPayload + 3 * kMaxPacketLevels;
// Kind CC has a fixed layout: the pair count at 129, then K1 (or K1 itself at 129) and the
// checksum.
constexpr std::size_t kMaxTablePayload = kPairCountOffset + 4;

inline bool IsKind(uint8_t b) { return b == 0xAA || b == 0xBB || b == 0xCC; }

}  // namespace

bool PlausiblePacketLength(uint8_t kind, std::size_t length) {
    switch (kind) {
        case 0xAA:
        case 0xBB: return length >= kMinListPayload && length <= kMaxListPayload;
        case 0xCC: return length >= kMinTablePayload && length <= kMaxTablePayload;
        default: return false;
    }
}

namespace {

// A sync byte, a kind byte and a length that a packet of that kind can have. Needs 4 bytes.
inline bool IsHeader(const uint8_t* at) {
    return at[0] == kSync && IsKind(at[1]) &&
           PlausiblePacketLength(at[1], std::size_t(at[2]) | (std::size_t(at[3]) << 8));
}

bool DecodeWords(std::span<const uint8_t> p, std::size_t dataBytes, std::array<int32_t, kMaxPacketLevels>& levels,
                 std::size_t& count) {
    const std::size_t words = dataBytes / 2;
    const std::size_t filled = std::min(words, kMaxPacketLevels);
    if (kDataOffset + 2 * filled > p.size()) return false;
    for (std::size_t i = 0; i < filled; ++i) {
        const uint16_t w = GetU16(p.data() + kDataOffset + 2 * i);
        levels[i] = int32_t(TicksToMicroseconds(2 * int64_t(w & 0x7FFF)));
    }
    count = words;
    return true;
}

bool DecodeDeltas(std::span<const uint8_t> p, std::size_t dataBytes, std::array<int32_t, kMaxPacketLevels>& levels,
                  std::size_t& count) {
    const std::size_t end = kDataOffset + dataBytes;
    std::size_t pos = kDataOffset;
    int64_t acc = 0;  // running tick sum (64-bit: 1024 three-byte deltas overflow 32 bits)
    int64_t tprev = 0;  // its conversion at the previous level
    count = 0;
    while (pos < end && count < kMaxPacketLevels) {
        if (pos >= p.size()) return false;
        const uint8_t b0 = p[pos];
        int64_t delta;
        std::size_t len;
        if (b0 < 0x80) {
            delta = b0;
            len = 1;
        } else {
            if (pos + 1 >= p.size()) return false;
            const uint8_t b1 = p[pos + 1];
            if (b1 < 0x80) {
                delta = (b0 & 0x7F) + int64_t(b1) * 128;
                len = 2;
            } else {
                if (pos + 2 >= p.size()) return false;
                delta = (b0 & 0x7F) + int64_t(b1 & 0x7F) * 128 + int64_t(p[pos + 2]) * 16384;
                len = 3;
            }
        }
        acc += delta;
        // Each level is the difference of two converted running sums, so rounding never
        // accumulates along the capture.
        const int64_t t = TicksToMicroseconds(acc);
        levels[count++] = int32_t(t - tprev);
        tprev = t;
        pos += len;
    }
    return true;
}

bool DecodeTable(std::span<const uint8_t> p, std::size_t pairs, std::array<int32_t, kMaxPacketLevels>& levels,
                 std::size_t& count) {
    if (p.size() < kMinTablePayload || 1 + pairs > p.size()) return false;
    for (std::size_t i = 0; i < pairs; ++i) {
        const uint8_t b = p[1 + i];
        levels[2 * i] = int32_t(p[kTableOffset + (b & 0x0F)]) * 64;
        levels[2 * i + 1] = int32_t(p[kTableOffset + (b >> 4)]) * 64;
    }
    count = 2 * pairs;
    return true;
}

}  // namespace

uint16_t PayloadChecksum(std::span<const uint8_t> payload) {
    uint16_t sum = 0;
    for (std::size_t i = 0; i + 2 < payload.size(); ++i) sum = uint16_t(sum + payload[i]);
    return sum;
}

bool PacketParser::DecodePayload(uint8_t kind, std::span<uint8_t> payload,
                                 std::array<int32_t, kMaxPacketLevels>& levels, Decoded& out) {
    out = Decoded{};
    const std::size_t size = payload.size();
    if (size < kMinPayload) return false;
    // Keys and the pair count are taken as received, before either pass.
    const uint8_t k2 = payload[0];
    const uint8_t k1 = payload[size - 3];
    const uint8_t pairs = size > kPairCountOffset ? payload[kPairCountOffset] : 0;
    Descramble(payload.subspan(1, size - 4), k1, k2);
    const std::size_t dataBytes = GetU16(payload.data() + 3);
    switch (kind) {
        case 0xAA:
            out.echo = GetU16(payload.data() + 1);
            out.hasEcho = true;
            return DecodeWords(payload, dataBytes, levels, out.count);
        case 0xBB:
            out.echo = GetU16(payload.data() + 1);
            out.hasEcho = true;
            return DecodeDeltas(payload, dataBytes, levels, out.count);
        case 0xCC: return DecodeTable(payload, pairs, levels, out.count);
        default: return false;
    }
}

ParseResult PacketParser::ParseOnePacket() {
    ParseResult result;
    // 1. Resynchronise: drop bytes from the front until a header starts the FIFO (a sync byte,
    //    a kind byte and a length that kind can have), keeping at least 7 bytes queued while
    //    searching. A header whose length no packet of its kind has is noise: waiting for it
    //    would swallow up to 64 KiB of what follows.
    {
        const auto bytes = fifo_.Bytes();
        std::size_t skip = 0;
        while (bytes.size() - skip > kMinQueued) {
            const uint8_t* hit =
                static_cast<const uint8_t*>(std::memchr(bytes.data() + skip, kSync, bytes.size() - skip - 1));
            if (!hit) {
                skip = bytes.size() - kMinQueued;  // no sync byte with a successor anywhere
                break;
            }
            const std::size_t at = static_cast<std::size_t>(hit - bytes.data());
            if (bytes.size() - at <= kMinQueued) {
                skip = bytes.size() - kMinQueued;
                break;
            }
            if (IsHeader(bytes.data() + at)) {
                skip = at;
                break;
            }
            skip = at + 1;
        }
        fifo_.Drop(skip);
        result.discarded = skip;
    }
    // 2. Wait for more bytes when nothing recognisable is queued.
    if (fifo_.Size() <= kMinQueued || !IsHeader(fifo_.Bytes().data())) return result;
    // 3. Wait, leaving everything in place, until the whole payload is there.
    const uint8_t kind = fifo_[1];
    const std::size_t length = std::size_t(fifo_[2]) | (std::size_t(fifo_[3]) << 8);
    if (fifo_.Size() < length + kHeaderSize) return result;
    result.kind = kind;
    // 5. Checksum over K2, body and K1 as received. A mismatch gives up the sync byte only:
    //    the header was noise or the packet was cut short, and whole packets may lie inside
    //    what it claimed.
    const auto bytes = fifo_.Bytes();
    const std::span<const uint8_t> received = bytes.subspan(kHeaderSize, length);
    if (PayloadChecksum(received) != GetU16(received.data() + length - 2)) {
        fifo_.Drop(1);
        result.outcome = ParseOutcome::BadChecksum;
        return result;
    }
    // 4. Take the packet.
    payload_.assign(received.begin(), received.end());
    fifo_.Drop(kHeaderSize + length);
    // 6-9. Keys, descrambling, levels.
    Decoded decoded;
    const bool ok = DecodePayload(kind, payload_, levels_, decoded);
    // 10. Accept rule.
    if (!ok) {
        result.outcome = ParseOutcome::Malformed;
    } else {
        const std::size_t count = decoded.count;
        const bool accept = count > 2 || (count == 2 && (uint32_t(levels_[0]) & 0xFFFF) > 200);
        if (accept) {
            result.outcome = ParseOutcome::Accepted;
            if (listener_)
                listener_->OnLevels(std::span<const int32_t>(levels_.data(), std::min(count, kMaxPacketLevels)));
        } else {
            result.outcome = ParseOutcome::NoCapture;
        }
    }
    // 11. Echo test, for every packet that passed the checksum (kind CC echoes the reload
    //     value by definition, so it never asks).
    const uint32_t echo = decoded.hasEcho ? decoded.echo : timing_.reload;
    if (echo != timing_.reload && echo != timing_.coarse) {
        result.sendTiming = true;
        if (listener_) listener_->OnSendTimingRequested();
    }
    return result;
}

}  // namespace vireo
