#include "analysis/signal_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace vireo {

const char* SignalKindName(SignalKind kind) {
    switch (kind) {
        case SignalKind::PulseDistance: return "pulse-distance";
        case SignalKind::PulseWidth: return "pulse-width";
        case SignalKind::Biphase: return "biphase";
        case SignalKind::Unknown: break;
    }
    return "unknown";
}

namespace {

// Durations that belong together: sorted, a new cluster starts at a clear jump. The jump must be
// both relative and absolute so that jitter of a few tens of microseconds on short levels never
// splits one symbol in two.
struct Cluster {
    int32_t lo = 0;
    int32_t hi = 0;
    double mean = 0;
    int count = 0;
};

std::vector<Cluster> Gather(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    std::vector<Cluster> out;
    double sum = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const bool jump = i == 0 || (v[i] - v[i - 1] >= 120 && v[i] > v[i - 1] * 1.3);
        if (jump) {
            if (i) out.back().mean = sum / out.back().count;
            out.push_back({v[i], v[i], 0, 0});
            sum = 0;
        }
        out.back().hi = v[i];
        ++out.back().count;
        sum += v[i];
    }
    if (!out.empty()) out.back().mean = sum / out.back().count;
    return out;
}

// A cluster is one symbol only when its members stay close; noise gathers into wide ones.
bool Tight(const Cluster& c) { return c.hi <= c.lo * 1.5 + 150; }

// Index of the cluster a duration belongs to, -1 for none (a little slack past its members).
int ClusterOf(const std::vector<Cluster>& cs, int32_t v) {
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const double slack = std::max(120.0, 0.2 * cs[i].mean);
        if (v >= cs[i].lo - slack && v <= cs[i].hi + slack) return int(i);
    }
    return -1;
}

int32_t Median(std::vector<int32_t> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

int32_t Round(double x) { return int32_t(std::lround(x)); }

struct Frame {
    std::size_t capture = 0;
    std::size_t begin = 0;  // first level (a burst)
    std::size_t size = 0;  // always odd: the frame ends with a burst
};

// Frames of one capture: split at gaps much longer than its typical level. A gap that ends the
// capture is not part of the last frame.
std::vector<Frame> SplitFrames(std::span<const int32_t> L, std::size_t capture, std::vector<int32_t>& gaps) {
    std::vector<Frame> frames;
    const int32_t threshold = std::max<int32_t>(10 * Median({L.begin(), L.end()}), 8000);
    std::size_t begin = 0;
    auto close = [&](std::size_t end) {
        if (end > begin) frames.push_back({capture, begin, end - begin});
    };
    for (std::size_t i = 1; i < L.size(); i += 2) {
        if (L[i] >= threshold) {
            close(i);
            gaps.push_back(L[i]);
            begin = i + 1;
        }
    }
    std::size_t end = L.size();
    if ((end - begin) % 2 == 0 && end > begin) --end;
    close(end);
    return frames;
}

std::string Join(const std::vector<std::string>& parts, const char* sep) {
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? sep : "") + parts[i];
    return s;
}

std::string Printf(const char* fmt, long a, long b = 0, long c = 0, long d = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
    return buf;
}

std::vector<uint8_t> Bytes(const std::string& bits, bool lsbFirst) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i + 8 <= bits.size(); i += 8) {
        uint8_t b = 0;
        for (int k = 0; k < 8; ++k)
            if (bits[i + std::size_t(k)] == '1') b |= uint8_t(lsbFirst ? 1u << k : 0x80u >> k);
        out.push_back(b);
    }
    return out;
}

