/*
 * Reads lircd.conf remotes into LircRemote records, turns their codes into burst/gap levels, and
 * writes remotes back out. ReadLircConfig is a line-by-line state machine over the remote, codes
 * and raw_codes sections, and it settles a remote's flags when the remote ends. LircEncode builds
 * one frame through Sender, which merges neighbouring levels of the same kind. LircSignals joins
 * the two, giving one IrSignal per raw or coded key, and WriteLircConfig lays remotes out as key
 * lines with aligned values.
 */
#include "interchange/lircd_conf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vireo {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A number as lircd writes them: 0x... hexadecimal, else decimal. False on anything else or on
// more than 64 bits.
bool ParseNumber(std::string_view text, uint64_t& out) {
    // Only a "0x"/"0X" prefix followed by at least one digit switches to base 16. A leading 0
    // otherwise stays decimal, so "010" is 10, and "0x" alone is refused.
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    uint64_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // Refuses before multiplying when v * base + d would pass UINT64_MAX, e.g. for seventeen
        // significant hex digits.
        if (v > (UINT64_MAX - uint64_t(d)) / uint64_t(base)) return false;
        v = v * uint64_t(base) + uint64_t(d);
    }
    out = v;
    return true;
}

bool ParseDuration(std::string_view text, int32_t& out) {
    uint64_t v;
    // Zero passes here: a header, pre, post or foot pair with a 0 half is simply not sent by
    // LircEncode, and raw durations check for zero themselves.
    if (!ParseNumber(text, v) || v > uint64_t(INT32_MAX)) return false;
    out = int32_t(v);
    return true;
}

unsigned ParseFlags(std::string_view text) {
    unsigned flags = 0;
    std::size_t i = 0;
    // Splits at '|' and ignores case. Using `<=` reads the part after the last '|', or the whole
    // text when there is none. An empty text or a trailing '|' gives an empty flag that matches
    // nothing, and unknown names are ignored.
    while (i <= text.size()) {
        std::size_t j = text.find('|', i);
        if (j == std::string_view::npos) j = text.size();
        const std::string f = Lower(text.substr(i, j - i));
        if (f == "raw_codes")
            flags |= lircflag::kRawCodes;
        else if (f == "rc5" || f == "shift_enc")
            flags |= lircflag::kRc5;
        else if (f == "rc6")
            flags |= lircflag::kRc6;
        else if (f == "space_enc")
            flags |= lircflag::kSpaceEnc;
        else if (f == "space_first")
            flags |= lircflag::kSpaceFirst;
        else if (f == "reverse")
            flags |= lircflag::kReverse;
        else if (f == "const_length")
            flags |= lircflag::kConstLength;
        else if (f == "rcmm" || f == "xmp" || f == "grundig" || f == "bo" || f == "serial" || f == "goldstar")
            flags |= lircflag::kUnsupported;
        // Flags about repeats and the receiver (NO_HEAD_REP, REPEAT_HEADER, ...) do not change
        // the first frame.
        i = j + 1;
    }
    return flags;
}

bool ReadPair(const std::vector<std::string_view>& w, LevelPair& p) {
    // Needs the key and two numbers, e.g. "header 9000 4500"; any further words are ignored.
    return w.size() >= 3 && ParseDuration(w[1], p.pulse) && ParseDuration(w[2], p.space);
}

// Collects a frame as alternating levels that begin with a burst. Consecutive calls of one kind
// merge into one level, which is how biphase halves join into double-length levels.
class Sender {
public:
    void Pulse(int64_t d) { Add(d, true); }
    void Space(int64_t d) { Add(d, false); }
    std::vector<int32_t> Finish() {
        // A trailing gap is dropped, so the frame ends with a burst and has an odd level count.
        if (!levels_.empty() && !lastPulse_) levels_.pop_back();
        return std::move(levels_);
    }

private:
    void Add(int64_t d, bool pulse) {
        // Zero and negative durations add nothing, so a plead or ptrail of 0 can be passed without
        // a check.
        if (d <= 0) return;
        if (levels_.empty() && !pulse) return;  // a leading gap is idle time
        if (!levels_.empty() && lastPulse_ == pulse) {
            // Sums are capped at INT32_MAX. E.g. Pulse(889) followed by Pulse(889) leaves one
            // burst of 1778.
            levels_.back() = int32_t(std::min<int64_t>(INT32_MAX, levels_.back() + d));
        } else {
            levels_.push_back(int32_t(std::min<int64_t>(INT32_MAX, d)));
            lastPulse_ = pulse;
        }
    }
    std::vector<int32_t> levels_;
    bool lastPulse_ = false;
};

}  // namespace

