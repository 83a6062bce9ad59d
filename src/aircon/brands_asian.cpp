// Japanese and Korean brands: Samsung, LG, Panasonic, Toshiba, Sharp, Fujitsu, Hitachi, Sanyo,
// Corona.
#include "aircon/brand.h"
#include "aircon/brand_builders.h"
#include "aircon/checks.h"

namespace vireo::aircon {
namespace {

// Samsung: per 7-byte section, the ones of byte 0, the low nibble of byte 1, the high nibble of
// byte 2 and bytes 3..6 are counted; the inverted count is split over byte 1's high nibble (low
// half) and byte 2's low nibble (high half).
void SamsungSum(std::span<uint8_t> s, const int* a) {
    // The first argument is the section's first byte. The nibbles that hold the check itself (byte
    // 1's high nibble, byte 2's low nibble) are left out of the count, so the result does not
    // depend on their old value.
    const std::size_t at = std::size_t(a[0]);
    int ones = CountOnes(s[at]) + CountOnes(s[at + 1] & 0x0F) + CountOnes(s[at + 2] & 0xF0);
    for (std::size_t i = 3; i < 7; ++i) ones += CountOnes(s[at + i]);
    // Example: 20 ones give ~20 = 0xEB as a byte, so byte 1's high nibble becomes B and byte 2's
    // low nibble becomes E.
    const uint8_t sum = uint8_t(~ones);
    s[at + 1] = uint8_t((s[at + 1] & 0x0F) | (sum << 4));
    s[at + 2] = uint8_t((s[at + 2] & 0xF0) | (sum >> 4));
}

void SamsungRules(std::span<uint8_t> s, const Resolved&) {
    // The power field (bits 52..53) sits in byte 6 bits 4..5. This copies those two bits to the
    // same place in byte 13, clearing it first with 0xCF. It runs before the checks, so the second
    // section's count includes the copy.
    s[13] = uint8_t((s[13] & 0xCF) | (s[6] & 0x30));  // the second power bits follow the first
}

Brand Samsung() {
    Brand b;
    b.name = "Samsung-AC";
    b.aliases = {"SamsungAC"};
    b.format = Pulses(586, 436, 1432);
    b.format.sections = {Bytes({690, 17844, 3086, 8864}, 0, 7, 586, 2886), Bytes({3086, 8864}, 7, 7, 586, 0)};
    b.base = {0x02, 0x92, 0x0F, 0x00, 0x00, 0x00, 0xF0, 0x01, 0x02, 0xAE, 0x71, 0x00, 0x15, 0xF0};
    b.checks = {CustomCheck(SamsungSum, 0), CustomCheck(SamsungSum, 7)};
    // Positions are byte * 8 + bit. Mode at 100 is byte 12 bits 4..6, and fan at 97 is byte 12
    // bits 1..3. Temperature at 92 is byte 11 bits 4..7, stored as degrees minus 16, so 24 writes
    // 8.
    b.fields = {
        FlagField("power", 52, 2, "on"),
        ChoiceField("mode", 100, 3, "0=auto,1=cool,2=dry,3=fan,4=heat", "cool"),
        NumberField("temperature", 92, 4, 1, 16, 16, 30, "24"),
        ChoiceField("fan", 97, 3, "0=auto,2=low,4=medium,5=high,7=turbo,6=auto2", "auto"),
        ChoiceField("swing", 76, 3, "7=off,2=vertical,3=horizontal,4=both", "off"),
        FlagField("quiet", 45),
        ChoiceField("special", 81, 3, "0=off,3=powerful,5=breeze,7=econo", "off"),
        FlagField("display", 84, 1, "on"),
        FlagField("ion", 88),
    };
    b.beforeChecks = SamsungRules;
    // The swing field's bits (byte 9 bits 4..6) are also reported as separate swing_v and swing_h
    // settings. Code 2 or 4 means vertical and 3 or 4 means horizontal, so code 4 sets both to
    // "auto" and 7 sets neither.
    b.afterRead = [](std::span<const uint8_t> s, std::vector<Setting>& out) {
        const int swing = (s[9] >> 4) & 7;
        const bool v = swing == 2 || swing == 4, h = swing == 3 || swing == 4;
        PutSetting(out, "swing_v", {SettingValue::Kind::Text, false, 0, v ? "auto" : "off"});
        PutSetting(out, "swing_h", {SettingValue::Kind::Text, false, 0, h ? "auto" : "off"});
    };
    return b;
}

// LG: 28 bits, most significant first; the low nibble sums the four nibbles above it.
void LgSum(std::span<uint8_t> s, const int*) {
    // The four bytes are read as one big-endian number. Nibbles 1 to 4 (bits 4..19) are summed,
    // and the low four bits of the sum go into byte 3's low nibble. Example: the fixed off state
    // 08 8C 00 51 has nibbles 5, 0, 0 and C, summing to 17, so the low nibble is 1.
    const uint32_t v = (uint32_t(s[0]) << 24) | (uint32_t(s[1]) << 16) | (uint32_t(s[2]) << 8) | s[3];
    unsigned sum = 0;
    for (int i = 1; i <= 4; ++i) sum += (v >> (4 * i)) & 15;
    s[3] = uint8_t((s[3] & 0xF0) | (sum & 15));
}

Brand Lg() {
    Brand b;
    b.name = "LG-AC";
    b.aliases = {"LGAC"};
    // With bigEndian, positions count from the last byte. Power at 18 is byte 1 bits 2..3, and
    // mode at 12 is byte 2 bits 4..6. Temperature at 8 is byte 2 bits 0..3 (24 writes 9), and fan
    // at 4 is byte 3 bits 4..7.
    b.bigEndian = true;
    b.offFrameCarriesNothing = true;
    b.format = Pulses(550, 550, 1600, BitOrder::MsbFirst);
    b.format.sections = {{SectionKind::Data, {8500, 4250}, 0, 28, 0, 550, 0, false}};
    b.base = {0x08, 0x80, 0x00, 0x00};
    b.checks = {CustomCheck(LgSum)};
    // Power is inverted, so "on" (all ones across 2 bits) is written as 0 and "off" as 3; on
    // reading, raw 0 becomes on.
    b.fields = {
        Inverted(FlagField("power", 18, 2, "on")),  // 0 on, 3 off
        ChoiceField("mode", 12, 3, "0=cool,1=dry,2=fan,3=auto,4=heat", "cool"),
        NumberField("temperature", 8, 4, 1, 15, 16, 30, "24"),
        ChoiceField("fan", 4, 4, "5=auto,0=lowest,9=low,2=medium,10=high,4=max,1=low-alt", "auto"),
    };
    // Switched off, the remote sends one fixed command.
    b.beforeChecks = [](std::span<uint8_t> s, const Resolved& v) {
        // Power off replaces all four bytes, discarding every other setting. FixChecks then
        // recomputes byte 3's low nibble, which for this state stays 1.
        if (ResolvedValue(v, "power") == "off") {
            s[0] = 0x08, s[1] = 0x8C, s[2] = 0x00, s[3] = 0x51;
        }
    };
    // Only the first byte and the high nibble of the second are tested, so both the base state
    // (0x80) and the fixed off state (0x8C) pass.
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x08 && (s[1] & 0xF0) == 0x80; };
    return b;
}

// Newer LG remotes send the same 28 bits after a short mark and a long space.
Brand Lg2() {
    // Copies every field, check and hook of the previous brand; only the bit mark and the leader
    // and footer timing differ.
    Brand b = Lg();
    b.name = "LG2-AC";
    b.aliases = {"LG2AC"};
    b.format.bitMark = 480;
    b.format.sections = {{SectionKind::Data, {3200, 9900}, 0, 28, 0, 480, 0, false}};
    return b;
}

Brand Panasonic() {
    Brand b;
    b.name = "Panasonic-AC";
    b.aliases = {"PanasonicAC"};
    b.format = Pulses(432, 432, 1296);
    // The two sections of 8 and 19 bytes together cover the 27 base bytes, and the fields address
    // bytes across both of them.
    b.format.sections = {Bytes({3456, 1728}, 0, 8, 432, 10000), Bytes({3456, 1728}, 8, 19, 432, 0)};
    b.base = {0x02, 0x20, 0xE0, 0x04, 0x00, 0x00, 0x00, 0x06, 0x02, 0x20, 0xE0, 0x04, 0x00, 0x00,
              0x00, 0x80, 0x00, 0x00, 0x00, 0x0E, 0xE0, 0x00, 0x00, 0x81, 0x00, 0x00, 0x00};
    b.checks = {SumCheck(0, 26, 26, 0xF4)};
    // Power at 104 is byte 13 bit 0 and mode is byte 13 bits 4..6. Temperature is byte 14 bits
    // 1..5 as the plain degree number. The fan levels "1".."5" are choice names, not a table, so
    // they are matched and read back as text.
    b.fields = {
        FlagField("power", 104, 1, "on"),
        ChoiceField("mode", 108, 3, "0=auto,2=dry,3=cool,4=heat,6=fan", "cool"),
        NumberField("temperature", 113, 5, 1, 0, 16, 30, "24"),
        ChoiceField("fan", 132, 4, "10=auto,3=1,4=2,5=3,6=4,7=5", "auto"),
        ChoiceField("swing_v", 128, 4, "15=auto,1=highest,2=high,3=middle,4=low,5=lowest", "auto"),
        ChoiceField("swing_h", 136, 4, "13=auto,6=middle,9=left-max,10=left,11=right,12=right-max", "auto"),
        FlagField("quiet", 168),
        FlagField("turbo", 173),
        FlagField("on_timer", 105),
        FlagField("off_timer", 106),
    };
    return b;
}

Brand Toshiba() {
    Brand b;
    b.name = "Toshiba-AC";
    b.aliases = {"ToshibaAC"};
    b.offFrameCarriesNothing = true;
    b.format = Pulses(580, 490, 1600, BitOrder::MsbFirst);
    b.format.sections = {Bytes({4400, 4300}, 0, 9, 580, 0)};
    b.format.sends = 2;
    b.format.repeatGap = 7400;
    b.base = {0xF2, 0x0D, 0x03, 0xFC, 0x01, 0x00, 0x00, 0x00, 0x00};
    b.checks = {XorCheck(0, 8, 8)};
    // The derived power field has no bits of its own; the table code never reads or writes its
    // position 0.
    Field power = FlagField("power", 0, 1, "on");
    power.derived = true;
    b.fields = {
        power,
        ChoiceField("mode", 48, 3, "0=auto,1=cool,2=dry,3=heat,4=fan", "cool"),
        NumberField("temperature", 44, 4, 1, 17, 17, 30, "24"),
        ChoiceField("fan", 53, 3, "0=auto,2=1,3=2,4=3,5=4,6=5", "auto"),
        ChoiceField("swing", 40, 3, "0=step,1=on,2=off,4=toggle", "off"),
        FlagField("filter", 60),
    };
    // Mode 7 is the unit switched off.
    b.afterRead = [](std::span<const uint8_t> s, std::vector<Setting>& out) {
        // Mode sits in byte 6 bits 0..2. Code 7 is not among the mode choices, so an off frame's
        // mode reads as the text "code 7" while power reads off.
        PutSetting(out, "power", {SettingValue::Kind::Flag, (s[6] & 7) != 7, 0, {}});
    };
    b.beforeChecks = [](std::span<uint8_t> s, const Resolved& v) {
        // This runs after the mode field was written and ORs in 7, so off overrides whatever mode
        // was given.
        if (ResolvedValue(v, "power") == "off") s[6] |= 7;
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xF2 && s[1] == 0x0D; };
    return b;
}

// Sharp: the xor of every byte and of the last byte's low nibble, folded to a nibble, in the last
// byte's high nibble.
void SharpSum(std::span<uint8_t> s, const int*) {
    uint8_t x = 0;
    // Covers every byte but the last, then adds the last byte's low nibble; the high nibble is
    // skipped because the result is stored there. The shift folds the high nibble onto the low one
    // before storing it.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) x ^= s[i];
    x ^= s.back() & 15;
    x ^= x >> 4;
    s.back() = uint8_t((s.back() & 15) | ((x & 15) << 4));
}

Brand Sharp() {
    Brand b;
    b.name = "Sharp-AC";
    b.aliases = {"SharpAC"};
    b.format = Pulses(470, 500, 1400);
    b.format.sections = {Bytes({3800, 1900}, 0, 13, 470, 0)};
    b.base = {0xAA, 0x5A, 0xCF, 0x10, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    b.checks = {CustomCheck(SharpSum)};
    Field power = FlagField("power", 0, 1, "on");
    power.derived = true;
    b.fields = {
        power,
        ChoiceField("mode", 48, 2, "0=auto,1=heat,2=cool,3=dry", "cool"),
        NumberField("temperature", 32, 4, 1, 15, 15, 30, "24"),
        ChoiceField("fan", 52, 3, "2=auto,4=min,3=medium,5=high,7=max", "auto"),
        ChoiceField("swing_v", 64, 3, "0=ignore,1=high,2=off,3=middle,4=low,5=last,6=lowest,7=toggle", "ignore"),
        FlagField("clean", 51),
        FlagField("ion", 90),
    };
    // Power is one of several codes: 1 on from off, 2 off, 3 on.
    b.afterRead = [](std::span<const uint8_t> s, std::vector<Setting>& out) {
        // Only code 2 in byte 5's high nibble reads as off; codes 1 and 3 both read as on.
        PutSetting(out, "power", {SettingValue::Kind::Flag, (s[5] >> 4) != 2, 0, {}});
    };
    b.beforeChecks = [](std::span<uint8_t> s, const Resolved& v) {
        // Generation writes only 3 or 2, never 1, and keeps the low nibble of byte 5.
        s[5] = uint8_t((s[5] & 0x0F) | ((ResolvedValue(v, "power") == "off" ? 2 : 3) << 4));
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xAA && s[1] == 0x5A && s[2] == 0xCF; };
    return b;
}

Brand Fujitsu() {
    Brand b;
    b.name = "Fujitsu-AC";
    b.aliases = {"FujitsuAC"};
    b.format = Pulses(448, 390, 1182);
    b.format.sections = {Bytes({3324, 1574}, 0, 16, 448, 0)};
    b.base = {0x14, 0x63, 0x00, 0x10, 0x10, 0xFE, 0x09, 0x30, 0, 0, 0, 0, 0, 0, 0x20, 0};
    // Byte 15 becomes the negated sum of bytes 7..14, so bytes 7..15 add up to 0 modulo 256.
    // Example: the base holds 0x30 and 0x20 there, summing to 0x50, so byte 15 becomes 0xB0.
    b.checks = {CustomCheck([](std::span<uint8_t> s, const int*) {
        unsigned sum = 0;
        for (std::size_t i = 7; i < 15; ++i) sum += s[i];
        s[15] = uint8_t(0u - sum);
    })};
    // Temperature at 66 is byte 8 bits 2..7, in quarter degrees above 16: 24 writes 32, 22.5
    // writes 26, and 23.3 is refused as not a step.
    b.fields = {
        FlagField("power", 64, 1, "on"),
        ChoiceField("mode", 72, 3, "0=auto,1=cool,2=dry,3=fan,4=heat", "cool"),
        NumberField("temperature", 66, 6, 0.25, 16, 16, 30, "24"),
        ChoiceField("fan", 80, 3, "0=auto,1=high,2=medium,3=low,4=quiet", "auto"),
        ChoiceField("swing", 84, 2, "0=off,1=vertical,2=horizontal,3=both", "off"),
        FlagField("clean", 75),
        FlagField("filter", 115),
        FlagField("outside_quiet", 119),
    };
    // The 2-bit swing field (byte 10 bits 4..5) is also split into swing_v and swing_h. Bit 0 is
    // vertical and bit 1 horizontal, so "both" (3) sets both to "auto".
    b.afterRead = [](std::span<const uint8_t> s, std::vector<Setting>& out) {
        const int swing = (s[10] >> 4) & 3;
        PutSetting(out, "swing_v", {SettingValue::Kind::Text, false, 0, swing & 1 ? "auto" : "off"});
        PutSetting(out, "swing_h", {SettingValue::Kind::Text, false, 0, swing & 2 ? "auto" : "off"});
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x14 && s[1] == 0x63 && s[5] == 0xFE; };
    return b;
}

// Hitachi's 28-byte frame: 62 minus the bit-reversed bytes, reversed.
void HitachiSum(std::span<uint8_t> s, const int*) {
    // The subtraction runs over every byte but the last, wrapping modulo 256, and the result
    // replaces the last byte.
    uint8_t sum = 62;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) sum = uint8_t(sum - ReverseByte(s[i]));
    s.back() = ReverseByte(sum);
}

Brand Hitachi() {
    Brand b;
    b.name = "Hitachi-AC";
    b.aliases = {"HitachiAC"};
    b.format = Pulses(400, 500, 1250, BitOrder::MsbFirst);
    b.format.sections = {Bytes({3300, 1700}, 0, 28, 400, 0)};
    b.base = {0x80, 0x08, 0x0C, 0x02, 0xFD, 0x80, 0x7F, 0x88, 0x48, 0x10, 0,    0, 0, 0,
              0x60, 0x60, 0,    0,    0,    0,    0,    0,    0,    0,    0x80, 0, 0, 0};
    b.checks = {CustomCheck(HitachiSum)};
    // Reversed fields store their code mirrored across their width. Example: cool is 4 = 00000100
    // in 8 bits, stored as 00100000 (0x20) in byte 10.
    Field mode = ChoiceField("mode", 80, 8, "2=auto,3=heat,4=cool,5=dry,12=fan", "cool");
    mode.reversed = true;
    // Temperature sits in byte 11 bits 0..6. 24 is 0011000 in 7 bits and is stored mirrored as
    // 0001100 = 12.
    Field temp = NumberField("temperature", 88, 7, 1, 0, 16, 32, "24");
    temp.reversed = true;
    Field fan = ChoiceField("fan", 104, 8, "1=auto,2=low,3=medium,5=high", "auto");
    fan.reversed = true;
    b.fields = {
        FlagField("power", 136, 1, "on"), mode, temp, fan, FlagField("swing_v", 119), FlagField("swing_h", 127),
    };
    b.beforeChecks = [](std::span<uint8_t> s, const Resolved& v) {
        // Byte 9 is rewritten on every generation: 0x90 when the temperature text resolved to
        // exactly "16", otherwise 0x10.
        s[9] = ResolvedValue(v, "temperature") == "16" ? 0x90 : 0x10;
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x80 && s[1] == 0x08 && s[2] == 0x0C; };
    return b;
}

// Hitachi's 13-byte frame: the bit-reversed nibbles of bytes 5..11 summed, reversed.
void Hitachi1Sum(std::span<uint8_t> s, const int*) {
    uint8_t sum = 0;
    // Starts at byte 5 and stops before the last byte, which receives the result.
    for (std::size_t i = 5; i + 1 < s.size(); ++i)
        sum = uint8_t(sum + (ReverseByte(uint8_t(s[i] & 15)) >> 4) + (ReverseByte(uint8_t(s[i] >> 4)) >> 4));
    s.back() = ReverseByte(sum);
}

Brand Hitachi1() {
    Brand b;
    b.name = "Hitachi-AC1";
    b.aliases = {"HitachiAC1"};
    b.format = Pulses(400, 500, 1250, BitOrder::MsbFirst);
    b.format.sections = {Bytes({3400, 3400}, 0, 13, 400, 0)};
    b.base = {0xB2, 0xAE, 0x4D, 0x91, 0xF0, 0xE1, 0xA4, 0x00, 0x00, 0x00, 0x00, 0x61, 0x24};
    b.checks = {CustomCheck(Hitachi1Sum)};
    // Five bits hold degrees minus 7, mirrored. 24 writes 17 (10001, the same when mirrored); 25
    // writes 18 = 10010, stored as 01001 = 9.
    Field temp = NumberField("temperature", 50, 5, 1, 7, 16, 32, "24");
    temp.reversed = true;
    // This brand has its own "power" field, so a "power" setting names only that field and never
    // power_toggle. Power at 93 is byte 11 bit 5.
    b.fields = {
        FlagField("power", 93, 1, "on"),
        ChoiceField("mode", 44, 4, "14=auto,6=cool,2=dry,4=fan,9=heat", "cool"),
        temp,
        ChoiceField("fan", 40, 4, "1=auto,8=low,4=medium,2=high", "auto"),
        FlagField("swing_v", 94),
        FlagField("swing_h", 95),
        ChoiceField("sleep", 89, 3, "0=off,1=1,2=2,3=3,4=4", "off"),
        FlagField("power_toggle", 92),
        FlagField("swing_toggle", 88),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xB2 && s[1] == 0xAE && s[2] == 0x4D; };
    return b;
}

Brand Hitachi424() {
    Brand b;
    b.name = "Hitachi-AC424";
    b.aliases = {"HitachiAC424"};
    b.format = Pulses(463, 372, 1208);
    // The long leader may be cut off by a receiver that ends captures at long gaps.
    b.format.sections = {{SectionKind::Constant, {29784, 49290}, 0, 0, 0, 0, 0, true},
                         Bytes({3416, 1604}, 0, 53, 463, 0)};
    // All 53 bytes start at 0, and the list below sets the constant ones by index.
    b.base.assign(53, 0);
    for (auto [at, value] : std::initializer_list<std::pair<int, uint8_t>>{{0, 0x01},
                                                                           {1, 0x10},
                                                                           {3, 0x40},
                                                                           {5, 0xFF},
                                                                           {7, 0xCC},
                                                                           {9, 0x92},
                                                                           {27, 0xE1},
                                                                           {33, 0x80},
                                                                           {35, 0x03},
                                                                           {37, 0x01},
                                                                           {39, 0x88},
                                                                           {45, 0xFF},
                                                                           {47, 0xFF},
                                                                           {49, 0xFF},
                                                                           {51, 0xFF}})
        b.base[std::size_t(at)] = value;
    b.checks = {InvertedPairsCheck(3, 53)};
    // Mode at 200 is byte 25 bits 0..3, and temperature at 106 is byte 13 bits 2..7 as the plain
    // degree number. The button codes are written in hexadecimal, which Choices reads through its
    // base-0 parse.
    b.fields = {
        FlagField("power", 220, 1, "on"),
        ChoiceField("mode", 200, 4, "6=heat,3=cool,5=dry,1=fan", "cool"),
        NumberField("temperature", 106, 6, 1, 0, 16, 32, "24"),
        ChoiceField("fan", 204, 4, "5=auto,1=min,2=low,3=medium,4=high,6=max", "auto"),
        FlagField("swing_v", 301),
        ChoiceField("swing_h", 280, 3, "0=auto,1=right-max,2=right,3=middle,4=left,5=left-max", "middle"),
        ChoiceField("button", 88, 8, "0x13=power-mode,0x42=fan,0x43=temp-down,0x44=temp-up,0x81=swing-v,0x8C=swing-h",
                    "power-mode"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x01 && s[1] == 0x10; };
    return b;
}

Brand Sanyo() {
    Brand b;
    b.name = "Sanyo-AC";
    b.aliases = {"SanyoAC"};
    b.format = Pulses(500, 550, 1600);
    b.format.sections = {Bytes({8500, 4200}, 0, 9, 500, 0)};
    b.base = {0x6A, 0x6D, 0x51, 0x00, 0x10, 0x45, 0x00, 0x00, 0x33};
    b.checks = {CustomCheck([](std::span<uint8_t> s, const int*) {
        unsigned sum = 0;
        // Adds both nibbles of every byte except the last and keeps only the low 8 bits of the
        // total.
        for (std::size_t i = 0; i + 1 < s.size(); ++i) sum += (s[i] >> 4) + (s[i] & 15);
        s.back() = uint8_t(sum);
    })};
    // Power is a two-code choice named on/off, so Encode also takes 1/0 or yes/no for it (power=0
    // writes code 1) and Read reports it as a flag. Temperature at 8 is byte 1 bits 0..4 as
    // degrees minus 4 (24 writes 20). The 4..35 range of sensor_temperature exactly fills its 5
    // bits (35 writes 31).
    b.fields = {
        ChoiceField("power", 46, 2, "2=on,1=off", "on"),
        ChoiceField("mode", 36, 3, "4=auto,2=cool,3=dry,1=heat", "cool"),
        NumberField("temperature", 8, 5, 1, 4, 16, 30, "24"),
        ChoiceField("fan", 32, 2, "0=auto,2=low,3=medium,1=high", "auto"),
        ChoiceField("swing_v", 40, 3, "0=auto,2=lowest,3=low,4=lower-middle,5=upper-middle,6=high,7=highest", "auto"),
        FlagField("sleep", 51),
        FlagField("beep", 22, 1, "on"),
        FlagField("sensor", 21),
        NumberField("sensor_temperature", 16, 5, 1, 4, 4, 35, "24"),
        NumberField("off_hours", 24, 4, 1, 0, 0, 15, "0"),
        FlagField("off_timer", 34),
    };
    // Only the first byte is tested.
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x6A; };
    return b;
}

Brand Corona() {
    Brand b;
    b.name = "Corona-AC";
    b.aliases = {"CoronaAC"};
    b.format = Pulses(450, 420, 1270);
    // Three sections of 7 bytes each carry one group of the 21 base bytes, with one check per
    // group below.
    b.format.sections = {Bytes({3500, 1680}, 0, 7, 450, 10800), Bytes({3500, 1680}, 7, 7, 450, 10800),
                         Bytes({3500, 1680}, 14, 7, 450, 0)};
    b.base = {0x28, 0x61, 0x3D, 0x10, 0xEF, 0x00, 0xFF, 0x28, 0x61, 0x6D, 0xFF,
              0x00, 0xFF, 0x00, 0x28, 0x61, 0xCD, 0xFF, 0x00, 0xFF, 0x00};
    b.checks = {InvertedPairsCheck(3, 7), InvertedPairsCheck(10, 14), InvertedPairsCheck(17, 21)};
    // Temperature at 40 is byte 5 bits 0..3 as degrees minus 16, but 17 is the lowest allowed
    // value, so raw 0 is never written. Power is byte 5 bit 4 and mode is bits 6..7.
    b.fields = {
        FlagField("power", 44, 1, "on"),
        ChoiceField("mode", 46, 2, "0=heat,1=dry,2=cool,3=fan", "cool"),
        NumberField("temperature", 40, 4, 1, 16, 17, 30, "24"),
        ChoiceField("fan", 24, 2, "0=auto,1=low,2=medium,3=high", "auto"),
        FlagField("swing_v_toggle", 30),
        FlagField("econo", 27),
        FlagField("power_button", 45),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x28 && s[1] == 0x61 && s[2] == 0x3D; };
    return b;
}

}  // namespace

void AddAsianBrands(std::vector<Brand>& out) {
    // Appends in this order, which becomes part of the order in which decoding tries brands and
    // FindBrand searches them.
    for (Brand (*make)() :
         {Samsung, Lg, Lg2, Panasonic, Toshiba, Sharp, Fujitsu, Hitachi, Hitachi1, Hitachi424, Sanyo, Corona})
        out.push_back(make());
}

}  // namespace vireo::aircon
