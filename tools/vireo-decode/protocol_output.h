// The protocol library in vireo-decode: the "extended" key of a JSON capture line, the
// --generate input and the --protocols list.
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "capture_source.h"
#include "cli_options.h"

namespace vireo::cli {

// The library's decodes of the levels, best first, as a JSON array (empty when none fits).
std::string ExtendedJson(std::span<const int32_t> levels);

// Checks a --generate text: empty when it generates a capture, else the message.
std::string GenerateProblem(const std::string& text);
// Generates the signal of a --generate text and hands it to `sink` as a capture (the final gap
// dropped, as the sampler records it; the protocol's carrier as the input's). False (message
// printed) when it cannot.
bool GenerateInput(const std::string& text, CaptureSink& sink);

// --protocols: every protocol with its fields and ranges, a table or JSON lines.
void WriteProtocolList(std::FILE* out, OutputFormat format);

}  // namespace vireo::cli
