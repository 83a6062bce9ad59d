// Decode types whose procedures are not written yet: they accept no capture. Each is removed from
// here as soon as its family's own file defines it.
#include "decode/decode_types.h"

namespace vireo {

void DecodeType8(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType9(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType10(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType20(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType22(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType3(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType25(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType26(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType27(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType33(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType35(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType36(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType37(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType32(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType34(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType38(DecoderContext& ctx) { ctx.Fail(); }
void DecodeType39(DecoderContext& ctx) { ctx.Fail(); }

}  // namespace vireo
