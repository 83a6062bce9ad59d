/*
 * Turns the brand tables into behaviour in both directions. Decoding tries every brand's frame
 * format on the capture. Read then walks the brand's fields, pulls each field's bits through
 * RawCode and GetBits, maps them by kind, and lets the brand's afterRead hook patch derived
 * settings. Generation starts from the brand's base bytes, resolves a text for every field (given
 * or fallback), checks it with Encode and writes the raw code with SetBits. It then runs the
 * beforeChecks hook and only after that FixChecks, so the check bytes cover any hook change. Brand
 * lookup, setting-name matching and flag texts all ignore ASCII case.
 */
#include "aircon/aircon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "aircon/brand.h"
#include "aircon/checks.h"

namespace vireo::aircon {
namespace {

// Case-insensitive for ASCII only: just 'A'..'Z' are folded, so other bytes (UTF-8 included) must
// match exactly, and texts of different length never match.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// %.10g drops trailing zeros and the decimal point, so 24.0 prints "24" and 22.5 prints "22.5";
// this is used for read values and for range limits in messages.
std::string NumberText(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

// Accepts only texts that strtod consumes completely and that give a finite value, so "24abc",
// "inf" and "" fail; texts over 30 characters are refused before being copied into a terminated
// string.
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty() || text.size() > 30) return false;
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// The comma expressions store the flag and then report success; a text in neither list leaves out
// untouched and returns false.
bool ParseFlag(std::string_view text, bool& out) {
    for (const char* on : {"1", "on", "true", "yes"})
        if (SameText(text, on)) return out = true, true;
    for (const char* off : {"0", "off", "false", "no"})
        if (SameText(text, off)) return out = false, true;
    return false;
}

// Mirrors the low `width` bits and drops any bit above width. Example: v = 0b0011 with width 4
// gives 0b1100.
uint32_t Reverse(uint32_t v, int width) {
    uint32_t r = 0;
    for (int i = 0; i < width; ++i) r |= ((v >> i) & 1) << (width - 1 - i);
    return r;
}

// Width 32 is split off because shifting 1u by 32 is undefined behaviour. Example: width 3 gives
// 7.
uint32_t Mask(int width) { return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1; }

// A split field's high part is placed above the low `width` bits. Reading goes get, then reverse
// (then invert in Read); generation writes in the mirror order: invert, reverse, set.
uint32_t RawCode(const Brand& brand, const Field& f, std::span<const uint8_t> state) {
    uint32_t raw = GetBits(brand, state, f.pos, f.width);
    if (f.width2) raw |= GetBits(brand, state, f.pos2, f.width2) << f.width;
    if (f.reversed) raw = Reverse(raw, f.width);
    return raw;
}

// Lists the raw code of each non-derived field in table order, before any inversion; derived
// fields are left out because they have no bits of their own.
std::vector<std::pair<std::string, uint32_t>> Codes(const Brand& brand, std::span<const uint8_t> state) {
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const Field& f : brand.fields)
        if (!f.derived) out.emplace_back(f.name, RawCode(brand, f, state));
    return out;
}

// Produces one Setting per field in table order. Derived fields get an empty placeholder, so
// afterRead can fill them in place through PutSetting without changing the order.
std::vector<Setting> Read(const Brand& brand, std::span<const uint8_t> state) {
    std::vector<Setting> out;
    out.reserve(brand.fields.size());
    for (const Field& f : brand.fields) {
        if (f.derived) {
            out.push_back({f.name, {}});
            continue;
        }
        uint32_t raw = RawCode(brand, f, state);
        // The inversion is masked to the field's width so the upper bits of ~raw do not leak in.
        // For width 2, raw 0 reads as 3 and raw 3 reads as 0.
        if (f.inverted) raw = ~raw & Mask(f.width);
        Setting s{f.name, {}};
        switch (f.kind) {
            case FieldKind::Flag: s.value = {SettingValue::Kind::Flag, raw != 0, 0, {}}; break;
            // Example: a field with scale 0.25 and offset 16 that reads raw 32 gives 32 * 0.25 +
            // 16 = 24.
            case FieldKind::Number: s.value = {SettingValue::Kind::Number, false, raw * f.scale + f.offset, {}}; break;
            case FieldKind::Choice:
            case FieldKind::Table: {
                const Choice* c = nullptr;
                // The first choice with a matching code wins. When several codes share a name,
                // reading goes by code, while writing uses the first code listed.
                for (const Choice& choice : f.choices)
                    if (choice.code == raw) {
                        c = &choice;
                        break;
                    }
                // An unlisted code is reported as text such as "code 7" rather than failing the
                // read, so an unexpected mode code still reads back.
                if (c == nullptr) {
                    s.value = {SettingValue::Kind::Text, false, 0, "code " + std::to_string(raw)};
                } else if (f.kind == FieldKind::Table) {
                    double v = 0;
                    // The result of ParseNumber is not checked, so a table entry whose name is not
                    // a number reads as 0.
                    ParseNumber(c->name, v);
                    s.value = {SettingValue::Kind::Number, false, v, {}};
                } else if (c->name == "on" || c->name == "off") {
                    s.value = {SettingValue::Kind::Flag, c->name == "on", 0, {}};  // a flag of several bits
                } else {
                    s.value = {SettingValue::Kind::Text, false, 0, c->name};
                }
                break;
            }
        }
        out.push_back(std::move(s));
    }
    // The hook runs last, after every table field, so it can overwrite any setting, for example
    // turning power off when a mode code means off.
    if (brand.afterRead) brand.afterRead(state, out);
    return out;
}

// The raw code of a value for field f, or an error text.
std::string Encode(const Brand& brand, const Field& f, std::string_view text, uint32_t& raw) {
    // Every error message starts with the brand, the field and the rejected text in quotes, so a
    // caller can show it as it is.
    const std::string where = brand.name + ": " + f.name + " '" + std::string(text) + "' ";
    switch (f.kind) {
        case FieldKind::Flag: {
            bool on = false;
            if (!ParseFlag(text, on)) return where + "is not on or off (1/0)";
            // A flag writes all ones across its width, not just 1: for width 2, "on" gives 3 and
            // "off" gives 0.
            raw = on ? Mask(f.width) : 0;
            break;
        }
        case FieldKind::Number: {
            double v = 0;
            if (!ParseNumber(text, v)) return where + "is not a number";
            // The 1e-9 slack lets values that sit on a limit after floating-point arithmetic still
            // pass.
            if (v < f.min - 1e-9 || v > f.max + 1e-9)
                return where + "is out of range " + NumberText(f.min) + ".." + NumberText(f.max);
            // The value is turned back into a step count. It must land on a step within 1e-6 and
            // fit the combined width of both parts. Example: with offset 16 and scale 1, "24"
            // gives r = 8. With scale 0.25, "23.3" gives r = 29, which maps back to 23.25 and is
            // refused.
            const double r = std::round((v - f.offset) / f.scale);
            if (std::fabs(r * f.scale + f.offset - v) > 1e-6 || r < 0 || r > Mask(f.width + f.width2))
                return where + "is not a step of " + NumberText(f.scale);
            raw = uint32_t(r);
            break;
        }
        case FieldKind::Choice:
        case FieldKind::Table: {
            double v = 0;
            // A table field compares numerically when the text parses, so "24.0" matches the entry
            // "24"; any other text falls back to a name match.
            const bool numeric = f.kind == FieldKind::Table && ParseNumber(text, v);
            // A flag of several bits ("3=on,12=off") takes the flag texts too.
            bool on = false;
            const bool flagChoice =
                std::any_of(f.choices.begin(), f.choices.end(), [](const Choice& c) { return c.name == "on"; });
            // Rewrites any flag spelling ("1", "yes", "TRUE") to the choice name, so the loop
            // below finds the "on" or "off" entry.
            if (flagChoice && ParseFlag(text, on)) text = on ? "on" : "off";
            // The first match in list order wins, so for a name listed under several codes the
            // first code is the one written.
            for (const Choice& c : f.choices) {
                double cv = 0;
                if (numeric ? (ParseNumber(c.name, cv) && std::fabs(cv - v) < 1e-6) : SameText(c.name, text)) {
                    raw = c.code;
                    return {};
                }
            }
            std::string list;
            // Builds the list of allowed names for the message, adding each name once even when
            // several codes share it.
            for (const Choice& c : f.choices)
                if (list.find(c.name) == std::string::npos) list += (list.empty() ? "" : ", ") + c.name;
            return where + "is not one of " + list;
        }
    }
    return {};
}

// Whether a given setting name names field f. A remote that sends a press of its power key
// takes "power" for it too, so one command line serves every brand.
bool Names(const Brand& brand, const Field& f, std::string_view name) {
    // Every field matches its own name without regard to case. Only a field named "power_toggle"
    // also answers to "power", and only in a brand that has no field named "power", where the
    // plain name must win.
    if (SameText(f.name, name)) return true;
    if (f.name != "power_toggle" || !SameText(name, "power")) return false;
    return std::none_of(brand.fields.begin(), brand.fields.end(), [](const Field& g) { return g.name == "power"; });
}

// Orders the decodes. A holding checksum (1 << 20) outweighs any size, each state byte adds 16 and
// each frame adds 1. Example: a holding checksum with 14 bytes and 1 frame ranks 1048576 + 224 +
// 1.
int Rank(const AirconDecode& d) { return (d.checksumOk ? 1 << 20 : 0) + int(d.state.size()) * 16 + d.frames; }

}  // namespace

