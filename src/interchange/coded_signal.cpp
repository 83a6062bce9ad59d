/*
 * Describes a captured level list as a LIRC-style coded remote, and maps that description to and
 * from well-known protocol fields. DescribeCoded cuts the first frame at the first long gap and
 * tries the space-encoded, RC6 and RC5 decoders in that order. It keeps the first result only if
 * CodedLevels rebuilds levels close to the captured frame. CodedLevels goes through AsRemote and
 * LircEncode, except for frames over 64 bits, which it lays out from longBits itself.
 * RecogniseKnown reads protocol fields by bit count and timings, and CodedFromKnown builds a
 * signal back with fixed timings.
 */
#include "interchange/coded_signal.h"

#include <algorithm>
#include <cmath>

#include "interchange/lircd_conf.h"

namespace vireo {

namespace {

// A gap at least this long ends a frame: longer than any header or symbol gap of the protocols
// described here, shorter than any pause between repeated frames.
constexpr int32_t kFrameGapUs = 8000;

// True when value lies within tolerance times nominal of it; Near(700, 560) holds since 140 <=
// 168, while Near(800, 560) does not.
bool Near(int32_t value, double nominal, double tolerance = 0.3) {
    return std::fabs(double(value) - nominal) <= nominal * tolerance;
}

// Values that fall into at most two groups of similar length: the two group means, and for each
// value which group it is in (false: the shorter). nullopt when one group would not do and two
// do not fit either.
struct TwoGroups {
    double low = 0, high = 0;
    bool split = false;
    std::vector<bool> isHigh;
};

std::optional<TwoGroups> Group(const std::vector<int32_t>& values) {
    TwoGroups g;
    // An empty list counts as one group with both means 0.
    if (values.empty()) return g;
    const auto [mn, mx] = std::minmax_element(values.begin(), values.end());
    g.isHigh.assign(values.size(), false);
    // One group when the spread is small: 560 and 600 stay together because 600 < 1.5 * 560 + 60 =
    // 900.
    if (*mx < *mn * 1.5 + 60) {
        double sum = 0;
        for (int32_t v : values) sum += v;
        g.low = g.high = sum / double(values.size());
        return g;
    }
    // The geometric mean of the extremes lies between them, so the smallest value is always low
    // and the largest always high, and neither mean divides by zero; for 560 and 1690 the
    // threshold is about 973.
    const double threshold = std::sqrt(double(*mn) * double(*mx));
    double sumLow = 0, sumHigh = 0;
    int nLow = 0, nHigh = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] > threshold) {
            g.isHigh[i] = true;
            sumHigh += values[i];
            ++nHigh;
        } else {
            sumLow += values[i];
            ++nLow;
        }
    }
    g.low = sumLow / nLow;
    g.high = sumHigh / nHigh;
    g.split = true;
    // A value more than 35% and more than 120 us off its group mean shows a third length, so the
    // list is refused.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!Near(values[i], g.isHigh[i] ? g.high : g.low, 0.35) &&
            std::fabs(values[i] - (g.isHigh[i] ? g.high : g.low)) > 120)
            return std::nullopt;
    return g;
}

int32_t Round(double v) { return int32_t(std::lround(v)); }

// Appends at the least significant end, so the first bit sent ends up most significant; value
// stops growing at 64 bits while longBits keeps every bit until SpaceEncoded clears it for short
// frames.
void PushBit(CodedSignal& c, bool bit) {
    if (c.bits < 64) {
        c.value = (c.value << 1) | (bit ? 1u : 0u);
        ++c.bits;
    }
    c.longBits.push_back(bit ? 1 : 0);
}

