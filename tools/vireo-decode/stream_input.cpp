#include "stream_input.h"

#include <algorithm>
#include <span>
#include <vector>

#include "sampler/packet_parser.h"

namespace vireo::cli {

namespace {

class Forward : public PacketListener {
public:
    Forward(const std::string& source, CaptureSink& sink) : source_(source), sink_(sink) {}
    void OnLevels(std::span<const int32_t> levels) override {
        CaptureItem item{source_, NewCapture(levels)};
        sink_.OnCapture(item);
    }
    void OnSendTimingRequested() override { sink_.OnEvent("send-timing"); }

private:
    const std::string& source_;
    CaptureSink& sink_;
};

// The poll loop takes at most this many bytes per tick.
constexpr std::size_t kBytesPerTick = 999;

}  // namespace

void ParseSamplerStream(std::string_view bytes, const std::string& source, const CutoffTiming& timing,
                        CaptureSink& sink) {
    Forward forward(source, sink);
    PacketParser parser(&forward);
    parser.SetTiming(timing);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::size_t pos = 0;
    // Tick by tick as the program would: append what arrived, take at most one packet. Once
    // the stream has ended, keep ticking until nothing more comes out.
    for (;;) {
        const std::size_t n = std::min(kBytesPerTick, bytes.size() - pos);
        parser.Append(std::span<const uint8_t>(data + pos, n));
        pos += n;
        const ParseResult r = parser.ParseOnePacket();
        if (pos == bytes.size() && r.outcome == ParseOutcome::Waiting) break;
    }
}

}  // namespace vireo::cli
