// Air conditioners with state: decode a capture to a brand's state bytes and settings, and
// generate the levels of a brand's frame from settings. Start reading here; the brand tables are
// in brands_*.cpp, the frame reader and writer in frame_format.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vireo::aircon {

// One setting's value: a flag, a number or a name.
struct SettingValue {
    enum class Kind : uint8_t { Flag, Number, Text };
    Kind kind = Kind::Text;
    bool flag = false;
    double number = 0;
    std::string text;

    // "on"/"off", the number without trailing zeros ("24", "22.5"), or the name.
    std::string ToText() const;
    bool operator==(const SettingValue&) const = default;
};

struct Setting {
    std::string name;  // "power", "mode", "temperature", "fan", "swing_v", "swing_h", or an extra
    SettingValue value;
    bool operator==(const Setting&) const = default;
};

struct AirconDecode {
    std::string brand;
    std::vector<uint8_t> state;  // the bytes in the order sent
    bool checksumOk = false;  // every checksum (and every inverted or repeated copy) holds
    std::vector<Setting> settings;
    // The raw code of every setting stored in bits of its own, as the state holds it (the mode's
    // code, the temperature's code ...), for listings of protocol fields.
    std::vector<std::pair<std::string, uint32_t>> codes;
    int frames = 0;  // whole frames read in a row, each carrying the same state
    bool continues = false;  // the capture goes on after them
    std::size_t levelsUsed = 0;

    // The setting of that name, or null.
    const SettingValue* Find(std::string_view name) const;
};

// Every brand whose frame the capture (durations in us, even index a mark) starts with, best
// first: a holding checksum before a broken one, then more state bytes, then more frames.
std::vector<AirconDecode> DecodeAirConditioners(std::span<const int32_t> levels);

// A state known as bytes (typed in, or kept): its settings and whether its checksums hold.
// An unknown brand or a state of the wrong size gives an empty brand.
AirconDecode DecodeState(std::string_view brand, std::span<const uint8_t> state);

struct AirconGenerated {
    std::vector<int32_t> levels;  // one press, ending with the last mark
    std::vector<uint8_t> state;
    std::string error;  // empty on success; otherwise names the brand or the setting at fault
    int carrierHz = 38000;
};

// The frame of `brand` (any case, or an alias) with these settings ("power"="1", "mode"="cool",
// "temperature"="24" ...); settings left out take the brand's defaults. Flags take 1/0, on/off,
// true/false, yes/no.
AirconGenerated GenerateAirConditioner(std::string_view brand,
                                       const std::vector<std::pair<std::string, std::string>>& settings);

// The same from one text, "BRAND name=value ..." (spaces between the settings), as a command line
// or a form passes it.
AirconGenerated GenerateAirConditionerFromText(std::string_view text);

// Whether a name (any case) or alias names a brand.
bool IsAirConditionerBrand(std::string_view name);

// One bit of a press in the order it is sent, and the setting it carries: a field's name,
// "checksum" for a bit a check computes, "" for a constant bit (a leader, a signature).
struct SentBit {
    bool one = false;
    std::string setting;
};

// Every bit a press of a state puts on the air (every send; leaders, copies and inverted copies),
// for naming the bits of a capture; empty for an unknown brand or a state of the wrong size.
std::vector<SentBit> SentBits(std::string_view brand, std::span<const uint8_t> state);

// What a brand offers, for lists and forms.
struct SettingInfo {
    std::string name;
    std::string kind;  // "flag", "number", "choice"
    double min = 0, max = 0, step = 1;  // number
    std::vector<std::string> values;  // choice (and numeric tables, as texts)
    std::string fallback;  // the default a generation uses
};

struct BrandInfo {
    std::string name;
    std::vector<std::string> aliases;
    int carrierHz = 38000;
    int stateBytes = 0;
    std::vector<SettingInfo> settings;
    bool offFrameCarriesNothing = false;  // switched off, only "power" reads back
};

const std::vector<BrandInfo>& AirconBrands();

// The formatting of a state for output: "C4 7A 00 ..." (upper-case pairs, one space apart).
std::string StateHex(std::span<const uint8_t> state);

}  // namespace vireo::aircon