// Collects symbol bursts and gaps from level 2 on, decides whether the first pair is a header, and
// groups bursts and gaps into at most two lengths each; whichever side splits carries the bits.
std::optional<CodedSignal> SpaceEncoded(std::span<const int32_t> frame, int32_t gap) {
    std::size_t n = frame.size();
    if (n < 9) return std::nullopt;
    std::size_t first = 0;
    CodedSignal c;
    // Marks and gaps of the symbols, header aside.
    std::vector<int32_t> marks, spaces;
    for (std::size_t i = 2; i + 1 < n; i += 2) {
        marks.push_back(frame[i]);
        spaces.push_back(frame[i + 1]);
    }
    std::vector<int32_t> sortedMarks = marks, sortedSpaces = spaces;
    std::sort(sortedMarks.begin(), sortedMarks.end());
    std::sort(sortedSpaces.begin(), sortedSpaces.end());
    const double medMark = sortedMarks[sortedMarks.size() / 2];
    const double maxSpace = sortedSpaces.back();
    // The first pair is a header when its burst exceeds 1.6 times the median symbol burst or its
    // gap exceeds 1.6 times the longest symbol gap; a 9000 us burst against 560 us bursts
    // qualifies. Otherwise the first pair is an ordinary symbol and goes in front of the lists.
    if (frame[0] > 1.6 * medMark || frame[1] > 1.6 * maxSpace) {
        c.header = {frame[0], frame[1]};
        first = 2;
    } else {
        marks.insert(marks.begin(), frame[0]);
        spaces.insert(spaces.begin(), frame[1]);
    }
    const bool lone = (n - first) % 2 == 1;  // the frame ends with a burst
    std::vector<int32_t> allMarks = marks;
    if (lone) allMarks.push_back(frame[n - 1]);
    // The final burst joins the marks so a burst-length code can read its last bit from it.
    const auto gm = Group(allMarks);
    const auto gs = Group(spaces);
    if (!gm || !gs) return std::nullopt;
    const std::size_t pairs = spaces.size();
    // Example: bursts all near 560 form one group while gaps near 560 and 1690 split, so each long
    // gap is a one.
    if (!gm->split && gs->split) {
        // Gap length carries the bit; a final lone burst is a trail.
        for (std::size_t k = 0; k < pairs; ++k) PushBit(c, gs->isHigh[k]);
        c.one = {Round(gm->low), Round(gs->high)};
        c.zero = {Round(gm->low), Round(gs->low)};
        if (lone) c.ptrail = frame[n - 1];
    } else if (gm->split && !gs->split && lone) {
        // Burst length carries the bit, the last one included (its gap runs into the pause).
        for (std::size_t k = 0; k < allMarks.size(); ++k) PushBit(c, gm->isHigh[k]);
        // Every pair shares the short gap here; the last bit has no gap of its own.
        c.one = {Round(gm->high), Round(gs->low)};
        c.zero = {Round(gm->low), Round(gs->low)};
    } else if (gm->split && gs->split) {
        // Both change: two kinds of pair, each a fixed burst and gap.
        for (std::size_t k = 0; k < pairs; ++k)
            if (gm->isHigh[k] == gs->isHigh[k]) return std::nullopt;
        for (std::size_t k = 0; k < pairs; ++k) PushBit(c, gs->isHigh[k]);
        c.one = {Round(gm->low), Round(gs->high)};
        c.zero = {Round(gm->high), Round(gs->low)};
        if (lone) c.ptrail = frame[n - 1];
    } else {
        // Neither side varies, or only the bursts vary without a closing burst to read the last
        // bit from.
        return std::nullopt;
    }
    // Fewer than 4 bits is not taken as a code.
    if (c.longBits.size() < 4) return std::nullopt;
    // longBits survives only for frames over 64 bits; CodedLevels takes a non-empty longBits as
    // the sign to lay the frame out itself.
    if (c.longBits.size() <= 64) c.longBits.clear();
    c.gap = gap;
    c.kind = CodedKind::SpaceEncoded;
    return c;
}

// Bi-phase frames: the levels in half-bit units of `unit`, 1 or 2 each (3 next to a trailer).
std::optional<std::vector<int>> Units(std::span<const int32_t> levels, double unit, int maxUnits) {
    std::vector<int> units;
    for (int32_t v : levels) {
        const int k = int(std::lround(v / unit));
        // Example with unit 889: a 1300 level rounds to 1 unit but is 411 off, beyond 0.35 * 889 +
        // 60 = 371, so the frame is refused.
        if (k < 1 || k > maxUnits || std::fabs(v - k * unit) > 0.35 * unit + 60) return std::nullopt;
        units.push_back(k);
    }
    return units;
}

// Half-bit sequence (true: burst) of levels in units, starting with a burst.
std::vector<bool> Halves(const std::vector<int>& units, int leadingSpaceHalves) {
    // The leading gap halves come first; then each even-indexed level, a burst, adds one true half
    // per unit and each gap adds false halves.
    std::vector<bool> h(leadingSpaceHalves, false);
    for (std::size_t i = 0; i < units.size(); ++i)
        for (int k = 0; k < units[i]; ++k) h.push_back(i % 2 == 0);
    return h;
}

