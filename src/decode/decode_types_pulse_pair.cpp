// Family A: every bit is one low level and the following high level ("a pair"). The types differ
// in their lead test, the tests that tell a 0 from a 1, the bit order, where the code cursor
// advances to the next byte, and their closing step.
#include "decode/decode_types.h"

namespace vireo {

namespace {

// Fixed tolerances of this family (not scaled by the coefficient).
constexpr int32_t kLeadTol = 1000;  // lead tests "Lead1000"
constexpr int32_t kShortMarkTol = 50;  // the 10..40 us low levels of the rows without carrier
constexpr int32_t kMinFinalGap = 5000;

enum class Order { Lsb, Msb };

// How a pair is told to be a 0 or a 1.
enum class BitTests {
    Row,  // (zeroMark, zeroSpace) / (oneMark, oneSpace), row tolerance
    RowExtra,  // as Row, but a 1's high level is extraSpace for even bits
    ShortMark,  // as Row, low levels with the fixed 50 us tolerance
    ShortMarkExtra,  // as ShortMark, a 1's high level is extraSpace for even bits
    MarkOnly,  // only the low level is tested
};

struct BitLoop {
    int count = 0;
    Order order = Order::Lsb;
    BitTests tests = BitTests::Row;
    uint64_t advanceBefore = 0;  // bit n set: advance just before bit n is read
    uint64_t advanceAfter = 0;  // bit n set: advance right after bit n is stored
    // Called after the advance-before of bit hookBit and before it is read (hookBit < 0: never).
    int hookBit = -1;
    bool (*hook)(DecoderContext&) = nullptr;
};

constexpr uint64_t Bit(int n) { return uint64_t(1) << n; }

constexpr uint64_t EveryEighth() {
    uint64_t m = 0;
    for (int n = 7; n < 64; n += 8) m |= Bit(n);
    return m;
}

bool LeadPresent(const DecoderContext& ctx) { return ctx.descriptor.leadMark != 0; }

// A pair that is the lead with the fixed 1000 us tolerance.
bool Lead1000(DecoderContext& ctx) {
    ctx.ReadPair();
    const ProtocolDescriptor& d = ctx.descriptor;
    return ctx.PairNear(d.leadMark, d.leadSpace, kLeadTol, kLeadTol);
}

// A pair that is the lead with the row's tolerance.
bool LeadRowTol(DecoderContext& ctx) {
    ctx.ReadPair();
    return ctx.PairNear(ctx.descriptor.leadMark, ctx.descriptor.leadSpace);
}

// Lead (or tail) of the rows without carrier: short low level, row tolerance on the high level.
bool LeadShortMark(DecoderContext& ctx) {
    ctx.ReadPair();
    const ProtocolDescriptor& d = ctx.descriptor;
    return ctx.PairNear(d.leadMark, d.leadSpace, kShortMarkTol, d.tolerance);
}

// Head of decode types 18 and 19: short low level, 1000 us on the high level.
bool HeadShortMark(DecoderContext& ctx) {
    ctx.ReadPair();
    const ProtocolDescriptor& d = ctx.descriptor;
    return ctx.PairNear(d.leadMark, d.leadSpace, kShortMarkTol, kLeadTol);
}

// -1: neither; 0 or 1: the bit.
int ClassifyPair(const DecoderContext& ctx, BitTests tests, int n) {
    const ProtocolDescriptor& d = ctx.descriptor;
    const int32_t tol = d.tolerance;
    const int32_t oneSpaceOfBit = (n & 1) ? d.oneSpace : d.extraSpace;
    switch (tests) {
        case BitTests::Row:
            if (ctx.PairNear(d.zeroMark, d.zeroSpace, tol, tol)) return 0;
            if (ctx.PairNear(d.oneMark, d.oneSpace, tol, tol)) return 1;
            return -1;
        case BitTests::RowExtra:
            if (ctx.PairNear(d.zeroMark, d.zeroSpace, tol, tol)) return 0;
            if (ctx.PairNear(d.oneMark, oneSpaceOfBit, tol, tol)) return 1;
            return -1;
        case BitTests::ShortMark:
            if (ctx.PairNear(d.zeroMark, d.zeroSpace, kShortMarkTol, tol)) return 0;
            if (ctx.PairNear(d.oneMark, d.oneSpace, kShortMarkTol, tol)) return 1;
            return -1;
        case BitTests::ShortMarkExtra:
            if (ctx.PairNear(d.zeroMark, d.zeroSpace, kShortMarkTol, tol)) return 0;
            if (ctx.PairNear(d.oneMark, oneSpaceOfBit, kShortMarkTol, tol)) return 1;
            return -1;
        case BitTests::MarkOnly:
            if (ctx.MarkNear(d.zeroMark, tol)) return 0;
            if (ctx.MarkNear(d.oneMark, tol)) return 1;
            return -1;
    }
    return -1;
}

// Reads loop.count bits; false (errorFlag set) at the first pair that is neither a 0 nor a 1.
bool ReadBits(DecoderContext& ctx, const BitLoop& loop) {
    for (int n = 0; n < loop.count; ++n) {
        ctx.bitCounter = uint8_t(n);
        if (n < 64 && (loop.advanceBefore & Bit(n))) ctx.Advance();
        if (n == loop.hookBit && !loop.hook(ctx)) {
            ctx.Fail();
            return false;
        }
        ctx.ReadPair();
        const int bit = ClassifyPair(ctx, loop.tests, n);
        if (bit < 0) {
            ctx.Fail();
            return false;
        }
        if (loop.order == Order::Lsb)
            ctx.StoreLsb(bit == 1);
        else
            ctx.StoreMsb(bit == 1);
        if (n < 64 && (loop.advanceAfter & Bit(n))) ctx.Advance();
        if (ctx.errorFlag) return false;
    }
    return true;
}

BitLoop Loop(const DecoderContext& ctx, Order order, BitTests tests) {
    BitLoop loop;
    loop.count = ctx.descriptor.bitCount;
    loop.order = order;
    loop.tests = tests;
    return loop;
}

bool Require(DecoderContext& ctx, bool ok) {
    if (!ok) ctx.Fail();
    return ok;
}

// Closing step of types 0 and 1: a final gap of at least endGap (a missing gap reads as the
// exhausted-list value and passes), then the right alignment of a partial last byte.
void EndGapAndAlign(DecoderContext& ctx) {
    ctx.ReadPair();
    if (uint32_t(ctx.space) < ctx.descriptor.endGap) {
        ctx.Fail();
        return;
    }
    ctx.AlignFinal();
}

// The separation pair of type 1 between bit 7 and bit 8: a logic-0 low level and a lead-length
// high level.
bool Separation(DecoderContext& ctx) {
    ctx.ReadPair();
    return ctx.MarkNear(ctx.descriptor.zeroMark) && ctx.SpaceNear(ctx.descriptor.leadSpace);
}

}  // namespace

void DecodeType0(DecoderContext& ctx) {
    if (LeadPresent(ctx) && !Require(ctx, Lead1000(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::Row);
    loop.advanceAfter = EveryEighth();
    if (!ReadBits(ctx, loop)) return;
    EndGapAndAlign(ctx);
}

void DecodeType1(DecoderContext& ctx) {
    if (LeadPresent(ctx) && !Require(ctx, Lead1000(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::Row);
    loop.advanceAfter = EveryEighth();
    loop.hookBit = 8;
    loop.hook = Separation;
    if (!ReadBits(ctx, loop)) return;
    EndGapAndAlign(ctx);
}

void DecodeType4(DecoderContext& ctx) {
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::Row);
    loop.advanceAfter = Bit(2);
    ReadBits(ctx, loop);
}

void DecodeType5(DecoderContext& ctx) {
    if (!Require(ctx, Lead1000(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::MarkOnly);
    loop.advanceAfter = EveryEighth();
    if (!ReadBits(ctx, loop)) return;
    // The last bit's high level is the frame's final gap.
    if (ctx.space < kMinFinalGap) {
        ctx.Fail();
        return;
    }
    ctx.AlignFinal();
}

void DecodeType7(DecoderContext& ctx) {
    const bool lead = LeadPresent(ctx);
    if (lead && !Require(ctx, Lead1000(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::RowExtra);
    loop.advanceAfter = EveryEighth();
    if (!ReadBits(ctx, loop)) return;
    if (lead && !Require(ctx, Lead1000(ctx))) return;  // the trailer
    ctx.AlignFinal();
}

void DecodeType11(DecoderContext& ctx) {
    if (!Require(ctx, LeadShortMark(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::ShortMark);
    loop.advanceBefore = Bit(8);
    if (!ReadBits(ctx, loop)) return;
    Require(ctx, LeadShortMark(ctx));  // the tail
}

void DecodeType12(DecoderContext& ctx) {
    if (!Require(ctx, LeadShortMark(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::ShortMarkExtra);
    loop.advanceBefore = Bit(8);
    if (!ReadBits(ctx, loop)) return;
    Require(ctx, LeadShortMark(ctx));  // the tail
}

void DecodeType13(DecoderContext& ctx) {
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::ShortMark);
    loop.advanceBefore = Bit(8);
    ReadBits(ctx, loop);
}

void DecodeType17(DecoderContext& ctx) {
    if (LeadPresent(ctx) && !Require(ctx, Lead1000(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Msb, BitTests::Row);
    loop.advanceAfter = EveryEighth();
    ReadBits(ctx, loop);
}

void DecodeType18(DecoderContext& ctx) {
    if (LeadPresent(ctx) && !Require(ctx, HeadShortMark(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Msb, BitTests::ShortMark);
    loop.advanceAfter = EveryEighth();
    ReadBits(ctx, loop);
}

void DecodeType19(DecoderContext& ctx) {
    if (LeadPresent(ctx)) {
        if (!Require(ctx, HeadShortMark(ctx))) return;
        if (!Require(ctx, HeadShortMark(ctx))) return;
    }
    BitLoop loop = Loop(ctx, Order::Msb, BitTests::ShortMark);
    loop.advanceBefore = Bit(2);
    ReadBits(ctx, loop);
}

void DecodeType21(DecoderContext& ctx) {
    BitLoop loop = Loop(ctx, Order::Msb, BitTests::ShortMark);
    for (int n = 1; n < 64; n += 8) loop.advanceAfter |= Bit(n);
    ReadBits(ctx, loop);
}

void DecodeType23(DecoderContext& ctx) {
    if (!Require(ctx, Lead1000(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Msb, BitTests::Row);
    loop.advanceBefore = Bit(3) | Bit(9) | Bit(10) | Bit(13) | Bit(19);
    loop.hookBit = 10;  // the second frame's lead
    loop.hook = Lead1000;
    ReadBits(ctx, loop);
}

void DecodeType24(DecoderContext& ctx) { ReadBits(ctx, Loop(ctx, Order::Msb, BitTests::ShortMark)); }

void DecodeType28(DecoderContext& ctx) {
    if (LeadPresent(ctx)) {
        if (!Require(ctx, LeadRowTol(ctx))) return;
        if (!Require(ctx, LeadRowTol(ctx))) return;
    }
    BitLoop loop = Loop(ctx, Order::Msb, BitTests::Row);
    loop.advanceBefore = Bit(3);
    ReadBits(ctx, loop);
}

void DecodeType29(DecoderContext& ctx) {
    if (LeadPresent(ctx) && !Require(ctx, LeadRowTol(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Msb, BitTests::Row);
    loop.advanceAfter = EveryEighth();
    if (!ReadBits(ctx, loop)) return;
    ctx.ReadPair();
    if (ctx.space < kMinFinalGap) ctx.Fail();
}

void DecodeType30(DecoderContext& ctx) {
    if (!Require(ctx, Lead1000(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::ShortMarkExtra);
    loop.count = 10;
    loop.advanceBefore = Bit(5);
    ReadBits(ctx, loop);
}

void DecodeType31(DecoderContext& ctx) {
    if (!Require(ctx, Lead1000(ctx))) return;
    BitLoop loop = Loop(ctx, Order::Lsb, BitTests::Row);
    loop.count = 10;
    loop.advanceBefore = Bit(5);
    if (!ReadBits(ctx, loop)) return;
    // Two pairs between the frames carry nothing; then the second frame's lead.
    ctx.ReadPair();
    ctx.ReadPair();
    if (!Require(ctx, Lead1000(ctx))) return;
    ctx.Advance();
    ReadBits(ctx, loop);
}

}  // namespace vireo