// Bit order from check bytes. A byte next to its complement is how remotes that send the least
// significant bit first protect address and command; a last byte that is the sum of the others
// holds only in the order the bits were meant.
void GuessBitOrder(SignalAnalysis& a, std::vector<std::string>& notes) {
    const auto lsb = Bytes(a.bits, true);
    for (std::size_t i = 0; i + 1 < lsb.size(); ++i) {
        if ((lsb[i] ^ lsb[i + 1]) == 0xFF) {
            a.lsbFirst = true;
            notes.push_back(
                Printf("byte %ld and byte %ld are complements: least significant bit first", long(i), long(i + 1)));
            return;
        }
    }
    for (bool order : {true, false}) {
        const auto b = Bytes(a.bits, order);
        if (b.size() < 3) break;
        unsigned sum = 0;
        for (std::size_t i = 0; i + 1 < b.size(); ++i) sum += b[i];
        if (b.back() != 0 && (sum & 0xFF) == b.back()) {
            a.lsbFirst = order;
            notes.push_back(std::string("the last byte is the sum of the others: ") + (order ? "least" : "most") +
                            " significant bit first");
            return;
        }
    }
    a.lsbFirst = false;
    notes.push_back("no check byte found: bit order unknown, most significant bit first assumed");
}

std::string SplitOf(int bits) {
    std::vector<std::string> w;
    for (int left = bits; left > 0; left -= 8) w.push_back(std::to_string(std::min(left, 8)));
    return Join(w, ",");
}

// Half-bit time when every level is one, two or three half bits (a Manchester code), else 0.
int32_t BiphaseHalfBit(const std::vector<int32_t>& levels) {
    const auto cs = Gather(levels);
    if (cs.size() < 2) return 0;
    const double t = cs.front().mean;
    if (t <= 0) return 0;
    bool two = false;
    for (const auto& c : cs) {
        if (!Tight(c)) return 0;
        const double k = c.mean / t;
        const double r = std::round(k);
        if (r < 1 || r > 3 || std::fabs(k - r) > 0.25) return 0;
        two = two || r == 2;
    }
    if (!two) return 0;
    double sum = 0;
    double units = 0;
    for (int32_t v : levels) {
        sum += v;
        units += std::round(v / t);
    }
    return Round(sum / units);
}

}  // namespace

SignalAnalysis AnalyseCapture(std::span<const int32_t> levels) {
    std::vector<std::vector<int32_t>> one{std::vector<int32_t>(levels.begin(), levels.end())};
    return AnalyseCaptures(one);
}

