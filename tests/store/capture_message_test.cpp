#include "store/capture_message.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        {"a level longer than any receiver measures",
         PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{9000, kMaxReceivedLevel + 1, 560}, 1)),
         CaptureMessageStatus::NoValidCapture},
        {"909-second levels", PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>(1024, 909000000), 1)),
         CaptureMessageStatus::NoValidCapture},
        {"the longest level", PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{kMaxReceivedLevel, 5}, 1)),
         CaptureMessageStatus::Accepted},
        {"a byte beyond whole levels",
         [&] {
             auto p = EncodeCaptureMessagePayload(nec, 1);
             p.insert(p.begin() + 10, 0x00);
             return PackContainer(p);
         }(),
         CaptureMessageStatus::CountMismatch},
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
    const CaptureMessage huge =
        ReadCaptureMessage(PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{900, 909000000}, 1)));
    EXPECT_EQ(CaptureMessageStatusText(huge),
              "payload holds no valid capture: level 2 is 909000000 us, no receiver measures that (1 .. 4551110)");
}

// Junk behind a right magic: random streams unpacked as payloads of whole levels. With only
// the sign of each level tested, about one in twenty became a capture; what still passes are
// runs of one short level repeated (a sampler in carrier mode sends such captures).
TEST(CaptureMessage, RandomStreamsAreNoCaptures) {
    uint32_t x = 7;
    int accepted = 0, positive = 0;
    for (int i = 0; i < 500; ++i) {
        std::vector<uint8_t> c(kContainerMagic.begin(), kContainerMagic.end());
        c.resize(kContainerHeaderSize);
        PutU32(&c[10], 16 + uint32_t(i % 200) * 4);
        for (int k = 0; k < 40 + i % 50; ++k) c.push_back(uint8_t((x = x * 1103515245u + 12345u) >> 16));
        const CaptureMessage m = ReadCaptureMessage(c);
        accepted += m.accepted();
        const auto levels = DecodeCaptureMessagePayload(UnpackContainer(c).bytes);
        positive +=
            levels && !levels->empty() && std::all_of(levels->begin(), levels->end(), [](int32_t v) { return v > 0; });
    }
    EXPECT_GT(positive, 20);
    EXPECT_LT(accepted * 2, positive);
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
