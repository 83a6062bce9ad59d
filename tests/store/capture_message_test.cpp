#include "store/capture_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/capture_record.h"

namespace vireo {
namespace {

TEST(CaptureMessage, KeyXorAndLayout) {
    // Key 0x12345678: low half first, high half in the last two bytes.
    std::vector<uint8_t> payload{0x78, 0x56};
    for (uint32_t v : {9000u ^ 0x12345678u, 4500u ^ 0x12345678u}) {
        uint8_t b[4];
        PutU32(b, v);
        payload.insert(payload.end(), b, b + 4);
    }
    payload.push_back(0x34);
    payload.push_back(0x12);
    const auto levels = DecodeCaptureMessagePayload(payload);
    ASSERT_TRUE(levels);
    EXPECT_EQ(*levels, (std::vector<int32_t>{9000, 4500}));
}

TEST(CaptureMessage, SizesAndRoundTrip) {
    EXPECT_FALSE(DecodeCaptureMessagePayload(std::vector<uint8_t>{}).has_value());
    EXPECT_FALSE(DecodeCaptureMessagePayload(std::vector<uint8_t>{1, 2, 3}).has_value());
    ASSERT_TRUE(DecodeCaptureMessagePayload(std::vector<uint8_t>{1, 2, 3, 4}).has_value());
    EXPECT_TRUE(DecodeCaptureMessagePayload(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7})->empty());
    // S div 4 - 1 durations; stray bytes beyond a whole count still hold the key at the end.
    const std::vector<int32_t> levels{560, 1690, -1, 0x7FFFFFFF};
    auto payload = EncodeCaptureMessagePayload(levels, 0xA5A55A5A);
    EXPECT_EQ(payload.size(), 20u);
    EXPECT_EQ(*DecodeCaptureMessagePayload(payload), levels);
}

TEST(ResultNotice, Layout) {
    const auto b = BuildResultNotice(0x12, -1, "NEC");
    EXPECT_EQ(GetI32(b.data()), 0x12);
    EXPECT_EQ(GetI32(b.data() + 4), -1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 8)), "NEC");
}

TEST(ResultNotice, LongNameCutTo91Bytes) {
    const auto b = BuildResultNotice(0, 0, std::string(200, 'x'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 8)), std::string(91, 'x'));
    EXPECT_EQ(b[99], 0);
    // A double-byte character is never split: 90 ASCII bytes then a Chinese character leaves
    // the character out rather than keeping its first byte.
    const auto c = BuildResultNotice(0, 0, std::string(90, 'y') + "通道");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.data() + 8)), std::string(90, 'y'));
}

}  // namespace
}  // namespace vireo