namespace {

// Durations above 100 s are no IR timing: taken as 100 s (and a negative one as 0), every sum,
// difference and multiple of levels the analysis forms stays far inside 32 bits.
constexpr int32_t kMaxAnalysedLevelUs = 100'000'000;

SignalAnalysis AnalyseBounded(std::span<const std::vector<int32_t>> captures) {
    SignalAnalysis a;
    a.captureBits.assign(captures.size(), std::string());
    std::vector<std::string> notes;
    auto unknown = [&](std::string why) {
        a.kind = SignalKind::Unknown;
        a.hasLead = false;  // a lead means something only next to symbols
        a.lead = {};
        notes.push_back(std::move(why));
        a.note = Join(notes, "; ");
        return a;
    };

    // Frames of every capture; the longest frame shape is the data frame (repeat codes are shorter).
    std::vector<Frame> frames;
    for (std::size_t c = 0; c < captures.size(); ++c) {
        std::vector<int32_t> gaps;
        auto fs = SplitFrames(captures[c], c, gaps);
        if (c == 0) {
            a.frames = int(fs.size());
            a.frameGap = gaps.empty() ? 0 : gaps.front();
        }
        frames.insert(frames.end(), fs.begin(), fs.end());
    }
    std::size_t size = 0;
    for (const auto& f : frames) size = std::max(size, f.size);
    if (size < 5) return unknown("too few levels to tell symbols apart");
    std::vector<Frame> data;
    for (const auto& f : frames)
        if (f.size == size) data.push_back(f);
    auto at = [&](const Frame& f, std::size_t i) { return captures[f.capture][f.begin + i]; };

    // Lead: the first pair is a lead when either of its levels fits none of the later ones.
    {
        std::vector<int32_t> bursts, gaps;
        for (const auto& f : data)
            for (std::size_t i = 2; i + 1 < size; i += 2) {
                bursts.push_back(at(f, i));
                gaps.push_back(at(f, i + 1));
            }
        const auto bc = Gather(bursts), gc = Gather(gaps);
        const Frame& f = data.front();
        a.hasLead = ClusterOf(bc, at(f, 0)) < 0 || ClusterOf(gc, at(f, 1)) < 0;
    }
    const std::size_t start = a.hasLead ? 2 : 0;
    if (a.hasLead) {
        double b = 0, g = 0;
        for (const auto& f : data) {
            b += at(f, 0);
            g += at(f, 1);
        }
        a.lead = {Round(b / double(data.size())), Round(g / double(data.size()))};
    }

    std::vector<int32_t> bursts, gaps, all;
    for (const auto& f : data) {
        for (std::size_t i = start; i + 1 < size; i += 2) {
            bursts.push_back(at(f, i));
            gaps.push_back(at(f, i + 1));
        }
        for (std::size_t i = start; i < size; ++i) all.push_back(at(f, i));
    }
    if (bursts.size() < 2) return unknown("too few pairs after the lead to tell symbols apart");
    const auto bc = Gather(bursts), gc = Gather(gaps);

    if (bc.size() >= 2 && gc.size() >= 2) {
        if (const int32_t half = BiphaseHalfBit(all)) {
            a.kind = SignalKind::Biphase;
            a.halfBit = half;
            notes.push_back(
                Printf("bi-phase (Manchester) code, half bit %ld us: bursts and gaps both "
                       "last one or two half bits, which no pulse pair describes",
                       long(half)));
            if (a.hasLead) notes.push_back(Printf("lead %ld/%ld", a.lead.burst, a.lead.gap));
            a.note = Join(notes, "; ");
            return a;
        }
    }

    // Symbols: the two most frequent (burst cluster, gap cluster) combinations of the pairs.
    std::map<std::pair<int, int>, int> combos;
    for (std::size_t k = 0; k < bursts.size(); ++k) ++combos[{ClusterOf(bc, bursts[k]), ClusterOf(gc, gaps[k])}];
    std::vector<std::pair<int, std::pair<int, int>>> ranked;
    for (const auto& [key, n] : combos) ranked.push_back({n, key});
    std::sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    if (ranked.size() < 2) {
        if (!Tight(bc.front()) || !Tight(gc.front())) return unknown("the durations do not gather into a few values");
        return unknown("every pair is alike: there is no second symbol to tell bits by");
    }
    auto symA = ranked[0].second, symB = ranked[1].second;
    const int covered = ranked[0].first + ranked[1].first;
    if (covered * 4 < int(bursts.size()) * 3)
        return unknown(Printf("only %ld of %ld pairs fit two symbols", covered, long(bursts.size())));
    for (auto s : {symA, symB})
        if (!Tight(bc[std::size_t(s.first)]) || !Tight(gc[std::size_t(s.second)]))
            return unknown("the durations do not gather into a few values");

    a.bitInBurst = symA.first != symB.first;
    a.bitInGap = symA.second != symB.second;
    a.kind = a.bitInBurst ? SignalKind::PulseWidth : SignalKind::PulseDistance;
    auto pairOf = [&](std::pair<int, int> s) {
        return LevelPair{Round(bc[std::size_t(s.first)].mean), Round(gc[std::size_t(s.second)].mean)};
    };
    LevelPair pa = pairOf(symA), pb = pairOf(symB);
    const bool aShorter = a.bitInBurst ? pa.burst < pb.burst : pa.gap < pb.gap;
    if (!aShorter) {
        std::swap(pa, pb);
        std::swap(symA, symB);
    }
    a.zero = pa;
    a.one = pb;

    // Tolerance: half the distance between the symbols, at least the spread seen in them.
    const int32_t distance = std::max(std::abs(pb.burst - pa.burst), std::abs(pb.gap - pa.gap));
    int32_t spread = 0;
    for (std::size_t k = 0; k < bursts.size(); ++k) {
        const std::pair<int, int> key{ClusterOf(bc, bursts[k]), ClusterOf(gc, gaps[k])};
        const LevelPair* p = key == symA ? &a.zero : key == symB ? &a.one : nullptr;
        if (!p) continue;
        spread = std::max({spread, std::abs(bursts[k] - p->burst), std::abs(gaps[k] - p->gap)});
    }
    a.tolerance = std::max(distance / 2, spread + 1);
    if (a.hasLead) {
        int32_t leadSpread = 0;
        for (const auto& f : data)
            leadSpread = std::max({leadSpread, std::abs(at(f, 0) - a.lead.burst), std::abs(at(f, 1) - a.lead.gap)});
        a.leadTolerance = std::max(leadSpread, a.tolerance);
    }

    // Bits of a frame; the lone last burst is a bit of a pulse-width code, a stop burst otherwise.
    int32_t trailing = 0;
    bool lastBurstBit = false;
    auto readFrame = [&](const Frame& f, int* odd) {
        std::string bits;
        for (std::size_t i = start; i + 1 < size; i += 2) {
            const std::pair<int, int> key{ClusterOf(bc, at(f, i)), ClusterOf(gc, at(f, i + 1))};
            if (key == symA)
                bits += '0';
            else if (key == symB)
                bits += '1';
            else if (odd)
                ++*odd;
        }
        const int32_t last = at(f, size - 1);
        if (a.kind == SignalKind::PulseWidth) {
            const int k = ClusterOf(bc, last);
            lastBurstBit = k == symA.first || k == symB.first;
            if (k == symA.first)
                bits += '0';
            else if (k == symB.first)
                bits += '1';
        } else {
            trailing = last;
        }
        return bits;
    };
    bool first = true;
    bool lastBitUnread = false;
    const std::size_t reference = data.front().capture;  // the first capture with a data frame
    for (const auto& f : data) {
        if (f.capture == reference && first) {
            a.bits = readFrame(f, &a.oddPairs);
            a.trailingBurst = trailing;
            lastBitUnread = lastBurstBit;
            a.captureBits[reference] = a.bits;
            first = false;
        } else if (f.capture == reference) {
            a.repeatsAlike = a.repeatsAlike && readFrame(f, nullptr) == a.bits;
        } else if (a.captureBits[f.capture].empty()) {
            a.captureBits[f.capture] = readFrame(f, nullptr);
        }
    }
    a.schemeBits = int(a.bits.size()) - (lastBitUnread ? 1 : 0);
    a.split = SplitOf(a.schemeBits);

    // What was found, plainly.
    std::string head = SignalKindName(a.kind);
    if (a.hasLead)
        head += Printf(", lead %ld/%ld", a.lead.burst, a.lead.gap);
    else
        head += ", no lead";
    head += Printf(", 0 = %ld/%ld, 1 = %ld/%ld", a.zero.burst, a.zero.gap, a.one.burst, a.one.gap);
    head += a.bitInBurst && a.bitInGap ? " (burst and gap both carry the bit)"
            : a.bitInBurst             ? " (the burst carries the bit)"
                                       : " (the gap carries the bit)";
    head += Printf(", tolerance %ld, %ld bits", a.tolerance, long(a.bits.size()));
    if (a.trailingBurst) head += Printf(", trailing burst %ld", a.trailingBurst);
    notes.insert(notes.begin(), head);
    if (a.frames > 1)
        notes.push_back(Printf("%ld frames, %ld us apart", a.frames, a.frameGap) +
                        (a.repeatsAlike ? ", repeats alike" : ", the repeats differ from the first frame"));
    if (a.oddPairs) notes.push_back(Printf("%ld pairs fit neither symbol and are skipped", a.oddPairs));
    if (lastBitUnread)
        notes.push_back("the last bit is a lone burst with no gap after it: a user scheme reads the others");
    for (std::size_t c = 1; c < captures.size(); ++c)
        if (a.captureBits[c].empty()) notes.push_back(Printf("capture %ld holds no frame of this shape", long(c)));
    GuessBitOrder(a, notes);
    a.note = Join(notes, "; ");
    return a;
}

}  // namespace

SignalAnalysis AnalyseCaptures(std::span<const std::vector<int32_t>> captures) {
    std::vector<std::vector<int32_t>> bounded(captures.begin(), captures.end());
    for (auto& capture : bounded)
        for (int32_t& v : capture) v = std::clamp(v, 0, kMaxAnalysedLevelUs);
    return AnalyseBounded(bounded);
}

}  // namespace vireo
