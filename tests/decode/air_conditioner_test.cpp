/*
 * Tests the air-conditioner decoder for protocol rows 1 ("388") and 2 ("09NV"), and the text
 * helpers behind it. Each test builds a capture from nominal timings with fixed offsets, decodes
 * it into a fresh grid through the local Decode helper, and checks single cells by column and row.
 * Bytes are laid out lowest bit first. Row 1 needs either a separator with a long enough final gap
 * or a second frame; the coefficient scales every timing except the lead tolerance.
 */
#include "decode/air_conditioner.h"

#include <gtest/gtest.h>

#include <vector>

namespace vireo {
namespace {

// Nominal durations in µs: lead burst, lead gap, bit burst, gap for a 0, gap for a 1.
struct Timing {
    int32_t leadMark, leadSpace, mark, zeroSpace, oneSpace;
};
constexpr Timing k388{6000, 7200, 800, 1400, 3400};
constexpr Timing k09nv{3500, 1700, 450, 450, 1300};

// Sends each byte lowest bit first and keeps every level off nominal: bursts +40, 1-gaps −50,
// 0-gaps +60, all times scale. For k388 a 1 becomes 840 then 3350, and a 0 becomes 840 then 1460.
void AppendBytes(std::vector<int32_t>& L, const Timing& t, const std::vector<uint8_t>& bytes, double scale = 1.0) {
    for (uint8_t b : bytes)
        for (int i = 0; i < 8; ++i) {
            L.push_back(int32_t((t.mark + 40) * scale));
            L.push_back(int32_t(((b >> i) & 1 ? t.oneSpace - 50 : t.zeroSpace + 60) * scale));
        }
}

std::vector<int32_t> Frame(const Timing& t, const std::vector<uint8_t>& bytes, double scale = 1.0) {
    // The lead is also off nominal, 300 longer and 400 shorter; for k388 that gives 6300 and 6800.
    std::vector<int32_t> L{int32_t((t.leadMark + 300) * scale), int32_t((t.leadSpace - 400) * scale)};
    AppendBytes(L, t, bytes, scale);
    return L;
}

struct Result {
    bool ok;
    AirGrid grid;
};

Result Decode(int row, const std::vector<int32_t>& L, float coefficient = 1.0f) {
    DecoderContext ctx;
    Result r;
    // A leftover cell, so the tests can see whether the decoder clears the grid before writing it.
    r.grid.Cell(0, 0) = "stale";
    r.ok = DecodeAirConditioner(ctx, row, L.data(), int32_t(L.size()), r.grid, coefficient);
    return r;
}

TEST(AirConditioner, TableAndTimeText) {
    EXPECT_EQ(AirRowName(1), "388");
    EXPECT_EQ(AirRowName(2), "09NV");
    EXPECT_EQ(AirRowName(0), "");
    EXPECT_EQ(AirRowName(3), "");
    EXPECT_EQ(AirTimeText(90), "1小时30分");
    EXPECT_EQ(AirTimeText(45), "45分");
    EXPECT_EQ(AirTimeText(0), "0分");
    EXPECT_EQ(AirTimeText(120), "2小时0分");
}

TEST(AirConditioner, Row388SingleFrameWithSeparator) {
    // F[1] = 0xA0, F[3] = 0x99, F[5] = 0x3C
    std::vector<int32_t> L = Frame(k388, {0x00, 0xA0, 0x00, 0x99, 0x00, 0x3C});
    // Only the first frame's bytes show up in the expected cells, so the all-0xFF frame after the
    // separator does not reach them.
    L.insert(L.end(), {800, 7200});  // separator
    auto second = Frame(k388, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    L.insert(L.end(), second.begin(), second.end());
    Result r = Decode(1, L);
    ASSERT_TRUE(r.ok);
    const AirGrid& g = r.grid;
    EXPECT_EQ(g.Cell(0, 0), "");
    EXPECT_EQ(g.Cell(0, 1), "开关状态");
    EXPECT_EQ(g.Cell(1, 1), "开");
    EXPECT_EQ(g.Cell(3, 1), "制冷");
    EXPECT_EQ(g.Cell(5, 1), "26");
    EXPECT_EQ(g.Cell(1, 2), "高");
    EXPECT_EQ(g.Cell(3, 2), "自然风(1/f)");
    EXPECT_EQ(g.Cell(1, 3), "有");
    EXPECT_EQ(g.Cell(3, 3), "无");
    EXPECT_EQ(g.Cell(1, 4), "无");
    EXPECT_EQ(g.Cell(1, 5), "无");
    EXPECT_EQ(g.Cell(4, 5), "客户码");
    EXPECT_EQ(g.Cell(5, 5), "3C");
    // the timer cells stay empty with one frame
    EXPECT_EQ(g.Cell(2, 4), "");
    EXPECT_EQ(g.Cell(3, 5), "");
}

TEST(AirConditioner, Row388TwoFramesFillTheTimers) {
    // first frame: B[1] = 0x5A, B[3] = 0x31 (pre-set 1*256+90 = 346 min), B[5] = 0x02 (sleep 2*16+3 = 35 min)
    std::vector<int32_t> L = Frame(k388, {0x00, 0x5A, 0x00, 0x31, 0x00, 0x02});
    // No lead before this frame; its bits follow the first frame's last bit directly.
    AppendBytes(L, k388, {0x00, 0x80, 0x00, 0x08, 0x00, 0xAB});  // second frame straight after
    // A closing burst with no gap after it.
    L.push_back(800);  // ends right after the last bit: passes the end test
    Result r = Decode(1, L);
    ASSERT_TRUE(r.ok);
    const AirGrid& g = r.grid;
    EXPECT_EQ(g.Cell(2, 5), "预开时间");
    // 346 minutes written as hours and minutes, 5 h 46 min.
    EXPECT_EQ(g.Cell(3, 5), "5小时46分");
    EXPECT_EQ(g.Cell(2, 4), "睡眠时间");
    EXPECT_EQ(g.Cell(3, 4), "35分");
    // state from the second frame: F[3] = 0x08 -> on, auto, 17 - 24 = -7; F[1] = 0x80
    EXPECT_EQ(g.Cell(1, 1), "开");
    EXPECT_EQ(g.Cell(3, 1), "自动");
    EXPECT_EQ(g.Cell(5, 1), "-7");
    EXPECT_EQ(g.Cell(1, 2), "自动");
    EXPECT_EQ(g.Cell(1, 3), "无");
    EXPECT_EQ(g.Cell(3, 3), "有");
    EXPECT_EQ(g.Cell(5, 5), "AB");
}

TEST(AirConditioner, Row388ValueTables) {
    struct Cell {
        uint8_t f1, f3;
        int col, row;
        const char* text;
    } cells[] = {
        {0x00, 0x00, 1, 1, "关"},   {0x00, 0x70, 5, 1, " 0"},   {0x00, 0x80, 5, 1, "+1"},
        {0x00, 0xF0, 5, 1, "+8"},   {0x00, 0x01, 5, 1, "连续"}, {0x00, 0x02, 3, 1, "除湿"},
        {0x00, 0x03, 3, 1, ""},     {0x00, 0x04, 3, 1, "制热"}, {0x00, 0x05, 3, 1, "错误"},
        {0x00, 0x07, 3, 1, "错误"}, {0x00, 0xF4, 5, 1, "32"},   {0x40, 0x00, 1, 2, "中"},
        {0x60, 0x00, 1, 2, "低"},   {0x08, 0x00, 3, 2, "扫风"}, {0x10, 0x00, 3, 2, "符号消失"},
        {0x18, 0x00, 3, 2, "错误"}, {0x01, 0x00, 1, 4, "有"},   {0x02, 0x00, 1, 5, "有"},
    };
    for (const auto& c : cells) {
        std::vector<int32_t> L = Frame(k388, {0x00, c.f1, 0x00, c.f3, 0x00, 0x00});
        // With one frame and the separator only, the timer cells stay as in the single-frame test.
        L.insert(L.end(), {800, 7200});  // separator, then the capture ends
        Result r = Decode(1, L);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.grid.Cell(c.col, c.row), c.text) << int(c.f1) << " " << int(c.f3);
    }
}

TEST(AirConditioner, Row09NV) {
    struct Cell {
        uint8_t b5, b6, b7, b8;
        int col, row;
        const char* text;
    } cells[] = {
        {0x04, 0x08, 0x0F, 0x00, 1, 1, "开"},        {0x00, 0x08, 0x0F, 0x00, 1, 1, "关"},
        {0x04, 0x08, 0x0F, 0x00, 3, 1, "自动"},      {0x04, 0x05, 0x0F, 0x00, 3, 1, "错误"},
        {0x04, 0x01, 0x0F, 0x00, 3, 1, "送风/制暧"}, {0x04, 0x07, 0x0F, 0x00, 3, 1, "送风"},
        {0x04, 0x08, 0x0F, 0x00, 5, 1, "16"},        {0x04, 0x08, 0x00, 0x00, 5, 1, "31"},
        {0x04, 0x08, 0x90, 0x00, 5, 2, "凉感2"},     {0x04, 0x08, 0x80, 0x00, 5, 2, "未按温感开关"},
        {0x04, 0x08, 0x30, 0x00, 5, 2, "错误"},      {0x04, 0x08, 0xA0, 0x00, 5, 2, "热感2"},
        {0x04, 0x08, 0x00, 0x05, 1, 2, "高速"},      {0x04, 0x08, 0x00, 0x04, 1, 2, "错误"},
        {0x04, 0x08, 0x00, 0x38, 3, 2, "遥摆"},      {0x04, 0x08, 0x00, 0x28, 3, 2, "角度5"},
        {0x04, 0x08, 0x00, 0x30, 3, 2, "错误"},
    };
    for (const auto& c : cells) {
        std::vector<uint8_t> bytes(14, 0);
        bytes[5] = c.b5;
        bytes[6] = c.b6;
        bytes[7] = c.b7;
        bytes[8] = c.b8;
        std::vector<int32_t> L = Frame(k09nv, bytes);
        // A closing burst and a 20000 µs gap, long enough to end the frame.
        L.insert(L.end(), {450, 20000});
        Result r = Decode(2, L);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.grid.Cell(c.col, c.row), c.text);
        EXPECT_EQ(r.grid.Cell(0, 3), "");  // only the first two rows are used
    }
}

TEST(AirConditioner, Row388NeedsASeparatorOrASecondFrame) {
    std::vector<int32_t> L = Frame(k388, {0, 0, 0, 0x08, 0, 0});
    EXPECT_FALSE(Decode(1, L).ok);
    // A 4000 µs final gap fails and 5000 passes, so at coefficient 1 row 1's end gap lies above
    // 4000 and at most 5000.
    L.insert(L.end(), {800, 7200, 800, 4000});  // separator, then a final gap below endGap
    EXPECT_FALSE(Decode(1, L).ok);
    L.back() = 5000;
    EXPECT_TRUE(Decode(1, L).ok);
}

TEST(AirConditioner, FailuresLeaveAnEmptyGrid) {
    std::vector<uint8_t> bytes(14, 0x11);
    std::vector<int32_t> good = Frame(k09nv, bytes);
    good.insert(good.end(), {450, 20000});
    ASSERT_TRUE(Decode(2, good).ok);

    std::vector<int32_t> shortGap = good;
    shortGap.back() = 4000;  // final gap below endGap
    std::vector<int32_t> badLead = good;
    // Nominal lead burst 3500 and actual 4500, exactly 1000 off; rejection means the difference
    // must stay below the tolerance.
    badLead[0] = 3500 + 1000;  // exactly the fixed lead tolerance away
    std::vector<int32_t> badBit = good;
    // Index 10 is the fifth bit's burst; 900 is twice its nominal 450.
    badBit[10] = 900;
    for (const auto* L : {&shortGap, &badLead, &badBit}) {
        Result r = Decode(2, *L);
        EXPECT_FALSE(r.ok);
        // Empty despite the "stale" cell set before decoding, so a failed decode clears the grid
        // too.
        EXPECT_TRUE(r.grid.Empty());
    }
    Result none = Decode(0, good);  // nothing selected
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.grid.Empty());
    // Row 1 does not accept a 09NV capture.
    EXPECT_FALSE(Decode(1, good).ok);  // the other protocol
    EXPECT_FALSE(Decode(2, {}).ok);
}

TEST(AirConditioner, CoefficientScalesAllButTheFixedLeadTolerance) {
    std::vector<uint8_t> bytes(14, 0x3C);
    // Every level doubled. The final gap of 40000 is likewise twice the 20000 used at scale 1.
    std::vector<int32_t> L = Frame(k09nv, bytes, 2.0);
    L.insert(L.end(), {900, 40000});
    EXPECT_FALSE(Decode(2, L).ok);
    EXPECT_TRUE(Decode(2, L, 2.0f).ok);
    // lead 1000 us off at twice the scale: the lead tolerance stays 1000 and rejects it
    std::vector<int32_t> off = L;
    // The scaled nominal lead burst is 7000. At 8000 the error is 1000, which is not below the
    // unscaled tolerance; at 7999 it is.
    off[0] = 7000 + 1000;
    EXPECT_FALSE(Decode(2, off, 2.0f).ok);
    off[0] = 7000 + 999;
    EXPECT_TRUE(Decode(2, off, 2.0f).ok);
}

}  // namespace
}  // namespace vireo
