// Builders of the pulse-pair-symbol, unit-slicing, run-length, unit-stream and fixed-timing
// decode types. What a symbol means for each:
//
// - types 8, 9, 10, 20, 22, 38, 39: one bit 0/1 per bit, in air order.
// - type 3: the six bits in air order (a low unit is a 1); the first must be 1, since the level
//   after the lead is a low level.
// - type 25: the seven bits in air order, the first 1 (the first run is a low level).
// - type 26: the eight data bits; the builder adds the start unit.
// - type 27: the five data bits, first sent first; the builder adds the start unit and the two
//   closing low units.
// - type 33: the 21 bits as the decoder stores them, in air order: four leader/mode bits (the
//   first 0, a low unit first), the trailer bit, sixteen data bits.
// - types 32, 34, 35, 36, 37: two-bit symbols 0..3 (12 per frame for 32 and 34, any number of
//   whole frames for 34; 16 for 35, 32 for 36, 14 for 37).
//
// Where a decode type tests the last high level of the frame against a nominal length, the builder
// ends with a further low level (a stop pulse), so that the capture keeps that high level.
// Families F and G use the encoders' fixed timings, which the coefficient does not scale.
#include "support/signal_synth_builders.h"

namespace vireo::test {

namespace {

bool AllBits(const std::vector<uint8_t>& symbols, size_t count) {
    if (symbols.size() != count) return false;
    for (uint8_t s : symbols)
        if (s > 1) return false;
    return true;
}

bool AllSymbols(const std::vector<uint8_t>& symbols, size_t count) {
    if (symbols.size() != count) return false;
    for (uint8_t s : symbols)
        if (s > 3) return false;
    return true;
}

// Runs of equal units (true = low), in order.
struct Run {
    bool low;
    int units;
};

std::vector<Run> Runs(const std::vector<bool>& units) {
    std::vector<Run> runs;
    for (bool u : units) {
        if (!runs.empty() && runs.back().low == u)
            ++runs.back().units;
        else
            runs.push_back({u, 1});
    }
    return runs;
}

// ---- family B

bool Type8(const ProtocolDescriptor& d, const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, d.bitCount)) return false;
    for (uint8_t b : bits) {
        if (b) {
            out.Pair(d.oneMark, d.oneMark);
            out.Pair(d.oneMark, d.oneSpace);
        } else {
            out.Pair(d.zeroMark, d.zeroSpace);
        }
    }
    out.Mark(d.oneMark);
    return true;
}

bool Type9(const ProtocolDescriptor& d, const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, d.bitCount)) return false;
    for (int i = 0; i < 3; ++i) {
        out.Pair(d.zeroMark, d.zeroSpace);
        out.Pair(d.leadMark, d.leadSpace);
    }
    out.Pair(d.zeroMark, d.zeroSpace);
    for (uint8_t b : bits) {
        if (b) {
            out.Pair(d.zeroMark, d.zeroSpace);
            out.Pair(d.zeroMark, d.zeroSpace);
        } else {
            out.Pair(d.oneMark, d.oneSpace);
        }
    }
    out.Mark(d.zeroMark);
    return true;
}

bool Type10(const ProtocolDescriptor& d, const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, d.bitCount)) return false;
    out.Pair(d.leadMark, d.leadSpace);
    out.Pair(d.zeroMark, d.zeroSpace);
    out.Pair(d.leadMark, 2700);
    for (uint8_t b : bits) {
        if (b) {
            out.Pair(d.leadMark, d.leadSpace);
            out.Pair(d.zeroMark, d.zeroSpace);
        } else {
            out.Pair(d.oneMark, d.oneSpace);
            out.Pair(d.extraMark, d.extraSpace);
        }
    }
    out.Mark(d.leadMark);
    return true;
}