LircReadResult ReadLircConfig(std::string_view text) {
    LircReadResult result;
    // Outside lies between remotes and Remote inside begin/end remote. Codes and RawCodes are
    // inside those sections of the current remote and return to Remote at their end.
    enum class Where { Outside, Remote, Codes, RawCodes } where = Where::Outside;
    LircRemote remote;
    // The current remote's toggle_bit, counted from 1; it becomes a mask only when the remote ends
    // and its bit counts are known.
    int toggleBit = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    const auto error = [&](std::string message) { result.errors.push_back({lineNo, std::move(message)}); };
    // `<=` also reads the text after the last newline, even when it is empty; blank lines still
    // advance lineNo.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Everything from the first '#' on is dropped, also inside a name or a value.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = Words(line);
        if (w.empty()) continue;
        const std::string key = Lower(w[0]);
        if (key == "begin" && w.size() >= 2) {
            const std::string what = Lower(w[1]);
            if (what == "remote") {
                // The unfinished earlier remote is reported and discarded, and reading starts over
                // with the new one.
                if (where != Where::Outside) error("a remote begins inside another");
                remote = LircRemote();
                remote.line = lineNo;
                toggleBit = 0;
                where = Where::Remote;
            } else if (what == "codes" && where == Where::Remote) {
                where = Where::Codes;
            } else if (what == "raw_codes" && where == Where::Remote) {
                where = Where::RawCodes;
            } else {
                error("unexpected 'begin " + std::string(w[1]) + "'");
            }
            continue;
        }
        if (key == "end" && w.size() >= 2) {
            const std::string what = Lower(w[1]);
            if (what == "remote" && where == Where::Remote) {
                const int allBits = remote.preBits + remote.bits + remote.postBits;
                // toggle_bit counts from the first bit sent, so bit n of allBits is mask bit
                // allBits - n. E.g. 16 pre bits and 16 bits with toggle_bit 2 give 1 << 30. An
                // explicit toggle_bit_mask takes precedence.
                if (remote.toggleMask == 0 && toggleBit > 0 && toggleBit <= allBits && allBits <= 64)
                    remote.toggleMask = uint64_t(1) << (allBits - toggleBit);
                // A remote with neither data bits, raw codes nor a RAW_CODES flag has nothing to
                // send and is marked unsupported.
                if (remote.bits == 0 && !(remote.flags & lircflag::kRawCodes) && remote.rawCodes.empty() &&
                    remote.preBits + remote.postBits == 0)
                    remote.flags |= lircflag::kUnsupported;
                // A raw_codes section implies RAW_CODES even when the flags line omits it.
                if (!remote.rawCodes.empty()) remote.flags |= lircflag::kRawCodes;
                // Configurations of receivers that deliver codes, not timings, give none: such a
                // remote cannot be sent.
                // Nor do we send remotes whose symbols lack a burst or a gap (a few old receiver
                // configurations): lircd sends those in a way of its own.
                const auto partial = [](LevelPair p) { return p.pulse == 0 || p.space == 0; };
                if (!(remote.flags & lircflag::kRawCodes) && (partial(remote.one) || partial(remote.zero)))
                    remote.flags |= lircflag::kUnsupported;
                // The remote is kept whatever its flags; LircSignals reports the remotes that are
                // not Sendable() instead of sending them.
                result.remotes.push_back(std::move(remote));
                remote = LircRemote();
                where = Where::Outside;
            } else if ((what == "codes" && where == Where::Codes) ||
                       (what == "raw_codes" && where == Where::RawCodes)) {
                where = Where::Remote;
            } else {
                error("unexpected 'end " + std::string(w[1]) + "'");
            }
            continue;
        }
        switch (where) {
            case Where::Outside: error("'" + std::string(w[0]) + "' outside a remote"); break;
            case Where::Codes: {
                uint64_t code;
                // A code line is a name and a number; further words on the line are not read.
                if (w.size() < 2 || !ParseNumber(w[1], code)) {
                    error("a code line needs a name and a number");
                    break;
                }
                remote.codes.push_back({std::string(w[0]), code, lineNo});
                break;
            }
            case Where::RawCodes: {
                if (key == "name") {
                    if (w.size() < 2) {
                        error("a raw code needs a name");
                        break;
                    }
                    // "name" starts a new raw code, and the duration lines below it add to that
                    // code.
                    remote.rawCodes.push_back({std::string(w[1]), {}, lineNo});
                    break;
                }
                if (remote.rawCodes.empty()) {
                    error("durations before the first name");
                    break;
                }
                auto& levels = remote.rawCodes.back().levels;
                for (auto word : w) {
                    int32_t d;
                    // A zero or unreadable word ends this line with an error, while the words
                    // before it on the line are kept.
                    if (!ParseDuration(word, d) || d == 0) {
                        error("'" + std::string(word) + "' is no duration");
                        break;
                    }
                    // Storing stops at four times kMaxSignalLevels so a huge block cannot grow
                    // without bound. The kept count is still above the limit, so LircSignals
                    // refuses the code with a length error.
                    if (levels.size() < kMaxSignalLevels * 4) levels.push_back(d);
                }
                break;
            }
            case Where::Remote: {
                uint64_t n = 0;
                bool ok = true;
                if (key == "name") {
                    remote.name = w.size() >= 2 ? std::string(w[1]) : "";
                } else if (key == "flags") {
                    remote.flagText = w.size() >= 2 ? std::string(w[1]) : "";
                    // Flags accumulate over several flags lines; flagText keeps only the last
                    // line's word, for messages.
                    remote.flags |= ParseFlags(remote.flagText);
                } else if (key == "bits") {
                    // Each bit count is limited to 64, the width of the uint64_t that holds its
                    // data.
                    ok = w.size() >= 2 && ParseNumber(w[1], n) && n <= 64;
                    if (ok) remote.bits = int(n);
                } else if (key == "header") {
                    ok = ReadPair(w, remote.header);
                } else if (key == "one") {
                    ok = ReadPair(w, remote.one);
                } else if (key == "zero") {
                    ok = ReadPair(w, remote.zero);
                } else if (key == "pre") {
                    ok = ReadPair(w, remote.pre);
                } else if (key == "post") {
                    ok = ReadPair(w, remote.post);
                } else if (key == "foot") {
                    ok = ReadPair(w, remote.foot);
                } else if (key == "two" || key == "three") {
                    LevelPair p;
                    ok = ReadPair(w, p);
                    // Only presence matters: a nonzero two or three symbol marks the remote
                    // unsupported, since LircEncode sends only one and zero.
                    if (ok && (p.pulse || p.space)) remote.flags |= lircflag::kUnsupported;
                } else if (key == "plead") {
                    ok = w.size() >= 2 && ParseDuration(w[1], remote.plead);
                } else if (key == "ptrail") {
                    ok = w.size() >= 2 && ParseDuration(w[1], remote.ptrail);
                } else if (key == "pre_data_bits") {
                    ok = w.size() >= 2 && ParseNumber(w[1], n) && n <= 64;
                    if (ok) remote.preBits = int(n);
                } else if (key == "post_data_bits") {
                    ok = w.size() >= 2 && ParseNumber(w[1], n) && n <= 64;
                    if (ok) remote.postBits = int(n);
                } else if (key == "pre_data") {
                    ok = w.size() >= 2 && ParseNumber(w[1], remote.preData);
                } else if (key == "post_data") {
                    ok = w.size() >= 2 && ParseNumber(w[1], remote.postData);
                } else if (key == "gap") {
                    ok = w.size() >= 2 && ParseDuration(w[1], remote.gap);
                } else if (key == "toggle_bit_mask") {
                    ok = w.size() >= 2 && ParseNumber(w[1], remote.toggleMask);
                } else if (key == "toggle_bit" || key == "repeat_bit") {
                    // Older files (repeat_bit is its oldest name) count the bit from the first
                    // sent, from 1; a mask at the end.
                    ok = w.size() >= 2 && ParseNumber(w[1], n) && n <= 64;
                    if (ok) toggleBit = int(n);
                } else if (key == "rc6_mask") {
                    ok = w.size() >= 2 && ParseNumber(w[1], remote.rc6Mask);
                } else if (key == "frequency") {
                    ok = w.size() >= 2 && ParseNumber(w[1], n) && n <= UINT32_MAX;
                    if (ok) remote.frequency = uint32_t(n);
                }
                // Everything else (eps, aeps, repeat, min_repeat, duty_cycle, driver, ...) does
                // not change what the first frame sends.
                if (!ok) error("bad value for '" + std::string(w[0]) + "'");
                break;
            }
        }
    }
    // A remote still open at the end of the text is reported at its begin line and is not kept.
    if (where != Where::Outside) result.errors.push_back({remote.line, "remote '" + remote.name + "' has no end"});
    return result;
}

