#include "sampler/packet_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

#include "sampler/packet_encoder.h"
#include "sampler/packet_scrambler.h"
#include "sampler/tick_conversion.h"
#include "store/capture_message.h"

namespace vireo {
namespace {

// Records what the parser hands on, in order: a level list or the timing request.
struct Recorder : PacketListener {
    std::vector<std::variant<std::vector<int32_t>, std::string>> events;
    void OnLevels(std::span<const int32_t> levels) override {
        events.emplace_back(std::vector<int32_t>(levels.begin(), levels.end()));
    }
    void OnSendTimingRequested() override { events.emplace_back(std::string("send-timing")); }
    std::vector<std::vector<int32_t>> Captures() const {
        std::vector<std::vector<int32_t>> out;
        for (const auto& e : events)
            if (auto* l = std::get_if<std::vector<int32_t>>(&e)) out.push_back(*l);
        return out;
    }
    int TimingRequests() const {
        int n = 0;
        for (const auto& e : events) n += std::holds_alternative<std::string>(e);
        return n;
    }
};

class ParserTest : public ::testing::Test {
protected:
    ParserTest() {
        parser.SetListener(&rec);
        parser.SetTiming(timing);
    }
    void Feed(const std::vector<uint8_t>& bytes) { parser.Append(bytes); }
    ParseResult Parse() { return parser.ParseOnePacket(); }

    CutoffTiming timing = CutoffFromText("32");  // reload 36044, coarse 32537
    uint16_t echo = 36044;
    Recorder rec;
    PacketParser parser;
};

std::vector<uint16_t> Words(std::initializer_list<uint16_t> w) { return w; }

TEST(TickConversion, IntegerFormulaAtMultiplesOf576) {
    EXPECT_EQ(TicksToMicroseconds(0), 0);
    EXPECT_EQ(TicksToMicroseconds(1), 1);
    EXPECT_EQ(TicksToMicroseconds(576), 624);
    EXPECT_EQ(TicksToMicroseconds(1152), 1249);
    EXPECT_EQ(TicksToMicroseconds(576 * 100), 62499);
    EXPECT_EQ(TicksToMicroseconds(577), 626);
}

TEST(TickConversion, MatchesTruncatedExtendedProduct) {
    // The historic conversion truncates x * 1.0850694444444444 in 80-bit arithmetic.
    static_assert(sizeof(long double) > sizeof(double), "needs extended precision");
    const long double k = static_cast<long double>(1.0850694444444444);
    for (int64_t x = 1; x < 1 << 22; x += (x < 200000 ? 1 : 97)) {
        ASSERT_EQ(TicksToMicroseconds(x), static_cast<int64_t>(x * k)) << x;
    }
}

TEST(TickConversion, InverseReachesEveryTarget) {
    for (int64_t us = 0; us < 100000; ++us) {
        const int64_t x = MicrosecondsToTicks(us);
        ASSERT_GE(TicksToMicroseconds(x), us);
        if (x > 0) {
            ASSERT_LT(TicksToMicroseconds(x - 1), us);
        }
    }
}

TEST(Scrambler, ScrambleIsInverseOfDescramble) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<uint8_t> plain(1 + rng() % 300);
        for (auto& b : plain) b = uint8_t(rng());
        const uint8_t k1 = uint8_t(rng()), k2 = uint8_t(rng());
        auto bytes = plain;
        Scramble(bytes, k1, k2);
        Descramble(bytes, k1, k2);
        ASSERT_EQ(bytes, plain);
    }
}

TEST(Scrambler, OnePassByHand) {
    // k = 0x81: out0 = 0x10 ^ 0x81 = 0x91; k' = rotl(0x81)=0x03 + 1 + 0x10 = 0x14;
    // out1 = 0x20 ^ 0x14 = 0x34.
    std::vector<uint8_t> b{0x10, 0x20};
    DescramblePass(b, 0x81);
    EXPECT_EQ(b, (std::vector<uint8_t>{0x91, 0x34}));
}

