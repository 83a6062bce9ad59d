#include <gtest/gtest.h>

#include <random>

#include "store/capture_record.h"
#include "store/container.h"

namespace vireo {
namespace {

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// Streams no encoder would write (noise, constant bytes, streams far shorter than the declared
// size), pinned to the bytes the straightforward bit-by-bit decoder gave for them. Round trips
// through our encoder cannot see a change in the shared adaptive tree, since both sides would
// change alike; these can. They also drive what the fast paths must get exactly right: deep
// and shifting trees, many rebuilds, matches at arbitrary distances, and the zero bytes read
// past the end of a stream that stops at any bit.
TEST(Container, StreamsNoEncoderWritesDecodeToPinnedBytes) {
    enum Fill { Noise, SparseNoise, AllOnes, MostlyOnes };
    struct Case {
        const char* name;
        uint32_t seed;
        std::size_t streamBytes;
        Fill fill;
        uint32_t size;
        uint64_t hash;  // FNV-1a of the unpacked bytes
    };
    const Case cases[] = {
        {"noise", 1, 4000, Noise, 20000, 0x970f96b876478832ull},
        {"sparse noise", 2, 50000, SparseNoise, 1500000, 0x8c3b2a567c8e7abcull},
        {"all ones", 3, 3000, AllOnes, 400000, 0x7edad9d528cb087eull},
        {"no stream", 4, 0, Noise, 1000000, 0x937f506f4a717003ull},
        {"seven bytes", 5, 7, Noise, 100000, 0x3e47087cfb2b0e13ull},
        {"mostly ones", 6, 100000, MostlyOnes, 300000, 0xcff9227da4e4d07eull},
    };
    for (const Case& c : cases) {
        std::mt19937 rng(c.seed);
        std::vector<uint8_t> input(kContainerMagic.begin(), kContainerMagic.end());
        input.resize(kContainerHeaderSize);
        PutU32(&input[kContainerMagic.size()], c.size);
        for (std::size_t i = 0; i < c.streamBytes; ++i) {
            const uint8_t b = c.fill == Noise         ? uint8_t(rng())
                              : c.fill == SparseNoise ? (rng() % 16 ? 0 : uint8_t(rng()))
                              : c.fill == AllOnes     ? 0xFF
                                                      : uint8_t(rng() | rng());
            input.push_back(b);
        }
        const UnpackResult r = UnpackContainer(input);
        ASSERT_TRUE(r.accepted()) << c.name;
        ASSERT_EQ(r.bytes.size(), c.size) << c.name;
        EXPECT_EQ(Fnv1a(r.bytes), c.hash) << c.name;
    }
}

}  // namespace
}  // namespace vireo