// Builds the first frame for `code` in this order: header, plead, pre data, pre pair, code, post
// pair, post data, ptrail, then foot. A pair is sent only when both its halves are nonzero, and no
// repeat or trailing gap is added.
std::vector<int32_t> LircEncode(const LircRemote& r, uint64_t code) {
    if (!r.Sendable()) return {};
    const bool biphase = r.flags & (lircflag::kRc5 | lircflag::kRc6);
    const int allBits = r.preBits + r.bits + r.postBits;
    uint64_t rc6Mask = r.rc6Mask;
    // Without an rc6_mask, RC6 remotes double the fifth bit sent; e.g. 21 bits in all give mask
    // bit 16.
    if ((r.flags & lircflag::kRc6) && rc6Mask == 0 && allBits >= 5 && allBits <= 64)
        rc6Mask = uint64_t(1) << (allBits - 5);
    // lircd keeps the toggle bits apart from the codes and flips them on every new press, the
    // first one included: a first press sends them set. The mask counts over pre data, code and
    // post data.
    uint64_t pre = r.preData, post = r.postData;
    if (r.toggleMask && allBits <= 64) {
        const auto field = [](uint64_t v, int n) { return n >= 64 ? v : v & ((uint64_t(1) << n) - 1); };
        // The three fields are joined into one allBits-wide word, the mask is set in it, and the
        // word is cut apart again. E.g. 8 pre bits 0x12, 8 code bits 0x34, no post bits and mask
        // 0x80 give pre 0x12 and code 0xB4.
        const uint64_t full = ((field(pre, r.preBits) << (r.bits + r.postBits)) | (field(code, r.bits) << r.postBits) |
                               field(post, r.postBits)) |
                              r.toggleMask;
        post = field(full, r.postBits);
        code = field(full >> r.postBits, r.bits);
        // When code and post data fill all 64 bits, preBits is 0, so pre is set to 0 without an
        // out-of-range shift.
        pre = r.bits + r.postBits >= 64 ? 0 : field(full >> (r.bits + r.postBits), r.preBits);
    }
    Sender s;
    int sent = 0;  // bits sent so far, over pre, main and post data
    const auto data = [&](uint64_t value, int n) {
        if (n <= 0) return;
        if (n < 64) value &= (uint64_t(1) << n) - 1;
        // REVERSE sends each field least significant bit first by mirroring its n bits: 0b0011
        // over 4 bits becomes 0b1100.
        if (r.flags & lircflag::kReverse) {
            uint64_t rev = 0;
            for (int i = 0; i < n; ++i) rev |= ((value >> i) & 1u) << (n - 1 - i);
            value = rev;
        }
        for (int i = n - 1; i >= 0; --i, ++sent) {
            const bool bit = (value >> i) & 1u;
            // position numbers the frame's bits from the last one sent, as rc6Mask does. Where the
            // mask sets that position for RC6, k doubles both halves.
            const int position = allBits - 1 - sent;
            const int k =
                (position >= 0 && position < 64 && ((rc6Mask >> position) & 1u) && (r.flags & lircflag::kRc6)) ? 2 : 1;
            const LevelPair& p = bit ? r.one : r.zero;
            // In biphase, a 1 is a gap then a burst, and a 0 is a burst then a gap. With one and
            // zero both 889/889, bits 1, 0 in mid-frame give gap 889, burst 1778 and gap 889,
            // because Sender merges the two bursts.
            if (biphase) {
                if (bit) {
                    s.Space(int64_t(p.space) * k);
                    s.Pulse(int64_t(p.pulse) * k);
                } else {
                    s.Pulse(int64_t(p.pulse) * k);
                    s.Space(int64_t(p.space) * k);
                }
            } else if (r.flags & lircflag::kSpaceFirst) {
                s.Space(p.space);
                s.Pulse(p.pulse);
            } else {
                s.Pulse(p.pulse);
                s.Space(p.space);
            }
        }
    };
    if (r.header.pulse > 0 && r.header.space > 0) {
        s.Pulse(r.header.pulse);
        s.Space(r.header.space);
    }
    s.Pulse(r.plead);
    data(pre, r.preBits);
    if (r.pre.pulse > 0 && r.pre.space > 0) {
        s.Pulse(r.pre.pulse);
        s.Space(r.pre.space);
    }
    data(code, r.bits);
    if (r.post.pulse > 0 && r.post.space > 0) {
        s.Pulse(r.post.pulse);
        s.Space(r.post.space);
    }
    data(post, r.postBits);
    s.Pulse(r.ptrail);
    if (r.foot.pulse > 0 && r.foot.space > 0) {
        // The foot pair is sent gap first and then burst, the reverse of the other pairs.
        s.Space(r.foot.space);
        s.Pulse(r.foot.pulse);
    }
    return s.Finish();
}

