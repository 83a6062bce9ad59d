#include "store/container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "store/capture_message.h"
#include "store/capture_record.h"
#include "store/lzhuf_encoder.h"
#include "store/lzhuf_tree.h"

namespace vireo {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> Container(uint32_t size, std::vector<uint8_t> stream) {
    std::vector<uint8_t> c = Bytes(kContainerMagic);
    c.resize(14);
    PutU32(&c[10], size);
    c.insert(c.end(), stream.begin(), stream.end());
    return c;
}

TEST(Container, MagicAndSizeAreChecked) {
    struct Case {
        std::vector<uint8_t> input;
        ContainerStatus status;
    };
    std::vector<uint8_t> early = Bytes("ZemLZH1.00");
    early[9] = 0;
    std::vector<uint8_t> huge = Container(kMaxContainerSize + 1, {});
    std::vector<uint8_t> max4g = Container(0xFFFFFFFFu, {0xFF, 0xFF});
    const Case cases[] = {
        {{}, ContainerStatus::BadMagic},
        {Bytes("ZemLZH1.0"), ContainerStatus::BadMagic},
        {Bytes("ZemLZH1.0X\0\0\0\0"), ContainerStatus::BadMagic},
        {Bytes("zemlzh1.00\0\0\0\0"), ContainerStatus::BadMagic},
        {early, ContainerStatus::BadMagic},
        {Bytes("ZemLZH1.00"), ContainerStatus::Truncated},
        {Bytes("ZemLZH1.00\x01\0\0"), ContainerStatus::Truncated},
        {huge, ContainerStatus::TooLarge},
        {max4g, ContainerStatus::TooLarge},
        {Container(0, {}), ContainerStatus::Accepted},
    };
    for (const Case& c : cases) {
        UnpackResult r = UnpackContainer(c.input);
        EXPECT_EQ(r.status, c.status) << std::string(c.input.begin(), c.input.end());
        EXPECT_TRUE(r.bytes.empty());
    }
    EXPECT_EQ(UnpackContainer(huge).declaredSize, kMaxContainerSize + 1);
}

// Streams worked out by hand from the initial tree: leaf s sits at node s, node 314 + k pairs
// nodes 2k and 2k + 1, and so on up to the root 626; a node's bit is its place in its pair.
TEST(Container, DecodesHandMadeStreams) {
    // 'A' (leaf 65): 1 1 1 0 0 1 1 0 1 from the root.
    EXPECT_EQ(UnpackContainer(Container(1, {0xE6, 0x80})).bytes, Bytes("A"));
    // A 3-byte match (symbol 256: 1 0 0 0 1 1 0 0), distance 0 (prefix 000, then 000000):
    // it copies the space just before the start position.
    EXPECT_EQ(UnpackContainer(Container(3, {0x8C, 0x00, 0x00})).bytes, Bytes("   "));
    // The same stream with the trailing zero bytes missing reads them as zeros.
    EXPECT_EQ(UnpackContainer(Container(3, {0x8C})).bytes, Bytes("   "));
    // A declared size below the match length cuts the match.
    EXPECT_EQ(UnpackContainer(Container(2, {0x8C})).bytes, Bytes("  "));
}

TEST(Container, PositionCodeTablesHaveThePublishedShape) {
    const lzhuf::PositionTables& t = lzhuf::Positions();
    std::array<int, 64> perValue{};
    std::array<int, 9> perLength{};
    for (int i = 0; i < 256; ++i) {
        ++perValue[t.code[i]];
        ++perLength[t.length[i]];
        if (i > 0) {
            EXPECT_GE(t.code[i], t.code[i - 1]);
        }
    }
    for (int v = 0; v < 64; ++v) {
        const int expected = v == 0 ? 32 : v < 4 ? 16 : v < 12 ? 8 : v < 24 ? 4 : v < 48 ? 2 : 1;
        EXPECT_EQ(perValue[v], expected) << v;
    }
    EXPECT_EQ(perLength[3], 32);
    EXPECT_EQ(perLength[4], 48);
    EXPECT_EQ(perLength[5], 64);
    EXPECT_EQ(perLength[6], 48);
    EXPECT_EQ(perLength[7], 48);
    EXPECT_EQ(perLength[8], 16);
}

std::vector<uint8_t> RandomBytes(std::size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = uint8_t(rng());
    return v;
}

std::vector<uint8_t> Repetitive(std::size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v;
    std::string words[] = {"ab", "   ", "abcabcabc", "\x00\x00\x00\x01", "uPD6121G"};
    while (v.size() < n) {
        const std::string& w = words[rng() % 5];
        for (int rep = rng() % 40; rep >= 0 && v.size() < n; --rep)
            for (char c : w) v.push_back(uint8_t(c));
    }
    v.resize(n);
    return v;
}

// Level durations scrambled the way capture messages carry them: small alphabets with long
// repeats, the usual content of a container.
std::vector<uint8_t> ScrambledLevels(std::size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    uint32_t key = rng();
    const int32_t durations[] = {560, 1690, 9000, 4500, 2250, 40000};
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i + 4 <= n; i += 4) PutU32(&v[i], uint32_t(durations[rng() % 6] + int(rng() % 40)) ^ key);
    return v;
}