// Returns the first brand in AllBrands order whose name or any alias matches, testing each brand's
// name before its aliases; returns null when none matches.
const Brand* FindBrand(std::string_view name) {
    for (const Brand& b : AllBrands()) {
        if (SameText(b.name, name)) return &b;
        for (const std::string& alias : b.aliases)
            if (SameText(alias, name)) return &b;
    }
    return nullptr;
}

// Exact, case-sensitive lookup. A name not in the list yields an empty view, which compares
// unequal to "off" and to every other non-empty text.
std::string_view ResolvedValue(const Resolved& values, std::string_view name) {
    for (const auto& [n, v] : values)
        if (n == name) return v;
    return {};
}

// Replaces the first setting of that name in place, keeping its position, and appends only when
// the name is absent.
void PutSetting(std::vector<Setting>& settings, std::string_view name, SettingValue value) {
    for (Setting& s : settings)
        if (s.name == name) {
            s.value = std::move(value);
            return;
        }
    settings.push_back({std::string(name), std::move(value)});
}

// Items are split at commas, and each item at its first '='. Codes go through strtoul with base 0,
// so "0x2" is read as hexadecimal and a leading 0 as octal. An empty list or a trailing comma adds
// nothing.
std::vector<Choice> Choices(std::string_view list) {
    std::vector<Choice> out;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::size_t eq = item.find('=');
        const std::string code(item.substr(0, eq));
        out.push_back({uint32_t(std::strtoul(code.c_str(), nullptr, 0)), std::string(item.substr(eq + 1))});
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return out;
}