bool Type20(const ProtocolDescriptor& d, const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, d.bitCount)) return false;
    for (size_t n = 0; n < bits.size(); ++n) {
        const bool last = n == 23;
        if (bits[n]) {
            out.Pair(d.oneMark, d.oneSpace);
            out.Pair(d.extraMark, last ? d.leadSpace : d.extraSpace);
        } else {
            out.Pair(d.leadMark, d.leadSpace);
            out.Pair(d.zeroMark, last ? d.oneSpace : d.zeroSpace);
        }
    }
    out.Mark(d.zeroMark);
    return true;
}

bool Type22(const ProtocolDescriptor& d, const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, d.bitCount)) return false;
    for (uint8_t b : bits) {
        if (b) {
            out.Pair(d.oneMark, d.oneSpace);
            out.Pair(d.oneMark, d.oneSpace);
        } else {
            out.Pair(d.zeroMark, d.zeroSpace);
        }
    }
    out.Mark(d.zeroMark);
    return true;
}

// ---- family D

bool Type3(const ProtocolDescriptor& d, const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, 6) || bits[0] != 1) return false;
    const int32_t unit = d.leadMark;
    out.Pair(d.leadMark, d.leadSpace);
    std::vector<bool> units(bits.begin(), bits.end());
    const std::vector<Run> runs = Runs(units);
    for (size_t i = 0; i < runs.size(); ++i) {
        const int32_t len = runs[i].units * unit;
        if (runs[i].low) {
            out.Mark(len);
        } else if (i + 1 < runs.size()) {
            out.Space(len);
        } else {
            // Trailing 0 units run into the gap; a following low level (the next frame's lead)
            // keeps the gap in the capture.
            out.Space(len + int32_t(d.endGap) + unit);
            out.Mark(d.leadMark);
        }
    }
    return true;
}

// ---- family E

// Lead, then runs of low units (zeroMark each) and high units (zeroSpace each); a last high run
// is followed by a stop pulse so that it stays in the capture.
void RunLevels(const ProtocolDescriptor& d, const std::vector<bool>& units, LevelBuilder& out) {
    out.Pair(d.leadMark, d.leadSpace);
    const std::vector<Run> runs = Runs(units);
    for (const Run& r : runs) {
        if (r.low)
            out.Mark(r.units * d.zeroMark);
        else
            out.Space(r.units * d.zeroSpace);
    }
    if (!runs.empty() && !runs.back().low) out.Mark(d.zeroMark);
}

bool Type25(const ProtocolDescriptor& d, const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, 7) || bits[0] != 1) return false;
    RunLevels(d, std::vector<bool>(bits.begin(), bits.end()), out);
    return true;
}

bool Type26(const ProtocolDescriptor& d, const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, 8)) return false;
    std::vector<bool> units{true};
    units.insert(units.end(), bits.begin(), bits.end());
    if (Runs(units).front().units > 8) return false;  // the first run holds at most 8 units
    RunLevels(d, units, out);
    return true;
}

bool Type27(const ProtocolDescriptor& d, const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, 5)) return false;
    std::vector<bool> units{true};
    for (uint8_t b : bits) {
        // A 1 is high-low, a 0 low-high.
        units.push_back(b == 0);
        units.push_back(b != 0);
    }
    units.push_back(true);
    units.push_back(true);
    RunLevels(d, units, out);
    return true;
}

// ---- family F

bool Type33(const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, 21) || bits[0] != 0) return false;
    std::vector<bool> units;
    for (size_t i = 0; i < bits.size(); ++i) {
        const bool one = bits[i] != 0;
        const int width = i == 4 ? 2 : 1;  // the trailer bit is twice as long
        // A 0 is low then high, a 1 high then low (a low unit is `true` here).
        for (int k = 0; k < width; ++k) units.push_back(!one);
        for (int k = 0; k < width; ++k) units.push_back(one);
    }
    static constexpr int32_t kRun[4] = {0, 450, 890, 1350};
    out.Pair(2660, 890);
    for (const Run& r : Runs(units)) {
        if (r.units > 3) return false;
        if (r.low)
            out.Mark(kRun[r.units]);
        else
            out.Space(kRun[r.units]);
    }
    return true;
}

