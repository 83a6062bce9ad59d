#include "protocol_output.h"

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

}  // namespace

std::string ExtendedJson(std::span<const int32_t> levels) {
    std::string list = "[";
    for (const protocols::ProtocolMatch& m : protocols::DecodeAll(levels)) {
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
    return list + "]";
}

std::string GenerateProblem(const std::string& text) {
    const protocols::GeneratedSignal g = protocols::GenerateFromText(text);
    if (!g.ok) return g.error;
    std::string problem;
    CaptureLevels(g, problem);
    return problem;
}

bool GenerateInput(const std::string& text, CaptureSink& sink) {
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
}

}  // namespace vireo::cli
