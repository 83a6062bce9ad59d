/*
 * Reads and writes Pronto learned codes. SplitWords turns the text into words tagged with their
 * line, and ReadPronto walks those words one code at a time: it checks the four-word header, then
 * reads the announced durations and turns each into microseconds using the carrier period given by
 * the FREQ word. WritePronto goes the other way: it rounds each level to whole carrier periods and
 * nudges gaps near the lead-out threshold so they read back on the same side. ProntoFrequencyWord
 * and ProntoCarrierHz convert between a carrier in Hz and the FREQ word.
 */
#include "interchange/pronto.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace vireo {

namespace {

struct Word {
    std::string_view text;
    int line;
};

std::vector<Word> SplitWords(std::string_view text) {
    std::vector<Word> words;
    int line = 1;
    std::size_t i = 0;
    // Unlike the mode2 reader, '\n' counts as blank here, so a code may span lines. The counter
    // still advances at each newline, so every word keeps the line it stands on.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (i < text.size()) {
        if (blank(text[i])) {
            if (text[i] == '\n') ++line;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && !blank(text[j])) ++j;
        words.push_back({text.substr(i, j - i), line});
        i = j;
    }
    return words;
}

// Exactly four digits, in either case: "00A" and "0x1A" are refused. Four digits never exceed
// 0xFFFF, so the narrowing is exact.
bool HexWord(std::string_view w, uint16_t& out) {
    if (w.size() != 4) return false;
    unsigned v = 0;
    for (char c : w) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * 16 + unsigned(d);
    }
    out = uint16_t(v);
    return true;
}

// FREQ 0x006D (109) gives 109 x 0.241246 = 26.30 us, a carrier of about 38 kHz.
double PeriodUs(uint16_t frequencyWord) { return frequencyWord * kProntoClockUs; }

}  // namespace

uint16_t ProntoFrequencyWord(uint32_t carrierHz) {
    if (carrierHz == 0) carrierHz = kDefaultCarrierHz;
    // For 38000 Hz: 1e6 / (38000 x 0.241246) = 109.08, which rounds to 109. Clamping to 1..0xFFFF
    // keeps very high carriers at 1 and very low ones at 65535.
    const double w = std::round(1e6 / (double(carrierHz) * kProntoClockUs));
    return uint16_t(w < 1 ? 1 : w > 0xFFFF ? 0xFFFF : w);
}

uint32_t ProntoCarrierHz(uint16_t frequencyWord) {
    // A FREQ of 0 returns 0 instead of dividing by zero. FREQ 109 gives 1e6 / 26.2958 = 38029 Hz.
    return frequencyWord == 0 ? 0 : uint32_t(std::lround(1e6 / PeriodUs(frequencyWord)));
}

