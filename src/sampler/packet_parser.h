// The sampler packet parser. Frame: AA kind(AA|BB|CC) L(16-bit LE) payload[L]; payload =
// K2, scrambled body, K1, 16-bit checksum over K2..K1. Each call of ParseOnePacket works on
// the front of the receive FIFO: it discards leading garbage, waits for a complete packet,
// checks the checksum (a mismatch gives up the sync byte only, so packets inside a cut or
// false header are found), descrambles, decodes the levels by kind, hands a capture on when the
// accept rule holds, and asks for the timing command when the packet's echo matches neither
// timing value last sent. At most one packet is taken per call.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sampler/receive_fifo.h"
#include "sampler/sampler_commands.h"

namespace vireo {

enum class PacketKind : uint8_t { Words = 0xAA, Deltas = 0xBB, Table = 0xCC };

// Where the parser's results go, in the order they happen within a packet: first the levels
// (if accepted), then the timing request (if the echo did not match).
class PacketListener {
public:
    virtual ~PacketListener() = default;
    // Level durations in microseconds, at most 1024 of them.
    virtual void OnLevels(std::span<const int32_t> levels) = 0;
    // The board's echo matches neither timing value: the timing command must be sent again.
    virtual void OnSendTimingRequested() = 0;
};

// What one call did.
enum class ParseOutcome {
    Waiting,  // nothing complete at the front of the FIFO (garbage may have been dropped)
    Accepted,  // a packet whose levels were handed on
    NoCapture,  // a valid packet with too few levels (or too short a first level)
    BadChecksum,  // a header whose checksum did not match; its sync byte dropped
    Malformed,  // a packet too short for the offsets it names; dropped, nothing read outside
};

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Waiting;
    bool sendTiming = false;  // the echo test asked for the timing command
    uint8_t kind = 0;  // the packet's kind byte (0 while waiting)
    std::size_t discarded = 0;  // garbage bytes removed before the packet
};

inline constexpr std::size_t kMaxPacketLevels = 1024;

class PacketParser {
public:
    explicit PacketParser(PacketListener* listener = nullptr) : listener_(listener) {}

    void SetListener(PacketListener* listener) { listener_ = listener; }
    // The two timing values last sent to the board (compared with each packet's echo).
    void SetTiming(const CutoffTiming& timing) { timing_ = timing; }
    const CutoffTiming& Timing() const { return timing_; }

    ReceiveFifo& Fifo() { return fifo_; }
    const ReceiveFifo& Fifo() const { return fifo_; }
    void Append(std::span<const uint8_t> bytes) { fifo_.Append(bytes); }

    // Processes at most one packet from the front of the FIFO.
    ParseResult ParseOnePacket();

    // Decodes one checksum-tested payload (L >= 5 bytes, as received; descrambled in place)
    // of the given kind: fills levels and returns the level count the packet states (kind AA
    // may state more than 1024; only the first 1024 are filled) and its echo (kinds AA and BB).
    // Returns false when the packet names data beyond its payload; nothing outside is read.
    struct Decoded {
        std::size_t count = 0;
        uint32_t echo = 0;
        bool hasEcho = false;
    };
    static bool DecodePayload(uint8_t kind, std::span<uint8_t> payload, std::array<int32_t, kMaxPacketLevels>& levels,
                              Decoded& out);

private:
    ReceiveFifo fifo_;
    PacketListener* listener_ = nullptr;
    CutoffTiming timing_ = CutoffFromMicroseconds(kDefaultCutoffMs * 1000u);
    std::array<int32_t, kMaxPacketLevels> levels_{};
    std::vector<uint8_t> payload_;
};

// Whether a packet of this kind can declare this payload length: 8 .. 3080 bytes for kinds
// AA and BB, 130 .. 133 for kind CC. A header with any other length is line noise.
bool PlausiblePacketLength(uint8_t kind, std::size_t length);

// The 16-bit checksum of a payload: the sum of bytes 0..L-3 modulo 65536.
uint16_t PayloadChecksum(std::span<const uint8_t> payload);

}  // namespace vireo
