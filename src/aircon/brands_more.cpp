// Whirlpool, Carrier, Amcor, Technibel and Delonghi.
#include "aircon/brand.h"
#include "aircon/brand_builders.h"
#include "aircon/checks.h"

namespace vireo::aircon {
namespace {

Brand Whirlpool() {
    Brand b;
    b.name = "Whirlpool-AC";
    b.aliases = {"WhirlpoolAC"};
    b.format = Pulses(597, 533, 1649);
    // Sends the 21 bytes as sections of 6, 8 and 7 bytes with 7920 gaps between them.
    b.format.sections = {Bytes({8950, 4484}, 0, 6, 597, 7920), Bytes({}, 6, 8, 597, 7920), Bytes({}, 14, 7, 597, 0)};
    b.base.assign(21, 0);
    // accepts looks for bytes 0 and 1. The 0x80 is byte 6's fixed bit 7, and byte 6 also holds
    // clock_hours (bits 48..52) and the inverted light bit (53).
    b.base[0] = 0x83, b.base[1] = 0x06, b.base[6] = 0x80;
    // Byte 13 ends the second section with the XOR of bytes 2..12, and byte 20 ends the third with
    // the XOR of bytes 14..19. Bytes 0 and 1 are in neither check.
    b.checks = {XorCheck(2, 13, 13), XorCheck(14, 20, 20)};
    b.fields = {
        // The remote sends a press of its power key, not a state.
        FlagField("power_toggle", 18),
        ChoiceField("mode", 24, 3, "1=auto,0=heat,2=cool,3=dry,4=fan", "cool"),
        NumberField("temperature", 28, 4, 1, 18, 18, 32, "24"),
        ChoiceField("fan", 16, 2, "0=auto,3=low,2=medium,1=high", "auto"),
        FlagField("swing_v", 23),
        FlagField("sleep", 19),
        FlagField("super", 44),
        Inverted(FlagField("light", 53, 1, "on")),  // the bit says the light is off
        NumberField("clock_hours", 48, 5, 1, 0, 0, 23, "0"),
        NumberField("clock_minutes", 56, 6, 1, 0, 0, 59, "0"),
        ChoiceField("command", 120, 8,
                    "0=light,1=power,2=temp,3=sleep,4=super,5=on-timer,6=mode,7=swing,13=ifeel,17=fan,23=6th-sense,"
                    "29=off-timer",
                    "temp"),
    };
    // Swing and "super" are each two bits that go together; the 1 in bit 7 of byte 6 is fixed.
    b.beforeChecks = [](std::span<uint8_t> s, const Resolved&) {
        // Copies bit 7 of byte 2 (swing_v, position 23) into bit 6 of byte 8, so both halves of
        // the swing pair always agree.
        s[8] = uint8_t((s[8] & ~0x40) | ((s[2] >> 7) << 6));
        // Copies bit 4 of byte 5 (super, position 44) into bit 7 of the same byte. Because this
        // runs in the beforeChecks hook, both XORs cover the copied bits.
        s[5] = uint8_t((s[5] & ~0x80) | (((s[5] >> 4) & 1) << 7));
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x83 && s[1] == 0x06; };
    return b;
}

// Carrier's 64-bit frame: bits 16..19 sum the nibbles above them.
void CarrierSum(std::span<uint8_t> s, const int*) {
    // Sums the high nibble of byte 2 and both nibbles of bytes 3..7, then keeps the total mod 16.
    // For the base: 2 from 0x2A, plus 14 from 0x2C, plus 9 from 0x90 and 1 from 0x10, makes 26,
    // and 26 mod 16 is 10. Byte 2 stays 0x2A.
    unsigned sum = s[2] >> 4;
    for (std::size_t i = 3; i < 8; ++i) sum += (s[i] >> 4) + (s[i] & 15);
    s[2] = uint8_t((s[2] & 0xF0) | (sum & 15));
}

Brand Carrier64() {
    Brand b;
    b.name = "Carrier-AC64";
    b.aliases = {"CarrierAC64", "Carrier"};
    b.format = Pulses(503, 615, 1736);
    b.format.sections = {Bytes({8940, 4556}, 0, 8, 503, 0)};
    b.base = {0x84, 0x55, 0x2A, 0x2C, 0x00, 0x00, 0x90, 0x10};
    b.checks = {CustomCheck(CarrierSum)};
    b.fields = {
        FlagField("power", 36, 1, "on"),
        ChoiceField("mode", 20, 2, "2=cool,1=heat,3=fan", "cool"),
        NumberField("temperature", 24, 4, 1, 16, 16, 30, "24"),
        ChoiceField("fan", 22, 2, "0=auto,1=low,2=medium,3=high", "auto"),
        FlagField("swing_v", 29),
        FlagField("sleep", 39),
        FlagField("on_timer", 38),
        NumberField("on_hours", 52, 4, 1, 0, 0, 9, "0"),
        FlagField("off_timer", 37),
        NumberField("off_hours", 60, 4, 1, 0, 0, 9, "0"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x84 && s[1] == 0x55; };
    return b;
}

Brand Amcor() {
    Brand b;
    b.name = "Amcor";
    b.format = Pulses(600, 1500, 600);
    b.format.oneMark = 1500;  // pulse width: 1 is a long mark and a short space
    b.format.tolerance = 40;
    b.format.sends = 2;
    b.format.repeatGap = 34300;
    b.format.sections = {Bytes({8200, 4200}, 0, 8, 1900, 0)};
    b.base = {0x01, 0, 0, 0, 0, 0, 0, 0};
    b.checks = {CustomCheck([](std::span<uint8_t> s, const int*) {
        unsigned sum = 0;
        // Adds both nibbles of each of bytes 0..6. The largest possible total is 14 nibbles of 15,
        // which is 210, so storing it in one byte never wraps.
        for (std::size_t i = 0; i < 7; ++i) sum += (s[i] >> 4) + (s[i] & 15);
        s[7] = uint8_t(sum);
    })};
    b.fields = {
        ChoiceField("power", 44, 4, "3=on,12=off", "on"),
        ChoiceField("mode", 8, 3, "5=auto,1=cool,2=heat,3=fan,4=dry", "cool"),
        NumberField("temperature", 17, 6, 1, 0, 12, 32, "24"),
        ChoiceField("fan", 12, 3, "4=auto,1=low,2=medium,3=high", "auto"),
        ChoiceField("max", 48, 2, "0=off,3=on", "off"),
        ChoiceField("vent", 54, 2, "0=off,3=on", "off"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x01; };
    return b;
}

// Technibel: a 56-bit number sent most significant first; the low byte is minus the sum of
// bytes 2..5 of the number.
Brand Technibel() {
    Brand b;
    b.name = "Technibel";
    // With bigEndian set, state byte 0 is the number's most significant byte, so state bytes 1..4
    // are the number's bytes 5..2.
    b.bigEndian = true;
    b.format = Pulses(523, 564, 1696, BitOrder::MsbFirst);
    b.format.sections = {Bytes({8836, 4380}, 0, 7, 523, 0)};
    b.base = {0x18, 0x01, 0x01, 0x14, 0x00, 0x00, 0xEA};
    b.checks = {CustomCheck([](std::span<uint8_t> s, const int*) {
        unsigned sum = 0;
        for (std::size_t i = 1; i < 5; ++i) sum += s[i];
        // Stores the two's-complement negation of the sum of state bytes 1..4. For the base,
        // 0x01+0x01+0x14+0x00 is 0x16, and 0 minus 0x16 leaves 0xEA, which matches base byte 6.
        // Bytes 0 and 5 are left out of the sum.
        s[6] = uint8_t(0u - sum);
    })};
    b.fields = {
        FlagField("power", 47, 1, "on"),
        ChoiceField("mode", 40, 4, "1=cool,2=dry,4=fan,8=heat", "cool"),
        NumberField("temperature", 24, 7, 1, 0, 16, 31, "24"),
        ChoiceField("fan", 32, 3, "1=low,2=medium,4=high", "low"),
        FlagField("swing_v", 37),
        FlagField("sleep", 36),
        FlagField("timer", 39),
        NumberField("timer_hours", 16, 5, 1, 0, 0, 24, "0"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x18; };
    return b;
}

Brand Delonghi() {
    Brand b;
    b.name = "Delonghi-AC";
    b.aliases = {"DelonghiAC"};
    b.format = Pulses(572, 510, 1558);
    b.format.sections = {Bytes({8984, 4200}, 0, 8, 572, 0)};
    b.base = {0x53, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x54};
    // Byte 7 is the sum of bytes 0..6. For the base, 0x53 plus 0x01 gives 0x54, the value already
    // stored there.
    b.checks = {SumCheck(0, 7, 7)};
    b.fields = {
        FlagField("power", 16, 1, "on"),
        ChoiceField("mode", 17, 3, "4=auto,0=cool,1=dry,2=fan", "cool"),
        NumberField("temperature", 8, 5, 1, 17, 18, 32, "24"),
        ChoiceField("fan", 13, 2, "0=auto,3=low,2=medium,1=high", "auto"),
        FlagField("boost", 20),
        FlagField("sleep", 21),
        FlagField("on_timer", 24),
        NumberField("on_hours", 25, 5, 1, 0, 0, 23, "0"),
        NumberField("on_minutes", 32, 6, 1, 0, 0, 59, "0"),
        FlagField("off_timer", 40),
        NumberField("off_hours", 41, 5, 1, 0, 0, 23, "0"),
        NumberField("off_minutes", 48, 6, 1, 0, 0, 59, "0"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x53; };
    return b;
}

}  // namespace

void AddMoreBrands(std::vector<Brand>& out) {
    // Calls each factory once and appends its Brand in the order listed.
    for (Brand (*make)() : {Whirlpool, Carrier64, Amcor, Technibel, Delonghi}) out.push_back(make());
}

}  // namespace vireo::aircon
