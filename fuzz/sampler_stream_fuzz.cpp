// The sampler's byte stream as the serial port delivers it: arbitrary bytes in chunks of any
// size, parsed packet by packet. Every level handed on must be a capture the program can keep.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_input.h"
#include "sampler/packet_parser.h"

namespace {

class Listener : public vireo::PacketListener {
public:
    void OnLevels(std::span<const int32_t> levels) override {
        VIREO_FUZZ_CHECK(levels.size() <= vireo::kMaxPacketLevels);
    }
    void OnSendTimingRequested() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vireo::fuzz::FuzzInput in(data, size);
    const std::size_t chunk = 1 + in.Byte() % 64;
    Listener listener;
    vireo::PacketParser parser(&listener);
    while (in.Remaining() > 0) {
        parser.Append(in.Bytes(chunk));
        // As the poll loop does: one packet per poll, until nothing complete is left.
        for (int i = 0; i < 64; ++i) {
            const auto result = parser.ParseOnePacket();
            if (result.outcome == vireo::ParseOutcome::Waiting) break;
        }
    }
    return 0;
}
