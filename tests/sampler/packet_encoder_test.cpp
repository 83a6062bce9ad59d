/*
 * Checks that EncodeLevels produces packets that PacketParser turns back into the same levels, for
 * each of the three codings. Each coding has its own resolution, so each round trip is held to its
 * own tolerance. Also checks the limits at which the encoder returns an empty packet instead of a
 * bad one, and the byte layout of the variable-length delta coding.
 */
#include "sampler/packet_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace vireo {
namespace {

// Keeps only the most recent level list and counts how many times timing was requested.
struct Collect : PacketListener {
    std::vector<int32_t> levels;
    int timing = 0;
    void OnLevels(std::span<const int32_t> l) override { levels.assign(l.begin(), l.end()); }
    void OnSendTimingRequested() override { ++timing; }
};

TEST(PacketEncoder, LevelsSurviveEveryCoding) {
    // An NEC-like start: what comes back must be within the coding's resolution.
    const std::vector<int32_t> levels{9000, 4500, 560, 560, 560, 1690, 560, 1690, 560, 12000};
    struct Case {
        PacketKind kind;
        int tolerance;
    };
    // Tolerances are in microseconds: words and deltas lose at most a tick in conversion, while
    // the table coding rounds each level to a multiple of 64 and so can be off by up to 32.
    for (const auto& c : {Case{PacketKind::Words, 2}, Case{PacketKind::Deltas, 1}, Case{PacketKind::Table, 32}}) {
        SCOPED_TRACE(int(c.kind));
        const auto pkt = EncodeLevels(c.kind, levels, 500, {0x5A, 0xA5});
        ASSERT_FALSE(pkt.empty());
        Collect out;
        PacketParser p(&out);
        // The echo of 500 given to EncodeLevels matches the timing set here, so no timing request
        // is expected (checked below).
        p.SetTiming({500, 1});
        p.Append(pkt);
        // Padding keeps more than six bytes queued behind the packet, which the parser needs
        // before it acts on a frame.
        p.Append(std::vector<uint8_t>(7, 0));
        ASSERT_EQ(p.ParseOnePacket().outcome, ParseOutcome::Accepted);
        ASSERT_EQ(out.levels.size(), levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i)
            EXPECT_LE(std::abs(out.levels[i] - levels[i]), c.tolerance) << i;
        EXPECT_EQ(out.timing, 0);
    }
}

TEST(PacketEncoder, TableCodingRefusesWhatItCannotCarry) {
    std::vector<int32_t> many;
    // These are the 17 distinct multiples of 64, from 64 to 1088, which is one more distinct level
    // than the table coding can hold.
    for (int i = 0; i < 17; ++i) many.push_back(100 * (i + 1) * 64 / 100);
    EXPECT_TRUE(EncodeLevels(PacketKind::Table, many, 0, {}).empty());
    EXPECT_TRUE(EncodeLevels(PacketKind::Table, std::vector<int32_t>(226, 640), 0, {}).empty());
    EXPECT_TRUE(EncodeLevels(PacketKind::Words, std::vector<int32_t>(1025, 640), 0, {}).empty());
}

// Seven bits go in each byte, lowest group first, with the high bit set while more bytes follow:
// 129 becomes 0x81 0x01, and 16384 (2^14) becomes 0x80 0x80 0x01.
TEST(PacketEncoder, DeltaCodingLengths) {
    std::vector<uint8_t> out;
    AppendDelta(out, 5);
    AppendDelta(out, 129);
    AppendDelta(out, 16384);
    EXPECT_EQ(out, (std::vector<uint8_t>{0x05, 0x81, 0x01, 0x80, 0x80, 0x01}));
}

}  // namespace
}  // namespace vireo
