// Every format written and read back on a table of captures: the three microsecond formats give
// the levels back exactly, Pronto within half a carrier period; a Pronto text decodes as the
// capture it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "decode/decode_driver.h"
#include "decode/decode_workspace.h"
#include "interchange/duration_list.h"
#include "interchange/flipper_ir.h"
#include "interchange/ir_text.h"
#include "interchange/mode2_text.h"
#include "interchange/pronto.h"
#include "store/capture_record.h"

namespace vireo {
namespace {

struct CaptureCase {
    const char* label;
    std::vector<int32_t> levels;
    uint32_t carrierHz;
};

// A remote of row 7 (uPD6121G, NEC timing) with jitter, 67 levels.
std::vector<int32_t> NecCapture() {
    return {9107, 4434, 643,  454,  672,  486, 626,  455, 640,  461,  666,  480, 676,  483, 625,  454, 627,
            462,  631,  1600, 603,  1617, 679, 1587, 626, 1622, 614,  1609, 648, 1565, 650, 1624, 678, 1586,
            673,  448,  655,  1575, 679,  489, 655,  510, 606,  1608, 672,  460, 663,  456, 642,  512, 615,
            1564, 666,  497,  656,  1635, 661, 1573, 675, 489,  680,  1588, 616, 1562, 634, 1571, 677};
}

// Row 1 (SAA3010 RC-5): 19 levels, an odd count, so Pronto needs a lead-out gap.
std::vector<int32_t> Rc5Capture() {
    return {828, 870, 825, 820, 1697, 815, 828, 1663, 1695, 1669, 843, 826, 850, 867, 1646, 1637, 1700, 1636, 833};
}

// As many levels as a capture holds, ending with a (short) gap as a cut sampler capture does.
std::vector<int32_t> FullCapture() {
    std::vector<int32_t> v;
    for (int i = 0; i < 1024; ++i) v.push_back(300 + (i * 37) % 1400);
    return v;
}

const std::vector<CaptureCase>& Cases() {
    static const std::vector<CaptureCase> cases = {
        {"nec", NecCapture(), 38000},
        {"rc5_odd", Rc5Capture(), 36000},
        {"full_1024", FullCapture(), 0},
        {"burst_2ms", {2000, 600, 2000, 1200, 600, 600, 600}, 40000},
    };
    return cases;
}

TEST(IrFormatsRoundTrip, MicrosecondFormatsGiveTheLevelsBackExactly) {
    for (const auto& c : Cases()) {
        IrSignal sig{"key " + std::string(c.label), c.carrierHz, c.levels, {}, 0};
        for (IrFormat f : {IrFormat::Mode2, IrFormat::Flipper, IrFormat::Durations}) {
            SCOPED_TRACE(std::string(c.label) + " " + std::string(IrFormatName(f)));
            const std::vector<IrSignal> one{sig};
            const IrReadResult r = ReadIrText(f, WriteIrText(f, one));
            ASSERT_TRUE(r.Ok()) << r.errors[0].Text();
            ASSERT_EQ(r.items.size(), 1u);
            EXPECT_EQ(r.items[0].levels, c.levels);
            EXPECT_TRUE(r.items[0].warnings.empty());
            if (f == IrFormat::Flipper) {
                EXPECT_EQ(r.items[0].name, sig.name);
                EXPECT_EQ(r.items[0].carrierHz, c.carrierHz ? c.carrierHz : kDefaultCarrierHz);
            }
            if (f == IrFormat::Mode2) {
                EXPECT_EQ(r.items[0].carrierHz, c.carrierHz);
            }
        }
    }
}

TEST(IrFormatsRoundTrip, ProntoKeepsEveryLevelWithinHalfAPeriodAndIsStableAfterOneTrip) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.label);
        const std::string text = WritePronto(c.levels, c.carrierHz);
        const IrReadResult r = ReadPronto(text);
        ASSERT_TRUE(r.Ok()) << r.errors[0].Text();
        ASSERT_EQ(r.items.size(), 1u);
        const IrSignal& s = r.items[0];
        ASSERT_EQ(s.levels.size(), c.levels.size());  // the lead-out of an odd capture is dropped again
        const uint32_t carrier = c.carrierHz ? c.carrierHz : kDefaultCarrierHz;
        EXPECT_NEAR(double(s.carrierHz), double(carrier), carrier * 0.01);
        const double period = ProntoFrequencyWord(c.carrierHz) * kProntoClockUs;
        for (std::size_t i = 0; i < s.levels.size(); ++i)
            EXPECT_LE(std::abs(s.levels[i] - c.levels[i]), period / 2 + 1) << "level " << i;
        EXPECT_EQ(WritePronto(s.levels, s.carrierHz), text);
    }
}

// A frame and its repeats with the gaps between them: gaps of the cut-off and more inside one
// signal, as a capture made with a longer cut-off or read from a file holds them.
TEST(IrFormatsRoundTrip, Mode2KeepsLongGapsInsideASignal) {
    std::vector<int32_t> levels = NecCapture();
    for (int32_t gap : {32000, 40000, 31999, 95000, 250000, 60001}) {
        levels.push_back(gap);
        for (int32_t v : {9000, 2250, 560}) levels.push_back(v);
    }
    const IrSignal sig{"held key", 38000, levels, {}, 0};
    const std::vector<IrSignal> two{sig, sig};
    const IrReadResult r = ReadMode2(WriteIrText(IrFormat::Mode2, two));
    ASSERT_TRUE(r.Ok()) << r.errors[0].Text();
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].levels, levels);
    EXPECT_EQ(r.items[1].levels, levels);
    // Other programs add spaces in a row up too; each line stays below the default cut-off.
    EXPECT_EQ(WriteMode2(sig).find("space 250000"), std::string::npos);
}

