// Air conditioners with state in vireo-decode: their entries of the "extended" list, the
// --generate input of a brand's settings, and the brands in the --protocols list.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "capture_source.h"
#include "cli_options.h"

namespace vireo::cli {

// The air-conditioner decodes of the levels, best first, as JSON objects: {"protocol", "fields",
// "frames", "continues", "state", "checksum_ok", "settings"}. A decode whose checksums hold is
// the strongest claim on a capture and goes before every other entry of the list; one whose
// checksums fail goes after them.
struct AirconItem {
    std::string brand;
    bool checksumOk;
    std::string json;
};
std::vector<AirconItem> AirconExtendedItems(std::span<const int32_t> levels);

// Whether a --generate text names an air-conditioner brand (its first word).
bool NamesAirConditioner(const std::string& text);
// Checks such a text: empty when it generates a capture, else the message.
std::string AirconGenerateProblem(const std::string& text);
// Generates its frame and hands it to `sink` as a capture with the brand's carrier. False
// (message printed) when it cannot.
bool AirconGenerateInput(const std::string& text, CaptureSink& sink);

// The brands and their settings, after the protocols of --protocols: a table line or a JSON line
// {"protocol", "fields": [{"name", "min", "max"} or {"name", "values"}], "carrier"} each.
void WriteAirconBrandList(std::FILE* out, OutputFormat format);

}  // namespace vireo::cli