TEST(Container, EncoderOutputUnpacksToTheSameBytes) {
    const std::size_t sizes[] = {0,    1,    2,    3,    4,     59,    60,    61,    100,   4035,
                                 4036, 4096, 4097, 8191, 20000, 65535, 65536, 65537, 200000};
    uint32_t seed = 1;
    for (std::size_t n : sizes) {
        for (int kind = 0; kind < 5; ++kind) {
            std::vector<uint8_t> data = kind == 0   ? RandomBytes(n, seed++)
                                        : kind == 1 ? Repetitive(n, seed++)
                                        : kind == 2 ? ScrambledLevels(n, seed++)
                                                    : std::vector<uint8_t>(n, kind == 3 ? ' ' : 0);
            std::vector<uint8_t> packed = PackContainer(data);
            UnpackResult r = UnpackContainer(packed);
            ASSERT_TRUE(r.accepted()) << n << " " << kind;
            ASSERT_EQ(r.bytes, data) << "size " << n << " kind " << kind;
            if (kind >= 3 && n > 1000) {
                EXPECT_LT(packed.size(), n / 20);
            }
        }
    }
}

TEST(Container, ManyAdaptiveTreeRebuildsStayInStep) {
    // Over 32768 symbols of one kind force the frequency limit many times.
    std::vector<uint8_t> data(300000);
    std::mt19937 rng(7);
    for (auto& b : data) b = uint8_t(rng() % 3 == 0 ? rng() : 'x' + rng() % 2);
    EXPECT_EQ(UnpackContainer(PackContainer(data)).bytes, data);
    std::vector<uint8_t> zeros(100000, 0);
    EXPECT_EQ(UnpackContainer(PackContainer(zeros)).bytes, zeros);
}

TEST(Container, DamagedStreamsStillGiveExactlyTheDeclaredSize) {
    std::vector<uint8_t> data = Repetitive(5000, 3);
    std::vector<uint8_t> packed = PackContainer(data);
    for (std::size_t keep : {std::size_t(14), std::size_t(15), packed.size() / 2, packed.size() - 1}) {
        std::vector<uint8_t> cut(packed.begin(), packed.begin() + keep);
        UnpackResult r = UnpackContainer(cut);
        ASSERT_TRUE(r.accepted());
        EXPECT_EQ(r.bytes.size(), data.size());
    }
    std::mt19937 rng(11);
    for (int i = 0; i < 50; ++i) {
        std::vector<uint8_t> noise = Container(rng() % 20000, RandomBytes(rng() % 300, rng()));
        UnpackResult r = UnpackContainer(noise);
        ASSERT_TRUE(r.accepted());
        EXPECT_EQ(r.bytes.size(), GetU32(&noise[10]));
    }
}

}  // namespace
}  // namespace vireo