IrReadResult ReadPronto(std::string_view text) {
    IrReadResult result;
    const std::vector<Word> words = SplitWords(text);
    std::size_t pos = 0;
    // Each pass reads one code starting at pos, and pos moves past a code only when the whole code
    // was read.
    while (pos < words.size()) {
        const std::size_t start = pos;
        // Positions in messages count from the code's first word. A code that runs past the end is
        // reported at the last word, which exists because the loop runs only while words remain.
        auto fail = [&](std::size_t at, const std::string& why) {
            const std::size_t index = at < words.size() ? at : words.size() - 1;
            result.errors.push_back({words[index].line, "word " + std::to_string(index - start + 1) + " '" +
                                                            std::string(words[index].text) + "': " + why});
        };
        uint16_t header[4];
        bool bad = false;
        for (int k = 0; k < 4; ++k) {
            if (start + k >= words.size()) {
                fail(words.size() - 1, "the code ends inside its four-word header");
                bad = true;
                break;
            }
            if (!HexWord(words[start + k].text, header[k])) {
                fail(start + k, "not a word of four hexadecimal digits");
                bad = true;
                break;
            }
        }
        // Every failure leaves the outer loop: after a bad word the start of the next code cannot
        // be known.
        if (bad) break;
        if (header[0] != 0) {
            fail(start, "only learned codes (first word 0000) are read");
            break;
        }
        if (header[1] == 0) {
            fail(start + 1, "a carrier word of 0");
            break;
        }
        // The counts are pairs: "0000 006D 0022 0002" announces 2 x (34 + 2) = 72 durations.
        const std::size_t once = header[2], repeat = header[3];
        if (once + repeat == 0) {
            fail(start + 3, "the code announces no burst/gap pairs");
            break;
        }
        const std::size_t total = 2 * (once + repeat);
        const double period = PeriodUs(header[1]);
        IrSignal sig;
        sig.line = words[start].line;
        sig.carrierHz = ProntoCarrierHz(header[1]);
        for (std::size_t k = 0; k < total && !bad; ++k) {
            const std::size_t at = start + 4 + k;
            uint16_t w = 0;
            if (at >= words.size()) {
                fail(words.size() - 1, "the code ends after " + std::to_string(k) + " of the " + std::to_string(total) +
                                           " durations its header announces");
                bad = true;
            } else if (!HexWord(words[at].text, w)) {
                fail(at, "not a word of four hexadecimal digits");
                bad = true;
            } else if (w == 0) {
                fail(at, "a zero duration");
                bad = true;
            } else {
                // A word counts periods: 0x0015 at FREQ 109 is 21 x 26.2958 = 552.2, read as 552
                // us.
                sig.levels.push_back(int32_t(std::lround(w * period)));
            }
        }
        if (bad) break;
        pos = start + 4 + total;
        // With no repeat part the whole code is the once part, so its lead-out is dropped first
        // and does not count toward the 1024 limit. With a repeat part the once part is 2 x once
        // levels.
        std::size_t onceLevels = 2 * once;
        if (repeat == 0) {
            levelrules::DropLeadOut(sig.levels);
            onceLevels = sig.levels.size();
        }
        if (onceLevels > kMaxSignalLevels) {
            result.errors.push_back({sig.line, "the once part holds " + std::to_string(onceLevels) +
                                                   " levels, more than a capture holds (1024)"});
            // Only this code is skipped; pos already points past it, so the next code is still
            // read.
            continue;
        }
        // Only a code with a repeat part can get here with too many levels. Clipping cuts off its
        // tail, so the lead-out is dropped only from a code that was not clipped.
        if (sig.levels.size() > kMaxSignalLevels) {
            sig.levels.resize(kMaxSignalLevels);
            sig.warnings.push_back("clipped to 1024 levels; the rest repeats");
        } else {
            levelrules::DropLeadOut(sig.levels);
        }
        result.items.push_back(std::move(sig));
    }
    return result;
}

std::string WritePronto(std::span<const int32_t> levels, uint32_t carrierHz, bool* clipped) {
    const uint16_t freq = ProntoFrequencyWord(carrierHz);
    const double period = PeriodUs(freq);
    std::vector<uint16_t> words;
    // Each level becomes a whole number of periods clamped to 1..65535, so a level shorter than
    // half a period still writes 1 and is not read back as a refused zero duration.
    auto put = [&](int32_t us) {
        const int32_t writable = levelrules::Writable(us);
        const double units = std::round(writable / period);
        if (units > 0xFFFF && clipped) *clipped = true;
        uint16_t w = uint16_t(units < 1 ? 1 : units > 0xFFFF ? 0xFFFF : units);
        // A gap must read back on its side of the lead-out threshold, or a final gap just under
        // it is dropped when the code is read again (and one just over it kept).
        auto readBack = [&](uint16_t v) { return std::lround(v * period); };
        // A gap below the lead-out threshold whose rounded count would read back at or above it
        // loses one period, and the opposite case gains one, so the reader keeps or drops the
        // final gap just as the capture had it.
        if (writable < kLeadOutMinUs && w > 1 && readBack(w) >= kLeadOutMinUs) --w;
        if (writable >= kLeadOutMinUs && w < 0xFFFF && readBack(w) < kLeadOutMinUs) ++w;
        words.push_back(w);
    };
    for (int32_t us : levels) put(us);
    // A capture that ends on a burst gets a lead-out gap, so the words pair up into whole
    // burst/gap pairs.
    if (words.size() % 2 != 0) put(kLeadOutGapUs);
    // " %04X" of a value masked to 16 bits is five characters plus the terminator, which fits in
    // eight bytes.
    char buf[8];
    std::string out = "0000";
    auto add = [&](unsigned v) {
        std::snprintf(buf, sizeof buf, " %04X", v & 0xFFFFu);
        out += buf;
    };
    add(freq);
    // Every pair goes into the once part and the repeat count is 0, so a reader treats the final
    // gap as a lead-out.
    add(unsigned(words.size() / 2));
    add(0);
    for (uint16_t w : words) add(w);
    return out;
}

}  // namespace vireo
