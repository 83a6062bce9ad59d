// Every decoder with every coefficient a box, ir.ini or --coefficient can produce (and what a
// caller may pass directly: NaN and infinities): scaled timings saturate, so no decode type,
// format type, air-conditioner row or user scheme may overflow. The sanitizer build runs this
// with UndefinedBehaviorSanitizer stopping at the first report; here the answers must also stay
// well-formed and repeatable.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "decode/air_conditioner.h"
#include "decode/averaging.h"
#include "decode/decode_driver.h"
#include "decode/decode_standard.h"
#include "decode/protocol_table.h"
#include "support/pulse_distance.h"
#include "support/row_cases.h"

namespace vireo {
namespace {

const std::vector<float> kCoefficients = {
    0.0f,
    -0.0f,
    std::numeric_limits<float>::denorm_min(),
    1e-40f,
    1e6f,
    701792.0f,  // the first leadSpace + zeroMark of row 4 past the 32-bit range
    1e30f,
    -1e30f,
    FLT_MAX,
    -FLT_MAX,
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
};

std::string CoefficientName(float c) {
    char s[32];
    std::snprintf(s, sizeof s, "%g", double(c));
    return s;
}

// Pseudo-random levels between 100 and 20000 us, accepted by no row.
std::vector<int32_t> Noise() {
    std::vector<int32_t> levels(kMaxLevels);
    uint32_t state = 12345;
    for (int32_t& level : levels) {
        state = state * 1664525u + 1013904223u;
        level = 100 + int32_t((state >> 8) % 19900);
    }
    return levels;
}

// The captures every row is tried on besides its own: noise, nothing, the largest levels.
std::vector<std::vector<int32_t>> CommonCaptures() {
    return {Noise(), {}, std::vector<int32_t>(kMaxLevels, std::numeric_limits<int32_t>::max())};
}

// An air-conditioner frame in the row's own timings: lead, alternating bytes, a long final gap.
std::vector<int32_t> AirCapture(int row) {
    const ProtocolDescriptor& d = AirProtocolRow(row);
    const int bits = row == 1 ? 96 : d.bitCount;
    std::vector<int32_t> levels = {d.leadMark, d.leadSpace};
    for (int i = 0; i < bits; ++i) {
        const bool one = (i * 7) % 3 == 0;
        levels.push_back(one ? d.oneMark : d.zeroMark);
        levels.push_back(one ? d.oneSpace : d.zeroSpace);
    }
    levels.insert(levels.end(), {d.zeroMark, int32_t(d.endGap) + 1000, d.zeroMark});
    return levels;
}

void ExpectWellFormed(bool ok, const std::string& text, const std::string& where) {
    if (!ok) {
        EXPECT_EQ(text, kErrorPulseText) << where;
    } else {
        EXPECT_LT(text.size(), std::size_t(kTextBufferSize)) << where;
    }
}

TEST(ExtremeCoefficients, ScalingSaturates) {
    struct Case {
        int32_t value;
        float coefficient;
        int32_t expected;
    };
    const Case cases[] = {
        {1000, 1.0f, 1000},
        {1000, 1.5f, 1500},
        {-7, 0.5f, -3},  // toward zero
        {701792, 701792.0f, INT32_MAX},
        {1000, 1e30f, INT32_MAX},
        {1000, -1e30f, INT32_MIN},
        {-1000, FLT_MAX, INT32_MIN},
        {INT32_MAX, 1.0f, INT32_MAX},
        {INT32_MIN, -1.0f, INT32_MAX},
        {1000, std::numeric_limits<float>::infinity(), INT32_MAX},
        {1000, -std::numeric_limits<float>::infinity(), INT32_MIN},
        {0, std::numeric_limits<float>::infinity(), 0},  // 0 x inf is NaN
        {1000, std::numeric_limits<float>::quiet_NaN(), 0},
        {1000, std::numeric_limits<float>::denorm_min(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleTiming(c.value, c.coefficient), c.expected) << c.value << " x " << c.coefficient;
    EXPECT_EQ(ScaleTiming(uint32_t(4000000000u), 2.0f), UINT32_MAX);
    EXPECT_EQ(ScaleTiming(uint32_t(5000), -1.0f), 0u);
    EXPECT_EQ(ScaleTiming(uint32_t(5000), std::numeric_limits<float>::quiet_NaN()), 0u);
}

TEST(ExtremeCoefficients, EveryStandardRow) {
    const auto common = CommonCaptures();
    DecodeWorkspace ws;
    std::string text, again;
    for (const test::RowCase& c : test::StandardRowCases()) {
        const auto own = test::CaptureOf(c);
        ASSERT_TRUE(DecodeStandard(ws, c.row, own.data(), int32_t(own.size()), text, 1.0f)) << test::RowCaseName(c);
        for (float k : kCoefficients) {
            const std::string where = test::RowCaseName(c) + " at " + CoefficientName(k);
            std::vector<const std::vector<int32_t>*> captures = {&own};
            for (const auto& other : common) captures.push_back(&other);
            for (std::size_t i = 0; i < captures.size(); ++i) {
                const auto& L = *captures[i];
                const bool ok = DecodeStandard(ws, c.row, L.data(), int32_t(L.size()), text, k);
                ExpectWellFormed(ok, text, where + " capture " + std::to_string(i));
                // The same decode in a fresh context (scaled without the cache) answers the same.
                DecoderContext fresh;
                EXPECT_EQ(DecodeStandard(fresh, c.row, L.data(), int32_t(L.size()), again, k), ok) << where;
                EXPECT_EQ(again, text) << where << " capture " << i;
            }
        }
    }
}

TEST(ExtremeCoefficients, AirConditionerRows) {
    const auto common = CommonCaptures();
    for (int row = 1; row <= kAirRowCount; ++row) {
        const auto own = AirCapture(row);
        DecoderContext ctx;
        AirGrid grid;
        ASSERT_TRUE(DecodeAirConditioner(ctx, row, own.data(), int32_t(own.size()), grid, 1.0f)) << row;
        for (float k : kCoefficients) {
            std::vector<const std::vector<int32_t>*> captures = {&own};
            for (const auto& other : common) captures.push_back(&other);
            for (const auto* L : captures) {
                if (!DecodeAirConditioner(ctx, row, L->data(), int32_t(L->size()), grid, k)) {
                    EXPECT_TRUE(grid.Empty()) << row << " at " << CoefficientName(k);
                }
            }
        }
    }
}

TEST(ExtremeCoefficients, UserSchemes) {
    // An ordinary scheme, and one whose stored durations are the extremes a file can hold.
    std::vector<UserScheme> schemes = {test::NecRowScheme(480, true, "nec")};
    UserScheme extreme = test::NecRowScheme(480, true, "extreme");
    extreme.leadFirst = INT32_MAX;
    extreme.leadSecond = INT32_MIN;
    extreme.leadTolerance = INT32_MAX;
    extreme.zeroFirst = INT32_MIN;
    extreme.zeroSecond = INT32_MAX;
    extreme.oneFirst = -1;
    extreme.oneSecond = INT32_MAX;
    extreme.bitTolerance = INT32_MAX;
    extreme.ignoreErrorBits = 1;
    schemes.push_back(extreme);

    std::vector<CaptureRecord> records = {test::RecordOfLevels(test::NecLevels({0x00, 0xFF, 0x12, 0xED}))};
    for (const auto& L : CommonCaptures()) records.push_back(test::RecordOfLevels(L));
    std::string text;
    ASSERT_TRUE(DecodeUserScheme(schemes[0], records[0], 1.0f, "err", text));
    EXPECT_EQ(text, "FF00 ED12 ");
    for (const UserScheme& s : schemes)
        for (float k : kCoefficients)
            for (const CaptureRecord& r : records) {
                if (!DecodeUserScheme(s, r, k, "err", text)) {
                    EXPECT_EQ(text, "err");
                }
            }
}

TEST(ExtremeCoefficients, DriverWithCoefficientTexts) {
    // What the boxes can hold: the largest and smallest floats, denormals, and texts past them.
    const char* const texts[] = {"0",    "-0",    "1e-45",        "701792",        "1e6",
                                 "1e30", "-1e30", "3.4028235e38", "-3.4028235e38", "1e39"};
    std::vector<CaptureRecord> records = {test::RecordOfLevels(test::NecLevels({0x00, 0xFF, 0x12, 0xED}))};
    for (const auto& L : CommonCaptures()) records.push_back(test::RecordOfLevels(L));
    DecodeState st;
    DecodeWorkspace ws;
    st.schemes.push_back(test::NecRowScheme(480, true, "nec"));
    for (const char* t : texts) {
        for (int airIndex : {0, 1}) {
            for (const CaptureRecord& r : records) {
                st.options.stdCoefficientText = t;
                st.options.airCoefficientText = t;
                st.options.userCoefficientText = t;
                st.options.airIndex = airIndex;
                Channel ch;
                ch.capture = r;
                DecodeChannel(st, ws, ch, "err", nullptr);
                if (ch.protocolRow == 0) {
                    EXPECT_EQ(ch.resultText, "err") << t;
                }
            }
        }
    }
}

TEST(ExtremeCoefficients, AveragingWithTheLargestTolerance) {
    // Every level joins one group: the average of the largest levels must be that level, not a
    // wrapped sum.
    for (int32_t level : {std::numeric_limits<int32_t>::max(), 0x0FFFFFFF, 1}) {
        Channel ch;
        ch.capture = test::RecordOfLevels(std::vector<int32_t>(kMaxLevels, level));
        ch.showAverage = true;
        std::string tolerance = "2147483647";
        AverageChannel(ch, tolerance, nullptr);
        EXPECT_EQ(tolerance, "2147483647");
        ASSERT_EQ(ch.averaged.LevelCount(), kMaxLevels);
        for (std::size_t i = 0; i < kMaxLevels; ++i) ASSERT_EQ(ch.averaged.levels[i], level) << i;
    }
}

}  // namespace
}  // namespace vireo