TEST_F(ParserTest, LeadingByteDroppedOnceMoreThanSixQueued) {
    auto pkt = EncodeWordsPacket(Words({100, 200, 300}), echo, {0x12, 0x34});
    Feed({0x55, 0xAA, 0xAA, 0x0B, 0x00, 0x00});  // six bytes: nothing may happen yet
    EXPECT_EQ(Parse().outcome, ParseOutcome::Waiting);
    EXPECT_EQ(parser.Fifo().Size(), 6u);
    // The rest: 0x55 goes, then the packet at the front is parsed.
    parser.Fifo().Clear();
    std::vector<uint8_t> stream{0x55};
    stream.insert(stream.end(), pkt.begin(), pkt.end());
    Feed(stream);
    const auto r = Parse();
    EXPECT_EQ(r.outcome, ParseOutcome::Accepted);
    EXPECT_EQ(r.discarded, 1u);
    EXPECT_EQ(parser.Fifo().Size(), 0u);
}

TEST_F(ParserTest, ResyncThroughAMegabyteOfGarbage) {
    std::mt19937 rng(1);
    std::vector<uint8_t> garbage(1 << 20);
    for (auto& b : garbage) {
        b = uint8_t(rng());
        // Sync bytes followed by kinds would be (correctly) taken as packet headers.
        if (b == 0xAA) b = 0xAB;
    }
    // Sprinkle lone sync bytes that are not followed by a kind byte.
    for (std::size_t i = 0; i + 1 < garbage.size(); i += 4099) {
        garbage[i] = 0xAA;
        garbage[i + 1] = 0x00;
    }
    Feed(garbage);
    Feed(EncodeWordsPacket(Words({400, 500, 600}), echo, {1, 2}));
    const auto r = Parse();
    EXPECT_EQ(r.outcome, ParseOutcome::Accepted);
    EXPECT_EQ(r.discarded, garbage.size());
    ASSERT_EQ(rec.Captures().size(), 1u);
}

TEST_F(ParserTest, GarbageAloneKeepsLastSixBytes) {
    Feed(std::vector<uint8_t>(100, 0x13));
    EXPECT_EQ(Parse().outcome, ParseOutcome::Waiting);
    EXPECT_EQ(parser.Fifo().Size(), 6u);
}

TEST_F(ParserTest, IncompletePacketWaitsInPlace) {
    auto pkt = EncodeWordsPacket(Words({100, 200, 300}), echo, {9, 8});
    std::vector<uint8_t> head(pkt.begin(), pkt.begin() + 10);
    Feed(head);
    EXPECT_EQ(Parse().outcome, ParseOutcome::Waiting);
    EXPECT_EQ(parser.Fifo().Size(), 10u);
    Feed(std::vector<uint8_t>(pkt.begin() + 10, pkt.end() - 1));
    EXPECT_EQ(Parse().outcome, ParseOutcome::Waiting);
    Feed(std::vector<uint8_t>(pkt.end() - 1, pkt.end()));
    EXPECT_EQ(Parse().outcome, ParseOutcome::Accepted);
}

TEST_F(ParserTest, AtMostOnePacketPerCall) {
    auto a = EncodeWordsPacket(Words({100, 200, 300}), echo, {1, 1});
    auto b = EncodeWordsPacket(Words({110, 210, 310}), echo, {2, 2});
    a.insert(a.end(), b.begin(), b.end());
    Feed(a);
    EXPECT_EQ(Parse().outcome, ParseOutcome::Accepted);
    EXPECT_EQ(rec.Captures().size(), 1u);
    EXPECT_EQ(Parse().outcome, ParseOutcome::Accepted);
    EXPECT_EQ(rec.Captures().size(), 2u);
    EXPECT_EQ(Parse().outcome, ParseOutcome::Waiting);
}

TEST_F(ParserTest, BadChecksumDroppedAndNextPacketFound) {
    auto bad = EncodeWordsPacket(Words({100, 200, 300}), 1, {5, 6});  // echo would ask for timing
    bad.back() ^= 0x01;
    auto good = EncodeWordsPacket(Words({120, 220, 320}), echo, {7, 8});
    bad.insert(bad.end(), good.begin(), good.end());
    Feed(bad);
    EXPECT_EQ(Parse().outcome, ParseOutcome::BadChecksum);
    EXPECT_TRUE(rec.events.empty());  // no capture, and no echo test either
    EXPECT_EQ(parser.Fifo().Size(), bad.size() - 1);  // only the sync byte went
    ParseResult r;
    while ((r = Parse()).outcome == ParseOutcome::BadChecksum) {
    }
    EXPECT_EQ(r.outcome, ParseOutcome::Accepted);
    EXPECT_EQ(rec.Captures().size(), 1u);
}