// The other helpers start from this one and then set their own kind and extras, so every field
// shares the same name, position, width and fallback setup.
Field FlagField(std::string name, int pos, int width, std::string fallback) {
    Field f;
    f.name = std::move(name);
    f.pos = uint16_t(pos);
    f.width = uint8_t(width);
    f.kind = FieldKind::Flag;
    f.fallback = std::move(fallback);
    return f;
}

Field NumberField(std::string name, int pos, int width, double scale, double offset, double min, double max,
                  std::string fallback) {
    Field f = FlagField(std::move(name), pos, width, std::move(fallback));
    f.kind = FieldKind::Number;
    f.scale = scale;
    f.offset = offset;
    f.min = min;
    f.max = max;
    return f;
}

Field ChoiceField(std::string name, int pos, int width, std::string_view choices, std::string fallback) {
    Field f = FlagField(std::move(name), pos, width, std::move(fallback));
    f.kind = FieldKind::Choice;
    f.choices = Choices(choices);
    return f;
}

Field TableField(std::string name, int pos, int width, std::string_view table, std::string fallback) {
    // A table is a choice list whose names are numbers. Only the kind differs, and that switches
    // Read and Encode to numeric values and comparison.
    Field f = ChoiceField(std::move(name), pos, width, table, std::move(fallback));
    f.kind = FieldKind::Table;
    return f;
}

// Bit j of the result comes from state bit pos + j. In big-endian brands the byte index counts
// from the end: with 4 bytes, bit 12 lies in byte 4 - 1 - 1 = 2, at bit 4. Bits past the state
// read as 0. For big-endian the subtraction wraps around as size_t, so the same byte < n test
// skips them.
uint32_t GetBits(const Brand& brand, std::span<const uint8_t> state, int pos, int width) {
    uint32_t v = 0;
    const std::size_t n = state.size();
    for (int j = 0; j < width; ++j) {
        const std::size_t k = std::size_t(pos + j);
        const std::size_t byte = brand.bigEndian ? n - 1 - k / 8 : k / 8;
        if (byte < n && ((state[byte] >> (k % 8)) & 1)) v |= 1u << j;
    }
    return v;
}

