/*
 * Decodes captured level durations against a small table of air-conditioner protocol rows, then
 * lays the decoded state out as label and value text cells in an AirGrid. DecodeAirConditioner
 * copies the chosen row, scales its timings by the coefficient and stores the copy in the
 * DecoderContext. RunDecode then checks the lead pair and shifts bits into the context's code
 * bytes through ApplyBit. Only when every pair fits and the trailing gap is long enough does the
 * row's formatType pick the routine that reads fields from those bytes. On failure the context's
 * error flag is set and the grid stays cleared.
 */
#include "decode/air_conditioner.h"

#include <cstdio>

#include "decode/decode_standard.h"

namespace vireo {

namespace {

// The 1000 us tolerance of the lead and separator tests is fixed: the coefficient does not scale it.
constexpr int32_t kLeadTolerance = 1000;

// Fills one table row; each row gets a 300 us bit tolerance and a 5000 us end gap, and
// DecodeAirConditioner later scales both along with the other timings.
ProtocolDescriptor MakeRow(const char* name, uint8_t formatType, uint8_t decodeType, uint8_t bitCount, int32_t leadMark,
                           int32_t leadSpace, int32_t zeroMark, int32_t zeroSpace, int32_t oneMark, int32_t oneSpace) {
    ProtocolDescriptor d;
    d.rowName = name;
    d.formatType = formatType;
    d.decodeType = decodeType;
    d.bitCount = bitCount;
    d.leadMark = leadMark;
    d.leadSpace = leadSpace;
    d.zeroMark = zeroMark;
    d.zeroSpace = zeroSpace;
    d.oneMark = oneMark;
    d.oneSpace = oneSpace;
    d.tolerance = 300;
    d.endGap = 5000;
    return d;
}

// Indexed by row number, with an empty descriptor at index 0 that AirProtocolRow falls back to for
// any row out of range.
const ProtocolDescriptor kAirTable[kAirRowCount + 1] = {
    ProtocolDescriptor{},
    // two 48-bit frames, optionally separated; bitCount is not read by its decode loop
    MakeRow("388", 0, 0, 48, 6000, 7200, 800, 1400, 800, 3400),
    MakeRow("09NV", 1, 1, 112, 3500, 1700, 450, 450, 450, 1300),
};

// Two uppercase hex digits, e.g. 0x5A gives "5A"; the 4-byte buffer holds them plus the
// terminator.
std::string Hex2(uint8_t b) {
    char s[4];
    std::snprintf(s, sizeof s, "%02X", unsigned(b));
    return s;
}

const char* YesNo(bool yes) { return yes ? "有" : "无"; }

// Row "388": timers from the first frame when two frames arrived, the state from the last.
void FormatType0(const DecoderContext& ctx, AirGrid& g) {
    // B is the first frame; F is the frame the state is read from, which is the second frame (byte
    // 6 on) only when 96 bits arrived.
    const uint8_t* B = ctx.codeBytes;
    const uint8_t* F = B;
    if (ctx.bitCounter == 96) {
        g.Cell(2, 5) = "预开时间";
        // Minutes from twelve bits: B[3]=0x21 and B[1]=0x0E give 1*256+14=270, shown as 4 hours 30
        // minutes.
        g.Cell(3, 5) = AirTimeText((B[3] & 0x0F) * 256 + B[1]);
        g.Cell(2, 4) = "睡眠时间";
        // Sleep minutes: B[5]=0x03 with B[3]=0x21 give 3*16+2=50.
        g.Cell(3, 4) = AirTimeText(B[5] * 16 + (B[3] >> 4));
        F = B + 6;
    }
    g.Cell(0, 1) = "开关状态";
    g.Cell(1, 1) = (F[3] & 0x08) ? "开" : "关";
    // Values 5..7 are not modes of this protocol; they show as an error, as its other
    // unknown values do.
    static const char* const kModes[8] = {"自动", "制冷", "除湿", "", "制热", "错误", "错误", "错误"};
    const int mode = F[3] & 7;
    g.Cell(2, 1) = "模式";
    g.Cell(3, 1) = kModes[mode];
    g.Cell(4, 1) = "温度";
    // In auto mode the value is an offset from 24: nibble 9 gives 26, shown "+2"; nibble 7 gives "
    // 0"; nibble 3 gives "-4". In other modes nibble 0 shows a fixed text and nibble 8 shows 25.
    const int nibble = F[3] >> 4;
    int t = nibble + 17;
    if (mode == 0) {
        t -= 24;
        g.Cell(5, 1) = t > 0 ? "+" + std::to_string(t) : t == 0 ? std::string(" 0") : std::to_string(t);
    } else {
        g.Cell(5, 1) = nibble == 0 ? std::string("连续") : std::to_string(t);
    }
    static const char* const kFan[4] = {"自动", "高", "中", "低"};
    g.Cell(0, 2) = "风速";
    // Fan speed takes bits 5-6, which overlap the 0xA0 economy and strong tests below: F[1]=0xA0
    // reads fan index 1, economy yes and strong no.
    g.Cell(1, 2) = kFan[(F[1] >> 5) & 3];
    static const char* const kSwing[4] = {"自然风(1/f)", "扫风", "符号消失", "错误"};
    g.Cell(2, 2) = "风摆";
    g.Cell(3, 2) = kSwing[(F[1] >> 3) & 3];
    g.Cell(0, 3) = "经济运行";
    g.Cell(1, 3) = YesNo((F[1] & 0xA0) == 0xA0);
    g.Cell(2, 3) = "强力";
    g.Cell(3, 3) = YesNo((F[1] & 0xA0) == 0x80);
    g.Cell(0, 4) = "睡眠标志";
    g.Cell(1, 4) = YesNo(F[1] & 0x01);
    g.Cell(0, 5) = "预开标志";
    g.Cell(1, 5) = YesNo(F[1] & 0x02);
    g.Cell(4, 5) = "客户码";
    g.Cell(5, 5) = Hex2(F[5]);
}

// Row "09NV": one 112-bit frame.
void FormatType1(const DecoderContext& ctx, AirGrid& g) {
    const uint8_t* B = ctx.codeBytes;
    g.Cell(0, 1) = "开关状态";
    g.Cell(1, 1) = (B[5] & 0x04) ? "开" : "关";
    g.Cell(2, 1) = "模式";
    switch (B[6] & 0x0F) {
        case 8: g.Cell(3, 1) = "自动"; break;
        case 3: g.Cell(3, 1) = "制冷"; break;
        case 2: g.Cell(3, 1) = "除湿"; break;
        case 1: g.Cell(3, 1) = "送风/制暧"; break;
        case 7: g.Cell(3, 1) = "送风"; break;
        default: g.Cell(3, 1) = "错误"; break;
    }
    g.Cell(4, 1) = "温度";
    // The low nibble is stored inverted: 0x0F gives 16, 0x07 gives 24.
    g.Cell(5, 1) = std::to_string(16 + ((B[7] & 0x0F) ^ 0x0F));
    static const char* const kFan[8] = {"自动风", "睡眠", "低速", "中速", "错误", "高速", "错误", "错误"};
    g.Cell(0, 2) = "风速";
    g.Cell(1, 2) = kFan[B[8] & 7];
    static const char* const kDirection[8] = {"自动/手动", "角度1", "角度2", "角度3", "角度4", "角度5", "错误", "遥摆"};
    g.Cell(2, 2) = "风向";
    g.Cell(3, 2) = kDirection[(B[8] >> 3) & 7];
    g.Cell(4, 2) = "温感";
    switch (B[7] >> 4) {
        case 0:
        case 8: g.Cell(5, 2) = "未按温感开关"; break;
        case 1: g.Cell(5, 2) = "凉感1"; break;
        case 9: g.Cell(5, 2) = "凉感2"; break;
        case 2: g.Cell(5, 2) = "热感1"; break;
        case 10: g.Cell(5, 2) = "热感2"; break;
        default: g.Cell(5, 2) = "错误"; break;
    }
}

// The pair just read by the bit rule, shifted into the current byte from the top. False when
// the pair is neither logic value.
bool ApplyBit(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    int b;
    if (ctx.MarkNear(d.zeroMark) && ctx.SpaceNear(d.zeroSpace))
        b = 0;
    else if (ctx.MarkNear(d.oneMark) && ctx.SpaceNear(d.oneSpace))
        b = 1;
    else
        return false;
    uint8_t* const byte = ctx.CodeByte();  // at most 112 bits: byte 13
    if (!byte) return false;
    *byte = uint8_t((*byte >> 1) | (b << 7));
    if (ctx.bitCounter % 8 == 7) ++ctx.codeCursor;
    ++ctx.bitCounter;
    return true;
}

// Fails at the first lead pair, bit pair or final gap that misses its timing; only the lead and
// the separator use the wider fixed tolerance.
bool RunDecode(DecoderContext& ctx) {
    const ProtocolDescriptor& d = ctx.descriptor;
    if (d.decodeType != 0 && d.decodeType != 1) return true;  // reads nothing, fails nothing
    if (d.leadMark != 0) {
        ctx.ReadPair();
        if (!(ctx.MarkNear(d.leadMark, kLeadTolerance) && ctx.SpaceNear(d.leadSpace, kLeadTolerance))) return false;
    }
    // With a separator, type 0 stops with bitCounter at 48, which FormatType0 reads as a single
    // frame; without one it runs on to 96 bits and both frames stay in the code bytes.
    ctx.bitCounter = 0;
    if (d.decodeType == 0) {
        while (ctx.bitCounter < 96) {
            ctx.ReadPair();
            // A short mark with a lead-length gap separates two frames; only the first is kept.
            if (ctx.bitCounter == 48 && ctx.MarkNear(d.zeroMark) && ctx.SpaceNear(d.leadSpace, kLeadTolerance)) break;
            if (!ApplyBit(ctx)) return false;
        }
    } else {
        while (ctx.bitCounter < d.bitCount) {
            ctx.ReadPair();
            if (!ApplyBit(ctx)) return false;
        }
    }
    // The pair after the last bit must end in a space of at least the scaled end gap, so a capture
    // that runs on without a pause fails.
    ctx.ReadPair();
    return uint32_t(ctx.space) >= d.endGap;
}

}  // namespace

const ProtocolDescriptor& AirProtocolRow(int row) {
    // Negative or too-large rows fall back to the empty row 0.
    if (row < 0 || row > kAirRowCount) row = 0;
    return kAirTable[row];
}

std::string_view AirRowName(int row) {
    const char* name = AirProtocolRow(row).rowName;
    return name ? std::string_view(name) : std::string_view();
}

// E.g. 135 gives 2 hours and 15 minutes; anything under 60 has no hour part, so 45 gives only the
// minutes.
std::string AirTimeText(int minutes) {
    const int h = minutes / 60;
    const int n = minutes % 60;
    std::string s;
    if (h != 0) s = std::to_string(h) + "小时";
    return s + std::to_string(n) + "分";
}

bool DecodeAirConditioner(DecoderContext& ctx, int row, const int32_t* levels, int32_t levelCount, AirGrid& grid,
                          float coefficient) {
    ctx.levels = levels;
    ctx.levelCount = levels ? levelCount : 0;
    ctx.levelCursor = 0;
    grid.Clear();
    // A copy, so scaling by the coefficient leaves the shared table unchanged.
    ProtocolDescriptor d = AirProtocolRow(row);
    d.leadMark = ScaleTiming(d.leadMark, coefficient);
    d.leadSpace = ScaleTiming(d.leadSpace, coefficient);
    d.zeroMark = ScaleTiming(d.zeroMark, coefficient);
    d.zeroSpace = ScaleTiming(d.zeroSpace, coefficient);
    d.oneMark = ScaleTiming(d.oneMark, coefficient);
    d.oneSpace = ScaleTiming(d.oneSpace, coefficient);
    d.tolerance = ScaleTiming(d.tolerance, coefficient);
    d.endGap = ScaleTiming(d.endGap, coefficient);
    ctx.descriptor = d;
    // Zeroed first because ApplyBit shifts into whatever each byte already holds.
    for (auto& b : ctx.codeBytes) b = 0;
    ctx.errorFlag = false;
    ctx.codeCursor = 0;
    if (!RunDecode(ctx)) {
        ctx.errorFlag = true;
        return false;
    }
    switch (d.formatType) {
        case 0: FormatType0(ctx, grid); break;
        case 1: FormatType1(ctx, grid); break;
        default: break;
    }
    return true;
}

}  // namespace vireo