IrReadResult LircSignals(std::string_view text) {
    LircReadResult read = ReadLircConfig(text);
    IrReadResult out;
    out.errors = std::move(read.errors);
    for (const LircRemote& r : read.remotes) {
        // A remote without a frequency is sent on the default 38 kHz carrier.
        const uint32_t carrier = r.frequency ? r.frequency : kDefaultCarrierHz;
        if (!r.Sendable()) {
            // One error covers the whole remote; flagText holds its last flags word and is empty
            // when there was none.
            out.errors.push_back({r.line, "remote '" + r.name + "': flags " + r.flagText + " are not supported"});
            continue;
        }
        for (const LircRawCode& raw : r.rawCodes) {
            // Each signal is named "remote key" and carries the line of its key; warnings stay
            // empty.
            IrSignal sig{r.name + " " + raw.name, carrier, raw.levels, {}, raw.line};
            // Any final gap is dropped whatever its length, unlike levelrules::DropLeadOut, which
            // keeps gaps below kLeadOutMinUs.
            if (sig.levels.size() % 2 == 0 && !sig.levels.empty()) sig.levels.pop_back();  // a final gap
            if (const std::string problem = levelrules::LengthProblem(sig.levels); !problem.empty()) {
                out.errors.push_back({raw.line, raw.name + ": " + problem});
                continue;
            }
            out.items.push_back(std::move(sig));
        }
        for (const LircCode& c : r.codes) {
            // Coded keys follow the raw ones of the same remote; a code that encodes to no levels
            // is refused as "no burst".
            IrSignal sig{r.name + " " + c.name, carrier, LircEncode(r, c.code), {}, c.line};
            if (const std::string problem = levelrules::LengthProblem(sig.levels); !problem.empty()) {
                out.errors.push_back({c.line, c.name + ": " + problem});
                continue;
            }
            out.items.push_back(std::move(sig));
        }
    }
    return out;
}

