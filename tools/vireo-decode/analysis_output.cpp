/*
 * Turns the signal analysis of captures into vireo-decode output. AnalysisJson and AnalysisBlock
 * each copy one record's used levels and analyse them. When a pulse-distance or pulse-width scheme
 * was found, they also check whether a user scheme proposed from it reads the capture back.
 * CompareCollector gathers every capture's levels as they arrive, and Render analyses them as one
 * set once Add has been called for all of them.
 */
#include "analysis_output.h"

#include <span>

#include "analysis/bit_comparison.h"
#include "analysis/scheme_proposal.h"
#include "analysis/signal_analysis.h"
#include "json_writer.h"

namespace vireo::cli {

namespace {

// Only the first LevelCount entries belong to the capture; the rest of the record's array is left
// out.
std::vector<int32_t> LevelsOf(const CaptureRecord& r) {
    return {r.levels.begin(), r.levels.begin() + std::ptrdiff_t(r.LevelCount())};
}

std::string PairJson(const LevelPair& p) { return "[" + std::to_string(p.burst) + ", " + std::to_string(p.gap) + "]"; }

// Only for these two kinds are zero, one and tolerance written and a user scheme proposed.
bool HasScheme(const SignalAnalysis& a) {
    return a.kind == SignalKind::PulseDistance || a.kind == SignalKind::PulseWidth;
}

// Whether the proposed user scheme reads the capture's bits back through the user-scheme decoder.
bool SchemeDecodes(const SignalAnalysis& a, const std::vector<int32_t>& levels) {
    // False also when no scheme can be proposed; otherwise the capture is passed as a one-element
    // list.
    const auto scheme = ProposeScheme(a, "analysis");
    if (!scheme) return false;
    const std::vector<std::vector<int32_t>> one{levels};
    return SchemeReadsCaptures(*scheme, a, one);
}

std::string JoinInts(const std::vector<int>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
    return s + "]";
}

std::string JoinStrings(const std::vector<std::string>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + JsonString(v[i]);
    return s + "]";
}

}  // namespace

// Every key is always present: lead becomes null without a lead, and zero, one and tolerance
// become null without a scheme, so the object keeps one shape.
std::string AnalysisJson(const CaptureRecord& record) {
    const auto levels = LevelsOf(record);
    const SignalAnalysis a = AnalyseCapture(levels);
    const bool scheme = HasScheme(a);
    JsonObject o;
    o.Add("kind", SignalKindName(a.kind)).Add("bits", a.bits);
    if (a.hasLead)
        o.AddRaw("lead", PairJson(a.lead));
    else
        o.AddNull("lead");
    if (scheme)
        o.AddRaw("zero", PairJson(a.zero)).AddRaw("one", PairJson(a.one)).Add("tolerance", a.tolerance);
    else
        o.AddNull("zero").AddNull("one").AddNull("tolerance");
    // With no scheme, && stops before SchemeDecodes, so no proposal is run and the key is false.
    o.Add("lsb_first", a.lsbFirst)
        .Add("split", a.split)
        .Add("frames", a.frames)
        .Add("note", a.note)
        .Add("frame_gap", a.frameGap)
        .Add("trailing_burst", a.trailingBurst)
        .Add("half_bit", a.halfBit)
        .Add("scheme_bits", a.schemeBits)
        .Add("scheme_decodes", scheme && SchemeDecodes(a, levels));
    return o.Str();
}

// Only the two scheme kinds get timings, bits, split and frames; biphase shows only its half bit,
// and every kind ends with the note.
std::string AnalysisBlock(const CaptureRecord& record) {
    const auto levels = LevelsOf(record);
    const SignalAnalysis a = AnalyseCapture(levels);
    std::string s = "  analysis: " + std::string(SignalKindName(a.kind)) + "\n";
    if (HasScheme(a)) {
        auto pair = [](const LevelPair& p) { return std::to_string(p.burst) + "/" + std::to_string(p.gap); };
        s += "    lead:      " +
             (a.hasLead ? pair(a.lead) + " (tolerance " + std::to_string(a.leadTolerance) + ")" : "none") + "\n";
        s += "    zero, one: " + pair(a.zero) + ", " + pair(a.one) + " (tolerance " + std::to_string(a.tolerance) +
             ")\n";
        s += "    bits:      " + a.bits + " (" + std::to_string(a.bits.size()) + ")\n";
        s += "    split:     " + a.split + (a.lsbFirst ? ", least" : ", most") + " significant bit first\n";
        s += "    frames:    " + std::to_string(a.frames);
        // The frame gap is shown only from two frames on.
        if (a.frames > 1) s += ", " + std::to_string(a.frameGap) + " us apart";
        s += "\n    scheme:    " +
             std::string(SchemeDecodes(a, levels) ? "reads the capture back" : "does not read the capture back") + "\n";
    } else if (a.kind == SignalKind::Biphase) {
        s += "    half bit:  " + std::to_string(a.halfBit) + " us\n";
    }
    s += "    note:      " + a.note + "\n";
    return s;
}

// Labels use the index the caller passes. allAir_ starts true, and one capture not decoded as the
// air row makes it false for good.
void CompareCollector::Add(std::size_t index, const CaptureRecord& record, bool airDecoded) {
    labels_.push_back("capture " + std::to_string(index));
    captures_.push_back(LevelsOf(record));
    allAir_ = allAir_ && airDecoded;
}

// The bit table is filled only with a common scheme and at least one capture. Otherwise t stays
// default-constructed: the JSON line still carries kind, note and t's empty lists, while the text
// gives only the reason.
std::string CompareCollector::Render(OutputFormat format, int airRow) const {
    const SignalAnalysis a = AnalyseCaptures(captures_);
    const bool ok = HasScheme(a) && !captures_.empty();
    BitComparison t;
    if (ok) {
        t = CompareBits(labels_, a.captureBits, a.split);
        // With a single capture that did not decode as the air row, the fields stay unnamed.
        if (allAir_) NameAirFields(t, airRow);
    }
    if (format == OutputFormat::JsonLines) {
        JsonObject o;
        o.Add("kind", SignalKindName(a.kind)).Add("split", a.split).Add("note", a.note);
        o.AddRaw("labels", JoinStrings(t.labels)).AddRaw("rows", JoinStrings(t.rows));
        o.AddRaw("field_starts", JoinInts(t.fieldStarts)).AddRaw("differing", JoinInts(t.differing));
        o.AddRaw("names", JoinStrings(t.names));
        return JsonObject().AddRaw("compare", o.Str()).Str() + "\n";
    }
    if (!ok) return "compare: no common pulse scheme: " + a.note + "\n";
    return "compare: " + std::string(SignalKindName(a.kind)) + ", split " + a.split + "\n" + ComparisonText(t);
}

}  // namespace vireo::cli
