#include "protocol_output.h"

#include "aircon_output.h"
#include "json_writer.h"
#include "protocols/protocol_library.h"
#include "store/capture_record.h"

namespace vireo::cli {

namespace {

// The signal as a capture: no final gap; empty with a message when it cannot be one.
std::vector<int32_t> CaptureLevels(const protocols::GeneratedSignal& g, std::string& problem) {
    std::vector<int32_t> levels = g.levels;
    if (levels.size() % 2 == 0) levels.pop_back();
    if (levels.size() > kMaxLevels) {
        problem = g.protocol + ": the signal has " + std::to_string(levels.size()) +
                  " levels, more than a capture holds (1024); ask for fewer repeats";
        return {};
    }
    return levels;
}

// Whether a --generate text is an air conditioner's settings: it names a brand, and either the
// brand takes the settings or the library knows no protocol of that name and fields (LG-AC is
// both a brand with settings and a library protocol with raw fields).
bool AirconText(const std::string& text) {
    return NamesAirConditioner(text) && (AirconGenerateProblem(text).empty() || !protocols::GenerateFromText(text).ok);
}

}  // namespace

std::string ExtendedJson(std::span<const int32_t> levels) {
    std::string list = "[";
    // Air conditioners whose checksums hold first, those whose checksums fail last.
    const std::vector<AirconItem> aircon = AirconExtendedItems(levels);
    for (const AirconItem& a : aircon)
        if (a.checksumOk) list += (list.size() > 1 ? ", " : "") + a.json;
    for (const protocols::ProtocolMatch& m : protocols::DecodeAll(levels)) {
        // A frame that an air-conditioner brand of the same name reads with holding checksums is
        // listed once, with its settings.
        bool named = false;
        for (const AirconItem& a : aircon) named = named || (a.checksumOk && a.brand == m.protocol);
        if (named) continue;
        if (list.size() > 1) list += ", ";
        std::string fields = "{";
        for (const auto& f : m.fields) {
            if (fields.size() > 1) fields += ", ";
            fields += JsonString(f.name) + ": " + std::to_string(f.value);
        }
        fields += "}";
        list += JsonObject()
                    .Add("protocol", m.protocol)
                    .AddRaw("fields", fields)
                    .Add("frames", m.frames)
                    .Add("continues", m.continues)
                    .Str();
    }
    for (const AirconItem& a : aircon)
        if (!a.checksumOk) list += (list.size() > 1 ? ", " : "") + a.json;
    return list + "]";
}

std::string GenerateProblem(const std::string& text) {
    if (AirconText(text)) return AirconGenerateProblem(text);
    const protocols::GeneratedSignal g = protocols::GenerateFromText(text);
    if (!g.ok) return g.error;
    std::string problem;
    CaptureLevels(g, problem);
    return problem;
}

bool GenerateInput(const std::string& text, CaptureSink& sink) {
    if (AirconText(text)) return AirconGenerateInput(text, sink);
    const protocols::GeneratedSignal g = protocols::GenerateFromText(text);
    std::string problem = g.error;
    const std::vector<int32_t> levels = g.ok ? CaptureLevels(g, problem) : std::vector<int32_t>{};
    if (levels.empty()) {
        std::fprintf(stderr, "vireo-decode: --generate \"%s\": %s\n", text.c_str(), problem.c_str());
        return false;
    }
    CaptureItem item{text, NewCapture(levels)};
    item.carrierHz = g.carrierHz;
    sink.OnCapture(item);
    return true;
}

void WriteProtocolList(std::FILE* out, OutputFormat format) {
    for (const protocols::ProtocolInfo& p : protocols::ListProtocols()) {
        std::string line;
        if (format == OutputFormat::JsonLines) {
            std::string fields = "[";
            for (const auto& f : p.fields) {
                if (fields.size() > 1) fields += ", ";
                fields += JsonObject().Add("name", f.name).Add("min", f.min).Add("max", f.max).Str();
            }
            fields += "]";
            line = JsonObject()
                       .Add("protocol", p.name)
                       .AddRaw("fields", fields)
                       .Add("carrier", uint64_t(p.carrierHz))
                       .Str();
        } else {
            line = p.name;
            if (line.size() < 18) line.append(18 - line.size(), ' ');
            line += p.carrierHz ? std::to_string(p.carrierHz) + " Hz" : std::string("no carrier");
            for (const auto& f : p.fields)
                line += "  " + f.name + "=" + std::to_string(f.min) + ".." + std::to_string(f.max) +
                        (f.hasDefault ? " (may be left out)" : "");
            if (p.fields.empty()) line += "  (no fields)";
            if (p.repeats) line += "  [repeat frame]";
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
    WriteAirconBrandList(out, format);
}

}  // namespace vireo::cli