std::string LircKeyName(std::string_view name, std::size_t index) {
    std::string out;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Blanks, '#', control characters and DEL would split the name or start a comment when the
        // file is read, so each becomes '_'; e.g. "Vol up" becomes "Vol_up".
        out += (std::isspace(u) || c == '#' || u < 0x20 || u == 0x7F) ? '_' : c;
    }
    // A name that reads as a number would be taken for a code by some readers, and "begin" or
    // "end" for the bounds of a section.
    const std::string lower = Lower(out);
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0])) || lower == "begin" || lower == "end")
        out = "KEY_" + (out.empty() ? std::to_string(index + 1) : out);
    return out;
}

namespace {

std::string Hex(uint64_t v, int bits) {
    char buf[24];
    // Writes at least one digit and one per four bits, zero-padded: Hex(0x1F, 16) is "0x001F".
    // Masks pass 1 bit, so they print unpadded.
    const int digits = std::max(1, (bits + 3) / 4);
    std::snprintf(buf, sizeof buf, "0x%0*llX", digits, static_cast<unsigned long long>(v));
    return buf;
}

std::string FlagText(unsigned flags) {
    std::string out;
    const auto add = [&](unsigned f, const char* name) {
        // Flags are written in a fixed order joined by '|'; kUnsupported has no name here and is
        // never written.
        if (flags & f) out += out.empty() ? name : std::string("|") + name;
    };
    add(lircflag::kRawCodes, "RAW_CODES");
    add(lircflag::kRc5, "RC5");
    add(lircflag::kRc6, "RC6");
    add(lircflag::kSpaceEnc, "SPACE_ENC");
    add(lircflag::kSpaceFirst, "SPACE_FIRST");
    add(lircflag::kReverse, "REVERSE");
    add(lircflag::kConstLength, "CONST_LENGTH");
    return out;
}

std::string Line(const char* key, const std::string& value) {
    std::string line = "  ";
    line += key;
    // Values start at column 19: the two-blank indent and the key are padded to 18 characters, and
    // a longer key still gets one blank. E.g. "  post_data_bits" (16 characters) gets two blanks.
    line.append(line.size() < 18 ? 18 - line.size() : 1, ' ');
    return line + value + "\n";
}

std::string PairText(LevelPair p) { return std::to_string(p.pulse) + " " + std::to_string(p.space); }

}  // namespace

