// Daikin: 0x11 0xDA 0x27 opens every section of the long frames; each section ends in a byte that
// sums the ones before it. The 64- and 128-bit remotes (0x16 first) sum nibbles instead.
// Positions are byte * 8 + bit of the state as sent (least significant bit first).
#include "aircon/brand.h"
#include "aircon/brand_builders.h"
#include "aircon/checks.h"

namespace vireo::aircon {
namespace {

// This table is shared by the five long-frame brands: Daikin, Daikin2, Daikin216, Daikin160 and
// Daikin152.
constexpr std::string_view kModes = "0=auto,2=dry,3=cool,4=heat,6=fan";
// Fan speeds 1..5 are sent as 3..7.
constexpr std::string_view kFans = "10=auto,11=quiet,3=1,4=2,5=3,6=4,7=5";

// Five zero bits that wake the receiver, sent before the first header.
Section Leader(uint16_t mark, uint32_t gap) { return {SectionKind::Constant, {}, 0, 5, 0, mark, gap, true}; }

Brand Daikin() {
    Brand b;
    b.name = "Daikin";
    b.aliases = {"Daikin280"};
    FrameFormat& f = b.format;
    f.bitMark = 428;
    f.zeroSpace = 428;
    f.oneSpace = 1280;
    // A leader comes first, then three sections of 8, 8 and 19 bytes starting at bytes 0, 8 and
    // 16. They make 35 bytes, the size of base, and 29000 gaps separate them.
    f.sections = {Leader(428, 29000), Bytes({3650, 1623}, 0, 8, 428, 29000), Bytes({3650, 1623}, 8, 8, 428, 29000),
                  Bytes({3650, 1623}, 16, 19, 428, 0)};
    // 0x11 0xDA 0x27 opens each section at bytes 0, 8 and 16. The last byte of each section is
    // rewritten by the checks.
    b.base = {0x11, 0xDA, 0x27, 0x00, 0xC5, 0x00, 0x00, 0x00, 0x11, 0xDA, 0x27, 0x00,
              0x42, 0x00, 0x00, 0x00, 0x11, 0xDA, 0x27, 0x00, 0x00, 0x49, 0x1E, 0x00,
              0xB0, 0x00, 0x00, 0x06, 0x60, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00};
    // Each section's last byte (7, 15 and 34) sums the bytes of its own section before it.
    b.checks = {SumCheck(0, 7, 7), SumCheck(8, 15, 15), SumCheck(16, 34, 34)};
    b.fields = {
        FlagField("power", 168, 1, "on"),
        ChoiceField("mode", 172, 3, kModes, "cool"),
        NumberField("temperature", 176, 8, 0.5, 0, 10, 32, "24"),
        ChoiceField("fan", 196, 4, kFans, "auto"),
        ChoiceField("swing_v", 192, 4, "0=off,15=auto", "off"),
        ChoiceField("swing_h", 200, 4, "0=off,15=auto", "off"),
        FlagField("turbo", 232),
        FlagField("quiet", 237),
        FlagField("econo", 258),
        FlagField("sensor", 257),
        FlagField("comfort", 52),
        FlagField("mold", 265),
        FlagField("on_timer", 169),
        NumberField("on_time", 208, 12, 1, 0, 0, 1536, "1536"),
        FlagField("off_timer", 170),
        NumberField("off_time", 220, 12, 1, 0, 0, 1536, "1536"),
        NumberField("clock", 104, 11, 1, 0, 0, 1439, "0"),
    };
    return b;
}

Brand Daikin2() {
    Brand b;
    b.name = "Daikin2";
    FrameFormat& f = b.format;
    f.carrierHz = 36700;
    f.bitMark = 460;
    f.zeroSpace = 420;
    f.oneSpace = 1270;
    // The first header has four durations, a long pair before the usual 3500/1728. The two
    // sections of 20 and 19 bytes make the 39 bytes of base.
    f.sections = {Bytes({10024, 25180, 3500, 1728}, 0, 20, 460, 35204), Bytes({3500, 1728}, 20, 19, 460, 0)};
    b.base = {0x11, 0xDA, 0x27, 0x00, 0x01, 0x00, 0xC0, 0x70, 0x08, 0x0C, 0x80, 0x04, 0xB0,
              0x16, 0x24, 0x00, 0x00, 0xBE, 0xD0, 0x00, 0x11, 0xDA, 0x27, 0x00, 0x00, 0x08,
              0x00, 0x00, 0xA0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC1, 0x80, 0x60, 0x00};
    // The sums land in bytes 19 and 38, the last byte of each section.
    b.checks = {SumCheck(0, 19, 19), SumCheck(20, 38, 38)};
    b.fields = {
        FlagField("power", 200, 1, "on"),
        ChoiceField("mode", 204, 3, kModes, "cool"),
        NumberField("temperature", 209, 6, 1, 0, 10, 32, "24"),
        ChoiceField("fan", 228, 4, kFans, "auto"),
        ChoiceField("swing_v", 144, 4,
                    "1=highest,2=high,3=upper-middle,4=lower-middle,5=low,6=lowest,12=breeze,13=circulate,14=off,"
                    "15=auto",
                    "auto"),
        ChoiceField("swing_h", 136, 8,
                    "0xA3=wide,0xA8=left-max,0xA9=left,0xAA=middle,0xAB=right,0xAC=right-max,"
                    "0xBE=auto,0xBF=off",
                    "auto"),
        FlagField("turbo", 264),
        FlagField("quiet", 269),
        FlagField("econo", 290),
        FlagField("eye", 289),
        FlagField("purify", 292),
        FlagField("mold", 67),
        FlagField("clean", 69),
        FlagField("fresh_air", 64),
        ChoiceField("light", 60, 2, "1=bright,2=dim,3=off", "off"),
        ChoiceField("beep", 62, 2, "1=quiet,2=loud,3=off", "quiet"),
        NumberField("clock", 40, 12, 1, 0, 0, 1439, "0"),
    };
    return b;
}

Brand Daikin216() {
    Brand b;
    b.name = "Daikin216";
    FrameFormat& f = b.format;
    f.bitMark = 420;
    f.zeroSpace = 450;
    f.oneSpace = 1300;
    // Two sections of 8 and 19 bytes match the 27 bytes of base, with sums in bytes 7 and 26.
    f.sections = {Bytes({3440, 1750}, 0, 8, 420, 29650), Bytes({3440, 1750}, 8, 19, 420, 0)};
    b.base = {0x11, 0xDA, 0x27, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x11, 0xDA, 0x27, 0x00, 0x00, 0x00,
              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00};
    b.checks = {SumCheck(0, 7, 7), SumCheck(8, 26, 26)};
    b.fields = {
        FlagField("power", 104, 1, "on"),
        ChoiceField("mode", 108, 3, kModes, "cool"),
        NumberField("temperature", 113, 6, 1, 0, 10, 32, "24"),
        ChoiceField("fan", 132, 4, kFans, "auto"),
        ChoiceField("swing_v", 128, 4, "0=off,15=auto", "off"),
        ChoiceField("swing_h", 136, 4, "0=off,15=auto", "off"),
        FlagField("turbo", 168),
    };
    return b;
}

Brand Daikin160() {
    Brand b;
    b.name = "Daikin160";
    FrameFormat& f = b.format;
    f.bitMark = 342;
    f.zeroSpace = 700;
    f.oneSpace = 1786;
    // Sections of 7 and 13 bytes make 20, with the 0x11 0xDA 0x27 marker at bytes 0 and 7.
    f.sections = {Bytes({5000, 2145}, 0, 7, 342, 29650), Bytes({5000, 2145}, 7, 13, 342, 0)};
    b.base = {0x11, 0xDA, 0x27, 0xF0, 0x0D, 0x00, 0x00, 0x11, 0xDA, 0x27,
              0x00, 0xD3, 0x30, 0x11, 0x00, 0x00, 0x1E, 0x0A, 0x08, 0x00};
    b.checks = {SumCheck(0, 6, 6), SumCheck(7, 19, 19)};
    b.fields = {
        FlagField("power", 96, 1, "on"),
        ChoiceField("mode", 100, 3, kModes, "cool"),
        NumberField("temperature", 129, 6, 1, 10, 10, 32, "24"),
        ChoiceField("fan", 136, 4, kFans, "auto"),
        ChoiceField("swing_v", 108, 4, "1=lowest,2=low,3=middle,4=high,5=highest,15=auto", "auto"),
    };
    return b;
}

Brand Daikin152() {
    Brand b;
    b.name = "Daikin152";
    FrameFormat& f = b.format;
    f.bitMark = 433;
    f.zeroSpace = 433;
    f.oneSpace = 1529;
    // A leader is followed by a single 19-byte section, so one sum in byte 18 covers everything.
    f.sections = {Leader(433, 25182), Bytes({3492, 1718}, 0, 19, 433, 0)};
    b.base = {0x11, 0xDA, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
              0x00, 0x00, 0x00, 0x00, 0x00, 0xC5, 0x00, 0x00, 0x00};
    b.checks = {SumCheck(0, 18, 18)};
    b.fields = {
        FlagField("power", 40, 1, "on"),
        ChoiceField("mode", 44, 3, kModes, "cool"),
        NumberField("temperature", 49, 7, 1, 0, 10, 32, "24"),
        ChoiceField("fan", 68, 4, kFans, "auto"),
        ChoiceField("swing_v", 64, 4, "0=off,15=auto", "off"),
        FlagField("turbo", 104),
        FlagField("quiet", 109),
        FlagField("comfort", 129),
        FlagField("econo", 130),
        FlagField("sensor", 131),
    };
    return b;
}

// The 64- and 128-bit remotes: two leader pairs of about 10 ms, then a header; numbers in BCD.
Section DoubleLeader() { return {SectionKind::Constant, {9800, 9800, 9800, 9800}, 0, 0, 0, 0, 0, false}; }

// Numbers sent as two BCD digits: "0x00=0,...,0x59=59".
std::string BcdTable(int from, int to) {
    std::string out;
    for (int v = from; v <= to; ++v)
        out += (out.empty() ? "" : ",") + std::to_string((v / 10) * 16 + v % 10) + "=" + std::to_string(v);
    return out;
}

// A timer's time in minutes, every half hour: the hour in BCD (6 bits), then a half-hour bit.
std::string HalfHourTable() {
    std::string out;
    for (int m = 0; m < 24 * 60; m += 30) {
        // There are 48 entries, from 0 to 1410. Minute 90 gives h = 1 and code 1 + 64 = 65. Minute
        // 1410 gives 0x23 = 35, plus 64 = 99, which still fits the 7-bit fields using this table.
        const int h = m / 60, code = (h / 10) * 16 + h % 10 + (m % 60 ? 64 : 0);
        out += (out.empty() ? "" : ",") + std::to_string(code) + "=" + std::to_string(m);
    }
    return out;
}

// The high nibble of byte 7 sums every nibble before it (and the low nibble of byte 7).
void NibbleSum7(std::span<uint8_t> s, const int*) {
    unsigned sum = s[7] & 15u;
    // On the Daikin64 base, 0x16 gives 1 + 6 = 7 and byte 7's low nibble gives 4. The sum 11 makes
    // byte 7 0xB4, and only the low four bits of the sum are kept.
    for (std::size_t i = 0; i < 7; ++i) sum += (s[i] >> 4) + (s[i] & 15u);
    s[7] = uint8_t((s[7] & 15u) | ((sum & 15u) << 4));
}

// The settings the 64- and 128-bit remotes share, in their first eight bytes. The remote sends
// a press of its power key, not a state.
std::vector<Field> ShortDaikinFields(std::string_view modes) {
    const std::string temperatures = BcdTable(16, 30), minutes = BcdTable(0, 59), hours = BcdTable(0, 23);
    const std::string halfHours = HalfHourTable();
    return {
        FlagField("power_toggle", 59),
        ChoiceField("mode", 8, 4, modes, "cool"),
        TableField("temperature", 48, 8, temperatures, "24"),
        ChoiceField("fan", 12, 4, "1=auto,8=low,4=medium,2=high,9=quiet,3=turbo", "auto"),
        FlagField("swing_v", 56),
        FlagField("sleep", 57),
        TableField("clock_hours", 24, 8, hours, "0"),
        TableField("clock_minutes", 16, 8, minutes, "0"),
        FlagField("on_timer", 39),
        TableField("on_time", 32, 7, halfHours, "0"),
        FlagField("off_timer", 47),
        TableField("off_time", 40, 7, halfHours, "0"),
    };
}

Brand Daikin64() {
    Brand b;
    b.name = "Daikin64";
    FrameFormat& f = b.format;
    f.bitMark = 350;
    f.zeroSpace = 382;
    f.oneSpace = 954;
    // The closing mark follows the bits after a gap.
    f.sections = {
        DoubleLeader(), Bytes({4600, 2500}, 0, 8, 350, 20300), {SectionKind::Constant, {4600}, 0, 0, 0, 0, 0, true}};
    // Byte 0's 0x16 is what accepts checks for.
    b.base = {0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04};
    b.checks = {CustomCheck(NibbleSum7)};
    b.fields = ShortDaikinFields("1=dry,2=cool,4=fan,8=heat");
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x16; };
    return b;
}

Brand Daikin128() {
    Brand b;
    b.name = "Daikin128";
    FrameFormat& f = b.format;
    f.bitMark = 350;
    f.zeroSpace = 382;
    f.oneSpace = 954;
    // Bytes 8..15 follow in a section with no header, closed by a 4600 mark.
    f.sections = {DoubleLeader(), Bytes({4600, 2500}, 0, 8, 350, 20300), Bytes({}, 8, 8, 4600, 0)};
    b.base = {0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xA1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Byte 15 sums the nibbles of bytes 8..14.
    b.checks = {CustomCheck(NibbleSum7), CustomCheck([](std::span<uint8_t> s, const int*) {
                    unsigned sum = 0;
                    for (std::size_t i = 8; i < 15; ++i) sum += (s[i] >> 4) + (s[i] & 15u);
                    // The sum is not masked; the cast keeps its low 8 bits. On base, 0xA1 gives 10
                    // + 1 = 11, so byte 15 becomes 0x0B.
                    s[15] = uint8_t(sum);
                })};
    // Unlike Daikin64, this table includes the auto code 10.
    b.fields = ShortDaikinFields("10=auto,1=dry,2=cool,4=fan,8=heat");
    // Position 74 is byte 9 bit 2, so econo is covered by byte 15's sum rather than by NibbleSum7.
    b.fields.push_back(FlagField("econo", 74));
    // The two lights are toggled by a press, like the power.
    b.fields.push_back(FlagField("ceiling_light", 72));
    b.fields.push_back(FlagField("wall_light", 75));
    // Byte 8's 0xA1 tells a 128-bit state apart from a 64-bit one.
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x16 && s[8] == 0xA1; };
    return b;
}

// Every Daikin frame starts with the maker's three bytes.
bool StartsWithDaikin(std::span<const uint8_t> s) { return s.size() > 3 && s[0] == 0x11 && s[1] == 0xDA; }

}  // namespace

void AddDaikinBrands(std::vector<Brand>& out) {
    // Each brand is a copy, so its accepts can be replaced before the copy is moved into out.
    for (Brand b : {Daikin(), Daikin2(), Daikin216(), Daikin160(), Daikin152()}) {
        b.accepts = StartsWithDaikin;
        out.push_back(std::move(b));
    }
    // These two keep their own accepts, which look for 0x16 in byte 0.
    out.push_back(Daikin64());
    out.push_back(Daikin128());
}

}  // namespace vireo::aircon
