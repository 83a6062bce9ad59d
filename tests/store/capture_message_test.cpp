#include "store/capture_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/capture_record.h"
#include "store/lzhuf_encoder.h"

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

// A header that declares a size with no stream behind it: 19 bytes of "container".
std::vector<uint8_t> Declaring(uint32_t size) {
    std::vector<uint8_t> c(kContainerMagic.begin(), kContainerMagic.end());
    c.resize(kContainerHeaderSize + 5, 0xFF);
    PutU32(&c[10], size);
    return c;
}

TEST(CaptureMessage, ReadRefusesWhatCannotBeOneCapture) {
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        CaptureMessageStatus status;
    };
    const std::vector<int32_t> nec{9000, 4500, 560, 560, 560, 1690};
    const std::vector<int32_t> longest(kMaxCaptureMessageSize / 4 - 1, 560);
    const Case cases[] = {
        {"a capture", PackContainer(EncodeCaptureMessagePayload(nec, 0xDEADBEEF)), CaptureMessageStatus::Accepted},
        {"the most levels that fit", PackContainer(EncodeCaptureMessagePayload(longest, 7)),
         CaptureMessageStatus::Accepted},
        {"wrong magic", {'Z', 'e', 'm'}, CaptureMessageStatus::ContainerRejected},
        {"16 MiB declared in 19 bytes", Declaring(kMaxContainerSize), CaptureMessageStatus::TooLarge},
        {"one byte above the limit", Declaring(kMaxCaptureMessageSize + 1), CaptureMessageStatus::TooLarge},
        {"too short for a count", PackContainer(std::vector<uint8_t>{1, 2, 3}), CaptureMessageStatus::NoLevelCount},
        {"no levels", PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{}, 1)),
         CaptureMessageStatus::NoValidCapture},
        {"a negative level", PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{900, -5}, 1)),
         CaptureMessageStatus::NoValidCapture},
        {"a zero level", PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{0, 900}, 1)),
         CaptureMessageStatus::NoValidCapture},
    };
    for (const Case& c : cases) {
        const CaptureMessage m = ReadCaptureMessage(c.block);
        EXPECT_EQ(m.status, c.status) << c.what;
        EXPECT_EQ(m.accepted(), CaptureMessageStatusText(m).empty()) << c.what;
        if (!m.accepted()) {
            EXPECT_TRUE(m.levels.empty()) << c.what;
        }
    }
    EXPECT_EQ(ReadCaptureMessage(PackContainer(EncodeCaptureMessagePayload(nec, 3))).levels, nec);
    // The limit holds a whole record, so every capture a sender can make fits.
    EXPECT_GE(kMaxCaptureMessageSize, kRecordSize);
    EXPECT_NE(CaptureMessageStatusText(ReadCaptureMessage(Declaring(1u << 24))).find("16777216"), std::string::npos);
}

TEST(CaptureMessage, OnlyTheKeptLevelsMustBeDurations) {
    std::vector<int32_t> levels(kMaxLevels + 3, 560);
    EXPECT_TRUE(IsValidCaptureLevels(levels));
    levels[kMaxLevels] = -1;  // cut off when the capture is made
    EXPECT_TRUE(IsValidCaptureLevels(levels));
    levels[kMaxLevels - 1] = 0;
    EXPECT_FALSE(IsValidCaptureLevels(levels));
    EXPECT_FALSE(IsValidCaptureLevels({}));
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
