// Brands sold mostly in Europe, India and the Middle East: TCL, Teco, Vestel, Voltas, Trotec,
// Goodweather, Neoclima, Electra.
#include "aircon/brand.h"
#include "aircon/brand_builders.h"
#include "aircon/checks.h"

namespace vireo::aircon {
namespace {

Brand Tcl112() {
    Brand b;
    b.name = "TCL112";
    b.aliases = {"TCL"};
    b.format = Pulses(500, 325, 1050);
    b.format.sections = {Bytes({3000, 1650}, 0, 14, 500, 0)};
    b.base = {0x23, 0xCB, 0x26, 0x01, 0x00, 0x24, 0x03, 0x07, 0x40, 0x00, 0x00, 0x00, 0x00, 0x03};
    b.checks = {SumCheck(0, 13, 13)};
    b.fields = {
        FlagField("power", 42, 1, "on"),
        ChoiceField("mode", 48, 4, "8=auto,3=cool,2=dry,1=heat,7=fan", "cool"),
        NumberField("temperature", 56, 4, -1, 31, 16, 31, "24"),
        ChoiceField("fan", 64, 3, "0=auto,1=min,2=low,3=medium,5=high", "auto"),
        ChoiceField("swing_v", 67, 3, "0=off,1=highest,2=high,3=middle,4=low,5=lowest,7=auto", "off"),
        FlagField("swing_h", 99),
        FlagField("quiet", 45),
        FlagField("light", 46, 1, "on"),
        FlagField("econo", 47),
        FlagField("health", 52),
        FlagField("turbo", 53),
        FlagField("half_degree", 101),
    };
    // This is the same three-byte test that Mitsubishi-AC uses.
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x23 && s[1] == 0xCB && s[2] == 0x26; };
    return b;
}

Brand Teco() {
    Brand b;
    b.name = "Teco";
    b.format = Pulses(620, 580, 1650);
    // Uses a raw 35-bit data section rather than whole bytes. Bits 32..34 are the low three bits
    // of byte 4, which is why accepts masks byte 4 with 7.
    b.format.sections = {{SectionKind::Data, {9000, 4440}, 0, 35, 0, 620, 0, false}};
    b.base = {0x00, 0x20, 0x00, 0x50, 0x02};
    b.fields = {
        FlagField("power", 3, 1, "on"),
        ChoiceField("mode", 0, 3, "0=auto,1=cool,2=dry,3=fan,4=heat", "cool"),
        NumberField("temperature", 8, 4, 1, 16, 16, 30, "24"),
        ChoiceField("fan", 4, 2, "0=auto,1=low,2=medium,3=high", "auto"),
        FlagField("swing_v", 6),
        FlagField("sleep", 7),
        FlagField("humid", 20),
        FlagField("light", 21),
        FlagField("save", 23),
        FlagField("timer", 15),
    };
    // No checksum: the constant top bits must be there.
    b.accepts = [](std::span<const uint8_t> s) { return s[3] == 0x50 && (s[4] & 7) == 0x02; };
    return b;
}

// Vestel: 253 minus the ones of bits 20..55, in bits 12..19.
void VestelSum(std::span<uint8_t> s, const int*) {
    // The count starts at 2 plus the ones in bits 20..23. For the base: 4 ones from 0xFE's high
    // nibble, then 1, 2, 3 and 4 from bytes 3..6, makes 16. The stored value is then 255 minus 16,
    // which is 0xEF.
    int ones = 2 + CountOnes(s[2] >> 4);
    // The i < s.size() bound stops the count at the end of the state; for the 7-byte frame it
    // covers bytes 3..6.
    for (std::size_t i = 3; i < 8 && i < s.size(); ++i) ones += CountOnes(s[i]);
    const uint8_t sum = uint8_t(0xFF - ones);
    // Splits the result: its low nibble goes into byte 1's high nibble, and its high nibble into
    // byte 2's low nibble. With 0xEF this gives 0xF2 and 0xFE, the base's bytes 1 and 2.
    s[1] = uint8_t((s[1] & 0x0F) | (sum << 4));
    s[2] = uint8_t((s[2] & 0xF0) | (sum >> 4));
}

Brand Vestel() {
    Brand b;
    b.name = "Vestel-AC";
    b.aliases = {"VestelAC"};
    b.format = Pulses(520, 480, 1535);
    b.format.sections = {Bytes({3110, 9066}, 0, 7, 520, 0)};
    b.base = {0x01, 0xF2, 0xFE, 0x01, 0x90, 0x0D, 0xF0};
    b.checks = {CustomCheck(VestelSum)};
    b.fields = {
        FlagField("power", 52, 2, "on"),
        ChoiceField("mode", 44, 3, "0=auto,1=cool,2=dry,3=fan,4=heat", "cool"),
        NumberField("temperature", 36, 4, 1, 16, 16, 30, "24"),
        ChoiceField("fan", 40, 4, "1=auto,5=low,9=medium,11=high,12=auto-cool,13=auto-heat", "auto"),
        ChoiceField("swing_v", 20, 4, "10=auto,15=off", "off"),
        ChoiceField("turbo_sleep", 24, 4, "1=normal,3=sleep,7=turbo", "normal"),
        FlagField("ion", 50),
    };
    b.beforeChecks = [](std::span<uint8_t> s, const Resolved&) { s[6] |= 0x40; };  // a command frame
    // Bit 6 of byte 6 (position 54) marks a command frame. The hook sets it on every frame built
    // here, and accepts requires it along with byte 0 equal to 1 and byte 1's low nibble equal to
    // 2.
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x01 && (s[1] & 15) == 0x02 && (s[6] & 0x40); };
    return b;
}

