// The standard decoder engine: decodes one capture against one row of the protocol table.
//
// It loads the row, scales its timings by the coefficient, runs the row's decode type (levels to
// bits) and, if that found the protocol's shape, its format type (bits to custom code, key code
// and result text, with the protocol's redundancy checks).
#pragma once

#include <cstdint>
#include <string>

#include "decode/decode_workspace.h"
#include "decode/decoder_context.h"
#include "decode/scaled_timing_cache.h"

namespace vireo {

// Text of a capture that the row does not decode (20 characters).
inline constexpr const char* kErrorPulseText = "    Error Pulse     ";

// Decodes levels[0..levelCount) with row 1..88 (row 0 and unknown rows read as the all-zero row,
// which decodes nothing). On success resultText receives the format type's text and true is
// returned; otherwise resultText is "    Error Pulse     " and false. After the call
// ctx.customCode and ctx.keyCode hold what the format type set (meaningful only after a success).
//
// Every decode starts from a cleared code buffer, so the result never depends on the rows tried
// before. The workspace form decodes in ws.standard with the scaled rows of ws.scaledRows (what
// the driver uses: no allocation, each row scaled once per coefficient); the context form scales
// the row on every call.
bool DecodeStandard(DecodeWorkspace& ws, int row, const int32_t* levels, int32_t levelCount, std::string& resultText,
                    float coefficient);
bool DecodeStandard(DecoderContext& ctx, int row, const int32_t* levels, int32_t levelCount, std::string& resultText,
                    float coefficient);
// The workspace form's decode in another context (the alternative rows decode in their own, so
// the winning row's state survives them).
bool DecodeStandard(DecoderContext& ctx, ScaledTimingCache& cache, int row, const int32_t* levels, int32_t levelCount,
                    std::string& resultText, float coefficient);

// value x coefficient, formed in extended precision and truncated toward zero; saturated to the
// 32-bit range (NaN gives 0).
int32_t ScaleTiming(int32_t value, float coefficient);
// The same for the unsigned end gap (negative products give 0).
uint32_t ScaleTiming(uint32_t value, float coefficient);

// Loads row into ctx (copy, scaling, errorFlag and cursors reset, code buffer cleared) without
// running anything: the first steps of DecodeStandard, for callers that drive the readers
// themselves.
void LoadRow(DecoderContext& ctx, int row, const int32_t* levels, int32_t levelCount, float coefficient);
// The same with the row's timings taken from cache.
void LoadRow(DecoderContext& ctx, ScaledTimingCache& cache, int row, const int32_t* levels, int32_t levelCount,
             float coefficient);

}  // namespace vireo
