#include "protocols/protocol_engine.h"

#include <algorithm>
#include <cmath>

namespace vireo::protocols {

Capture::Capture(std::span<const int32_t> l) : levels(l), start(l.size() + 1, 0.0) {
    for (std::size_t i = 0; i < l.size(); ++i) start[i + 1] = start[i] + l[i];
}

namespace {

uint64_t Mask(int width) { return width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1; }

// The matcher's place in the capture: level i, of which `used` microseconds are already read
// (biphase halves and merged gaps read one level in parts).
struct Cursor {
    std::size_t i = 0;
    double used = 0;
};

class FrameMatcher {
public:
    FrameMatcher(const ProtocolDef& def, const Capture& cap) : def_(def), cap_(cap), n_(cap.levels.size()) {}

    // Reads one frame from `c`; fields found go to `fields`. With `verify` the fields are known
    // already (a repeat of the frame read) and the frame must send the same values. False when
    // it does not fit.
    bool Match(const Frame& frame, Cursor& c, FieldValues& fields, bool verify, int& fixedParts, double& cost) {
        uint64_t assigned[kMaxFields] = {};
        frameStart_ = true;
        pendingCount_ = 0;
        lastBit_ = 0;
        const double t0 = cap_.start[c.i] + c.used;
        const std::size_t count = frame.items.size();
        for (std::size_t k = 0; k < count; ++k) {
            const FrameItem& it = frame.items[k];
            switch (it.kind) {
                case FrameItem::Kind::Duration:
                    if (k + 1 == count || (it.us < 0 && k + 1 < count && !Follows(frame, k))) {
                        if (!Gap(c, -it.us)) return false;
                    } else {
                        if (!Consume(c, it.us, cost)) return false;
                        ++fixedParts;
                    }
                    break;
                case FrameItem::Kind::Extent: {
                    const double elapsed = cap_.start[std::min(c.i, n_)] + c.used - t0;
                    if (!Gap(c, std::max(0.0, it.us - elapsed))) return false;
                    break;
                }
                case FrameItem::Kind::Bits: {
                    uint64_t want = 0;
                    const bool fixed = it.known || it.expr.IsConstant();
                    if (fixed) want = (it.expr.Eval(fields.data()) >> it.offset) & Mask(it.width);
                    uint64_t got = 0;
                    if (!Bits(it, c, fixed, want, got, cost)) return false;
                    if (it.inverted) got = ~got & Mask(it.width);
                    if (fixed) {
                        fixedParts += it.width;
                    } else if (it.field >= 0 && verify) {
                        if (((fields[it.field] >> it.offset) & Mask(it.width)) != got) return false;
                    } else if (it.field >= 0) {
                        fields[it.field] |= got << it.offset;
                        assigned[it.field] |= Mask(it.width) << it.offset;
                    } else {
                        if (pendingCount_ == kMaxPending) return false;
                        pending_[pendingCount_++] = {&it, got};
                    }
                    break;
                }
            }
        }
        // Fields the frame does not send take their defaults; then the checks that read later fields.
        for (std::size_t f = 0; f < def_.fields.size() && !verify; ++f)
            if (assigned[f] == 0 && def_.fields[f].hasDefault)
                fields[f] = def_.fields[f].defaultValue.Eval(fields.data()) & def_.fields[f].max;
        for (int p = 0; p < pendingCount_; ++p) {
            const FrameItem& it = *pending_[p].item;
            if (((it.expr.Eval(fields.data()) >> it.offset) & Mask(it.width)) != pending_[p].got) return false;
            fixedParts += it.width;
        }
        pendingCount_ = 0;
        return true;
    }

private:
    // A gap followed by bits or a burst inside the frame is an ordinary duration; the last item
    // and a gap before an extent are lead-outs.
    static bool Follows(const Frame& frame, std::size_t k) {
        return frame.items[k + 1].kind != FrameItem::Kind::Extent;
    }

    // A lead-out gap: long enough, or the capture ends (the sampler keeps no final gap).
    bool Gap(Cursor& c, double expected) {
        frameStart_ = false;
        if (c.i >= n_) return true;
        if (c.i % 2 == 0) return false;  // a burst where the gap should be
        const double avail = cap_.levels[c.i] - c.used;
        if (avail < std::min(expected * 0.5, 8000.0)) return false;
        ++c.i;
        c.used = 0;
        return true;
    }

