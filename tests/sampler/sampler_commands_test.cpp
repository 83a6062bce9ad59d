/*
 * Checks the sampler's cutoff timing and command encoding against fixed expectations.
 * CutoffFromText turns millisecond text into a reload and coarse value pair, and
 * CutoffFromMicroseconds exposes the formulas behind that pair. The command builders are compared
 * byte for byte, and ParseBoxInteger is probed with accepted and refused forms.
 */
#include "sampler/sampler_commands.h"

#include <gtest/gtest.h>

#include <vector>

namespace vireo {
namespace {

TEST(Cutoff, ReferenceTimingTable) {
    struct Row {
        const char* text;
        uint32_t reload, coarse;
    };
    // Out-of-range values take the nearest end ("-5" matches "1", "5000" matches "4000"), while
    // text that is not a plain decimal number, an overflowing one included, gets the same timing
    // as "32"; "0" keeps a row of its own.
    const Row rows[] = {
        {"1", 64614, 32760},
        {"5", 60927, 32732},
        {"10", 56319, 32695},
        {"32", 36044, 32537},
        {"71", 102, 32256},
        {"72", 32000, 32249},
        {"100", 32000, 32047},
        {"1000", 32000, 25567},
        {"4000", 32000, 3967},
        {"0", 32000, 32768},
        // Clamping and text that is not a number.
        {"-5", 64614, 32760},
        {"5000", 32000, 3967},
        {"abc", 36044, 32537},
        {"", 36044, 32537},
        {"32ms", 36044, 32537},
        {" 32", 36044, 32537},
        {"0x20", 36044, 32537},
        {"$20", 36044, 32537},
        {"99999999999", 36044, 32537},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const CutoffTiming t = CutoffFromText(r.text);
        EXPECT_EQ(t.reload, r.reload);
        EXPECT_EQ(t.coarse, r.coarse);
    }
}

TEST(Cutoff, FormulasAtBoundaries) {
    // From 72 ms on the reload value no longer fits and only the coarse value carries the time.
    EXPECT_EQ(CutoffFromMicroseconds(71000).reload, 65535u - (576u * 71000u) / 625u);
    // Worked: 576 × 71111 / 625 truncates to 65535, so the reload is exactly 0; at 71112 the
    // quotient reaches 65536, which no longer fits, and the fixed 32000 takes over.
    EXPECT_EQ(CutoffFromMicroseconds(71111).reload, 0u);
    EXPECT_EQ(CutoffFromMicroseconds(71112).reload, 32000u);
    // 5000 us is the single exception to the coarse formula (4999 and 5001 follow it).
    EXPECT_EQ(CutoffFromMicroseconds(4999).coarse, (8388607u - (1152u * 4999u) / 625u) >> 8);
    // The formula would give (8388607 − 9216) >> 8 = 32731 here, one below the expected 32732,
    // which is also the coarse value of the "5" row.
    EXPECT_EQ(CutoffFromMicroseconds(5000).coarse, 32732u);
    EXPECT_EQ(CutoffFromMicroseconds(5001).coarse, (8388607u - (1152u * 5001u) / 625u) >> 8);
}

TEST(Commands, Bytes) {
    const auto timing = TimingCommand(CutoffFromText("32"));
    EXPECT_EQ(std::vector<uint8_t>(timing.begin(), timing.end()),
              (std::vector<uint8_t>{0x55, 0x55, 0x0A, 0xCC, 0x8C, 0x66, 0x66, 0x80, 0x19, 0x7F}));
    const auto mode = BoardModeCommand(3);
    // The mode argument ends up as the last byte of the command.
    EXPECT_EQ(std::vector<uint8_t>(mode.begin(), mode.end()), (std::vector<uint8_t>{0x66, 0x66, 0x81, 0x03}));
    const auto test = SelfTestCommand();
    EXPECT_EQ(std::vector<uint8_t>(test.begin(), test.end()), (std::vector<uint8_t>{0x66, 0x66, 0x82}));
}

TEST(BoxInteger, Forms) {
    EXPECT_EQ(ParseBoxInteger("42"), 42);
    EXPECT_EQ(ParseBoxInteger("-7"), -7);
    EXPECT_EQ(ParseBoxInteger("+7"), 7);
    EXPECT_EQ(ParseBoxInteger("0x1F"), 31);
    EXPECT_EQ(ParseBoxInteger("$ff"), 255);
    EXPECT_EQ(ParseBoxInteger("2147483647"), 2147483647);
    EXPECT_EQ(ParseBoxInteger("-2147483648"), int32_t(-2147483648LL));
    // Out-of-int32 text such as one past 2147483647 is refused rather than wrapped, and so is any
    // stray character, space or fraction.
    for (const char* bad : {"", " ", "-", "0x", "2147483648", "1.5", "12 ", "1e3", "x1"})
        EXPECT_FALSE(ParseBoxInteger(bad).has_value()) << bad;
}

}  // namespace
}  // namespace vireo