std::string WriteLircConfig(std::span<const LircRemote> remotes) {
    std::string out = "# Written by Vireo.\n";
    for (const LircRemote& r : remotes) {
        out += "\nbegin remote\n\n";
        out += Line("name", r.name.empty() ? "vireo" : r.name);
        // A raw remote writes no bits, timing or data fields, only its raw_codes section; a coded
        // remote writes its codes section instead.
        const bool raw = r.flags & lircflag::kRawCodes;
        if (!raw) out += Line("bits", std::to_string(r.bits));
        out += Line("flags", FlagText(r.flags));
        out += Line("eps", "30");
        out += Line("aeps", "100");
        if (!raw) {
            if (r.header.pulse && r.header.space) out += Line("header", PairText(r.header));
            out += Line("one", PairText(r.one));
            out += Line("zero", PairText(r.zero));
            if (r.plead) out += Line("plead", std::to_string(r.plead));
            if (r.ptrail) out += Line("ptrail", std::to_string(r.ptrail));
            if (r.preBits) {
                out += Line("pre_data_bits", std::to_string(r.preBits));
                out += Line("pre_data", Hex(r.preData, r.preBits));
            }
            if (r.postBits) {
                out += Line("post_data_bits", std::to_string(r.postBits));
                out += Line("post_data", Hex(r.postData, r.postBits));
            }
        }
        // A remote without a gap gets 40000, and one without a frequency gets the default carrier.
        out += Line("gap", std::to_string(r.gap > 0 ? r.gap : 40000));
        if (!raw && r.toggleMask) out += Line("toggle_bit_mask", Hex(r.toggleMask, 1));
        if (!raw && r.rc6Mask) out += Line("rc6_mask", Hex(r.rc6Mask, 1));
        out += Line("frequency", std::to_string(r.frequency ? r.frequency : kDefaultCarrierHz));
        if (raw) {
            out += "\n  begin raw_codes\n";
            for (const LircRawCode& c : r.rawCodes) {
                out += "\n    name " + c.name + "\n";
                // Six levels per row, each right-aligned in seven places; Writable turns any level
                // below 1 into 1.
                for (std::size_t i = 0; i < c.levels.size(); i += 6) {
                    std::string row = "   ";
                    for (std::size_t k = i; k < std::min(c.levels.size(), i + 6); ++k) {
                        char buf[16];
                        std::snprintf(buf, sizeof buf, " %7d", levelrules::Writable(c.levels[k]));
                        row += buf;
                    }
                    out += row + "\n";
                }
            }
            out += "\n  end raw_codes\n";
        } else {
            out += "\n  begin codes\n";
            for (const LircCode& c : r.codes) {
                std::string row = "    " + c.name;
                // Names are padded so each code starts at column 31, with at least one blank;
                // codes are zero-padded to the remote's bit count.
                row.append(row.size() < 30 ? 30 - row.size() : 1, ' ');
                out += row + Hex(c.code, r.bits) + "\n";
            }
            out += "  end codes\n";
        }
        out += "\nend remote\n";
    }
    return out;
}

}  // namespace vireo