// Mirror of GetBits. Each bit is set or cleared on its own, so neighbouring bits in the same byte
// are kept; bits past the state are ignored.
void SetBits(const Brand& brand, std::span<uint8_t> state, int pos, int width, uint32_t value) {
    const std::size_t n = state.size();
    for (int j = 0; j < width; ++j) {
        const std::size_t k = std::size_t(pos + j);
        const std::size_t byte = brand.bigEndian ? n - 1 - k / 8 : k / 8;
        if (byte >= n) continue;
        const uint8_t bit = uint8_t(1u << (k % 8));
        state[byte] = uint8_t(((value >> j) & 1) ? state[byte] | bit : state[byte] & ~bit);
    }
}

std::string SettingValue::ToText() const {
    switch (kind) {
        case Kind::Flag: return flag ? "on" : "off";
        case Kind::Number: return NumberText(number);
        case Kind::Text: return text;
    }
    return text;
}

// Returns the first setting with exactly that name, as a pointer into settings; it stays valid
// only while that vector is not changed.
const SettingValue* AirconDecode::Find(std::string_view name) const {
    for (const Setting& s : settings)
        if (s.name == name) return &s.value;
    return nullptr;
}

// Every brand reads from level 0 into one shared 128-byte buffer, so no brand's StateSize may
// exceed 128. The bytes are copied into the decode before the next brand overwrites them.
std::vector<AirconDecode> DecodeAirConditioners(std::span<const int32_t> levels) {
    std::vector<AirconDecode> out;
    uint8_t buffer[128];
    for (const Brand& brand : AllBrands()) {
        const std::size_t size = StateSize(brand.format);
        std::span<uint8_t> state(buffer, size);
        const FrameRead r = ReadFrame(levels, 0, brand.format, state);
        // Brands whose frame timing does not fit, or whose signature test rejects the bytes, are
        // dropped without a message.
        if (!r.ok) continue;
        if (brand.accepts && !brand.accepts(state)) continue;
        AirconDecode d;
        d.brand = brand.name;
        d.state.assign(state.begin(), state.end());
        // A decode counts as correct only when the repeated or inverted copies agree and the
        // brand's checks also hold.
        d.checksumOk = r.copiesOk && ChecksHold(brand, state);
        d.settings = Read(brand, state);
        d.codes = Codes(brand, state);
        d.frames = r.frames;
        d.levelsUsed = r.next;
        // A trailing gap (odd index) is the end of the frame, not more signal.
        d.continues = r.next < levels.size() && !(r.next % 2 == 1 && r.next + 1 == levels.size());
        out.push_back(std::move(d));
    }
    // The stable sort keeps AllBrands order among equal ranks, so ties appear in the order the
    // brands were tried.
    std::stable_sort(out.begin(), out.end(),
                     [](const AirconDecode& a, const AirconDecode& b) { return Rank(a) > Rank(b); });
    return out;
}

AirconDecode DecodeState(std::string_view brandName, std::span<const uint8_t> state) {
    AirconDecode d;
    const Brand* brand = FindBrand(brandName);
    // An unknown brand or a wrong size returns the default decode with an empty brand and no
    // settings.
    if (brand == nullptr || state.size() != StateSize(brand->format)) return d;
    d.brand = brand->name;
    d.state.assign(state.begin(), state.end());
    d.checksumOk = ChecksHold(*brand, state);
    d.settings = Read(*brand, state);
    d.codes = Codes(*brand, state);
    return d;
}

