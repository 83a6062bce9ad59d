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
    DecodeType0,  DecodeType1,  DecodeType2,      DecodeType3,  DecodeType4,  DecodeType5,  NoSuchDecodeType,
    DecodeType7,  DecodeType8,  DecodeType9,      DecodeType10, DecodeType11, DecodeType12, DecodeType13,
    DecodeType14, DecodeType15, NoSuchDecodeType, DecodeType17, DecodeType18, DecodeType19, DecodeType20,
    DecodeType21, DecodeType22, DecodeType23,     DecodeType24, DecodeType25, DecodeType26, DecodeType27,
    DecodeType28, DecodeType29, DecodeType30,     DecodeType31, DecodeType32, DecodeType33, DecodeType34,
    DecodeType35, DecodeType36, DecodeType37,     DecodeType38, DecodeType39,
};

// value x coefficient, not yet truncated. A float carries 24 significant bits, so for
// |value| < 2^29 the double product is exact; larger values go through extended precision,
// truncated there so the rounding to double cannot carry them across an integer.
double ExactProduct(int64_t value, float coefficient) {
    constexpr int64_t kExactLimit = int64_t(1) << 29;
    if (value > -kExactLimit && value < kExactLimit) return double(value) * double(coefficient);
    const long double p = static_cast<long double>(value) * static_cast<long double>(coefficient);
    if (p != p) return p;
    return static_cast<double>(std::trunc(p));
}

void LoadScaledRow(DecoderContext& ctx, int row, const ScaledTimings& t, const int32_t* levels, int32_t levelCount) {
    ctx.levels = levels;
    ctx.levelCount = (levels && levelCount > 0) ? levelCount : 0;
    ctx.levelCursor = 0;
    ctx.mark = 0;
    ctx.space = 0;

    // Field by field: the row's 60 label pointers (most of its size) are for the view, and no
    // decoder reads them, so they are not copied on every row tried.
    const ProtocolDescriptor& r = ProtocolRow(row);
    ProtocolDescriptor& d = ctx.descriptor;
    d.formatType = r.formatType;
    d.decodeType = r.decodeType;
    d.bitCount = r.bitCount;
    d.reservedByte = r.reservedByte;
    d.extraMark = r.extraMark;
    d.extraSpace = r.extraSpace;
    d.rowName = r.rowName;
    d.labelCount = 0;
    d.labelsCyclic = 0;
    d.leadMark = t.leadMark;
    d.leadSpace = t.leadSpace;
    d.zeroMark = t.zeroMark;
    d.zeroSpace = t.zeroSpace;
    d.oneMark = t.oneMark;
    d.oneSpace = t.oneSpace;
    d.tolerance = t.tolerance;
    d.endGap = t.endGap;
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

bool RunLoadedRow(DecoderContext& ctx, std::string& resultText) {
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

}  // namespace

DecodeTypeFn DecodeTypeFunction(int type) {
    if (type < 0 || type >= kDecodeTypeCount) return NoSuchDecodeType;
    return kDecodeTypes[type];
}

// The conversions below truncate toward zero; out-of-range products saturate, NaN gives 0.
int32_t ScaleTiming(int32_t value, float coefficient) {
    const double p = ExactProduct(value, coefficient);
    if (p < 2147483647.0 && p > -2147483648.0) return static_cast<int32_t>(p);
    if (p != p) return 0;
    return p > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

uint32_t ScaleTiming(uint32_t value, float coefficient) {
    const double p = ExactProduct(value, coefficient);
    if (p < 4294967295.0 && p > -1.0) return static_cast<uint32_t>(p);
    if (p != p || p <= 0) return 0;
    return std::numeric_limits<uint32_t>::max();
}

void LoadRow(DecoderContext& ctx, int row, const int32_t* levels, int32_t levelCount, float coefficient) {
    LoadScaledRow(ctx, row, ScaleRowTimings(ProtocolRow(row), coefficient), levels, levelCount);
}

void LoadRow(DecoderContext& ctx, ScaledTimingCache& cache, int row, const int32_t* levels, int32_t levelCount,
             float coefficient) {
    LoadScaledRow(ctx, row, cache.Row(row, coefficient), levels, levelCount);
}

bool DecodeStandard(DecoderContext& ctx, int row, const int32_t* levels, int32_t levelCount, std::string& resultText,
                    float coefficient) {
    LoadRow(ctx, row, levels, levelCount, coefficient);
    return RunLoadedRow(ctx, resultText);
}

bool DecodeStandard(DecoderContext& ctx, ScaledTimingCache& cache, int row, const int32_t* levels, int32_t levelCount,
                    std::string& resultText, float coefficient) {
    LoadRow(ctx, cache, row, levels, levelCount, coefficient);
    return RunLoadedRow(ctx, resultText);
}

bool DecodeStandard(DecodeWorkspace& ws, int row, const int32_t* levels, int32_t levelCount, std::string& resultText,
                    float coefficient) {
    return DecodeStandard(ws.standard, ws.scaledRows, row, levels, levelCount, resultText, coefficient);
}

}  // namespace vireo
