#include "decode/decode_standard.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "decode/decode_types.h"
#include "decode/result_format.h"

namespace vireo {

namespace {

void NoSuchDecodeType(DecoderContext& ctx) { ctx.Fail(); }

constexpr DecodeTypeFn kDecodeTypes[kDecodeTypeCount] = {
    DecodeType0,  DecodeType1,  DecodeType2,  DecodeType3,  DecodeType4,
    DecodeType5,  NoSuchDecodeType, DecodeType7,  DecodeType8,  DecodeType9,
    DecodeType10, DecodeType11, DecodeType12, DecodeType13, DecodeType14,
    DecodeType15, NoSuchDecodeType, DecodeType17, DecodeType18, DecodeType19,
    DecodeType20, DecodeType21, DecodeType22, DecodeType23, DecodeType24,
    DecodeType25, DecodeType26, DecodeType27, DecodeType28, DecodeType29,
    DecodeType30, DecodeType31, DecodeType32, DecodeType33, DecodeType34,
    DecodeType35, DecodeType36, DecodeType37, DecodeType38, DecodeType39,
};

// value x coefficient truncated toward zero, as a double for the range check. A float carries 24
// significant bits, so for |value| < 2^29 the double product is exact; larger values take the
// extended-precision route.
double TruncatedProduct(int64_t value, float coefficient) {
    constexpr int64_t kExactLimit = int64_t(1) << 29;
    if (value > -kExactLimit && value < kExactLimit) {
        const double p = double(value) * double(coefficient);
        return p != p ? 0.0 : std::trunc(p);
    }
    const long double p = static_cast<long double>(value) * static_cast<long double>(coefficient);
    if (p != p) return 0.0;
    return static_cast<double>(std::trunc(p));
}

}  // namespace

DecodeTypeFn DecodeTypeFunction(int type) {
    if (type < 0 || type >= kDecodeTypeCount) return NoSuchDecodeType;
    return kDecodeTypes[type];
}

int32_t ScaleTiming(int32_t value, float coefficient) {
    const double p = TruncatedProduct(value, coefficient);
    if (p >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (p <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(p);
}

uint32_t ScaleTiming(uint32_t value, float coefficient) {
    const double p = TruncatedProduct(value, coefficient);
    if (p <= 0) return 0;
    if (p >= double(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(p);
}

void LoadRow(DecoderContext& ctx, int row, const int32_t* levels, int32_t levelCount,
             float coefficient) {
    ctx.levels = levels;
    ctx.levelCount = (levels && levelCount > 0) ? levelCount : 0;
    ctx.levelCursor = 0;
    ctx.mark = 0;
    ctx.space = 0;

    ctx.descriptor = ProtocolRow(row);
    ProtocolDescriptor& d = ctx.descriptor;
    d.leadMark = ScaleTiming(d.leadMark, coefficient);
    d.leadSpace = ScaleTiming(d.leadSpace, coefficient);
    d.zeroMark = ScaleTiming(d.zeroMark, coefficient);
    d.zeroSpace = ScaleTiming(d.zeroSpace, coefficient);
    d.oneMark = ScaleTiming(d.oneMark, coefficient);
    d.oneSpace = ScaleTiming(d.oneSpace, coefficient);
    d.tolerance = ScaleTiming(d.tolerance, coefficient);
    d.endGap = ScaleTiming(d.endGap, coefficient);
    // extraMark and extraSpace are used as stored.

    ctx.errorFlag = false;
    ctx.codeCursor = 0;
    ctx.textCursor = 0;
    ctx.bitCounter = 0;
    ctx.runCounter = 0;
    ctx.firstRunDone = false;
    // Bits that a decode type does not write read as 0, whatever rows were tried before.
    std::memset(ctx.codeBytes, 0, sizeof ctx.codeBytes);
}

bool DecodeStandard(DecoderContext& ctx, int row, const int32_t* levels, int32_t levelCount,
                    std::string& resultText, float coefficient) {
    LoadRow(ctx, row, levels, levelCount, coefficient);
    DecodeTypeFunction(ctx.descriptor.decodeType)(ctx);
    if (!ctx.errorFlag) FormatResult(ctx);
    if (ctx.errorFlag) {
        resultText.assign(kErrorPulseText);
        return false;
    }
    ctx.textBuffer[kTextBufferSize - 1] = '\0';
    resultText.assign(ctx.textBuffer);
    return true;
}

bool DecodeStandard(int row, const int32_t* levels, int32_t levelCount, std::string& resultText,
                    float coefficient) {
    return DecodeStandard(SharedDecoderContext(), row, levels, levelCount, resultText, coefficient);
}

}  // namespace vireo
