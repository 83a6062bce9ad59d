// Everything the decoders work in, owned by whoever decodes (the program's decode processor, a
// command-line tool, a test) and passed to every decode. Nothing in the decoders is process-wide,
// so two owners never see each other's state. Reusing one workspace for every capture keeps a
// decode free of allocations.
#pragma once

#include <cstdint>
#include <vector>

#include "decode/decoder_context.h"
#include "decode/lead_index.h"
#include "decode/scaled_timing_cache.h"

namespace vireo {

struct DecodeWorkspace {
    // The standard decoder's state; after a successful decode customCode and keyCode hold the
    // codes the driver stores in the lane.
    DecoderContext standard;
    // The air-conditioner decoder's own state: it runs after the standard decoder and must not
    // overwrite what that one left.
    DecoderContext air;
    // Where the rows after the winning one are tried, for the same reason.
    DecoderContext alternative;
    // The standard rows scaled by the coefficient last used.
    ScaledTimingCache scaledRows;
    // The first test of every row at that coefficient: rows a capture cannot match are skipped.
    LeadIndex leadIndex;
    // The capture with receiver compensation applied (the stored capture is never changed);
    // kept so a retry reuses its memory.
    std::vector<int32_t> compensated;
};

}  // namespace vireo