TEST_F(ParserTest, EveryCodingDecodes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> packet;
        std::vector<int32_t> expected;
    };
    std::vector<uint8_t> deltas;
    for (uint8_t b : {0x05, 0x81, 0x01, 0x80, 0x80, 0x01}) deltas.push_back(b);
    std::array<uint8_t, 16> table{};
    for (int i = 0; i < 16; ++i) table[i] = uint8_t(i * 3 + 1);
    const std::vector<uint8_t> pairs{0x21, 0x0F, 0xF0};
    const std::vector<int32_t> tableLevels{4 * 64, 7 * 64, 46 * 64, 1 * 64, 1 * 64, 46 * 64};
    const Case cases[] = {
        // 2 x 288 = 576 ticks -> 624 us; bit 15 ignored.
        {"words",
         EncodeWordsPacket(Words({0x8120, 288, 0, 1, 0x7FFF}), echo, {0xA5, 0x5A}),
         {624, 624, 0, 2, int32_t(TicksToMicroseconds(2 * 0x7FFF))}},
        // Deltas 5, 129, 16384 ticks; each level is a difference of converted running sums.
        {"deltas",
         EncodeDeltaBytesPacket(deltas, echo, {0x00, 0xFF}),
         {int32_t(TicksToMicroseconds(5)), int32_t(TicksToMicroseconds(134) - TicksToMicroseconds(5)),
          int32_t(TicksToMicroseconds(16518) - TicksToMicroseconds(134))}},
        {"table", EncodeTablePacket(pairs, table, {0x3C, 0xC3}), tableLevels},
        {"table, 132-byte payload", EncodeTablePacket(pairs, table, {0x00, 0x77}, true), tableLevels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        PacketParser p(&r);
        p.SetTiming(timing);
        p.Append(c.packet);
        EXPECT_EQ(p.ParseOnePacket().outcome, ParseOutcome::Accepted);
        ASSERT_EQ(r.Captures().size(), 1u);
        EXPECT_EQ(r.Captures()[0], c.expected);
        EXPECT_EQ(r.TimingRequests(), 0);
    }
    EXPECT_EQ(TicksToMicroseconds(5), 5);
    EXPECT_EQ(TicksToMicroseconds(134) - TicksToMicroseconds(5), 140);
}

TEST_F(ParserTest, AcceptRuleBoundaries) {
    struct Case {
        std::vector<uint16_t> words;
        ParseOutcome outcome;
    };
    const Case cases[] = {
        {{100, 100, 100}, ParseOutcome::Accepted},  // 3 levels, however short
        {{93, 5}, ParseOutcome::Accepted},  // 93 -> 201 us
        {{92, 5}, ParseOutcome::NoCapture},  // 92 -> 199 us
        {{5000}, ParseOutcome::NoCapture},         {{}, ParseOutcome::NoCapture},
    };
    EXPECT_EQ(TicksToMicroseconds(2 * 93), 201);
    EXPECT_EQ(TicksToMicroseconds(2 * 92), 199);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.size());
        Recorder r;
        PacketParser p(&r);
        p.SetTiming(timing);
        p.Append(EncodeWordsPacket(c.words, echo, {3, 4}));
        EXPECT_EQ(p.ParseOnePacket().outcome, c.outcome);
        EXPECT_EQ(r.Captures().size(), c.outcome == ParseOutcome::Accepted ? 1u : 0u);
    }
}

TEST_F(ParserTest, FirstLevelTestedModulo65536) {
    // Two deltas coding a first level of 65536 + 100 us: modulo 65536 that is 100, not > 200.
    std::vector<uint8_t> d;
    AppendDelta(d, uint32_t(MicrosecondsToTicks(65536 + 100)));
    AppendDelta(d, 1000);
    Feed(EncodeDeltaBytesPacket(d, echo, {1, 2}));
    EXPECT_EQ(Parse().outcome, ParseOutcome::NoCapture);
}

TEST_F(ParserTest, CaptureCountCappedAt1024) {
    std::vector<uint16_t> words(1500);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = uint16_t(100 + i);
    Feed(EncodeWordsPacket(words, echo, {0x11, 0x22}));
    EXPECT_EQ(Parse().outcome, ParseOutcome::Accepted);
    ASSERT_EQ(rec.Captures().size(), 1u);
    EXPECT_EQ(rec.Captures()[0].size(), 1024u);
    EXPECT_EQ(rec.Captures()[0][1023], TicksToMicroseconds(2 * (100 + 1023)));
}