// Measures the exported timing from the levels that round to a single unit, bursts at even indices
// or gaps at odd ones; falls back to unit when none qualifies.
double MeanUnit(std::span<const int32_t> levels, std::size_t from, bool bursts, double unit) {
    double sum = 0;
    int n = 0;
    for (std::size_t i = from; i < levels.size(); ++i) {
        if ((i % 2 == 0) != bursts) continue;
        const int k = int(std::lround(levels[i] / unit));
        if (k == 1) {
            sum += levels[i];
            ++n;
        }
    }
    return n ? sum / n : unit;
}

std::optional<CodedSignal> Rc5(std::span<const int32_t> frame, int32_t gap) {
    // The first burst sets the unit for the whole frame.
    if (frame.size() < 5 || !Near(frame[0], 889, 0.3)) return std::nullopt;
    const double unit = frame[0];
    const auto units = Units(frame, unit, 2);
    if (!units) return std::nullopt;
    std::vector<bool> h = Halves(*units, 1);  // the first start bit's gap half is idle time
    // An odd count means the last bit's gap half merged into the pause, so a false half completes
    // it.
    if (h.size() % 2) h.push_back(false);
    CodedSignal c;
    c.kind = CodedKind::Rc5;
    // Each bit is two halves that must differ; the later half gives the bit, so gap-then-burst is
    // a one.
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) {
        if (h[i] == h[i + 1]) return std::nullopt;
        if (i == 0) continue;  // the first start bit is the lead burst
        PushBit(c, h[i + 1]);
    }
    if (c.bits < 8 || c.bits > 20) return std::nullopt;
    c.longBits.clear();
    // Both timings come from single-unit levels, not from the nominal 889.
    const int32_t pulse = Round(MeanUnit(frame, 0, true, unit)), space = Round(MeanUnit(frame, 0, false, unit));
    c.plead = pulse;
    c.one = c.zero = {pulse, space};
    // Bits are counted after the lead, so the toggle is the second bit sent, at bits - 2; for 13
    // bits that is 0x800.
    c.toggleMask = uint64_t(1) << (c.bits - 2);
    c.gap = gap;
    return c;
}

std::optional<CodedSignal> Rc6(std::span<const int32_t> frame, int32_t gap) {
    // Needs a header burst near 2666 us and a header gap of at least 600 us; the first symbol
    // burst then sets the unit.
    if (frame.size() < 8 || !Near(frame[0], 2666, 0.25) || frame[1] < 600) return std::nullopt;
    const double unit = frame[2];
    if (!Near(int32_t(unit), 444, 0.35)) return std::nullopt;
    // The header gap is two units; anything beyond belongs to the first bit.
    const int headerUnits = int(std::lround(frame[1] / unit));
    // Example: a 1333 us header gap with unit 444 rounds to 3, so one gap half goes to the first
    // bit and the header keeps 1333 - 444 = 889.
    if (headerUnits < 2 || headerUnits > 4) return std::nullopt;
    const auto units = Units(frame.subspan(2), unit, 6);
    if (!units) return std::nullopt;
    std::vector<bool> h = Halves(*units, headerUnits - 2);
    CodedSignal c;
    c.kind = CodedKind::Rc6;
    c.header = {frame[0], Round(frame[1] - (headerUnits - 2) * unit)};
    std::size_t i = 0;
    // Walks bits until the halves run out; a short tail is padded with gap halves, which merge
    // into the pause.
    for (int bit = 0; i < h.size(); ++bit) {
        const std::size_t w = bit == 4 ? 2 : 1;  // the trailer bit is twice as long
        if (i + 2 * w > h.size()) {
            while (h.size() < i + 2 * w) h.push_back(false);
        }
        // For the double-length trailer, both halves on each side must agree.
        for (std::size_t k = 1; k < w; ++k)
            if (h[i + k] != h[i] || h[i + w + k] != h[i + w]) return std::nullopt;
        if (h[i] == h[i + w]) return std::nullopt;
        PushBit(c, h[i + w]);  // a gap then a burst counts as one
        i += 2 * w;
    }
    if (c.bits < 8 || c.bits > 64) return std::nullopt;
    c.longBits.clear();
    // The trailer is the fifth bit sent, so in value it sits at bits - 5.
    c.doubleMask = uint64_t(1) << (c.bits - 5);
    // The toggle is the trailer for 21 bits and 0x8000 for 37 bits; other lengths have none.
    c.toggleMask = c.bits == 21 ? c.doubleMask : c.bits == 37 ? 0x8000 : 0;
    c.one = c.zero = {Round(MeanUnit(frame, 2, true, unit)), Round(MeanUnit(frame, 2, false, unit))};
    c.gap = gap;
    return c;
}

