#include "sampler/packet_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "sampler/packet_scrambler.h"
#include "sampler/tick_conversion.h"
#include "store/capture_record.h"

namespace vireo {

namespace {

constexpr std::size_t kMaxTablePairs = 112;
constexpr uint32_t kMaxDelta = 127 + 127 * 128 + 255 * 16384;

std::vector<uint8_t> EchoAndCount(uint16_t echo, uint16_t dataBytes) {
    std::vector<uint8_t> body(4);
    PutU16(body.data(), echo);
    PutU16(body.data() + 2, dataBytes);
    return body;
}

// The frame around a payload whose body (1..L-4) is in its plain form: sets the keys,
// scrambles the body and adds the checksum.
std::vector<uint8_t> Frame(uint8_t kind, std::vector<uint8_t> payload, PacketKeys keys) {
    const std::size_t length = payload.size();
    payload[0] = keys.k2;
    payload[length - 3] = keys.k1;
    Scramble(std::span<uint8_t>(payload).subspan(1, length - 4), keys.k1, keys.k2);
    PutU16(payload.data() + length - 2, PayloadChecksum(payload));
    std::vector<uint8_t> frame{0xAA, kind, uint8_t(length), uint8_t(length >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

uint16_t WordForMicroseconds(int32_t us) {
    // The word value v whose conversion of 2v ticks is closest to us.
    const int64_t target = std::max<int32_t>(us, 0);
    int64_t v = MicrosecondsToTicks(target) / 2;
    auto conv = [](int64_t w) { return TicksToMicroseconds(2 * w); };
    if (std::abs(conv(v + 1) - target) < std::abs(conv(v) - target)) ++v;
    return uint16_t(std::clamp<int64_t>(v, 0, 0x7FFF));
}

}  // namespace

std::vector<uint8_t> FramePacket(uint8_t kind, std::span<const uint8_t> plainBody, PacketKeys keys) {
    std::vector<uint8_t> payload(plainBody.size() + 4);
    std::copy(plainBody.begin(), plainBody.end(), payload.begin() + 1);
    return Frame(kind, std::move(payload), keys);
}

std::vector<uint8_t> EncodeWordsPacketWithCount(std::span<const uint16_t> words, uint16_t dataBytes, uint16_t echo,
                                                PacketKeys keys) {
    std::vector<uint8_t> body = EchoAndCount(echo, dataBytes);
    for (uint16_t w : words) {
        body.push_back(uint8_t(w));
        body.push_back(uint8_t(w >> 8));
    }
    return FramePacket(0xAA, body, keys);
}

std::vector<uint8_t> EncodeWordsPacket(std::span<const uint16_t> words, uint16_t echo, PacketKeys keys) {
    return EncodeWordsPacketWithCount(words, uint16_t(2 * words.size()), echo, keys);
}

std::vector<uint8_t> EncodeDeltaBytesPacket(std::span<const uint8_t> deltaBytes, uint16_t echo, PacketKeys keys) {
    std::vector<uint8_t> body = EchoAndCount(echo, uint16_t(deltaBytes.size()));
    body.insert(body.end(), deltaBytes.begin(), deltaBytes.end());
    return FramePacket(0xBB, body, keys);
}

void AppendDelta(std::vector<uint8_t>& out, uint32_t ticks) {
    ticks = std::min(ticks, kMaxDelta);
    if (ticks < 0x80) {
        out.push_back(uint8_t(ticks));
    } else if (ticks < 16384) {
        out.push_back(uint8_t(0x80 | (ticks & 0x7F)));
        out.push_back(uint8_t(ticks >> 7));
    } else {
        out.push_back(uint8_t(0x80 | (ticks & 0x7F)));
        out.push_back(uint8_t(0x80 | ((ticks >> 7) & 0x7F)));
        out.push_back(uint8_t(ticks >> 14));
    }
}

std::vector<uint8_t> EncodeTablePacket(std::span<const uint8_t> pairs, const std::array<uint8_t, 16>& table,
                                       PacketKeys keys, bool compactLength) {
    const std::size_t n = std::min(pairs.size(), kMaxTablePairs);
    const std::size_t length = compactLength ? 132 : 133;
    std::vector<uint8_t> payload(length);
    std::copy_n(pairs.begin(), n, payload.begin() + 1);
    std::copy(table.begin(), table.end(), payload.begin() + 113);
    if (compactLength) {
        // Byte 129 is K1 itself, outside the scrambled span: the pair count doubles as the key.
        keys.k1 = uint8_t(n);
        return Frame(0xCC, std::move(payload), keys);
    }
    // Byte 129 lies inside the scrambled span but is read as received: scramble first, then
    // make the received byte the pair count. Bytes after it do not matter to the receiver, but
    // the scrambling of 129 must chain from the bytes before it, which it does.
    payload[0] = keys.k2;
    payload[length - 3] = keys.k1;
    Scramble(std::span<uint8_t>(payload).subspan(1, length - 4), keys.k1, keys.k2);
    payload[129] = uint8_t(n);
    PutU16(payload.data() + length - 2, PayloadChecksum(payload));
    std::vector<uint8_t> frame{0xAA, 0xCC, uint8_t(length), uint8_t(length >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

std::vector<uint8_t> EncodeLevels(PacketKind kind, std::span<const int32_t> levelsUs, uint16_t echo, PacketKeys keys) {
    if (levelsUs.size() > kMaxPacketLevels) return {};
    switch (kind) {
        case PacketKind::Words: {
            std::vector<uint16_t> words;
            words.reserve(levelsUs.size());
            for (int32_t us : levelsUs) words.push_back(WordForMicroseconds(us));
            return EncodeWordsPacket(words, echo, keys);
        }
        case PacketKind::Deltas: {
            // Running sums in microseconds -> the smallest tick sums that reach them, so each
            // decoded level (a difference of converted sums) is as close as the ticks allow.
            std::vector<uint8_t> data;
            int64_t sumUs = 0;
            int64_t prevTicks = 0;
            for (int32_t us : levelsUs) {
                sumUs += std::max<int32_t>(us, 0);
                const int64_t ticks = MicrosecondsToTicks(sumUs);
                const int64_t delta = std::clamp<int64_t>(ticks - prevTicks, 0, kMaxDelta);
                prevTicks += delta;
                AppendDelta(data, uint32_t(delta));
            }
            if (data.size() > 0xFFFF - 8) return {};
            return EncodeDeltaBytesPacket(data, echo, keys);
        }
        case PacketKind::Table: {
            std::vector<int32_t> units;
            for (int32_t us : levelsUs) units.push_back(std::clamp((std::max(us, 0) + 32) / 64, 0, 255));
            if (units.size() % 2) units.push_back(0);
            if (units.size() > 2 * kMaxTablePairs) return {};
            std::map<int32_t, uint8_t> index;
            std::array<uint8_t, 16> table{};
            for (int32_t u : units) {
                if (index.count(u)) continue;
                if (index.size() == 16) return {};
                table[index.size()] = uint8_t(u);
                index.emplace(u, uint8_t(index.size()));
            }
            std::vector<uint8_t> pairs;
            for (std::size_t i = 0; i < units.size(); i += 2)
                pairs.push_back(uint8_t(index[units[i]] | (index[units[i + 1]] << 4)));
            return EncodeTablePacket(pairs, table, keys);
        }
    }
    return {};
}

}  // namespace vireo
