/*
 * Builds the labelled level spans drawn over a trace and turns them into times. ProtocolFieldBands
 * walks the decoded row's bit labels along the lane's averaged levels and joins runs of one code
 * kind into a band named with that code. AnalysisFieldBands cuts an analysis's bit string into
 * hex-valued fields of two levels per bit. BandTimes maps either kind of band onto microseconds
 * through running sums of the level durations.
 */
#include "view/field_bands.h"

#include <algorithm>
#include <cstdio>

#include "decode/code_text.h"
#include "decode/protocol_table.h"

namespace vireo {

namespace {

enum class FieldKind { Custom, InvertedCustom, Data, InvertedData, Other };

// Only the first one or two characters matter: "C12" is Custom and "/D3" is InvertedData, while
// "C", "Cx" or an empty label are Other.
FieldKind KindOf(std::string_view label) {
    const auto digitAt = [&](std::size_t i) { return label.size() > i && label[i] >= '0' && label[i] <= '9'; };
    if (!label.empty() && label[0] == 'C' && digitAt(1)) return FieldKind::Custom;
    if (!label.empty() && label[0] == 'D' && digitAt(1)) return FieldKind::Data;
    if (label.size() > 1 && label[0] == '/' && label[1] == 'C' && digitAt(2)) return FieldKind::InvertedCustom;
    if (label.size() > 1 && label[0] == '/' && label[1] == 'D' && digitAt(2)) return FieldKind::InvertedData;
    return FieldKind::Other;
}

std::string TrimmedLabel(const std::string& text) {
    std::string s = text;
    // The status-line labels end in a colon (and a space) the band has no use for.
    while (!s.empty() && (s.back() == ' ' || s.back() == ':')) s.pop_back();
    // The full-width colon takes several UTF-8 bytes, so it is cut as a whole string, and only
    // after the ASCII spaces and colons have been stripped.
    const std::string wideColon = "：";
    if (s.size() >= wideColon.size() && s.compare(s.size() - wideColon.size(), wideColon.size(), wideColon) == 0)
        s.resize(s.size() - wideColon.size());
    return s;
}

}  // namespace

std::vector<FieldBand> ProtocolFieldBands(const Channel& lane, const UiTextStore& texts) {
    std::vector<FieldBand> bands;
    // Rows below 1 mean that no standard row decoded this lane.
    if (lane.protocolRow <= 0) return bands;
    const ProtocolDescriptor& row = ProtocolRow(lane.protocolRow);
    const int labelCount = std::min<int>(row.labelCount, kMaxProtocolLabels);
    const int32_t levels = int32_t(lane.averaged.LevelCount());
    if (labelCount == 0) return bands;
    FieldKind lastKind = FieldKind::Other;
    int labelIdx = 0;
    for (int32_t pos = 0; pos < levels && labelIdx < labelCount;) {
        const char* raw = row.labels[labelIdx];
        const LabelSpan span = ParseLabel(raw);
        const FieldKind kind = KindOf(raw ? std::string_view(raw) : std::string_view());
        const int32_t count = std::min<int32_t>(span.levelCount, levels - pos);
        // Other never joins, so two lead labels stay two bands; eight "C" labels of two levels
        // each, in a row, become one band of 16 levels.
        if (kind != FieldKind::Other && kind == lastKind && !bands.empty()) {
            bands.back().levelCount += count;
        } else {
            std::string label;
            switch (kind) {
                case FieldKind::Custom:
                    label = TrimmedLabel(texts.Get("sCustomCode")) + " " + CustomCodeText(lane.customCode);
                    break;
                case FieldKind::Data:
                    label = TrimmedLabel(texts.Get("sKeyData")) + " " + KeyCodeText(lane.keyCode);
                    break;
                case FieldKind::InvertedCustom: label = "/" + CustomCodeText(lane.customCode); break;
                case FieldKind::InvertedData: label = "/" + KeyCodeText(lane.keyCode); break;
                case FieldKind::Other: label = std::string(span.text); break;
            }
            bands.push_back({pos, count, std::move(label)});
        }
        lastKind = kind;
        // Advancing at least one level per label keeps the loop moving; a zero-level label still
        // adds an empty band, which BandTimes drops.
        pos += std::max(span.levelCount, 1);
        ++labelIdx;
        // A cyclic row repeats its labels until the levels run out; otherwise the loop ends after
        // the last label.
        if (row.labelsCyclic != 0) labelIdx %= labelCount;
    }
    return bands;
}

std::vector<FieldBand> AnalysisFieldBands(bool hasLead, std::string_view split, std::string_view bits, bool lsbFirst,
                                          std::string_view leadLabel) {
    std::vector<FieldBand> bands;
    int32_t level = 0;
    if (hasLead) {
        bands.push_back({0, 2, std::string(leadLabel)});
        level = 2;
    }
    std::size_t bit = 0;
    std::size_t i = 0;
    // Each turn reads one number and skips the separators after it, so "8,8;8" yields 8, 8, 8; a
    // width of 0, or above 64 (which would not fit the 64-bit value), is passed over.
    while (i < split.size() && bit < bits.size()) {
        int width = 0;
        while (i < split.size() && split[i] >= '0' && split[i] <= '9') width = width * 10 + (split[i++] - '0');
        while (i < split.size() && (split[i] < '0' || split[i] > '9')) ++i;
        if (width <= 0 || width > 64) continue;
        const std::size_t take = std::min<std::size_t>(std::size_t(width), bits.size() - bit);
        uint64_t value = 0;
        for (std::size_t k = 0; k < take; ++k) {
            const bool one = bits[bit + k] == '1';
            if (lsbFirst)
                value |= uint64_t(one) << k;
            else
                value = (value << 1) | uint64_t(one);
        }
        char buf[24];
        // Zero-padded to one hex digit per four bits, rounded up: a 2-bit field "11" gives "3",
        // and an 8-bit field "10000000" read LSB first gives "01".
        std::snprintf(buf, sizeof buf, "%0*llX", int((take + 3) / 4), static_cast<unsigned long long>(value));
        bands.push_back({level, int32_t(2 * take), buf});
        level += int32_t(2 * take);
        bit += take;
    }
    return bands;
}

std::vector<BandSpan> BandTimes(const CaptureRecord& rec, std::span<const FieldBand> bands) {
    std::vector<BandSpan> out;
    const int32_t n = int32_t(rec.LevelCount());
    // starts[i] is the time at which level i begins, with negative durations counted as 0. Levels
    // 9000, 4500, 560 give 0, 9000, 13500, 14060, so a band over levels 1 and 2 spans 9000 to
    // 14060.
    std::vector<int64_t> starts(std::size_t(n) + 1, 0);
    for (int32_t i = 0; i < n; ++i)
        starts[std::size_t(i) + 1] = starts[std::size_t(i)] + std::max<int32_t>(rec.levels[std::size_t(i)], 0);
    for (const FieldBand& b : bands) {
        if (b.firstLevel < 0 || b.firstLevel >= n || b.levelCount <= 0) continue;
        const int32_t last = std::min(n, b.firstLevel + b.levelCount);
        out.push_back({starts[std::size_t(b.firstLevel)], starts[std::size_t(last)], b.label});
    }
    return out;
}

}  // namespace vireo