TEST_F(ParserTest, StatedCountBeyondSentWordsIsDroppedWithoutReadingOutside) {
    // B says 1500 words but only 10 are in the payload.
    std::vector<uint16_t> words(10, 300);
    Feed(EncodeWordsPacketWithCount(words, 3000, echo, {0, 0}));
    EXPECT_EQ(Parse().outcome, ParseOutcome::Malformed);
    EXPECT_TRUE(rec.Captures().empty());
}

TEST_F(ParserTest, EchoTest) {
    struct Case {
        const char* name;
        std::vector<uint8_t> packet;
        bool sendTiming;
    };
    const Case cases[] = {
        {"echo = reload", EncodeWordsPacket(Words({100, 100, 100}), 36044, {}), false},
        {"echo = coarse", EncodeWordsPacket(Words({100, 100, 100}), 32537, {}), false},
        {"echo = neither", EncodeWordsPacket(Words({100, 100, 100}), 1234, {}), true},
        {"neither, no capture", EncodeWordsPacket(Words({}), 1234, {}), true},
        {"deltas, neither", EncodeDeltaBytesPacket(std::vector<uint8_t>{1, 2, 3}, 0, {}), true},
        {"table never asks", EncodeTablePacket(std::vector<uint8_t>{0x11, 0x11}, {}, {}), false},
        {"neither, data beyond payload", EncodeWordsPacketWithCount(Words({1}), 100, 4321, {}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        PacketParser p(&r);
        p.SetTiming(timing);
        p.Append(c.packet);
        const auto res = p.ParseOnePacket();
        EXPECT_EQ(res.sendTiming, c.sendTiming);
        EXPECT_EQ(r.TimingRequests(), c.sendTiming ? 1 : 0);
        // The request comes after the capture of the same packet.
        if (c.sendTiming) {
            EXPECT_TRUE(std::holds_alternative<std::string>(r.events.back()));
        }
    }
}

TEST_F(ParserTest, StatedDataBeyondPayloadIsDroppedWithoutReadingOutside) {
    // A packet whose checksum holds but whose data count names bytes it does not carry.
    auto body = std::vector<uint8_t>{uint8_t(echo), uint8_t(echo >> 8), 200, 0, 1, 1};
    Feed(FramePacket(0xBB, body, {}));
    // Padding so the frame is recognised (more than 6 bytes queued) and nothing follows it
    // that a wrong read could use.
    Feed(std::vector<uint8_t>(7, 0x00));
    EXPECT_EQ(Parse().outcome, ParseOutcome::Malformed);
    EXPECT_TRUE(rec.Captures().empty());
    EXPECT_EQ(parser.Fifo().Size(), 7u);  // exactly the frame was taken
}

// Headers whose length no packet of their kind can have are noise at once: the parser neither
// waits for them nor drops what follows, and the valid packets behind them all come out.
TEST_F(ParserTest, ImpossibleLengthsAreNoise) {
    auto raw = [](uint8_t kind, uint16_t length) {
        return std::vector<uint8_t>{0xAA, kind, uint8_t(length), uint8_t(length >> 8)};
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> head;
        int packets;
    };
    const Case cases[] = {
        {"AA CC FF FF", raw(0xCC, 0xFFFF), 70},
        {"AA BB 00 10", raw(0xBB, 0x1000), 70},
        {"AA AA 00 00", raw(0xAA, 0), 5},
        {"words, 7 bytes", raw(0xAA, 7), 5},
        {"deltas, 3081 bytes", raw(0xBB, 3081), 5},
        {"table, 129 bytes", raw(0xCC, 129), 5},
        {"table, 134 bytes", raw(0xCC, 134), 5},
        {"table, 100 bytes of zeros", FramePacket(0xCC, std::vector<uint8_t>(96, 0), {}), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        PacketParser p(&r);
        p.SetTiming(timing);
        p.Append(c.head);
        for (int i = 0; i < c.packets; ++i)
            p.Append(EncodeWordsPacket(Words({uint16_t(100 + i), 200, 300}), echo, {uint8_t(i), 9}));
        int calls = 0;
        while (p.ParseOnePacket().outcome != ParseOutcome::Waiting) ++calls;
        ASSERT_EQ(r.Captures().size(), std::size_t(c.packets));
        EXPECT_EQ(calls, c.packets);  // the noise cost no tick of its own
        EXPECT_EQ(r.Captures()[0][0], TicksToMicroseconds(200));
    }
}

TEST(PacketLength, EveryLengthAValidPacketHasIsKept) {
    for (uint8_t kind : {0xAA, 0xBB}) {
        EXPECT_FALSE(PlausiblePacketLength(kind, 7));
        EXPECT_TRUE(PlausiblePacketLength(kind, 8));  // no levels
        EXPECT_TRUE(PlausiblePacketLength(kind, 8 + 3 * 1024));  // 1024 three-byte deltas
        EXPECT_FALSE(PlausiblePacketLength(kind, 8 + 3 * 1024 + 1));
    }
    EXPECT_TRUE(PlausiblePacketLength(0xAA, 8 + 2 * 1500));  // more words than a capture keeps
    EXPECT_FALSE(PlausiblePacketLength(0xCC, 129));
    EXPECT_TRUE(PlausiblePacketLength(0xCC, 132));  // the pair count is K1 itself
    EXPECT_TRUE(PlausiblePacketLength(0xCC, 133));
    EXPECT_FALSE(PlausiblePacketLength(0xCC, 134));
    EXPECT_FALSE(PlausiblePacketLength(0x55, 8));
    // The longest level a capture message may carry is the longest the sampler measures.
    EXPECT_EQ(TicksToMicroseconds(127 + 127 * 128 + 255 * 16384), kMaxReceivedLevel);
    // What the board's own coder makes of the longest captures fits.
    std::vector<int32_t> longest(1024, 60000);
    for (PacketKind kind : {PacketKind::Words, PacketKind::Deltas}) {
        const auto pkt = EncodeLevels(kind, longest, 0, {});
        ASSERT_FALSE(pkt.empty());
        EXPECT_TRUE(PlausiblePacketLength(uint8_t(kind), pkt.size() - 4));
    }
}

// A packet cut short by a line fault: its header claims bytes that belong to the packets after
// it. The checksum fails, the header gives up its sync byte only, and every packet inside is
// found.
TEST_F(ParserTest, PacketsInsideACutPacketAreFound) {
    std::vector<uint16_t> longWords(400, 700);
    std::vector<uint8_t> stream;
    for (int cut = 0; cut < 4; ++cut) {
        const auto whole = EncodeWordsPacket(longWords, echo, {uint8_t(cut), 3});
        stream.insert(stream.end(), whole.begin(), whole.begin() + 20 + 37 * cut);
        for (int i = 0; i < 6; ++i) {
            const auto good = EncodeWordsPacket(Words({uint16_t(100 + i), 200, 300}), echo, {uint8_t(i), 9});
            stream.insert(stream.end(), good.begin(), good.end());
        }
    }
    // The last cut packet's claim is met by whatever comes later.
    stream.resize(stream.size() + 1000, 0x00);
    Feed(stream);
    int bad = 0;
    for (;;) {
        const auto r = Parse();
        if (r.outcome == ParseOutcome::Waiting) break;
        bad += r.outcome == ParseOutcome::BadChecksum;
    }
    EXPECT_EQ(rec.Captures().size(), 24u);
    EXPECT_EQ(bad, 4);
}

TEST(PacketDecode, RandomPayloadsStayInside) {
    // Every payload is decoded from its own exact-size buffer, so a read past its end is caught
    // by the sanitizer build; the stated counts are random and mostly lie.
    std::mt19937 rng(42);
    std::array<int32_t, kMaxPacketLevels> levels{};
    for (int trial = 0; trial < 20000; ++trial) {
        const uint8_t kind = std::array<uint8_t, 3>{0xAA, 0xBB, 0xCC}[rng() % 3];
        std::vector<uint8_t> payload(5 + rng() % (trial % 2 ? 40 : 300));
        for (auto& b : payload) b = uint8_t(rng());
        PacketParser::Decoded d;
        if (!PacketParser::DecodePayload(kind, payload, levels, d)) continue;
        // The stated count is bounded by the coding: 32767 words, 1024 deltas, 255 pairs.
        const std::size_t limit = kind == 0xAA ? 32767 : kind == 0xBB ? 1024 : 510;
        ASSERT_LE(d.count, limit);
    }
}

TEST_F(ParserTest, PlausibleHeaderWaitsForItsLength) {
    // AA BB with a length a packet can have: the parser waits for it, nothing is removed.
    Feed({0xAA, 0xBB, 0x00, 0x01, 1, 2, 3, 4});
    EXPECT_EQ(Parse().outcome, ParseOutcome::Waiting);
    EXPECT_EQ(parser.Fifo().Size(), 8u);
}

}  // namespace
}  // namespace vireo