Brand Voltas() {
    Brand b;
    b.name = "Voltas";
    b.format = Pulses(1026, 554, 2553, BitOrder::MsbFirst);
    // The empty header means the frame starts directly with the data bits.
    b.format.sections = {Bytes({}, 0, 10, 1026, 0)};
    b.base = {0x33, 0x28, 0x00, 0x17, 0x3B, 0x3B, 0x3B, 0x11, 0x00, 0xCB};
    // Byte 9 is the inverted low byte of the sum of bytes 0..8. For the base the sum is 0x134, and
    // its low byte 0x34 inverts to 0xCB, the base's byte 9.
    b.checks = {CustomCheck([](std::span<uint8_t> s, const int*) {
        unsigned sum = 0;
        for (std::size_t i = 0; i < 9; ++i) sum += s[i];
        s[9] = uint8_t(~sum);
    })};
    b.fields = {
        FlagField("power", 23, 1, "on"),
        ChoiceField("mode", 8, 4, "8=cool,4=dry,2=heat,1=fan", "cool"),
        NumberField("temperature", 24, 4, 1, 16, 16, 30, "24"),
        ChoiceField("fan", 13, 3, "7=auto,4=low,2=medium,1=high", "auto"),
        ChoiceField("swing_v", 16, 3, "0=off,7=auto", "off"),
        FlagField("swing_h", 0),
        FlagField("turbo", 21),
        FlagField("sleep", 22),
        FlagField("econo", 30),
        FlagField("wifi", 19),
        FlagField("light", 69),
    };
    return b;
}