// Copies the fields LircEncode is given; gap and toggleMask are not carried over.
LircRemote AsRemote(const CodedSignal& c) {
    LircRemote r;
    r.flags = c.kind == CodedKind::Rc5   ? lircflag::kRc5
              : c.kind == CodedKind::Rc6 ? lircflag::kRc6
                                         : lircflag::kSpaceEnc;
    r.bits = c.bits;
    r.header = c.header;
    r.one = c.one;
    r.zero = c.zero;
    r.plead = c.plead;
    r.ptrail = c.ptrail;
    r.rc6Mask = c.doubleMask;
    return r;
}

// Reverses the low `bits` bits; Reverse(0x04, 8) is 0x20.
uint32_t Reverse(uint64_t v, int bits) {
    uint32_t out = 0;
    for (int i = 0; i < bits; ++i) out |= uint32_t((v >> i) & 1u) << (bits - 1 - i);
    return out;
}

// The bits from `from` (0: first sent), `count` of them, first sent least significant.
uint32_t FieldLsbFirst(const CodedSignal& c, int from, int count) {
    // Shifts the field to the low end, where Reverse reads only its count bits; with 32 bits, from
    // 16 and count 8, the shift is 8.
    return Reverse(c.value >> (c.bits - from - count), count);
}

uint32_t FieldMsbFirst(const CodedSignal& c, int from, int count) {
    return uint32_t((c.value >> (c.bits - from - count)) & ((uint64_t(1) << count) - 1));
}

}  // namespace

// The search starts at level 3, so the first gap never ends a frame. The frame stops before the
// next gap of 8000 us or more, so it ends on a burst; that gap becomes gap, or 0 when none is
// found.
std::optional<CodedSignal> DescribeCoded(std::span<const int32_t> levels) {
    std::size_t end = levels.size();
    for (std::size_t i = 3; i < levels.size(); i += 2)
        if (levels[i] >= kFrameGapUs) {
            end = i;
            break;
        }
    const auto frame = levels.first(end);
    const int32_t gap = end < levels.size() ? levels[end] : 0;
    std::optional<CodedSignal> c = SpaceEncoded(frame, gap);
    if (!c) c = Rc6(frame, gap);
    if (!c) c = Rc5(frame, gap);
    if (!c) return std::nullopt;
    c->frameLevels = int(end);
    // A description is only worth giving when it sends what was captured.
    const std::vector<int32_t> again = CodedLevels(*c);
    // Refused unless the rebuild has the same number of levels, each within 150 us or a quarter of
    // the captured level, whichever is larger; a captured 560 rebuilt as 600 passes.
    if (again.size() != frame.size()) return std::nullopt;
    for (std::size_t i = 0; i < again.size(); ++i)
        if (std::abs(again[i] - frame[i]) > std::max(150, frame[i] / 4)) return std::nullopt;
    return c;
}

std::vector<int32_t> CodedLevels(const CodedSignal& c) {
    // Frames of 64 bits or less go to LircEncode.
    if (c.longBits.empty()) return LircEncode(AsRemote(c), c.value);
    std::vector<int32_t> out;
    if (c.header.pulse) {
        out.push_back(c.header.pulse);
        out.push_back(c.header.space);
    }
    for (uint8_t b : c.longBits) {
        const LevelPair p = b ? c.one : c.zero;
        out.push_back(p.pulse);
        out.push_back(p.space);
    }
    // Without a trailing burst the last gap is dropped, so the frame ends on a burst.
    if (c.ptrail)
        out.push_back(c.ptrail);
    else
        out.pop_back();
    return out;
}

