// A raw sampler byte stream (what the board sends on the serial line) fed through the packet
// parser exactly as the poll loop feeds it: every accepted packet becomes a capture, every
// echo mismatch a "send-timing" event, in the order they happen.
#pragma once

#include <string>
#include <string_view>

#include "capture_source.h"
#include "sampler/sampler_commands.h"

namespace vireo::cli {

// bytes are the stream's content; source names it in the output.
void ParseSamplerStream(std::string_view bytes, const std::string& source, const CutoffTiming& timing,
                        CaptureSink& sink);

}  // namespace vireo::cli
