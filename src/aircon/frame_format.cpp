#include "aircon/frame_format.h"

#include <algorithm>
#include <cstdlib>

namespace vireo::aircon {
namespace {

// Receivers stretch marks and shorten spaces by up to ~150 us, and remotes run their clocks a
// few per cent off: 30 % or 150 us, whichever is more.
bool Near(int32_t got, uint32_t want, int percent = 30) {
    const int64_t tolerance = std::max<int64_t>(int64_t(want) * percent / 100, 150);
    return got > 0 && std::llabs(int64_t(got) - int64_t(want)) <= tolerance;
}

// A gap ends a section: clearly longer than any bit space.
bool IsGap(int32_t got, uint32_t want, const FrameFormat& f) {
    const int64_t least = std::max<int64_t>(int64_t(want) / 2, int64_t(f.oneSpace) + 400);
    return int64_t(got) >= least;
}

bool GetBit(std::span<const uint8_t> state, BitPlace p) { return (state[p.byte] >> p.bit) & 1; }

// The bit that section `s` sends at position i (before inversion).
bool SourceBit(const Section& s, BitOrder order, std::span<const uint8_t> state, std::size_t i) {
    if (s.kind == SectionKind::Constant) {
        const std::size_t shift = order == BitOrder::LsbFirst ? i : s.bits - 1 - i;
        return (s.constant >> shift) & 1;
    }
    return GetBit(state, PlaceOfSentBit(order, s.first, s.bits, i));
}

enum class Outcome { Read, Missing, Broken };

// Reads one section at levels[pos]; Missing when the capture ends before it starts.
Outcome ReadSection(std::span<const int32_t> levels, std::size_t& pos, const FrameFormat& f, const Section& s,
                    std::span<uint8_t> state, bool& copiesOk) {
    const std::size_t n = levels.size();
    if (pos >= n) return Outcome::Missing;
    std::size_t p = pos;
    for (uint16_t d : s.header) {
        if (d == 0) break;
        if (p >= n || !Near(levels[p], d)) return Outcome::Broken;
        ++p;
    }
    const uint32_t threshold = (uint32_t(f.zeroSpace) + f.oneSpace) / 2;
    bool same = true;
    for (std::size_t i = 0; i < s.bits; ++i) {
        if (p + 1 >= n) return Outcome::Broken;
        const int32_t mark = levels[p], space = levels[p + 1];
        bool one;
        if (f.oneMark != 0) {
            one = (mark > int32_t((uint32_t(f.bitMark) + f.oneMark) / 2)) == (f.oneMark > f.bitMark);
        } else {
            // Some brands send 1 with the shorter space.
            one = (space > int32_t(threshold)) == (f.oneSpace > f.zeroSpace);
        }
        const uint16_t wantMark = one && f.oneMark != 0 ? f.oneMark : f.bitMark;
        if (!Near(mark, wantMark, f.tolerance) || !Near(space, one ? f.oneSpace : f.zeroSpace, f.tolerance))
            return Outcome::Broken;
        p += 2;
        switch (s.kind) {
            case SectionKind::Data: {
                const BitPlace place = PlaceOfSentBit(f.order, s.first, s.bits, i);
                if (one) state[place.byte] = uint8_t(state[place.byte] | (1u << place.bit));
                break;
            }
            case SectionKind::Copy: same = same && one == SourceBit(s, f.order, state, i); break;
            case SectionKind::InvertedCopy: same = same && one != SourceBit(s, f.order, state, i); break;
            case SectionKind::Constant:
                if (one != SourceBit(s, f.order, state, i)) return Outcome::Broken;
                break;
        }
    }
    if (s.footerMark != 0) {
        if (p >= n || !Near(levels[p], s.footerMark)) return Outcome::Broken;
        ++p;
    }
    if (s.gap != 0 && p < n) {
        if (!IsGap(levels[p], s.gap, f)) return Outcome::Broken;
        ++p;
    }
    if (!same) copiesOk = false;
    pos = p;
    return Outcome::Read;
}

bool OnlyCopiesFrom(const FrameFormat& f, std::size_t index) {
    for (std::size_t i = index; i < f.sections.size(); ++i)
        if (f.sections[i].kind == SectionKind::Data || f.sections[i].kind == SectionKind::Constant) return false;
    return true;
}

// One whole frame (every section once) at pos.
bool ReadOnce(std::span<const int32_t> levels, std::size_t& pos, const FrameFormat& f, std::span<uint8_t> state,
              bool& copiesOk) {
    std::size_t p = pos;
    for (std::size_t i = 0; i < f.sections.size(); ++i) {
        const Section& s = f.sections[i];
        const std::size_t before = p;
        const Outcome o = ReadSection(levels, p, f, s, state, copiesOk);
        if (o == Outcome::Read) continue;
        if (s.optional) {
            p = before;
            continue;
        }
        if (o == Outcome::Missing && OnlyCopiesFrom(f, i)) break;
        return false;
    }
    pos = p;
    return true;
}

// Manchester frames: the capture as a run of half periods (true for mark), each remembering
// the level it came from; it stops at the first duration that is no whole number of them.
struct Halves {
    std::vector<bool> mark;
    std::vector<std::size_t> level;
};

Halves SplitIntoHalves(std::span<const int32_t> levels, std::size_t start, const FrameFormat& f) {
    Halves h;
    int64_t half = f.halfPeriod;
    // A remote whose clock runs a few per cent off sends every half that much longer or shorter:
    // the half period is measured on the first header mark (a known number of halves).
    const uint16_t first = f.sections.empty() ? 0 : f.sections.front().header[0];
    if (first != 0 && start < levels.size()) {
        const int64_t halves = (first + half / 2) / half, measured = levels[start] / std::max<int64_t>(1, halves);
        if (measured * 10 >= half * 7 && measured * 10 <= half * 13) half = measured;
    }
    for (std::size_t i = start; i < levels.size(); ++i) {
        const int64_t d = levels[i];
        const int64_t n = (d + half / 2) / half;
        // A receiver's error does not grow with the length; a remote's clock error does.
        const int64_t tolerance = std::max<int64_t>(150, half * f.tolerance / 100) + n * half / 20;
        if (n < 1 || n > 16 || std::llabs(d - n * half) > tolerance) break;
        for (int64_t k = 0; k < n; ++k) {
            h.mark.push_back(i % 2 == 0);
            h.level.push_back(i);
        }
    }
    return h;
}

// `count` halves of one level at h[pos].
bool TakeHalves(const Halves& h, std::size_t& pos, std::size_t count, bool mark) {
    for (std::size_t k = 0; k < count; ++k, ++pos)
        if (pos >= h.mark.size() || h.mark[pos] != mark) return false;
    return true;
}

std::size_t HalvesOf(uint32_t duration, const FrameFormat& f) { return (duration + f.halfPeriod / 2) / f.halfPeriod; }

// One send (every section) at h[pos] into state.
bool ReadManchesterSend(const Halves& h, std::size_t& pos, const FrameFormat& f, std::span<uint8_t> state) {
    for (const Section& s : f.sections) {
        bool mark = true;
        for (uint16_t d : s.header) {
            if (d == 0) break;
            if (!TakeHalves(h, pos, HalvesOf(d, f), mark)) return false;
            mark = !mark;
        }
        for (std::size_t i = 0; i < s.bits; ++i) {
            if (pos + 1 >= h.mark.size() || h.mark[pos] == h.mark[pos + 1]) return false;
            const bool one = !h.mark[pos];
            pos += 2;
            if (s.kind == SectionKind::Data && one) {
                const BitPlace place = PlaceOfSentBit(f.order, s.first, s.bits, i);
                state[place.byte] = uint8_t(state[place.byte] | (1u << place.bit));
            }
        }
    }
    return true;
}

FrameRead ReadManchester(std::span<const int32_t> levels, std::size_t start, const FrameFormat& f,
                         std::span<uint8_t> state) {
    FrameRead r;
    const Halves h = SplitIntoHalves(levels, start, f);
    std::size_t pos = 0;
    if (!ReadManchesterSend(h, pos, f, state)) return r;
    r.ok = true;
    r.frames = 1;
    uint8_t buffer[128];
    std::span<uint8_t> again(buffer, std::min(state.size(), sizeof buffer));
    while (r.frames < std::max(1, f.sends)) {
        std::size_t p = pos;
        std::fill(again.begin(), again.end(), uint8_t(0));
        if (!ReadManchesterSend(h, p, f, again) || !std::equal(again.begin(), again.end(), state.begin())) break;
        ++r.frames;
        pos = p;
    }
    // The closing mark, when the capture holds it.
    const uint16_t footer = f.sections.empty() ? 0 : f.sections.back().footerMark;
    std::size_t p = pos;
    if (footer != 0 && TakeHalves(h, p, HalvesOf(footer, f), true)) pos = p;
    // Levels are used whole: a half that shares its level with the next part ends the reading there.
    r.next = pos == 0 ? start : h.level[pos - 1] + 1;
    return r;
}

std::vector<int32_t> WriteManchester(const FrameFormat& f, std::span<const uint8_t> state) {
    std::vector<int32_t> out;
    auto put = [&out](bool mark, int32_t duration) {
        // Levels alternate, starting with a mark: a half of the same level lengthens the last one.
        if (!out.empty() && (out.size() % 2 == 1) == mark)
            out.back() += duration;
        else if (out.empty() && !mark)
            return;  // a press starts with its first mark
        else
            out.push_back(duration);
    };
    const int32_t half = f.halfPeriod;
    for (int send = 0; send < std::max(1, f.sends); ++send) {
        for (const Section& s : f.sections) {
            bool mark = true;
            for (uint16_t d : s.header) {
                if (d == 0) break;
                put(mark, d);
                mark = !mark;
            }
            for (std::size_t i = 0; i < s.bits; ++i) {
                const bool one = SourceBit(s, f.order, state, i) != (s.kind == SectionKind::InvertedCopy);
                put(!one, half);
                put(one, half);
            }
        }
    }
    if (!f.sections.empty() && f.sections.back().footerMark != 0) put(true, f.sections.back().footerMark);
    // A press ends with its last mark.
    if (out.size() % 2 == 0 && !out.empty()) out.pop_back();
    return out;
}

}  // namespace

BitPlace PlaceOfSentBit(BitOrder order, std::size_t first, std::size_t bits, std::size_t index) {
    if (order == BitOrder::LsbFirst) return {first + index / 8, int(index % 8)};
    const std::size_t p = index + (8 - bits % 8) % 8;
    return {first + p / 8, 7 - int(p % 8)};
}

std::size_t StateSize(const FrameFormat& format) {
    std::size_t size = 0;
    for (const Section& s : format.sections)
        if (s.kind == SectionKind::Data) size = std::max<std::size_t>(size, s.first + (s.bits + 7) / 8u);
    return size;
}

FrameRead ReadFrame(std::span<const int32_t> levels, std::size_t start, const FrameFormat& format,
                    std::span<uint8_t> state) {
    std::fill(state.begin(), state.end(), uint8_t(0));
    if (format.halfPeriod != 0) return ReadManchester(levels, start, format, state);
    FrameRead r;
    std::size_t pos = start;
    if (!ReadOnce(levels, pos, format, state, r.copiesOk)) return r;
    r.ok = true;
    r.frames = 1;
    // Repeats of the whole frame in the same press: each must carry the same state.
    uint8_t buffer[128];
    std::span<uint8_t> again(buffer, std::min(state.size(), sizeof buffer));
    while (pos + 1 < levels.size() && IsGap(levels[pos], format.repeatGap ? format.repeatGap : 4000, format)) {
        std::size_t p = pos + 1;
        bool copies = true;
        std::fill(again.begin(), again.end(), uint8_t(0));
        if (!ReadOnce(levels, p, format, again, copies) || !std::equal(again.begin(), again.end(), state.begin()))
            break;
        r.copiesOk = r.copiesOk && copies;
        ++r.frames;
        pos = p;
    }
    // A trailing gap belongs to the frame.
    r.next = pos;
    return r;
}

std::vector<int32_t> WriteFrame(const FrameFormat& f, std::span<const uint8_t> state) {
    if (f.halfPeriod != 0) return WriteManchester(f, state);
    std::vector<int32_t> out;
    for (int send = 0; send < std::max(1, f.sends); ++send) {
        if (send > 0) out.push_back(int32_t(f.repeatGap));
        for (std::size_t k = 0; k < f.sections.size(); ++k) {
            const Section& s = f.sections[k];
            for (uint16_t d : s.header) {
                if (d == 0) break;
                out.push_back(d);
            }
            for (std::size_t i = 0; i < s.bits; ++i) {
                bool one = SourceBit(s, f.order, state, i);
                if (s.kind == SectionKind::InvertedCopy) one = !one;
                out.push_back(one && f.oneMark != 0 ? f.oneMark : f.bitMark);
                out.push_back(one ? f.oneSpace : f.zeroSpace);
            }
            if (s.footerMark != 0) out.push_back(s.footerMark);
            const bool last = k + 1 == f.sections.size();
            if (s.gap != 0 && !last) out.push_back(int32_t(s.gap));
        }
    }
    return out;
}

}  // namespace vireo::aircon
