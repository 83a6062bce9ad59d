#include "decode/decode_driver.h"

#include "decode/decode_standard.h"
#include "decode/frame_extent.h"
#include "decode/lead_index.h"
#include "decode/protocol_table.h"
#include "decode/receiver_compensation.h"
#include "store/gbk_text.h"

namespace vireo {

namespace {

constexpr int kReducedRowLimit = 20;

void StoreMatch(DecodeState& state, const DecoderContext& ctx, Channel& ch, int row, const std::string& text) {
    ch.resultText = TrimResultText(text);
    ch.protocolName = std::string(ProtocolRowName(row));
    ch.customCode = ctx.customCode;
    ch.keyCode = ctx.keyCode;
    ch.protocolRow = row;
    ch.continues = FrameContinues(ctx.levels, ctx.levelCount, ConsumedLevels(ctx));
    state.stdResultText = ch.resultText;
}

// Every row of first..last (1-based, inclusive) but `skip` that also accepts the capture, kept in
// the lane in table order. The lane's own result is not touched.
void CollectAlternatives(DecodeWorkspace& ws, Channel& ch, const int32_t* levels, int32_t count, float coefficient,
                         const RowSet& candidates, int first, int last, int skip, std::string& text) {
    for (int row = first; row <= last; ++row) {
        DecoderContext& ctx = ws.alternative;
        if (row == skip || !candidates.Has(row)) continue;
        if (!DecodeStandard(ctx, ws.scaledRows, row, levels, count, text, coefficient)) continue;
        ch.alsoDecodes.push_back(RowDecode{row, std::string(ProtocolRowName(row)), TrimResultText(text), ctx.customCode,
                                           ctx.keyCode, FrameContinues(levels, count, ConsumedLevels(ctx))});
    }
}

// The standard decode of levels: the selected row, or the rows in table order (first match
// wins); then the other rows that accept the capture. Returns whether a row matched. Rows whose
// first test the capture's first pair fails are skipped: their decode could only fail.
bool DecodeStandardRows(DecodeState& state, DecodeWorkspace& ws, Channel& ch, const int32_t* levels, int32_t count,
                        float coefficient) {
    DecodeOptions& o = state.options;
    std::string text;
    const RowSet candidates = ws.leadIndex.Candidates(ws.scaledRows, coefficient, ReadFirstPair(levels, count));
    if (o.stdAuto) {
        const int limit = AutoRowLimit(o.portIndex);
        for (int i = 0; i < limit; ++i) {
            if (!candidates.Has(i + 1)) continue;
            if (DecodeStandard(ws, i + 1, levels, count, text, coefficient)) {
                o.stdIndex = i;
                StoreMatch(state, ws.standard, ch, i + 1, text);
                CollectAlternatives(ws, ch, levels, count, coefficient, candidates, i + 2, limit, 0, text);
                return true;
            }
        }
    } else if (o.stdIndex >= 0 && o.stdIndex < kProtocolRowCount) {
        // Without a selection there is no row to try (row 0 decodes nothing).
        if (candidates.Has(o.stdIndex + 1) && DecodeStandard(ws, o.stdIndex + 1, levels, count, text, coefficient)) {
            StoreMatch(state, ws.standard, ch, o.stdIndex + 1, text);
            CollectAlternatives(ws, ch, levels, count, coefficient, candidates, 1, kProtocolRowCount, o.stdIndex + 1,
                                text);
            return true;
        }
    }
    return false;
}

}  // namespace

int AutoRowLimit(int portIndex) { return portIndex < 2 ? kProtocolRowCount : kReducedRowLimit; }

std::string TrimResultText(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && uint8_t(text[b]) <= 0x20) ++b;
    while (e > b && uint8_t(text[e - 1]) <= 0x20) --e;
    return std::string(text.substr(b, e - b));
}

void DecodeChannel(DecodeState& state, DecodeWorkspace& ws, Channel& ch, std::string_view errorText,
                   OptionListener* listener) {
    DecodeOptions& o = state.options;
    // 1. Coefficients, in the order of their boxes.
    const float stdCoefficient = ReadCoefficient(o.stdCoefficientText, OptionBox::StdCoefficient, listener);
    const float airCoefficient = ReadCoefficient(o.airCoefficientText, OptionBox::AirCoefficient, listener);
    const float userCoefficient = ReadCoefficient(o.userCoefficientText, OptionBox::UserCoefficient, listener);

    const int32_t* levels = ch.capture.levels.data();
    const int32_t count = int32_t(ch.capture.LevelCount());

    // 2. Standard decode, then every other row that accepts the capture.
    ch.alsoDecodes.clear();
    ch.continues = false;
    ch.compensationUs = 0;
    bool matched = DecodeStandardRows(state, ws, ch, levels, count, stdCoefficient);
    // 2a. Nothing matched: receiver compensation, when on, the likeliest amount first. The
    // capture itself stays as received.
    if (!matched && o.compensate) {
        for (const int32_t k : CompensationOrder(levels, count)) {
            CompensateLevels(levels, count, k, ws.compensated);
            if (DecodeStandardRows(state, ws, ch, ws.compensated.data(), int32_t(ws.compensated.size()),
                                   stdCoefficient)) {
                ch.compensationUs = k;
                matched = true;
                break;
            }
        }
    }
    // 3. No match: the error text and no codes.
    if (!matched) {
        ch.resultText.assign(errorText);
        ch.protocolName.clear();
        ch.customCode = 0;
        ch.keyCode = 0;
        ch.protocolRow = 0;
        state.stdResultText.assign(errorText);
    }

    // 4. Air conditioner, whatever the standard decode found.
    state.airDecoded = DecodeAirConditioner(ws.air, o.airIndex + 1, levels, count, state.airGrid, airCoefficient);

    // 5. User schemes: every checked scheme in order (first match wins), or the selected one.
    state.userMatched = false;
    if (o.userAuto) {
        for (std::size_t i = 0; i < state.schemes.size(); ++i) {
            if (!state.schemes[i].enabled) continue;
            if (DecodeUserScheme(state.schemes[i], ch.capture, userCoefficient, errorText, state.userResultText)) {
                o.userIndex = int(i);
                state.userMatched = true;
                break;
            }
        }
    } else {
        state.userMatched =
            DecodeUserScheme(state.schemes, o.userIndex, ch.capture, userCoefficient, errorText, state.userResultText);
    }
}

std::string SelectedProtocolText(const DecodeState& state) {
    const int index = state.options.stdIndex;
    if (index < 0 || index >= kProtocolRowCount) return {};
    return std::string(ProtocolRowName(index + 1));
}

bool SelectedUserSchemeName(const DecodeState& state, std::string& name) {
    const int index = state.options.userIndex;
    if (index < 0 || std::size_t(index) >= state.schemes.size()) return false;
    name = GbkToUtf8(state.schemes[std::size_t(index)].NameBytes());
    return true;
}

}  // namespace vireo