std::optional<KnownCode> RecogniseKnown(const CodedSignal& c) {
    KnownCode k;
    if (c.kind == CodedKind::Rc5) {
        // After the lead: field (inverted seventh command bit), toggle, 5 address, 6 command.
        if (c.bits != 13) return std::nullopt;
        k.protocol = "RC5";
        k.address = FieldMsbFirst(c, 2, 5);
        // A clear first bit means command bit 6 is set, adding 0x40.
        k.command = FieldMsbFirst(c, 7, 6) | (FieldMsbFirst(c, 0, 1) ? 0u : 0x40u);
        // As send libraries take it: toggle clear, address and command; a command above 63 sets
        // the bit that the extended form inverts.
        k.bits = k.command >= 64 ? 13 : 12;
        // Example: address 5 and command 12 give 5 << 6 | 12 = 332 in 12 bits; command 76 gives
        // 332 | 0x1000 in 13 bits.
        k.data = (uint64_t(k.address) << 6) | (k.command & 0x3F) | (k.command >= 64 ? 0x1000u : 0u);
        return k;
    }
    if (c.kind == CodedKind::Rc6) {
        // Bits are counted as gap-then-burst ones; the usual sense is the opposite.
        const uint64_t v = ~c.value & ((c.bits == 64 ? 0 : (uint64_t(1) << c.bits)) - 1);
        // Mode is the three bits sent after the start bit; payload excludes the start bit, the
        // mode and the trailer.
        const int mode = int((v >> (c.bits - 4)) & 7);
        const int payload = c.bits - 5;
        if (mode == 0 && payload == 16) {
            k.protocol = "RC6";
            k.address = uint32_t((v >> 8) & 0xFF);
            k.command = uint32_t(v & 0xFF);
            k.bits = 20;
            k.data = v & 0xFFFF;
            return k;
        }
        if (mode == 6 && payload == 32) {
            k.protocol = "RC6_MCE";
            // The address takes bits 16 to 30 of the 32-bit code and the command the low 16; data
            // clears 0x8000, the bit toggleMask names for 37 bits.
            k.address = uint32_t((v >> 16) & 0x7FFF);
            k.command = uint32_t(v & 0xFFFF);
            k.bits = 36;
            k.data = v & 0xFFFFFFFF & ~uint64_t(0x8000);
            return k;
        }
        return std::nullopt;
    }
    // Frames over 64 bits match none of the space-encoded protocols.
    if (!c.longBits.empty()) return std::nullopt;
    const auto headerIs = [&](double p, double s) {
        return Near(c.header.pulse, p, 0.2) && Near(c.header.space, s, 0.25);
    };
    // A JVC 8400/4200 header also passes these tolerances, so only the bit count keeps JVC frames
    // out of NEC.
    if (c.bits == 32 && c.ptrail && headerIs(9000, 4500) && Near(c.zero.space, 560, 0.4)) {
        k.protocol = "NEC";
        const uint32_t a = FieldLsbFirst(c, 0, 8), na = FieldLsbFirst(c, 8, 8);
        // The address is 8 bits when the second byte is the complement of the first, so 0x04 and
        // 0xFB give 4; otherwise both bytes form a 16-bit address.
        k.address = (na == (~a & 0xFF)) ? a : (a | na << 8);
        k.command = FieldLsbFirst(c, 16, 8);
        k.bits = 32;
        k.data = c.value;
        return k;
    }
    if (c.bits == 32 && c.ptrail && headerIs(4500, 4500)) {
        k.protocol = "SAMSUNG";
        k.address = FieldLsbFirst(c, 0, 8);
        k.subdevice = FieldLsbFirst(c, 8, 8);  // usually the address again
        k.hasSubdevice = true;
        k.command = FieldLsbFirst(c, 16, 8);
        k.bits = 32;
        k.data = c.value;
        return k;
    }
    // Sony frames need no trailing burst; the command is the first 7 bits sent, followed by the
    // address.
    if ((c.bits == 12 || c.bits == 15 || c.bits == 20) && headerIs(2400, 600) && Near(c.one.pulse, 1200, 0.3)) {
        k.protocol = "SONY";
        k.command = FieldLsbFirst(c, 0, 7);
        k.address = FieldLsbFirst(c, 7, c.bits == 15 ? 8 : 5);
        if (c.bits == 20) {
            k.subdevice = FieldLsbFirst(c, 12, 8);
            k.hasSubdevice = true;
        }
        k.bits = c.bits;
        k.data = c.value;
        return k;
    }
    if (c.bits == 16 && c.ptrail && headerIs(8400, 4200)) {
        k.protocol = "JVC";
        k.address = FieldLsbFirst(c, 0, 8);
        k.command = FieldLsbFirst(c, 8, 8);
        k.bits = 16;
        k.data = c.value;
        return k;
    }
    if (c.bits == 48 && c.ptrail && headerIs(3500, 1750)) {
        k.protocol = "PANASONIC";
        k.address = FieldLsbFirst(c, 0, 16);  // the maker code
        k.subdevice = FieldLsbFirst(c, 24, 8);
        k.hasSubdevice = true;
        k.command = FieldLsbFirst(c, 32, 8);
        k.bits = 48;
        k.data = c.value;
        return k;
    }
    return std::nullopt;
}

