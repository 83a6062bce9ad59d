// Mitsubishi Electric (the 144-bit frame sent twice) and Mitsubishi Heavy Industries (88 and
// 152 bits, every setting byte followed by its inverse).
#include "aircon/brand.h"
#include "aircon/brand_builders.h"
#include "aircon/checks.h"

namespace vireo::aircon {
namespace {

// Byte 8's low bits follow the mode; the automatic fan has a flag of its own.
void MitsubishiRules(std::span<uint8_t> s, const Resolved&) {
    // Bit positions count from bit 0 of byte 0, so the mode field at 51 is bits 3..5 of byte 6.
    // Cool (3) gives 6, dry (2) gives 2, fan (7) gives 7, and auto or heat give 0. Only byte 8's
    // low nibble is replaced, which keeps swing_h in bits 68..71; with cool, base byte 8 goes from
    // 0x30 to 0x36.
    const int mode = (s[6] >> 3) & 7;
    const uint8_t low = mode == 3 ? 6 : mode == 2 ? 2 : mode == 7 ? 7 : 0;
    s[8] = uint8_t((s[8] & 0xF0) | low);
    // The fan field is bits 0..2 of byte 9: auto (0) sets bit 7 and any other speed clears it.
    const bool fanAuto = (s[9] & 7) == 0;
    s[9] = uint8_t(fanAuto ? s[9] | 0x80 : s[9] & 0x7F);
    if ((s[9] >> 3) & 7) s[9] |= 0x40;  // a set vane position carries its flag
}

Brand MitsubishiAc() {
    Brand b;
    b.name = "Mitsubishi-AC";
    b.aliases = {"MitsubishiAC", "Mitsubishi144"};
    FrameFormat& f = b.format;
    f.bitMark = 450;
    f.zeroSpace = 420;
    f.oneSpace = 1300;
    f.sections = {Bytes({3400, 1750}, 0, 18, 440, 0)};
    f.sends = 2;
    f.repeatGap = 15500;
    b.base = {0x23, 0xCB, 0x26, 0x01, 0x00, 0x20, 0x08, 0x06, 0x30, 0x45, 0x67, 0, 0, 0, 0, 0, 0, 0};
    // Byte 17 takes the low eight bits of the sum of bytes 0..16.
    b.checks = {SumCheck(0, 17, 17)};
    b.fields = {
        FlagField("power", 45, 1, "on"),
        ChoiceField("mode", 51, 3, "4=auto,3=cool,2=dry,1=heat,7=fan", "cool"),
        NumberField("temperature", 56, 4, 1, 16, 16, 31, "24"),
        ChoiceField("fan", 72, 3, "0=auto,1=1,2=2,3=3,4=4,5=quiet", "auto"),
        ChoiceField("swing_v", 75, 3, "0=auto,1=highest,2=high,3=middle,4=low,5=lowest,7=swing", "auto"),
        ChoiceField("swing_h", 68, 4, "1=left-max,2=left,3=middle,4=right,5=right-max,6=wide,8=auto,12=swing,0=off",
                    "middle"),
        FlagField("half_degree", 60),
        FlagField("isee", 54),
        FlagField("ecocool", 117),
        FlagField("absence_detect", 122),
        FlagField("isave10c", 125),
        FlagField("natural_flow", 129),
        NumberField("clock", 80, 8, 10, 0, 0, 1430, "0"),
        NumberField("off_time", 88, 8, 10, 0, 0, 1430, "0"),
        NumberField("on_time", 96, 8, 10, 0, 0, 1430, "0"),
        ChoiceField("timer", 104, 3, "0=none,3=off,5=on,7=on-off", "none"),
    };
    // The hook rewrites bytes 8 and 9, and both of them lie inside the byte 17 sum.
    b.beforeChecks = MitsubishiRules;
    // TCL112's accepts tests the same three leading bytes, so this test alone cannot tell the two
    // brands apart.
    b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0x23 && s[1] == 0xCB && s[2] == 0x26; };
    return b;
}

constexpr std::string_view kHeavyModes = "0=auto,1=cool,2=dry,3=fan,4=heat";

// long152 selects the 19-byte frame; otherwise the frame is 11 bytes. The size sets both the
// section length and how far the inverse pairs run. Note that a 0 bit here has the longer space
// (1220).
Brand MitsubishiHeavy(bool long152) {
    Brand b;
    FrameFormat& f = b.format;
    f.bitMark = 370;
    f.zeroSpace = 1220;
    f.oneSpace = 420;
    const int size = long152 ? 19 : 11;
    f.sections = {Bytes({3140, 1630}, 0, size, 370, 0)};
    // From byte 3 onward, the byte after each odd byte is rewritten as that byte's inverse; with
    // 11 bytes, bytes 4, 6, 8 and 10 come from 3, 5, 7 and 9. Every field below lies in an odd
    // byte.
    b.checks = {InvertedPairsCheck(3, size)};
    if (long152) {
        b.name = "Mitsubishi-Heavy-152";
        b.aliases = {"MitsubishiHeavy152"};
        // accepts tells the two frames apart by byte 3 (0xE5 here, 0xD9 in the short frame). The
        // 0x1A in byte 4 is its inverse, the same value the pairs check writes.
        b.base = {0xAD, 0x51, 0x3C, 0xE5, 0x1A};
        b.base.resize(19);
        // resize zero-fills bytes 5..18. Byte 17 is a value byte, so its inverse goes into byte
        // 18.
        b.base[17] = 0x80;
        b.fields = {
            FlagField("power", 43, 1, "on"),
            ChoiceField("mode", 40, 3, kHeavyModes, "cool"),
            NumberField("temperature", 56, 4, 1, 17, 17, 31, "24"),
            ChoiceField("fan", 72, 4, "0=auto,1=low,2=medium,3=high,4=max,6=econo,8=turbo", "auto"),
            ChoiceField("swing_v", 93, 3, "0=auto,1=highest,2=high,3=middle,4=low,5=lowest,6=off", "auto"),
            ChoiceField("swing_h", 104, 4,
                        "0=auto,1=left-max,2=left,3=middle,4=right,5=right-max,6=right-left,7=left-right,8=off",
                        "auto"),
            FlagField("clean", 45),
            FlagField("filter", 46),
            FlagField("three_d", 89),
            FlagField("d", 92),
            FlagField("night", 126),
            FlagField("silent", 127),
        };
        b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xAD && s[1] == 0x51 && s[3] == 0xE5; };
    } else {
        b.name = "Mitsubishi-Heavy-88";
        b.aliases = {"MitsubishiHeavy88"};
        b.base = {0xAD, 0x51, 0x3C, 0xD9, 0x26};
        b.base.resize(11);
        // Both swing codes are split across two places. Vertical uses 1 bit at 41 and 2 at 59,
        // giving 3 bits for codes up to 7. Horizontal uses 2 bits at 42 and 2 at 46, giving 4 bits
        // for codes up to 14.
        b.fields = {
            FlagField("power", 75, 1, "on"),
            ChoiceField("mode", 72, 3, kHeavyModes, "cool"),
            NumberField("temperature", 76, 4, 1, 17, 17, 31, "24"),
            ChoiceField("fan", 61, 3, "0=auto,2=low,3=medium,4=high,6=turbo,7=econo", "auto"),
            Split(ChoiceField("swing_v", 41, 1, "0=off,4=auto,6=highest,1=high,3=middle,5=low,7=lowest", "off"), 59, 2),
            Split(ChoiceField("swing_h", 42, 2,
                              "0=off,8=auto,1=left-max,5=left,9=middle,13=right,2=right-max,10=right-left,"
                              "6=left-right,14=3d",
                              "off"),
                  46, 2),
            FlagField("clean", 45),
        };
        b.accepts = [](std::span<const uint8_t> s) { return s[0] == 0xAD && s[1] == 0x51 && s[3] == 0xD9; };
    }
    return b;
}

}  // namespace

void AddMitsubishiBrands(std::vector<Brand>& out) {
    out.push_back(MitsubishiAc());
    out.push_back(MitsubishiHeavy(true));
    out.push_back(MitsubishiHeavy(false));
}

}  // namespace vireo::aircon