// Final gaps near the lead-out threshold: one just under it stays (and the code is stable from
// the first trip on), one at or over it is the lead-out (and stable after the second).
TEST(IrFormatsRoundTrip, ProntoFinalGapsKeepTheirSideOfTheLeadOut) {
    for (uint32_t carrier : {36000u, 38000u, 40000u, 56000u}) {
        for (int32_t gap = 31900; gap <= 32100; ++gap) {
            SCOPED_TRACE(std::to_string(carrier) + " Hz, final gap " + std::to_string(gap));
            const std::vector<int32_t> levels{9000, 4500, 560, gap};
            const std::string first = WritePronto(levels, carrier);
            const IrReadResult r = ReadPronto(first);
            ASSERT_EQ(r.items.size(), 1u);
            ASSERT_EQ(r.items[0].levels.size(), gap < kLeadOutMinUs ? 4u : 3u);
            const std::string second = WritePronto(r.items[0].levels, r.items[0].carrierHz);
            if (gap < kLeadOutMinUs) {
                EXPECT_EQ(second, first);
            }
            const IrReadResult again = ReadPronto(second);
            ASSERT_EQ(again.items.size(), 1u);
            EXPECT_EQ(again.items[0].levels, r.items[0].levels);
            ASSERT_EQ(WritePronto(again.items[0].levels, again.items[0].carrierHz), second);
        }
    }
}

TEST(IrFormatsRoundTrip, ProntoHeaderCountsPairsAndPadsAnOddCapture) {
    const std::string nec = WritePronto(NecCapture(), 38000);
    EXPECT_EQ(nec.substr(0, 20), "0000 006D 0022 0000 ");  // 67 levels + lead-out = 34 pairs
    const std::string rc5 = WritePronto(Rc5Capture(), 36000);
    EXPECT_EQ(rc5.substr(0, 20), "0000 0073 000A 0000 ");
    EXPECT_EQ(ProntoFrequencyWord(0), ProntoFrequencyWord(38000));
}

TEST(IrFormatsRoundTrip, SeveralSignalsInOneTextStayApart) {
    std::vector<IrSignal> sigs;
    for (const auto& c : Cases()) sigs.push_back({c.label, c.carrierHz, c.levels, {}, 0});
    for (IrFormat f : {IrFormat::Pronto, IrFormat::Mode2, IrFormat::Flipper, IrFormat::Durations}) {
        SCOPED_TRACE(std::string(IrFormatName(f)));
        const IrReadResult r = ReadIrText(f, WriteIrText(f, sigs));
        ASSERT_TRUE(r.Ok());
        ASSERT_EQ(r.items.size(), sigs.size());
        for (std::size_t i = 0; i < sigs.size(); ++i) EXPECT_EQ(r.items[i].levels.size(), sigs[i].levels.size());
    }
}

// What the decode driver finds in a capture, as the program decodes a new capture.
struct Found {
    int32_t row, custom, key;
    std::string protocol;
};

Found DecodeLevels(const std::vector<int32_t>& levels) {
    DecodeState state;
    Channel ch;
    ch.capture = NewCapture(levels);
    DecodeWorkspace ws;
    DecodeChannel(state, ws, ch, "Error", nullptr);
    return {ch.protocolRow, ch.customCode, ch.keyCode, ch.protocolName};
}

TEST(IrFormatsRoundTrip, ProntoTextDecodesToTheSameRowAndCodesAsItsCapture) {
    for (const auto& levels : {NecCapture(), Rc5Capture()}) {
        const Found before = DecodeLevels(levels);
        ASSERT_NE(before.row, 0);
        const IrReadResult r = ReadPronto(WritePronto(levels, 38000));
        ASSERT_EQ(r.items.size(), 1u);
        const Found after = DecodeLevels(r.items[0].levels);
        EXPECT_EQ(after.row, before.row);
        EXPECT_EQ(after.protocol, before.protocol);
        EXPECT_EQ(after.custom, before.custom);
        EXPECT_EQ(after.key, before.key);
    }
}

TEST(IrFormatsRoundTrip, SignalFromCaptureKeepsNameCarrierAndBoundedLevels) {
    CaptureRecord rec = NewCapture(Rc5Capture());
    IrSignal s = SignalFromCapture(rec, 36000);
    EXPECT_EQ(s.name, "");  // the default name of a new capture is not worth carrying
    EXPECT_EQ(s.levels, Rc5Capture());
    EXPECT_EQ(s.carrierHz, 36000u);
    rec.SetNameBytes("TV power");
    rec.count = 5000;  // a damaged record
    s = SignalFromCapture(rec, 0);
    EXPECT_EQ(s.name, "TV power");
    EXPECT_EQ(s.levels.size(), 1024u);
    EXPECT_EQ(CarrierHzFromKHz(37.9f), 37900u);
    EXPECT_EQ(CarrierHzFromKHz(0.0f), 0u);
}

}  // namespace
}  // namespace vireo
