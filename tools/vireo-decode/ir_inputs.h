// The raw IR text inputs of vireo-decode: Pronto, mode2, Flipper .ir and duration lists. Each
// signal read becomes a capture as the program makes one, carrying the input's carrier.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "capture_source.h"
#include "interchange/ir_text.h"

namespace vireo::cli {

// Reads the text and pushes a capture per signal (named after the signal when it has a name).
// Warnings and refused signals are reported on stderr as "FILE:LINE: ..."; returns the number
// of refused signals.
int ReadIrInput(IrFormat format, std::string_view text, const std::string& source, uint32_t cutoffUs,
                CaptureSink& sink);

}  // namespace vireo::cli