    bool Consume(Cursor& c, double e, double& cost) {
        if (c.i >= n_) return e < 0;  // gaps after the end: the capture's missing final gap
        const bool mark = c.i % 2 == 0;
        if (mark != (e > 0)) {
            // A frame that starts with a gap (biphase) starts at the burst after the gap before it.
            return e < 0 && frameStart_ && c.used == 0;
        }
        frameStart_ = false;
        const double x = std::fabs(e);
        const double avail = cap_.levels[c.i] - c.used;
        const double tol = Tolerance(x);
        const double err = std::fabs(avail - x);
        // A level longer by most of the shortest symbol duration holds the next duration too.
        const bool holdsMore = def_.splitLevels && avail - x >= 0.75 * def_.shortest;
        if (err <= tol && !holdsMore) {
            cost += err / tol;
            ++c.i;
            c.used = 0;
            return true;
        }
        if (avail > x) {  // this duration and the next of the same kind merged into one level
            c.used += x;
            return true;
        }
        return false;
    }

    bool Symbol(const std::vector<double>& sym, double scale, Cursor& c, double& cost) {
        for (double d : sym)
            if (!Consume(c, d * scale, cost)) return false;
        return true;
    }

    bool Bits(const FrameItem& it, Cursor& c, bool fixed, uint64_t want, uint64_t& got, double& cost) {
        const int k = def_.bitsPerSymbol;
        const int groups = it.width / k;
        const uint64_t symMask = Mask(k);
        got = 0;
        for (int g = 0; g < groups; ++g) {
            const int shift = it.msbFirst ? it.width - k * (g + 1) : k * g;
            const auto& symbols = it.alphabet ? def_.symbols2 : def_.symbols;
            const bool hasSame = !def_.same.empty();
            if (fixed) {
                const uint64_t s = (want >> shift) & symMask;
                const auto& sym = hasSame && int(s) == lastBit_ ? def_.same : symbols[s];
                if (!Symbol(sym, it.scale, c, cost)) return false;
                lastBit_ = int(s);
                continue;
            }
            // Every symbol is tried.
            const bool startFlag = frameStart_;
            int best = -1;
            bool bestBoundary = false;
            double bestCost = 0;
            Cursor bestCursor;
            // With a "same" symbol (a bit equal to the one before), it is one more candidate.
            const std::size_t candidates = symbols.size() + (hasSame ? 1 : 0);
            for (std::size_t s = 0; s < candidates; ++s) {
                Cursor t = c;
                double sc = 0;
                frameStart_ = startFlag;
                if (!Symbol(s < symbols.size() ? symbols[s] : def_.same, it.scale, t, sc)) continue;
                const bool boundary = t.used == 0;
                // Where levels hold parts of several symbols (biphase, pulse position) the closest
                // timing decides; elsewhere a symbol that stops inside a level is possible only
                // before a gap of the frame, so the one that ends on a boundary comes first.
                const bool better =
                    best < 0 ||
                    (def_.splitLevels
                         ? (sc < bestCost - 1e-9 || (std::fabs(sc - bestCost) <= 1e-9 && boundary && !bestBoundary))
                         : ((boundary && !bestBoundary) || (boundary == bestBoundary && sc < bestCost)));
                if (better) {
                    best = s < symbols.size() ? int(s) : lastBit_;
                    bestBoundary = boundary;
                    bestCost = sc;
                    bestCursor = t;
                }
            }
            if (best < 0) return false;
            frameStart_ = false;
            c = bestCursor;
            cost += bestCost;
            got |= uint64_t(best) << shift;
            lastBit_ = best;
        }
        return true;
    }