AirconGenerated GenerateAirConditioner(std::string_view brandName,
                                       const std::vector<std::pair<std::string, std::string>>& settings) {
    AirconGenerated g;
    const Brand* brand = FindBrand(brandName);
    if (brand == nullptr) {
        g.error = "unknown air-conditioner brand '" + std::string(brandName) + "'";
        return g;
    }
    // All names are checked before any value is encoded, so an unknown setting is reported even
    // when another value is also bad.
    for (const auto& setting : settings) {
        // (A structured binding cannot be captured by a lambda in every compiler we build with.)
        const std::string& name = setting.first;
        const bool known = std::any_of(brand->fields.begin(), brand->fields.end(),
                                       [&](const Field& f) { return Names(*brand, f, name); });
        if (!known) {
            g.error = brand->name + ": unknown setting '" + name + "'";
            return g;
        }
    }
    // The base bytes are copied and then resized to the format's size: missing bytes become 0 and
    // extra bytes are dropped.
    std::vector<uint8_t> state = brand->base;
    state.resize(StateSize(brand->format));
    Resolved resolved;
    for (const Field& f : brand->fields) {
        // The fallback is the starting text; the loop keeps the last matching setting, so a name
        // given twice takes its later value.
        std::string_view text = f.fallback;
        for (const auto& [name, value] : settings)
            if (Names(*brand, f, name)) text = value;
        uint32_t raw = 0;
        // Every field, derived ones included, is encoded so that its text is checked. Any error
        // stops generation, and the result carries only the message, with no levels.
        g.error = Encode(*brand, f, text, raw);
        if (!g.error.empty()) return g;
        // Flags are normalised to "on" or "off", so hooks comparing ResolvedValue with "off" work
        // whatever spelling the caller used; other fields keep the caller's text as given.
        resolved.emplace_back(f.name, f.kind == FieldKind::Flag ? (raw ? "on" : "off") : std::string(text));
        // Derived fields write no bits here; the brand's beforeChecks hook writes them.
        if (f.derived) continue;
        // Example: a width-2 inverted flag set to "on" encodes as 3 and is written as 0. The low
        // `width` bits go to pos, and whatever is above them goes to pos2.
        if (f.inverted) raw = ~raw & Mask(f.width);
        if (f.reversed) raw = Reverse(raw, f.width);
        SetBits(*brand, state, f.pos, f.width, raw);
        if (f.width2) SetBits(*brand, state, f.pos2, f.width2, raw >> f.width);
    }
    // The hook runs after every field is written and before FixChecks, so the check bytes cover
    // anything the hook changes.
    if (brand->beforeChecks) brand->beforeChecks(state, resolved);
    FixChecks(*brand, state);
    g.levels = WriteFrame(brand->format, state);
    g.state = std::move(state);
    g.carrierHz = brand->format.carrierHz;
    return g;
}

// Splits on spaces and tabs only. The first word is the brand, and every other word must be
// name=value with a non-empty name, split at its first '='. The value may be empty or contain
// further '='. Example: "X fan=auto temperature=24" gives brand "X" and two settings.
AirconGenerated GenerateAirConditionerFromText(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    if (words.empty()) {
        AirconGenerated g;
        g.error = "no air-conditioner brand given";
        return g;
    }
    std::vector<std::pair<std::string, std::string>> settings;
    for (std::size_t k = 1; k < words.size(); ++k) {
        const std::size_t eq = words[k].find('=');
        if (eq == std::string_view::npos || eq == 0) {
            AirconGenerated g;
            g.error = std::string(words[0]) + ": '" + std::string(words[k]) + "' is not name=value";
            return g;
        }
        settings.emplace_back(std::string(words[k].substr(0, eq)), std::string(words[k].substr(eq + 1)));
    }
    return GenerateAirConditioner(words[0], settings);
}

bool IsAirConditionerBrand(std::string_view name) { return FindBrand(name) != nullptr; }

// Built once on first call as a function-local static and reused afterwards. Number fields report
// their step as |scale|. Choice and table fields both report "choice", with names deduplicated in
// table order.
const std::vector<BrandInfo>& AirconBrands() {
    static const std::vector<BrandInfo> infos = [] {
        std::vector<BrandInfo> out;
        for (const Brand& b : AllBrands()) {
            BrandInfo info{
                b.name, b.aliases, b.format.carrierHz, int(StateSize(b.format)), {}, b.offFrameCarriesNothing};
            for (const Field& f : b.fields) {
                SettingInfo s;
                s.name = f.name;
                s.fallback = f.fallback;
                switch (f.kind) {
                    case FieldKind::Flag: s.kind = "flag"; break;
                    case FieldKind::Number:
                        s.kind = "number";
                        s.min = f.min;
                        s.max = f.max;
                        s.step = std::fabs(f.scale);
                        break;
                    case FieldKind::Choice:
                    case FieldKind::Table:
                        s.kind = "choice";
                        for (const Choice& c : f.choices)
                            if (std::find(s.values.begin(), s.values.end(), c.name) == s.values.end())
                                s.values.push_back(c.name);
                        break;
                }
                info.settings.push_back(std::move(s));
            }
            out.push_back(std::move(info));
        }
        return out;
    }();
    return infos;
}

// Example: {0xC4, 0x7A} gives "C4 7A"; an empty state gives "".
std::string StateHex(std::span<const uint8_t> state) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (i) out += ' ';
        out += digits[state[i] >> 4];
        out += digits[state[i] & 15];
    }
    return out;
}

}  // namespace vireo::aircon
