// Making sense of unknown signals: a lane's capture analysed, the scheme it
// proposes added to the user schemes (and decoding that lane at once), and the bits of every lane
// that holds a capture compared.
#include <cstdio>

#include "app/lane_actions.h"
#include "analysis/scheme_proposal.h"
#include "app/brand_comparison.h"
#include "app/list_actions.h"
#include "app/session.h"
#include "store/gbk_text.h"
#include "store/number_text.h"

namespace vireo {

namespace {

std::vector<std::vector<int32_t>> LevelsOf(const CaptureRecord& rec) {
    return {std::vector<int32_t>(rec.levels.begin(), rec.levels.begin() + rec.LevelCount())};
}

std::string PairText(const LevelPair& p) { return std::to_string(p.burst) + " / " + std::to_string(p.gap) + " µs"; }

}  // namespace

std::string FieldsInHex(const std::string& bits, const std::string& split, bool lsbFirst) {
    std::string out;
    std::size_t at = 0, pos = 0;
    while (at < bits.size()) {
        // The next width of the split; past its end the fields are 8 bits wide.
        std::size_t width = 8;
        if (pos < split.size()) {
            const std::size_t comma = split.find(',', pos);
            const std::string piece = split.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            pos = comma == std::string::npos ? split.size() : comma + 1;
            const auto w = ParseInt32(piece, NumberSyntax{});
            if (w && *w > 0 && *w <= 32) width = std::size_t(*w);
        }
        const std::string field = bits.substr(at, width);
        at += field.size();
        uint32_t v = 0;
        for (std::size_t i = 0; i < field.size(); ++i) {
            const bool one = field[i] == '1';
            if (lsbFirst)
                v |= uint32_t(one) << i;
            else
                v = (v << 1) | uint32_t(one);
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*X", int((field.size() + 3) / 4), v);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

SignalAnalysis LaneActions::Analyse(int lane) const {
    if (lane < 0 || lane >= kLaneCount) return {};
    const CaptureRecord& rec = s_.road_.Lane(lane).capture;
    if (rec.count == 0) return {};
    return AnalyseCaptures(LevelsOf(rec));
}

std::string LaneActions::AnalysisReport(int lane) const {
    const SignalAnalysis a = Analyse(lane);
    // A label and its value: a blank between them unless the label ends in a full-width colon
    // (the language file cannot hold a trailing blank).
    struct Labels {
        const UiTextStore& texts;
        std::string Get(const char* key) const {
            std::string l = texts.Get(key);
            if (l.size() < 3 || l.compare(l.size() - 3, 3, "：") != 0) l += ' ';
            return l;
        }
    } t{s_.texts_};
    std::string out = t.Get("sAnalysisKind") + SignalKindName(a.kind) + "\n";
    if (a.kind == SignalKind::PulseDistance || a.kind == SignalKind::PulseWidth) {
        out += t.Get("sAnalysisLead") + (a.hasLead ? PairText(a.lead) : std::string("-")) + "\n";
        out += t.Get("sAnalysisZero") + PairText(a.zero) + "\n";
        out += t.Get("sAnalysisOne") + PairText(a.one) + "\n";
        out += t.Get("sAnalysisTolerance") + std::to_string(a.tolerance) + " µs\n";
        out += t.Get("sAnalysisBits") + std::to_string(a.bits.size()) + " (" + a.split + ", " +
               (a.lsbFirst ? "LSB" : "MSB") + "): " + FieldsInHex(a.bits, a.split, a.lsbFirst) + "\n";
        out += t.Get("sAnalysisFrames") + std::to_string(a.frames) +
               (a.frameGap ? " (" + std::to_string(a.frameGap) + " µs)" : std::string()) + "\n";
        // Confident when the proposed scheme reads the capture back and nothing was skipped.
        const auto scheme = ProposeScheme(a, "check");
        const bool reads = scheme && SchemeReadsCaptures(*scheme, a, LevelsOf(s_.road_.Lane(lane).capture));
        out += t.Get("sAnalysisConfidence") +
               s_.texts_.Get(reads && a.oddPairs == 0 ? "sConfidenceHigh"
                             : reads                  ? "sConfidenceMedium"
                                                      : "sConfidenceLow") +
               "\n";
    } else if (a.kind == SignalKind::Biphase) {
        out += t.Get("sAnalysisHalfBit") + std::to_string(a.halfBit) + " µs\n";
    }
    if (!a.note.empty()) out += a.note + "\n";
    return out;
}

bool LaneActions::CanAddAnalysedScheme(int lane) const {
    const SignalKind kind = Analyse(lane).kind;
    return kind == SignalKind::PulseDistance || kind == SignalKind::PulseWidth;
}

bool LaneActions::AddAnalysedScheme(int lane, std::time_t now) {
    const SignalAnalysis a = Analyse(lane);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    const std::string name = s_.texts_.ChannelMenuTitle(lane) + " " + clock;
    const auto scheme = ProposeScheme(a, Utf8ToGbk(name));
    if (!scheme) {
        s_.Message(s_.texts_.Get("sNothingToPropose"));
        return false;
    }
    if (!s_.Lists().AddScheme(*scheme)) return false;
    // The new scheme decodes the lane at once.
    s_.RunStep([this, lane] { s_.road_.ProcessLane(s_.road_.Lane(lane)); });
    s_.Notify(change::kView);
    return true;
}

LaneComparison LaneActions::Compare() {
    LaneComparison c;
    std::vector<std::vector<int32_t>> captures;
    std::vector<std::string> labels;
    for (int i = 0; i < kLaneCount; ++i) {
        const CaptureRecord& rec = s_.road_.Lane(i).capture;
        if (rec.count == 0) continue;
        captures.push_back(LevelsOf(rec).front());
        labels.push_back(s_.texts_.ChannelMenuTitle(i));
    }
    c.lanes = int(captures.size());
    if (!c.Enough()) {
        s_.Message(s_.texts_.Get("sCompareNeedsTwo"));
        return c;
    }
    c.analysis = AnalyseCaptures(captures);
    c.table = CompareBits(labels, c.analysis.captureBits, c.analysis.split);
    // Air-conditioner frames: the differing bits are named by the setting they feed.
    const int32_t air = s_.settings_.decode.airDecode;
    const bool airRow = s_.processor_.State().airDecoded && air >= 0 && air < 2;
    if (airRow) NameAirFields(c.table, air + 1);
    // Frames of one brand of the library: the settings that differ, and the bits named by them.
    const BrandSettingsComparison brand = CompareBrandSettings(captures, s_.texts_);
    if (!brand.brand.empty()) {
        if (!airRow) NameBrandBits(c.table, brand, s_.texts_);
        c.settingsNote = BrandSettingsNote(brand, labels, s_.texts_);
    }
    return c;
}

}  // namespace vireo