// Each byte is bit-reversed and appended most significant first, so the value follows the sending
// order; {0x04} gives 0x20.
uint64_t LsbFirstBytes(std::span<const uint8_t> bytes) {
    uint64_t v = 0;
    for (uint8_t b : bytes) v = (v << 8) | Reverse(b, 8);
    return v;
}

std::optional<CodedSignal> CodedFromKnown(const KnownCode& k) {
    CodedSignal c;
    // Sets the space-encoded fields and keeps only the low `bits` bits of data.
    const auto spaceEncoded = [&](LevelPair header, LevelPair one, LevelPair zero, int32_t ptrail, int bits) {
        c.kind = CodedKind::SpaceEncoded;
        c.header = header;
        c.one = one;
        c.zero = zero;
        c.ptrail = ptrail;
        c.bits = bits;
        c.value = bits >= 64 ? k.data : k.data & ((uint64_t(1) << bits) - 1);
    };
    if (k.protocol == "NEC") {
        spaceEncoded({9000, 4500}, {560, 1690}, {560, 560}, 560, 32);
    } else if (k.protocol == "SAMSUNG") {
        spaceEncoded({4500, 4500}, {560, 1690}, {560, 560}, 560, 32);
    } else if (k.protocol == "SONY" && (k.bits == 12 || k.bits == 15 || k.bits == 20)) {
        spaceEncoded({2400, 600}, {1200, 600}, {600, 600}, 0, k.bits);
    } else if (k.protocol == "JVC") {
        spaceEncoded({8400, 4200}, {525, 1575}, {525, 525}, 525, 16);
    } else if (k.protocol == "PANASONIC") {
        spaceEncoded({3500, 1750}, {435, 1300}, {435, 435}, 435, 48);
    } else if (k.protocol == "RC5") {
        c.kind = CodedKind::Rc5;
        c.plead = 889;
        c.one = c.zero = {889, 889};
        c.bits = 13;
        // The first bit sent, the inverted seventh command bit, is set when the command fits 6
        // bits, and the toggle (0x800) is left clear; address 5 and command 12 give 0x1000 | 0x140
        // | 0xC = 0x114C.
        c.value = (k.command < 64 ? 0x1000u : 0u) | ((k.address & 0x1F) << 6) | (k.command & 0x3F);
        c.toggleMask = 0x800;
    } else if (k.protocol == "RC6" || k.protocol == "RC6_MCE") {
        const bool mce = k.protocol == "RC6_MCE";
        c.kind = CodedKind::Rc6;
        c.header = {2666, 889};
        c.one = c.zero = {444, 444};
        c.bits = mce ? 37 : 21;
        const int payload = c.bits - 5;
        const uint64_t code = mce ? (uint64_t(k.address & 0xFFFF) << 16 | (k.command & 0xFFFF))
                                  : ((k.address & 0xFF) << 8 | (k.command & 0xFF));
        // Start bit, mode, trailer, payload; LIRC counts the opposite sense.
        const uint64_t standard = (uint64_t(1) << (c.bits - 1)) | (uint64_t(mce ? 6 : 0) << (payload + 1)) | code;
        // Example: mode 0 with address 0 and command 0 gives standard 1 << 20, stored as 0xFFFFF.
        c.value = ~standard & ((uint64_t(1) << c.bits) - 1);
        // The trailer bit sits just above the payload.
        c.doubleMask = uint64_t(1) << payload;
    } else {
        return std::nullopt;
    }
    return c;
}

}  // namespace vireo
