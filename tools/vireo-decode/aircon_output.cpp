/*
 * Connects the air-conditioner library to vireo-decode's decode list, its --generate input and its
 * --protocols listing. Each decode of a capture's levels becomes an AirconItem that holds its
 * brand, its checksum flag and a finished JSON object. A --generate text whose first word is a
 * brand is generated into levels and handed to a CaptureSink. AirconGenerateProblem and
 * AirconGenerateInput apply the same two checks in the same order: the library's error first, then
 * the kMaxLevels limit.
 */
#include "aircon_output.h"

#include "aircon/aircon.h"
#include "json_writer.h"
#include "store/capture_record.h"

namespace vireo::cli {
namespace {

// Skips leading blanks and tabs and returns the run up to the next blank, tab or end; empty for an
// empty or all-blank text. For "  ab cd" start is 2 and end is 4, giving "ab".
std::string FirstWord(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    const std::size_t end = text.find_first_of(" \t", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// One key per setting, in the decode's order, reading only the member the kind tag selects, so
// flags, numbers and texts each go through their own JsonObject overload.
std::string SettingsJson(const aircon::AirconDecode& d) {
    JsonObject o;
    for (const aircon::Setting& s : d.settings) {
        switch (s.value.kind) {
            case aircon::SettingValue::Kind::Flag: o.Add(s.name, s.value.flag); break;
            case aircon::SettingValue::Kind::Number: o.Add(s.name, s.value.number); break;
            case aircon::SettingValue::Kind::Text: o.Add(s.name, s.value.text); break;
        }
    }
    return o.Str();
}

}  // namespace

// Keeps the library's order of decodes; fields are the named codes widened to uint64_t. Brand and
// checksum flag sit beside the JSON so the caller can order items without parsing the text.
std::vector<AirconItem> AirconExtendedItems(std::span<const int32_t> levels) {
    std::vector<AirconItem> items;
    for (const aircon::AirconDecode& d : aircon::DecodeAirConditioners(levels)) {
        JsonObject fields;
        for (const auto& [name, code] : d.codes) fields.Add(name, uint64_t(code));
        items.push_back({d.brand, d.checksumOk,
                         JsonObject()
                             .Add("protocol", d.brand)
                             .AddRaw("fields", fields.Str())
                             .Add("frames", int64_t(d.frames))
                             .Add("continues", d.continues)
                             .Add("state", aircon::StateHex(d.state))
                             .Add("checksum_ok", d.checksumOk)
                             .AddRaw("settings", SettingsJson(d))
                             .Str()});
    }
    return items;
}

// Only the first word decides, so "X" and "X power=1" are treated alike; the settings are not
// checked here.
bool NamesAirConditioner(const std::string& text) { return aircon::IsAirConditionerBrand(FirstWord(text)); }

std::string AirconGenerateProblem(const std::string& text) {
    const aircon::AirconGenerated g = aircon::GenerateAirConditionerFromText(text);
    if (!g.error.empty()) return g.error;
    // Tried only after a successful generation, so the library's message wins when both checks
    // would fail.
    if (g.levels.size() > kMaxLevels) return FirstWord(text) + ": the frame has more levels than a capture holds";
    return {};
}

// On failure nothing reaches the sink, and the message quotes the whole --generate text.
bool AirconGenerateInput(const std::string& text, CaptureSink& sink) {
    const aircon::AirconGenerated g = aircon::GenerateAirConditionerFromText(text);
    std::string problem = g.error;
    if (problem.empty() && g.levels.size() > kMaxLevels)
        problem = FirstWord(text) + ": the frame has more levels than a capture holds";
    if (!problem.empty()) {
        std::fprintf(stderr, "vireo-decode: --generate \"%s\": %s\n", text.c_str(), problem.c_str());
        return false;
    }
    // The source shown is the --generate text itself, and the brand's carrier is recorded as a
    // Pronto or mode2 input records its own.
    CaptureItem item{text, NewCapture(g.levels)};
    item.carrierHz = uint32_t(g.carrierHz);
    sink.OnCapture(item);
    return true;
}

void WriteAirconBrandList(std::FILE* out, OutputFormat format) {
    for (const aircon::BrandInfo& b : aircon::AirconBrands()) {
        std::string line;
        if (format == OutputFormat::JsonLines) {
            std::string fields = "[";
            for (const aircon::SettingInfo& s : b.settings) {
                // fields starts as "[", so a size above 1 means an entry is already written and
                // needs a separator; the values list below uses the same test.
                if (fields.size() > 1) fields += ", ";
                JsonObject f;
                f.Add("name", s.name);
                if (s.kind == "number") {
                    f.Add("min", s.min).Add("max", s.max).Add("step", s.step);
                } else if (s.kind == "flag") {
                    f.Add("min", int64_t(0)).Add("max", int64_t(1));
                } else {
                    std::string values = "[";
                    for (const std::string& v : s.values) values += (values.size() > 1 ? ", " : "") + JsonString(v);
                    f.AddRaw("values", values + "]");
                }
                fields += f.Add("default", s.fallback).Str();
            }
            line = JsonObject()
                       .Add("protocol", b.name)
                       .AddRaw("fields", fields + "]")
                       .Add("carrier", uint64_t(b.carrierHz))
                       .Add("air_conditioner", true)
                       .Str();
        } else {
            line = b.name;
            // Pads the name to 18 columns; a name of 18 or more characters gets two spaces
            // instead, so a 6-letter name gets 12 and a 20-letter one gets 2.
            line.append(line.size() < 18 ? 18 - line.size() : 2, ' ');  // long names keep a gap
            line += std::to_string(b.carrierHz) + " Hz  air conditioner, " + std::to_string(b.stateBytes) + " bytes";
            for (const aircon::SettingInfo& s : b.settings) {
                line += "  " + s.name + "=";
                if (s.kind == "number") {
                    char range[64];
                    // %g drops trailing zeros, so 16 and 30.5 print as 16..30.5.
                    std::snprintf(range, sizeof range, "%g..%g", s.min, s.max);
                    line += range;
                } else if (s.kind == "flag") {
                    line += "on|off";
                } else {
                    for (std::size_t i = 0; i < s.values.size(); ++i) line += (i ? "|" : "") + s.values[i];
                }
            }
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
}

}  // namespace vireo::cli
