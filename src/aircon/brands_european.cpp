// Argo (the WREM3 remote's settings command and the older WREM2 frame) and Airwell (Manchester
// bits).
#include "aircon/brand.h"
#include "aircon/checks.h"

namespace vireo::aircon {
namespace {

Brand Argo() {
    Brand b;
    b.name = "Argo";
    b.aliases = {"Argo-WREM3", "ArgoWREM3"};
    b.format.bitMark = 400;
    b.format.zeroSpace = 900;
    b.format.oneSpace = 2200;
    b.format.sections = {{SectionKind::Data, {6400, 3300}, 0, 48, 0, 400, 0, false}};
    // Byte 0: the preamble 0xB, the remote's channel, and the command type (0: settings).
    b.base = {0x0B, 0x00, 0x00, 0x00, 0xC0, 0x00};
    b.checks = {SumCheck(0, 5, 5)};
    b.fields = {
        FlagField("power", 27, 1, "on"),
        ChoiceField("mode", 13, 3, "5=auto,1=cool,2=dry,3=heat,4=fan", "cool"),
        NumberField("temperature", 16, 5, 1, 4, 10, 32, "24"),
        ChoiceField("fan", 21, 3, "0=auto,1=lowest,2=lower,3=low,4=medium,5=high,6=highest", "auto"),
        ChoiceField("swing_v", 24, 3, "0=auto,1=highest,2=high,3=upper-middle,4=lower-middle,5=low,6=lowest,7=breeze",
                    "auto"),
        FlagField("turbo", 31),
        FlagField("econo", 30),
        FlagField("night", 29),
        FlagField("ifeel", 28),
        FlagField("filter", 32),
        FlagField("light", 33, 1, "on"),
        // The room temperature the remote measured (sent with every command).
        NumberField("sensor_temperature", 8, 5, 1, 4, 4, 35, "25"),
        NumberField("channel", 4, 2, 1, 0, 0, 3, "0"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return (s[0] & 0xCF) == 0x0B; };
    return b;
}

// The older WREM2 remote: 12 bytes opening with 0xAC 0xF5. Its last bit (always 0) is sent
// without a space after its mark, so the frame reads as 95 bits and that mark.
void ArgoWrem2Sum(std::span<uint8_t> s, const int*) {
    unsigned sum = 2;
    for (std::size_t i = 0; i < 10; ++i) sum += s[i];
    s[10] = uint8_t((s[10] & 0x03) | ((sum & 0x3F) << 2));
    s[11] = uint8_t((s[11] & ~0x03) | ((sum >> 6) & 0x03));
}

Brand ArgoWrem2() {
    Brand b;
    b.name = "Argo-WREM2";
    b.aliases = {"ArgoWREM2"};
    b.format.bitMark = 400;
    b.format.zeroSpace = 900;
    b.format.oneSpace = 2200;
    b.format.sections = {{SectionKind::Data, {6400, 3300}, 0, 95, 0, 400, 0, false}};
    b.base = {0xAC, 0xF5, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00};
    b.checks = {CustomCheck(ArgoWrem2Sum)};
    b.fields = {
        FlagField("power", 77, 1, "on"),
        ChoiceField("mode", 19, 3, "2=auto,0=cool,1=dry,4=heat,5=auto-heat", "cool"),
        NumberField("temperature", 22, 5, 1, 4, 10, 32, "24"),
        ChoiceField("fan", 27, 2, "0=auto,1=low,2=medium,3=high", "auto"),
        ChoiceField("swing_v", 34, 3, "0=auto,1=highest,2=high,3=upper-middle,4=lower-middle,5=low,6=lowest,7=breeze",
                    "auto"),
        FlagField("turbo", 75),
        FlagField("night", 74),
        FlagField("ifeel", 79),
        FlagField("filter", 76),
        NumberField("sensor_temperature", 29, 5, 1, 4, 4, 35, "25"),
    };
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xAC && s[1] == 0xF5; };
    return b;
}

// Airwell: a 34-bit number sent most significant bit first, three times, in Manchester bits.
Brand Airwell() {
    Brand b;
    b.name = "Airwell";
    b.bigEndian = true;
    b.format.halfPeriod = 950;
    b.format.order = BitOrder::MsbFirst;
    b.format.sends = 3;
    b.format.sections = {{SectionKind::Data, {2850, 2850}, 0, 34, 0, 3800, 0, false}};
    // The constant bits real remotes send.
    b.base = {0x00, 0x00, 0x80, 0x18, 0x1B};
    b.fields = {
        // The remote sends a press of its power key, not a state.
        FlagField("power_toggle", 33),
        ChoiceField("mode", 30, 3, "3=auto,1=cool,2=heat,4=dry,5=fan", "cool"),
        NumberField("temperature", 19, 4, 1, 15, 16, 30, "24"),
        ChoiceField("fan", 28, 2, "3=auto,0=low,1=medium,2=high", "auto"),
    };
    // No checksum: the temperature and the mode must be ones the remote sends.
    b.accepts = [](std::span<const uint8_t> s) {
        const int temperature = (s[2] >> 3) & 15, mode = ((s[0] & 1) << 2) | (s[1] >> 6);
        return temperature >= 1 && mode >= 1 && mode <= 5;
    };
    return b;
}

}  // namespace

void AddEuropeanBrands(std::vector<Brand>& out) {
    out.push_back(Argo());
    out.push_back(ArgoWrem2());
    out.push_back(Airwell());
}

}  // namespace vireo::aircon