// Pulse-position frames of 16 (or 14) symbols after a 960/960 us head: a start unit, then per
// symbol four 320 us units with the low one at the symbol's position. The last frame's trailing
// high units run into the final gap; between frames they run into the frame gap.
bool PpmFrames(const std::vector<uint8_t>& symbols, int perFrame, int frames, const SynthOptions& options,
               LevelBuilder& out) {
    if (!AllSymbols(symbols, size_t(perFrame * frames))) return false;
    for (int f = 0; f < frames; ++f) {
        std::vector<bool> units{true};
        for (int i = 0; i < perFrame; ++i) {
            const int s = symbols[size_t(f * perFrame + i)];
            for (int k = 0; k < 4; ++k) units.push_back(k == s);
        }
        while (!units.back()) units.pop_back();
        out.Pair(960, 960);
        const std::vector<Run> runs = Runs(units);
        for (const Run& r : runs) {
            if (r.low)
                out.Mark(320 * r.units);
            else
                out.Space(320 * r.units);
        }
        if (f + 1 < frames) out.Space(options.frameGap);
    }
    return true;
}

// ---- family G

bool Type32(const std::vector<uint8_t>& symbols, LevelBuilder& out) {
    if (!AllSymbols(symbols, 12)) return false;
    // The decoder tries the symbols in order and symbol 0's window (290 +- 150 us) reaches into
    // symbol 1's (450 +- 100 us): symbol 1 is sent in the middle of what is left of its window.
    static constexpr int32_t kSpace[4] = {290, 495, 610, 800};
    out.Pair(400, 300);
    for (uint8_t s : symbols) out.Pair(150, kSpace[s]);
    out.Mark(150);
    return true;
}

// Any number of whole frames of twelve symbols; each frame closes with a stop pulse, followed by
// the frame gap between frames (28 levels a frame with it).
bool Type34(const std::vector<uint8_t>& symbols, const SynthOptions& options, LevelBuilder& out) {
    if (symbols.empty() || symbols.size() % 12 != 0 || !AllSymbols(symbols, symbols.size())) return false;
    static constexpr int32_t kSpace[4] = {450, 690, 930, 1160};
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (i % 12 == 0) {
            if (i != 0) out.Space(options.frameGap);
            out.Pair(900, 450);
        }
        out.Pair(450, kSpace[symbols[i]]);
        if (i % 12 == 11) out.Mark(450);
    }
    return true;
}

bool Type38(const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, 16)) return false;
    out.Pair(3000, 3000);
    for (uint8_t b : bits) out.Pair(500, b ? 2500 : 1500);
    out.Pair(500, 4000);
    out.Mark(500);
    return true;
}

// The head low level, then per bit a 6 ms high level and the bit's low level.
bool Type39(const std::vector<uint8_t>& bits, LevelBuilder& out) {
    if (!AllBits(bits, 6)) return false;
    out.Mark(18000);
    for (uint8_t b : bits) {
        out.Space(6000);
        out.Mark(b ? 12000 : 6000);
    }
    return true;
}

}  // namespace

bool SynthMoreFamilies(int decodeType, const ProtocolDescriptor& d, const std::vector<uint8_t>& symbols,
                       const SynthOptions& options, LevelBuilder& out) {
    switch (decodeType) {
        case 3: return Type3(d, symbols, out);
        case 8: return Type8(d, symbols, out);
        case 9: return Type9(d, symbols, out);
        case 10: return Type10(d, symbols, out);
        case 20: return Type20(d, symbols, out);
        case 22: return Type22(d, symbols, out);
        case 25: return Type25(d, symbols, out);
        case 26: return Type26(d, symbols, out);
        case 27: return Type27(d, symbols, out);
        case 32: return Type32(symbols, out);
        case 33: return Type33(symbols, out);
        case 34: return Type34(symbols, options, out);
        case 35: return PpmFrames(symbols, 16, 1, options, out);
        case 36: return PpmFrames(symbols, 16, 2, options, out);
        case 37: return PpmFrames(symbols, 14, 1, options, out);
        case 38: return Type38(symbols, out);
        case 39: return Type39(symbols, out);
        default: return false;
    }
}

}  // namespace vireo::test
