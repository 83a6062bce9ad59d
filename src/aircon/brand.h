// One air-conditioner brand (a protocol family with state): how its frame is sent, which bytes
// a fresh state starts from, how its checksums are made, and where each setting sits in the
// state. Brands are data; the few rules that do not fit a field table are small hooks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "aircon/aircon.h"
#include "aircon/frame_format.h"

namespace vireo::aircon {

// How a field's raw bits read as a value.
enum class FieldKind : uint8_t {
    Flag,  // 1 bit (or any width): 0 off, anything else on; writes 1
    Number,  // value = raw * scale + offset, in [min, max]
    Choice,  // named codes: "0=auto,1=dry,2=cool"; several codes may share a name (the first is written)
    Table,  // numeric codes: "0=17,1=18,3=19"; the value is the number after '='
};

struct Choice {
    uint32_t code;
    std::string name;
};

struct Field {
    std::string name;
    uint16_t pos = 0;  // first bit: byte * 8 + bit (bit 0 = least significant), see Brand::bigEndian
    uint8_t width = 1;
    FieldKind kind = FieldKind::Flag;
    double scale = 1, offset = 0, min = 0, max = 0;  // Number
    std::vector<Choice> choices;  // Choice, Table
    std::string fallback;  // written when the caller leaves it out
    bool inverted = false;  // the bits are sent inverted (Flag, Number)
    // A field split in two places: the bits at pos2 are the high part, above the `width` low ones.
    uint16_t pos2 = 0;
    uint8_t width2 = 0;
    // Not stored in bits of its own: the brand's afterRead hook reads it and its beforeChecks
    // hook writes it (e.g. a power state that is a special mode code).
    bool derived = false;
    bool reversed = false;  // the raw bits are stored in reverse order (most significant lowest)
};

// The value every field was given (or its default), by name, for the beforeChecks hook.
using Resolved = std::vector<std::pair<std::string, std::string>>;
std::string_view ResolvedValue(const Resolved& values, std::string_view name);
// Sets a setting read by afterRead (a flag, a number or a name).
void PutSetting(std::vector<Setting>& settings, std::string_view name, SettingValue value);

// A field whose bits say the opposite (a bit set for "off").
inline Field Inverted(Field f) {
    f.inverted = true;
    return f;
}

// A field whose high bits lie elsewhere.
inline Field Split(Field f, int pos2, int width2) {
    f.pos2 = uint16_t(pos2);
    f.width2 = uint8_t(width2);
    return f;
}

// A checksum or check byte(s); `fix` computes them into a state, `check` tells whether a state
// carries the right ones.
struct Check {
    void (*fix)(std::span<uint8_t> state, const int* args);
    int args[4];
};

struct Brand {
    std::string name;  // as the field calls it: "Daikin", "Mitsubishi-Heavy-152"
    std::vector<std::string> aliases;  // other names accepted on input
    FrameFormat format;
    std::vector<uint8_t> base;  // the state every generation starts from (constant bytes)
    std::vector<Check> checks;
    std::vector<Field> fields;
    // When true, a field's pos counts bits of the state read as one big-endian number (the
    // last byte holds bits 0..7), which suits formats sent as one number most significant first.
    bool bigEndian = false;
    // Optional rules beyond the table: after reading, a setting may be corrected (e.g. the
    // special "off" frame of a brand); before fixing the checks, the state may be adjusted.
    void (*afterRead)(std::span<const uint8_t> state, std::vector<Setting>& settings) = nullptr;
    void (*beforeChecks)(std::span<uint8_t> state, const Resolved& values) = nullptr;
    // The frame that switches the unit off carries no other setting (only power reads back).
    bool offFrameCarriesNothing = false;
    // A state this brand accepts at all (its signature bytes); null accepts any.
    bool (*accepts)(std::span<const uint8_t> state) = nullptr;
};

// "0=auto,1=dry,0x2=cool": codes in decimal or 0x-hexadecimal.
std::vector<Choice> Choices(std::string_view list);

// Field helpers for the brand tables.
Field FlagField(std::string name, int pos, int width = 1, std::string fallback = "off");
Field NumberField(std::string name, int pos, int width, double scale, double offset, double min, double max,
                  std::string fallback);
Field ChoiceField(std::string name, int pos, int width, std::string_view choices, std::string fallback);
Field TableField(std::string name, int pos, int width, std::string_view table, std::string fallback);

// Raw bits of a field, and writing them.
uint32_t GetBits(const Brand& brand, std::span<const uint8_t> state, int pos, int width);
void SetBits(const Brand& brand, std::span<uint8_t> state, int pos, int width, uint32_t value);

// Every brand, in the order decoding tries them.
const std::vector<Brand>& AllBrands();
// The brand of a name or alias (any case), or null.
const Brand* FindBrand(std::string_view name);

// The tables, by family (one file each).
void AddDaikinBrands(std::vector<Brand>& out);
void AddMitsubishiBrands(std::vector<Brand>& out);
void AddAsianBrands(std::vector<Brand>& out);
void AddChineseBrands(std::vector<Brand>& out);
void AddOtherBrands(std::vector<Brand>& out);
void AddMoreBrands(std::vector<Brand>& out);
void AddEuropeanBrands(std::vector<Brand>& out);

}  // namespace vireo::aircon
