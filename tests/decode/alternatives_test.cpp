// The standard decode beyond its first matching row: further rows that accept the capture,
// frames that go on past the decoded part, and receiver compensation.
#include <gtest/gtest.h>

#include <vector>

#include "decode/decode_driver.h"
#include "decode/frame_extent.h"
#include "decode/protocol_table.h"
#include "decode/receiver_compensation.h"
#include "decode/shown_result.h"
#include "support/pulse_distance.h"

namespace vireo {
namespace {

const std::string kError = "错误";

// Lead, n bits highest first as mark + (zero or one) gap, a closing burst.
std::vector<int32_t> PulseDistance(int32_t leadMark, int32_t leadSpace, int32_t mark, int32_t zero, int32_t one,
                                   uint64_t value, int n, bool msbFirst = true) {
    std::vector<int32_t> lv{leadMark, leadSpace};
    for (int i = 0; i < n; ++i) {
        const bool bit = (value >> (msbFirst ? n - 1 - i : i)) & 1;
        lv.push_back(mark);
        lv.push_back(bit ? one : zero);
    }
    lv.push_back(mark);
    return lv;
}

// An RC-MM frame: a header and two-bit symbols, highest first, each a 167 us burst and one of
// four gaps.
std::vector<int32_t> RcMm(uint32_t value, int bits) {
    static constexpr int32_t kGaps[4] = {278, 444, 611, 778};
    std::vector<int32_t> lv{417, 278};
    for (int i = bits - 2; i >= 0; i -= 2) {
        lv.push_back(167);
        lv.push_back(kGaps[(value >> i) & 3]);
    }
    lv.push_back(167);
    return lv;
}

// RC5: 14 Manchester bits highest first (1 = gap then burst), half bit `half` us; the capture
// starts at the first burst. Every burst lengthened and every gap shortened by `stretch`.
std::vector<int32_t> Rc5(uint32_t bits14, int32_t half, int32_t stretch) {
    std::vector<int32_t> lv;
    bool high = true;
    for (int i = 13; i >= 0; --i) {
        const bool one = (bits14 >> i) & 1;
        for (const bool h : {one, !one}) {
            if (lv.empty() && h) continue;  // the silence before the first burst
            if (!lv.empty() && h == high)
                lv.back() += half;
            else
                lv.push_back(half);
            high = h;
        }
    }
    if (lv.size() % 2 == 0) lv.pop_back();  // ends on a burst
    for (std::size_t i = 0; i < lv.size(); ++i) lv[i] += (i % 2 == 0) ? stretch : -stretch;
    return lv;
}

Channel Decode(const std::vector<int32_t>& levels, bool compensate = false, DecodeState* out = nullptr) {
    DecodeState st;
    st.options.compensate = compensate;
    DecodeWorkspace ws;
    Channel ch;
    ch.capture = test::RecordOfLevels(levels);
    DecodeChannel(st, ws, ch, kError, nullptr);
    if (out) *out = st;
    return ch;
}

TEST(AlsoDecodes, AnEarlierRowWinsAndTheLaterOneIsKept) {
    // An RCA frame (4-bit address, 8-bit command, both again inverted) is accepted by row 25
    // before the RCA row 64 is reached.
    const Channel ch = Decode(PulseDistance(4000, 4000, 500, 1000, 2000, 0x5A2A5D, 24));
    EXPECT_EQ(ch.protocolRow, 25);
    ASSERT_EQ(ch.alsoDecodes.size(), 1u);
    const RowDecode& alt = ch.alsoDecodes[0];
    EXPECT_EQ(alt.row, 64);
    EXPECT_EQ(alt.protocolName, ProtocolRowName(64));
    EXPECT_EQ(alt.customCode, 0x5);
    EXPECT_EQ(alt.keyCode, 0xA2);
    EXPECT_FALSE(alt.resultText.empty());
    EXPECT_FALSE(ch.continues);
}

TEST(AlsoDecodes, RowsWithIdenticalTimingsFollowInTableOrderAndLeaveTheWinnerAlone) {
    DecodeState st;
    const Channel ch = Decode(PulseDistance(9000, 4500, 560, 560, 1690, 0xED12FF00, 32, false), false, &st);
    EXPECT_EQ(ch.protocolRow, 7);
    EXPECT_EQ(st.options.stdIndex, 6);
    EXPECT_EQ(ch.customCode, 0xFF00);
    std::vector<int> rows;
    for (const RowDecode& a : ch.alsoDecodes) rows.push_back(a.row);
    EXPECT_EQ(rows, (std::vector<int>{8, 9, 52}));
}

TEST(AlsoDecodes, SingleRowModeListsEveryOtherRow) {
    DecodeState st;
    st.options.stdAuto = false;
    st.options.stdIndex = 8;  // row 9
    DecodeWorkspace ws;
    Channel ch;
    ch.capture = test::RecordOfLevels(PulseDistance(9000, 4500, 560, 560, 1690, 0xED12FF00, 32, false));
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(ch.protocolRow, 9);
    std::vector<int> rows;
    for (const RowDecode& a : ch.alsoDecodes) rows.push_back(a.row);
    EXPECT_EQ(rows, (std::vector<int>{7, 8, 52}));
}

TEST(AlsoDecodes, NothingMatchedLeavesNoAlternativesFromTheLastCapture) {
    DecodeState st;
    DecodeWorkspace ws;
    Channel ch;
    ch.capture = test::RecordOfLevels(PulseDistance(9000, 4500, 560, 560, 1690, 0xED12FF00, 32, false));
    DecodeChannel(st, ws, ch, kError, nullptr);
    ASSERT_FALSE(ch.alsoDecodes.empty());
    ch.capture = test::RecordOfLevels({100, 100, 100});
    DecodeChannel(st, ws, ch, kError, nullptr);
    EXPECT_EQ(ch.protocolRow, 0);
    EXPECT_TRUE(ch.alsoDecodes.empty());
    EXPECT_FALSE(ch.continues);
    EXPECT_EQ(ch.resultText, kError);
}

TEST(FrameGoesOn, ALongerFrameClaimedByAShorterRowIsMarked) {
    const Channel longer = Decode(RcMm(0x12345678, 32));
    EXPECT_EQ(longer.protocolRow, 31);  // the 24-bit row reads the first twelve symbols
    EXPECT_TRUE(longer.continues);
    const Channel exact = Decode(RcMm(0x123456, 24));
    EXPECT_EQ(exact.protocolRow, 31);
    EXPECT_FALSE(exact.continues);
}

TEST(FrameGoesOn, RepeatCodesAfterANormalGapAreNotMarked) {
    std::vector<int32_t> lv = PulseDistance(9000, 4500, 560, 560, 1690, 0xED12FF00, 32, false);
    lv.push_back(40000);
    for (int r = 0; r < 2; ++r) lv.insert(lv.end(), {9000, 2250, 560, 96000});
    lv.pop_back();
    const Channel ch = Decode(lv);
    EXPECT_EQ(ch.protocolRow, 7);
    EXPECT_FALSE(ch.continues);
    for (const RowDecode& a : ch.alsoDecodes) EXPECT_FALSE(a.continues) << a.row;
}

TEST(FrameGoesOn, GapRules) {
    struct Case {
        std::vector<int32_t> levels;
        int32_t consumed;
        bool continues;
    };
    const Case cases[] = {
        {{500, 400, 500, 400, 500}, 2, true},  // ended on a short gap: closing burst, gap, burst
        {{500, 400, 500}, 2, false},  // only the closing burst follows
        {{500, 400, 500, 6000, 500}, 2, false},  // the gap after the closing burst is long
        {{500, 400, 500, 4999, 500}, 3, true},  // ended on a burst, short gap, burst
        {{500, 5000, 500, 400, 500}, 2, false},  // ended on a long gap
        {{500, 400, 500, 400}, 3, false},  // the gap is the last level
        {{500, 400, 500}, 0, false},
        {{500, 400, 500}, 4, false},  // more than the capture holds
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameContinues(c.levels.data(), int32_t(c.levels.size()), c.consumed), c.continues)
            << c.consumed << " of " << c.levels.size();
    EXPECT_FALSE(FrameContinues(nullptr, 5, 2));
}

TEST(ReceiverCompensation, StretchedRc5MatchesOnlyWithCompensationAndSaysByHowMuch) {
    const uint32_t frame = 0x3000 | (5 << 6) | 12;  // start bits, toggle 0, address 5, command 12
    const std::vector<int32_t> plain = Rc5(frame, 940, 0);
    const std::vector<int32_t> stretched = Rc5(frame, 940, 150);
    const Channel reference = Decode(plain);
    ASSERT_EQ(reference.protocolRow, 1);

    const Channel off = Decode(stretched);
    EXPECT_EQ(off.protocolRow, 0);
    EXPECT_EQ(off.compensationUs, 0);

    const Channel on = Decode(stretched, true);
    EXPECT_EQ(on.protocolRow, 1);
    EXPECT_EQ(on.compensationUs, 150);
    EXPECT_EQ(on.resultText, reference.resultText);
    EXPECT_EQ(on.customCode, reference.customCode);
    EXPECT_EQ(on.keyCode, reference.keyCode);
    // The stored capture is the one received.
    EXPECT_EQ(std::vector<int32_t>(on.capture.levels.begin(), on.capture.levels.begin() + stretched.size()), stretched);

    // A capture that matches as received never goes through compensation.
    EXPECT_EQ(Decode(plain, true).compensationUs, 0);
    // Nothing matched even so: the error text, no amount.
    const Channel none = Decode({100, 100, 100}, true);
    EXPECT_EQ(none.protocolRow, 0);
    EXPECT_EQ(none.compensationUs, 0);
    EXPECT_EQ(none.resultText, kError);
}

TEST(ReceiverCompensation, AmountsAreTriedNearestTheEstimateFirst) {
    const std::vector<int32_t> lengthened{1040, 740, 1040, 740, 1040};
    EXPECT_EQ(EstimateStretchUs(lengthened.data(), 5), 150);
    const auto order = CompensationOrder(lengthened.data(), 5);
    EXPECT_EQ(order[0], 150);
    EXPECT_EQ(order[1], 100);  // 100 and 200 are as near; the smaller first
    const std::vector<int32_t> shortened{700, 1100, 700, 1100, 700};
    EXPECT_EQ(CompensationOrder(shortened.data(), 5)[0], -200);
    EXPECT_EQ(EstimateStretchUs(shortened.data(), 2), 0);

    std::vector<int32_t> out;
    const std::vector<int32_t> levels{100, 300, int32_t(0x0FFFFFFF)};
    CompensateLevels(levels.data(), 3, 200, out);
    EXPECT_EQ(out, (std::vector<int32_t>{1, 500, 0x0FFFFFFF - 200}));
    CompensateLevels(levels.data(), 3, -200, out);
    EXPECT_EQ(out, (std::vector<int32_t>{300, 100, 0x0FFFFFFF}));
}

TEST(ShownResult, FormatCountContinuingMarkAndCompensationNote) {
    UiTextStore texts;
    Channel ch;
    ch.protocolName = "uPD6121G";
    ch.resultText = "00 FF 12 ED";
    EXPECT_EQ(ShownFormatText(ch, texts), "uPD6121G");
    EXPECT_EQ(ShownResultText(ch, texts), "00 FF 12 ED");
    ch.alsoDecodes.resize(3);
    ch.continues = true;
    ch.compensationUs = 120;
    EXPECT_EQ(ShownFormatText(ch, texts), "uPD6121G +3");
    EXPECT_EQ(ShownResultText(ch, texts), "00 FF 12 ED… (补偿 120µs)");
}

}  // namespace
}  // namespace vireo