    struct Pending {
        const FrameItem* item;
        uint64_t got;
    };
    const ProtocolDef& def_;
    const Capture& cap_;
    std::size_t n_;
    bool frameStart_ = true;
    int lastBit_ = 0;  // the bit read last in this frame (for the "same" symbol)
    static constexpr int kMaxPending = 64;  // checks tested after the frame; no definition has as many
    Pending pending_[kMaxPending];
    int pendingCount_ = 0;
};

// The levels under construction; a duration of the same kind as the last level lengthens it.
class Levels {
public:
    void Add(double us) {
        if (us == 0) return;
        const bool mark = us > 0;
        if (v_.empty() && !mark) return;  // a signal starts with a burst
        if (!v_.empty() && mark == lastMark_) {
            v_.back() += std::fabs(us);
        } else {
            v_.push_back(std::fabs(us));
            lastMark_ = mark;
        }
        elapsed_ += std::fabs(us);
    }
    double Elapsed() const { return elapsed_; }
    std::vector<int32_t> Rounded() const {
        std::vector<int32_t> out;
        out.reserve(v_.size());
        for (double d : v_) out.push_back(int32_t(std::lround(std::max(1.0, d))));
        return out;
    }

private:
    std::vector<double> v_;
    bool lastMark_ = false;
    double elapsed_ = 0;
};

void Emit(const ProtocolDef& def, const Frame& frame, const FieldValues& fields, Levels& out) {
    const double t0 = out.Elapsed();
    const int k = def.bitsPerSymbol;
    int lastBit = 0;
    for (const FrameItem& it : frame.items) {
        switch (it.kind) {
            case FrameItem::Kind::Duration: out.Add(it.us); break;
            case FrameItem::Kind::Extent: {
                // A frame longer than its extent still gets a gap the decoder reads as a lead-out.
                const double gap = it.us - (out.Elapsed() - t0);
                out.Add(-std::max(gap, 4000.0));
                break;
            }
            case FrameItem::Kind::Bits: {
                const uint64_t v = (it.expr.Eval(fields.data()) >> it.offset) & Mask(it.width);
                for (int g = 0; g < it.width / k; ++g) {
                    const int shift = it.msbFirst ? it.width - k * (g + 1) : k * g;
                    const auto& symbols = it.alphabet ? def.symbols2 : def.symbols;
                    const int bit = int((v >> shift) & Mask(k));
                    const auto& sym = !def.same.empty() && bit == lastBit ? def.same : symbols[bit];
                    for (double d : sym) out.Add(d * it.scale);
                    lastBit = bit;
                }
                break;
            }
        }
    }
}

}  // namespace

bool DecodeWith(const ProtocolDef& def, const Capture& capture, EngineMatch& out) {
    const auto& L = capture.levels;
    if (L.empty()) return false;
    if (def.leadMark > 0) {
        if (std::fabs(L[0] - def.leadMark) > Tolerance(def.leadMark)) return false;
        if (L.size() > 1 && std::fabs(L[1] - def.leadSpace) > Tolerance(def.leadSpace) && L[1] < def.leadSpace)
            return false;
    }
    FrameMatcher m(def, capture);
    Cursor c;
    out = EngineMatch{};
    if (!m.Match(def.frame, c, out.fields, false, out.fixedParts, out.cost)) return false;
    out.frames = 1;
    Cursor end = c;
    // Repeats: the repeat frame, or the frame again with the same fields.
    const Frame& rep = def.repeat.Empty() ? def.frame : def.repeat;
    while (end.i < L.size()) {
        Cursor t = end;
        FieldValues f = out.fields;
        int fixed = 0;
        double cost = 0;
        if (!m.Match(rep, t, f, true, fixed, cost)) break;
        if (t.i <= end.i) break;
        end = t;
        ++out.frames;
        out.cost += cost;
    }
    if (!def.ending.Empty() && end.i < L.size()) {
        Cursor t = end;
        FieldValues f = out.fields;
        int fixed = 0;
        double cost = 0;
        if (m.Match(def.ending, t, f, true, fixed, cost) && t.i > end.i) {
            end = t;
            ++out.frames;
        }
    }
    out.levelsUsed = int(std::min(end.i, L.size()));
    out.continues = end.i < L.size();
    return true;
}

std::vector<int32_t> GenerateWith(const ProtocolDef& def, const FieldValues& fields, int repeats) {
    Levels out;
    Emit(def, def.frame, fields, out);
    for (int r = 0; r < repeats; ++r) Emit(def, def.repeat.Empty() ? def.frame : def.repeat, fields, out);
    if (!def.ending.Empty()) Emit(def, def.ending, fields, out);
    return out.Rounded();
}

}  // namespace vireo::protocols
