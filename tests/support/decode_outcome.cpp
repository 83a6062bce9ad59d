/*
 * Runs the standard decoder over one row's levels, in the caller's context or a fresh one, and
 * gathers its verdict, text, custom and key codes and first eight code bytes into one
 * DecodeOutcome.
 */
#include "support/decode_outcome.h"

#include "decode/decode_standard.h"

namespace vireo::test {

DecodeOutcome DecodeRow(DecoderContext& ctx, int row, const std::vector<int32_t>& levels, float coefficient) {
    DecodeOutcome o;
    o.ok = DecodeStandard(ctx, row, levels.data(), int32_t(levels.size()), o.text, coefficient);
    o.custom = ctx.customCode;
    o.key = ctx.keyCode;
    for (std::size_t i = 0; i < o.codeBytes.size(); ++i) o.codeBytes[i] = ctx.codeBytes[i];
    return o;
}

DecodeOutcome DecodeRowFresh(int row, const std::vector<int32_t>& levels, float coefficient) {
    DecoderContext ctx;
    return DecodeRow(ctx, row, levels, coefficient);
}

}  // namespace vireo::test