namespace vireo {
namespace {

// The streaming form hands the same bytes in pieces of at most the ring's size, and a sink that
// refuses stops it at once.
TEST(Container, UnpackingToASinkGivesTheSameBytesInPieces) {
    for (std::size_t n :
         {std::size_t(0), std::size_t(1), std::size_t(60), std::size_t(4036), std::size_t(4097), std::size_t(70000)}) {
        const std::vector<uint8_t> data = RandomBytes(n, uint32_t(n + 5));
        const std::vector<uint8_t> packed = PackContainer(data);
        std::vector<uint8_t> got;
        std::size_t largest = 0;
        uint32_t declared = 0;
        const ContainerStatus status = UnpackContainerTo(
            packed,
            [&](std::span<const uint8_t> piece) {
                largest = std::max(largest, piece.size());
                got.insert(got.end(), piece.begin(), piece.end());
                return true;
            },
            &declared);
        EXPECT_EQ(status, ContainerStatus::Accepted) << n;
        EXPECT_EQ(declared, n);
        EXPECT_EQ(got, data) << n;
        EXPECT_LE(largest, 4096u);
    }
    const std::vector<uint8_t> packed = PackContainer(RandomBytes(20000, 9));
    int calls = 0;
    EXPECT_EQ(UnpackContainerTo(packed, [&](std::span<const uint8_t>) { return ++calls < 2; }),
              ContainerStatus::SinkFailed);
    EXPECT_EQ(calls, 2);
}

// Read from a source a piece at a time, whatever the pieces' sizes (one byte, a few, whole
// chunks), a container unpacks to the same bytes as from memory; a source that ends inside the
// header gives the same refusal as the short input itself.
TEST(Container, UnpackingFromASourceMatchesUnpackingFromMemory) {
    const std::vector<uint8_t> text = Bytes(std::string(3000, 'a') + "the quick brown fox " + std::string(500, 'b'));
    for (const std::vector<uint8_t>& data : {RandomBytes(70000, 3), text, std::vector<uint8_t>{}}) {
        const std::vector<uint8_t> packed = PackContainer(data);
        for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(13), std::size_t(1) << 20}) {
            std::size_t read = 0;
            std::vector<uint8_t> got;
            uint32_t declared = 0;
            const ContainerStatus status = UnpackContainerFrom(
                [&](std::span<uint8_t> buffer) {
                    const std::size_t n = std::min({piece, buffer.size(), packed.size() - read});
                    std::copy_n(packed.begin() + std::ptrdiff_t(read), n, buffer.begin());
                    read += n;
                    return n;
                },
                [&](std::span<const uint8_t> out) {
                    got.insert(got.end(), out.begin(), out.end());
                    return true;
                },
                &declared);
            EXPECT_EQ(status, ContainerStatus::Accepted) << data.size() << " " << piece;
            EXPECT_EQ(declared, data.size());
            EXPECT_EQ(got, data) << data.size() << " " << piece;
        }
    }
    // A stream cut short decodes on as if zeros followed, as from memory.
    std::vector<uint8_t> cut = PackContainer(RandomBytes(5000, 4));
    cut.resize(cut.size() / 2);
    std::vector<uint8_t> got;
    std::size_t read = 0;
    EXPECT_EQ(UnpackContainerFrom(
                  [&](std::span<uint8_t> buffer) {
                      const std::size_t n = std::min<std::size_t>(5, cut.size() - read);
                      std::copy_n(cut.begin() + std::ptrdiff_t(read), n, buffer.begin());
                      read += n;
                      return n;
                  },
                  [&](std::span<const uint8_t> out) {
                      got.insert(got.end(), out.begin(), out.end());
                      return true;
                  }),
              ContainerStatus::Accepted);
    EXPECT_EQ(got, UnpackContainer(cut).bytes);
    for (const std::vector<uint8_t>& head : {Bytes("ZemLZH1.0"), Bytes("ZemLZH1.00\x01\x02")}) {
        bool once = true;
        const ContainerStatus status = UnpackContainerFrom(
            [&](std::span<uint8_t> buffer) -> std::size_t {
                if (!once) return 0;
                once = false;
                std::copy(head.begin(), head.end(), buffer.begin());
                return head.size();
            },
            [](std::span<const uint8_t>) { return true; });
        EXPECT_EQ(status, UnpackContainer(head).status);
    }
}

// A streaming reader keeps only a payload's head and its last two bytes; the durations it
// unscrambles are the full decode's first ones.
TEST(Container, CaptureLevelsFromAPayloadsHeadMatchTheWholeDecode) {
    std::vector<int32_t> levels(1500);
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = int32_t(500 + i * 7);
    const std::vector<uint8_t> payload = EncodeCaptureMessagePayload(levels, 0xA5C3F00Du);
    const auto whole = DecodeCaptureMessagePayload(payload);
    ASSERT_TRUE(whole);
    const auto kept = DecodeCaptureMessagePayload(payload, kMaxLevels);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, std::vector<int32_t>(whole->begin(), whole->begin() + kMaxLevels));
    const auto fromHead =
        DecodeCaptureMessageLevels(std::span(payload).first(2 + 4 * kMaxLevels),
                                   {payload[payload.size() - 2], payload.back()}, payload.size(), kMaxLevels);
    ASSERT_TRUE(fromHead);
    EXPECT_EQ(*fromHead, *kept);
    EXPECT_FALSE(DecodeCaptureMessageLevels(std::span(payload).first(3), {0, 0}, 3, kMaxLevels));
}

}  // namespace
}  // namespace vireo