Brand Trotec() {
    Brand b;
    b.name = "Trotec";
    b.format = Pulses(592, 592, 1560);
    b.format.carrierHz = 36000;
    // Sends the nine bytes, then a 6184 gap, then one final 592 mark.
    b.format.sections = {Bytes({5952, 7364}, 0, 9, 592, 6184), ClosingMark(592)};
    b.base = {0x12, 0x34, 0, 0, 0, 0, 0, 0, 0};
    // Byte 8 sums bytes 2..7. The constant 0x12 0x34 prefix stays out of the sum; accepts checks
    // it instead.
    b.checks = {SumCheck(2, 8, 8)};
    b.fields = {
        FlagField("power", 19, 1, "on"),
        ChoiceField("mode", 16, 2, "0=auto,1=cool,2=dry,3=fan", "cool"),
        NumberField("temperature", 24, 4, 1, 18, 18, 32, "24"),
        ChoiceField("fan", 20, 2, "1=low,2=medium,3=high", "medium"),
        FlagField("sleep", 31),
        FlagField("timer", 46),
        NumberField("timer_hours", 48, 8, 1, 0, 0, 23, "0"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x12 && s[1] == 0x34; };
    return b;
}

// Goodweather: six bytes, each followed by its inverse; positions count the bits of the bytes
// as sent (byte j of the value is state byte 2j).
Brand Goodweather() {
    Brand b;
    b.name = "Goodweather";
    b.format = Pulses(580, 1860, 580);
    b.format.sections = {Bytes({6820, 6820}, 0, 12, 580, 6820), ClosingMark(580)};
    b.base = {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xD5, 0x2A};
    // Rewrites odd bytes 1..11 as the inverses of bytes 0..10, and every field lies in an even
    // byte. Base bytes 10 and 11 (0xD5, 0x2A) already form such a pair, and accepts keys on byte
    // 10.
    b.checks = {InvertedPairsCheck(0, 12)};
    b.fields = {
        FlagField("power", 49, 1, "on"),
        ChoiceField("mode", 69, 3, "0=auto,1=cool,2=dry,3=fan,4=heat", "cool"),
        NumberField("temperature", 64, 4, 1, 16, 16, 31, "24"),
        ChoiceField("fan", 53, 2, "0=auto,3=low,2=medium,1=high", "auto"),
        ChoiceField("swing_v", 50, 2, "2=off,0=fast,1=slow", "off"),
        FlagField("light", 16),
        FlagField("turbo", 19),
        FlagField("sleep", 48),
        FlagField("air_flow", 52),
        ChoiceField("command", 32, 4,
                    "0=power,1=mode,2=temp-up,3=temp-down,4=swing,5=fan,6=timer,7=air-flow,8=hold,9=sleep,10=turbo,"
                    "11=light",
                    "power"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[10] == 0xD5; };
    return b;
}

Brand Neoclima() {
    Brand b;
    b.name = "Neoclima";
    b.format = Pulses(537, 571, 1651);
    // Sends the twelve bytes, then a 7391 gap, then a closing 537 mark.
    b.format.sections = {Bytes({6112, 7391}, 0, 12, 537, 7391), ClosingMark(537)};
    b.base = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x6A, 0x00, 0x2A, 0xA5, 0x00};
    b.checks = {SumCheck(0, 11, 11)};
    // The horizontal swing bit is set when it is off.
    b.fields = {
        FlagField("power", 57, 1, "on"),
        ChoiceField("mode", 77, 3, "0=auto,1=cool,2=dry,3=fan,4=heat", "cool"),
        NumberField("temperature", 72, 5, 1, 16, 16, 32, "24"),
        ChoiceField("fan", 61, 2, "0=auto,3=low,2=medium,1=high", "auto"),
        ChoiceField("swing_v", 58, 2, "2=off,1=auto", "off"),
        Inverted(FlagField("swing_h", 60, 1, "off")),
        FlagField("sleep", 56),
        FlagField("turbo", 27),
        FlagField("econo", 28),
        FlagField("light", 24),
        FlagField("hold", 26),
        FlagField("eye", 30),
        FlagField("ion", 10),
        FlagField("heat_8c", 9),
        FlagField("fresh", 47),
        ChoiceField("button", 40, 5,
                    "0=power,1=mode,2=temp-up,3=temp-down,4=swing,5=fan,7=air-flow,8=hold,9=sleep,10=turbo,"
                    "11=light,13=econo,14=eye,19=follow,20=ion,21=fresh,29=heat-8c,30=temp-unit",
                    "power"),
    };
    return b;
}

Brand Electra() {
    Brand b;
    b.name = "Electra-AC";
    b.aliases = {"ElectraAC"};
    b.format = Pulses(646, 547, 1647);
    b.format.sections = {Bytes({9166, 4470}, 0, 13, 646, 0)};
    // Byte 11 starts at 0x08. That is the light_toggle code for off, and the field at 88 fills all
    // of byte 11, so the base already carries that field's default.
    b.base = {0xC3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0};
    // Byte 12 holds the low eight bits of the sum of bytes 0..11.
    b.checks = {SumCheck(0, 12, 12)};
    b.fields = {
        FlagField("power", 77, 1, "on"),
        ChoiceField("mode", 53, 3, "0=auto,1=cool,2=dry,4=heat,6=fan", "cool"),
        NumberField("temperature", 11, 5, 1, 8, 16, 32, "24"),
        ChoiceField("fan", 37, 3, "5=auto,3=low,2=medium,1=high", "auto"),
        ChoiceField("swing_v", 8, 3, "7=off,0=auto", "off"),
        ChoiceField("swing_h", 21, 3, "7=off,0=auto", "off"),
        FlagField("turbo", 46),
        FlagField("quiet", 47),
        FlagField("ifeel", 51),
        FlagField("clean", 74),
        ChoiceField("light_toggle", 88, 8, "8=off,21=on", "off"),
        NumberField("sensor_temperature", 56, 8, 1, -74, 0, 50, "24"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xC3; };
    return b;
}

}  // namespace

void AddOtherBrands(std::vector<Brand>& out) {
    // These eight brands go in first; AddMoreBrands then appends its five after them.
    for (Brand (*make)() : {Tcl112, Teco, Vestel, Voltas, Trotec, Goodweather, Neoclima, Electra})
        out.push_back(make());
    AddMoreBrands(out);
}

}  // namespace vireo::aircon
