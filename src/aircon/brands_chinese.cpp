// Chinese makers and the brands built on their units: Gree, Kelvinator, Haier, Midea and Coolix
// (the Midea frame many brands sell under their own name).
#include "aircon/brand.h"
#include "aircon/brand_builders.h"
#include "aircon/checks.h"

namespace vireo::aircon {
namespace {

Section Bits(std::array<uint16_t, 4> header, int first, int bits, uint16_t footer, uint32_t gap,
             SectionKind kind = SectionKind::Data) {
    return {kind, header, uint16_t(first), uint16_t(bits), 0, footer, gap, false};
}

// Three bits 0, 1, 0 that end the first half of a Gree-style block.
Section BlockFooter(uint16_t mark, uint32_t gap) { return {SectionKind::Constant, {}, 0, 3, 0b010, mark, gap, false}; }

// An 8-byte Gree-style block: 10 plus the low nibbles of bytes 0..3 and the high nibbles of
// bytes 4..6, in the high nibble of byte 7.
void BlockSum(std::span<uint8_t> s, const int* a) {
    // The int argument names the block's first byte, so one function serves both Kelvinator
    // blocks, which start at bytes 0 and 8.
    const std::size_t at = std::size_t(a[0]);
    unsigned sum = 10;
    // Worked on Gree's base: the low nibbles 0, 9, 0, 0 give 9 and the high nibbles 0, 2, 0 give
    // 2, so the sum is 10 + 9 + 2 = 21 and its low nibble 5 makes byte 7 0x50.
    for (std::size_t i = 0; i < 4; ++i) sum += s[at + i] & 15;
    for (std::size_t i = 4; i < 7; ++i) sum += s[at + i] >> 4;
    // Only the high nibble is replaced; the low nibble of byte 7 keeps its field bits, such as
    // Gree's econo at position 58.
    s[at + 7] = uint8_t((s[at + 7] & 15) | ((sum & 15) << 4));
}

// Gree and Kelvinator both use this table and both read mode from the same three bits at position
// 0.
constexpr std::string_view kGreeModes = "0=auto,1=cool,2=dry,3=fan,4=heat";

Brand Gree() {
    Brand b;
    b.name = "Gree";
    b.format = Pulses(620, 540, 1600);
    // The 8-byte state goes out as two 32-bit halves, with the 0,1,0 footer and a 19980 gap
    // between them; only the first half has a header.
    b.format.sections = {Bits({9000, 4500}, 0, 32, 0, 0), BlockFooter(620, 19980), Bits({}, 4, 32, 620, 0)};
    // Byte 3's high nibble 5 is the marker that accepts tests for.
    b.base = {0x00, 0x09, 0x20, 0x50, 0x00, 0x20, 0x00, 0x00};
    // BlockSum gets 0 as its start byte through the int argument.
    b.checks = {CustomCheck(BlockSum, 0)};
    b.fields = {
        FlagField("power", 3, 1, "on"),
        ChoiceField("mode", 0, 3, kGreeModes, "cool"),
        NumberField("temperature", 8, 4, 1, 16, 16, 30, "24"),
        ChoiceField("fan", 4, 2, "0=auto,1=low,2=medium,3=high", "auto"),
        ChoiceField("swing_v", 32, 4,
                    "0=last,1=auto,2=highest,3=high,4=middle,5=low,6=lowest,7=low-auto,9=middle-auto,11=high-auto",
                    "last"),
        ChoiceField("swing_h", 36, 3, "0=off,1=auto,2=left-max,3=left,4=middle,5=right,6=right-max", "off"),
        FlagField("swing_auto", 6),
        FlagField("sleep", 7),
        FlagField("turbo", 20),
        FlagField("light", 21, 1, "on"),
        FlagField("xfan", 23),
        FlagField("ifeel", 42),
        FlagField("wifi", 46),
        FlagField("econo", 58),
        ChoiceField("display_temperature", 40, 2, "0=off,1=set,2=inside,3=outside", "off"),
    };
    // A state is recognised only by the 5 in byte 3's high nibble, as set in base.
    b.accepts = [](std::span<const uint8_t> s) { return (s[3] >> 4) == 5; };
    return b;
}

Brand Kelvinator() {
    Brand b;
    b.name = "Kelvinator";
    b.format = Pulses(680, 510, 1530);
    // The 16-byte state is two Gree-style blocks, each split into halves with the same footer. A
    // 39950 gap after byte 7 separates the blocks, and the second block repeats the full header.
    b.format.sections = {Bits({9010, 4505}, 0, 32, 0, 0), BlockFooter(680, 19975), Bits({}, 4, 32, 680, 39950),
                         Bits({9010, 4505}, 8, 32, 0, 0), BlockFooter(680, 19975), Bits({}, 12, 32, 680, 0)};
    // Apart from the marker nibbles 5 in byte 3 and 7 in byte 11, which accepts tests, the state
    // starts at zero.
    b.base.assign(16, 0);
    b.base[3] = 0x50;
    b.base[11] = 0x70;
    // One BlockSum per block, with start bytes 0 and 8, so bytes 7 and 15 each carry their own
    // block's sum.
    b.checks = {CustomCheck(BlockSum, 0), CustomCheck(BlockSum, 8)};
    b.fields = {
        FlagField("power", 3, 1, "on"),
        ChoiceField("mode", 0, 3, kGreeModes, "cool"),
        NumberField("temperature", 8, 4, 1, 16, 16, 30, "24"),
        ChoiceField("fan", 116, 3, "0=auto,1=1,2=2,3=3,4=4,5=5", "auto"),
        ChoiceField("swing_v", 32, 4,
                    "0=off,1=auto,2=highest,3=upper-middle,4=middle,5=lower-middle,6=lowest,7=low-auto,"
                    "9=middle-auto,11=high-auto",
                    "off"),
        FlagField("swing_h", 36),
        FlagField("swing_auto", 6),
        FlagField("turbo", 20),
        FlagField("light", 21, 1, "on"),
        FlagField("ion_filter", 22),
        FlagField("xfan", 23),
        FlagField("quiet", 103),
    };
    // The first block's fan is the detailed speed capped at 3.
    b.beforeChecks = [](std::span<uint8_t> s, const Resolved&) {
        // This is the three-bit fan field at position 116, which is byte 14, bits 4..6.
        const int fan = (s[14] >> 4) & 7;
        // Mask 0xCF clears bits 4..5 of byte 0, where Gree keeps its two-bit fan. Speed 5 is
        // written as 3, while speed 2 stays 2. This runs before the checks, so block 0's sum
        // covers the written value.
        s[0] = uint8_t((s[0] & 0xCF) | ((fan > 3 ? 3 : fan) << 4));
    };
    b.accepts = [](std::span<const uint8_t> s) { return (s[3] >> 4) == 5 && (s[11] >> 4) == 7; };
    return b;
}

Brand Haier() {
    Brand b;
    b.name = "Haier-AC";
    b.aliases = {"HaierAC"};
    b.offFrameCarriesNothing = true;
    b.format = Pulses(520, 650, 1650, BitOrder::MsbFirst);
    b.format.sections = {Bits({3000, 3000, 3000, 4300}, 0, 72, 520, 0)};
    // The 0xA5 in byte 0 is what accepts looks for.
    b.base = {0xA5, 0x01, 0x20, 0x00, 0x0C, 0xC0, 0x00, 0x00, 0x00};
    // Byte 8 holds the sum over bytes 0..7.
    b.checks = {SumCheck(0, 8, 8)};
    // Power has no bit of its own here. It is marked derived and is carried through the command
    // nibble by afterRead and beforeChecks.
    Field power = FlagField("power", 0, 1, "on");
    power.derived = true;
    b.fields = {
        power,
        ChoiceField("mode", 53, 3, "0=auto,1=cool,2=dry,3=heat,4=fan", "cool"),
        NumberField("temperature", 12, 4, 1, 16, 16, 30, "24"),
        ChoiceField("fan", 46, 2, "0=auto,3=low,2=medium,1=high", "auto"),
        ChoiceField("swing_v", 22, 2, "0=off,1=up,2=down,3=change", "off"),
        ChoiceField("command", 8, 4,
                    "1=on,2=mode,3=fan,6=temp-up,7=temp-down,8=sleep,9=timer-set,10=timer-cancel,12=health,"
                    "13=swing",
                    "on"),
        FlagField("health", 37),
        FlagField("sleep", 62),
        NumberField("clock_hours", 16, 5, 1, 0, 0, 23, "0"),
        NumberField("clock_minutes", 24, 6, 1, 0, 0, 59, "0"),
    };
    b.afterRead = [](std::span<const uint8_t> s, std::vector<Setting>& out) {
        // Command is byte 1's low nibble (position 8, four bits). Its value 0 has no entry in the
        // choice list, so it is read here as off.
        const bool off = (s[1] & 15) == 0;  // the command "off"
        PutSetting(out, "power", {SettingValue::Kind::Flag, !off, 0, {}});
        // With no table entry for 0, the command is reported as the text "off" instead.
        if (off) PutSetting(out, "command", {SettingValue::Kind::Text, false, 0, "off"});
    };
    b.beforeChecks = [](std::span<uint8_t> s, const Resolved& v) {
        // Clearing the nibble writes command 0 before byte 8's sum is taken, so the sum covers it.
        if (ResolvedValue(v, "power") == "off") s[1] &= 0xF0;
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xA5; };
    return b;
}

// Haier's newer remotes (YR-W02 and kin): a 14-byte state with a byte sum.
Brand HaierYrw02() {
    Brand b;
    b.name = "Haier-YRW02";
    b.aliases = {"HaierACYRW02", "Haier-AC-YRW02"};
    b.format = Pulses(520, 650, 1650, BitOrder::MsbFirst);
    // The 112 bits are all 14 bytes, sent in one section with Haier's timing.
    b.format.sections = {Bits({3000, 3000, 3000, 4300}, 0, 112, 520, 0)};
    b.base.assign(14, 0);
    b.base[0] = 0xA6;
    // Byte 13 holds the sum over bytes 0..12.
    b.checks = {SumCheck(0, 13, 13)};
    b.fields = {
        FlagField("power", 38, 1, "on"),
        ChoiceField("mode", 61, 3, "0=auto,1=cool,2=dry,4=heat,6=fan", "cool"),
        NumberField("temperature", 12, 4, 1, 16, 16, 30, "24"),
        ChoiceField("fan", 45, 3, "5=auto,3=low,2=medium,1=high", "auto"),
        ChoiceField("swing_v", 8, 4, "0=off,1=top,2=middle,3=bottom,10=down,12=auto", "off"),
        ChoiceField("swing_h", 21, 3, "0=middle,3=left-max,4=left,5=right,6=right-max,7=auto", "middle"),
        FlagField("health", 25, 1, "on"),
        FlagField("turbo", 54),
        FlagField("quiet", 55),
        FlagField("sleep", 71),
        FlagField("lock", 101),
        ChoiceField("button", 96, 5,
                    "5=power,6=mode,0=temp-up,1=temp-down,2=swing-v,3=swing-h,4=fan,7=health,8=turbo,11=sleep",
                    "power"),
    };
    // A first byte of 0x59 is also accepted, although base always writes 0xA6.
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xA6 || s[0] == 0x59; };
    return b;
}

// Midea: 256 minus the sum of the five bit-reversed bytes, reversed, in the last byte.
void MideaSum(std::span<uint8_t> s, const int*) {
    uint8_t sum = 0;
    // The sum wraps in a uint8_t. On the base it is 0x85 + 0 + 0 + 0xFF + 0xFF = 643, which wraps
    // to 131.
    for (std::size_t i = 0; i < 5; ++i) sum = uint8_t(sum + ReverseByte(s[i]));
    // Continuing, 256 - 131 = 125 = 0x7D, which reverses to 0xBE. A sum of 0 gives 256, which the
    // cast turns into 0.
    s[5] = ReverseByte(uint8_t(256 - sum));
}

Brand Midea() {
    Brand b;
    b.name = "Midea";
    b.bigEndian = true;
    b.format = Pulses(560, 560, 1680, BitOrder::MsbFirst);
    // The same 48 bits are sent again as an inverted copy after a 5040 gap. Only six bytes live in
    // the state.
    b.format.sections = {Bits({4480, 4480}, 0, 48, 560, 5040),
                         Bits({4480, 4480}, 0, 48, 560, 0, SectionKind::InvertedCopy)};
    b.base = {0xA1, 0x00, 0x00, 0xFF, 0xFF, 0x00};
    b.checks = {CustomCheck(MideaSum)};
    b.fields = {
        FlagField("power", 39, 1, "on"),
        ChoiceField("mode", 32, 3, "2=auto,0=cool,1=dry,3=heat,4=fan", "cool"),
        NumberField("temperature", 24, 5, 1, 17, 17, 30, "24"),
        ChoiceField("fan", 35, 2, "0=auto,1=low,2=medium,3=high", "auto"),
        FlagField("sleep", 38),
        FlagField("beep_off", 23),
        NumberField("sensor_temperature", 8, 7, 1, -1, 0, 37, "37"),
        FlagField("sensor_off", 15, 1, "on"),
    };
    // The top five bits must be 10100; base's 0xA1 >> 3 is 0x14.
    b.accepts = [](std::span<const uint8_t> s) { return (s[0] >> 3) == 0x14; };
    return b;
}

// Temperatures 17..30 map to these non-sequential four-bit codes. For example, 24 is code 4 and 25
// is code 12.
constexpr std::string_view kCoolixTemps = "0=17,1=18,3=19,2=20,6=21,7=22,5=23,4=24,12=25,13=26,9=27,8=28,10=29,11=30";

Brand Coolix() {
    Brand b;
    b.name = "Coolix";
    b.aliases = {"Midea24"};
    b.bigEndian = true;  // bits of the 24-bit value: byte 4 holds 0..7, byte 2 8..15, byte 0 16..23
    b.offFrameCarriesNothing = true;
    b.format = Pulses(552, 552, 1656, BitOrder::MsbFirst);
    b.format.sections = {Bits({4692, 4416}, 0, 48, 552, 0)};
    // Each frame is sent twice, with 5244 between the copies.
    b.format.sends = 2;
    b.format.repeatGap = 5244;
    // In base, each odd byte is the complement of the even byte before it: 0xB2/0x4D, 0x1F/0xE0
    // and 0xC8/0x37.
    b.base = {0xB2, 0x4D, 0x1F, 0xE0, 0xC8, 0x37};
    b.checks = {InvertedPairsCheck(0, 6)};
    Field power = FlagField("power", 0, 1, "on");
    power.derived = true;
    // Mode is zero bits wide and power is derived; both reach the bytes only through afterRead and
    // beforeChecks.
    Field mode = ChoiceField("mode", 0, 0, "2=auto,0=cool,1=dry,3=heat,4=fan", "cool");
    mode.derived = true;
    b.fields = {
        power,
        mode,
        TableField("temperature", 12, 4, kCoolixTemps, "24"),
        ChoiceField("fan", 29, 3, "5=auto,4=min,2=medium,1=max,0=auto0,6=zone-follow,7=fixed", "auto"),
        NumberField("sensor_temperature", 24, 5, 1, 0, 0, 31, "31"),
        FlagField("zone_follow", 9),
    };
    // Mode "fan" is dry with the temperature code 14; "off" is one fixed frame.
    b.afterRead = [](std::span<const uint8_t> s, std::vector<Setting>& out) {
        // These are exactly the three even bytes that beforeChecks writes for off.
        const bool off = s[0] == 0xB2 && s[2] == 0x7B && s[4] == 0xE0;
        PutSetting(out, "power", {SettingValue::Kind::Flag, !off, 0, {}});
        // The mode code is bits 2..3 of byte 4, and its high nibble is taken as temp.
        const int code = (s[4] >> 2) & 3, temp = s[4] >> 4;
        // Fan is stored as the dry code together with 14 in that high nibble. When it is found,
        // the temperature setting is dropped, because those bits hold 14 rather than a
        // temperature.
        const bool fan = code == 1 && temp == 14;
        static const char* const names[] = {"cool", "dry", "auto", "heat"};
        PutSetting(out, "mode", {SettingValue::Kind::Text, false, 0, fan ? "fan" : names[code]});
        if (fan) std::erase_if(out, [](const Setting& x) { return x.name == "temperature"; });
    };
    b.beforeChecks = [](std::span<uint8_t> s, const Resolved& v) {
        if (ResolvedValue(v, "power") == "off") {
            // For off, only the even bytes are set, and the early return skips the mode handling.
            s[0] = 0xB2, s[2] = 0x7B, s[4] = 0xE0;
            return;
        }
        const std::string_view m = ResolvedValue(v, "mode");
        // This mirrors the names table in afterRead: cool 0, dry and fan 1, auto 2. Any other
        // mode, heat included, becomes 3.
        const int code = m == "cool" ? 0 : m == "dry" || m == "fan" ? 1 : m == "auto" ? 2 : 3;
        // 0xF3 clears bits 2..3; heat, for example, ORs in 3 << 2 = 0x0C.
        s[4] = uint8_t((s[4] & 0xF3) | (code << 2));
        // Fan overwrites the high nibble with 14, the value afterRead tests for.
        if (m == "fan") s[4] = uint8_t((s[4] & 0x0F) | 0xE0);
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xB2; };
    return b;
}

}  // namespace

void AddChineseBrands(std::vector<Brand>& out) {
    // The brands are appended in this fixed order, each built fresh by its factory.
    for (Brand (*make)() : {Gree, Kelvinator, Haier, HaierYrw02, Midea, Coolix}) out.push_back(make());
}

}  // namespace vireo::aircon
