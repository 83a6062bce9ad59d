// The decode types: each turns the levels of a capture into bits in the context's code buffer,
// for one family of remote-control encoders, or sets errorFlag when the capture does not have the
// shape of the protocol. All share one signature and run on the row already loaded and scaled
// into ctx.descriptor.
//
// Families: A pulse pairs (decode_types_pulse_pair.cpp), C biphase (decode_types_biphase.cpp),
// B pulse-pair symbols, D unit slicing, E run lengths, F unit streams, G fixed-timing symbol
// codes (files of their own). Numbers 6 and 16 are used by no row.
#pragma once

#include "decode/decoder_context.h"

namespace vireo {

using DecodeTypeFn = void (*)(DecoderContext& ctx);

inline constexpr int kDecodeTypeCount = 40;  // 0..39

void DecodeType0(DecoderContext& ctx);  // family A
void DecodeType1(DecoderContext& ctx);  // family A
void DecodeType2(DecoderContext& ctx);  // family C
void DecodeType3(DecoderContext& ctx);  // family D
void DecodeType4(DecoderContext& ctx);  // family A
void DecodeType5(DecoderContext& ctx);  // family A
void DecodeType7(DecoderContext& ctx);  // family A
void DecodeType8(DecoderContext& ctx);  // family B
void DecodeType9(DecoderContext& ctx);  // family B
void DecodeType10(DecoderContext& ctx);  // family B
void DecodeType11(DecoderContext& ctx);  // family A
void DecodeType12(DecoderContext& ctx);  // family A
void DecodeType13(DecoderContext& ctx);  // family A
void DecodeType14(DecoderContext& ctx);  // family C
void DecodeType15(DecoderContext& ctx);  // family C
void DecodeType17(DecoderContext& ctx);  // family A
void DecodeType18(DecoderContext& ctx);  // family A
void DecodeType19(DecoderContext& ctx);  // family A
void DecodeType20(DecoderContext& ctx);  // family B
void DecodeType21(DecoderContext& ctx);  // family A
void DecodeType22(DecoderContext& ctx);  // family B
void DecodeType23(DecoderContext& ctx);  // family A
void DecodeType24(DecoderContext& ctx);  // family A
void DecodeType25(DecoderContext& ctx);  // family E
void DecodeType26(DecoderContext& ctx);  // family E
void DecodeType27(DecoderContext& ctx);  // family E
void DecodeType28(DecoderContext& ctx);  // family A
void DecodeType29(DecoderContext& ctx);  // family A
void DecodeType30(DecoderContext& ctx);  // family A
void DecodeType31(DecoderContext& ctx);  // family A
void DecodeType32(DecoderContext& ctx);  // family G
void DecodeType33(DecoderContext& ctx);  // family F
void DecodeType34(DecoderContext& ctx);  // family G
void DecodeType35(DecoderContext& ctx);  // family F
void DecodeType36(DecoderContext& ctx);  // family F
void DecodeType37(DecoderContext& ctx);  // family F
void DecodeType38(DecoderContext& ctx);  // family G
void DecodeType39(DecoderContext& ctx);  // family G

// The function of decode type t, or one that fails every capture for a number no row uses
// (6, 16, or anything above 39).
DecodeTypeFn DecodeTypeFunction(int type);

}  // namespace vireo
