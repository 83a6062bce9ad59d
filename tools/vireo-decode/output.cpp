#include "output.h"

#include <span>

namespace vireo::cli {

JsonObject Output::CaptureJson(const CaptureItem& item, std::size_t index) const {
    const auto& rec = item.record;
    const std::size_t n = rec.LevelCount();
    JsonObject o;
    o.Add("source", item.source)
        .Add("index", uint64_t(index))
        .Add("count", uint64_t(n))
        .Add("levels", std::span<const int32_t>(rec.levels.data(), n));
    return o;
}

void Output::OnCapture(const CaptureItem& item) {
    const std::size_t index = index_++;
    switch (format_) {
        case OutputFormat::JsonLines:
            WriteLine(CaptureJson(item, index).Str());
            break;
    }
}

void Output::OnEvent(std::string_view event) {
    switch (format_) {
        case OutputFormat::JsonLines:
            WriteLine(JsonObject().Add("event", event).Str());
            break;
    }
}

void Output::WriteLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
}

}  // namespace vireo::cli
