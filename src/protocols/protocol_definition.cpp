/*
 * Turns the definition notation into ProtocolDef records, one line at a time. ParseDefinitions
 * feeds each line to DefinitionParser::Line. Line drops '#' comments and splits the line into
 * tokens, then sends a line that starts at column 0 to Header, which opens a new protocol, and an
 * indented line to Body, which fills the last protocol in the output. A protocol is checked and
 * analysed by Complete only when the next header arrives or at Finish, so every body line edits
 * out_.back(). fieldNames_ holds the current protocol's field names, against which defaults and
 * bits expressions are compiled.
 */
#include "protocols/protocol_definition.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace vireo::protocols {

namespace {

// Case-insensitive equality; the casts to unsigned char keep tolower defined for bytes above 0x7F.
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Splits on blanks; a double-quoted stretch stays in one token (quotes removed).
std::vector<std::string> Tokens(const std::string& line) {
    // any records that a token has begun even with no characters, so an empty pair of quotes still
    // yields an empty token; the quotes themselves are never copied. Example: alias="uPD6122-001
    // -002" gives the one token alias=uPD6122-001 -002.
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

// Always returns at least one part: "a,,b" gives a, an empty part and b, and "a," ends with an
// empty part, which callers skip.
std::vector<std::string> SplitComma(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// "16" (units), "-8", "560u" (us), "-13.8m" (ms). Signed microseconds.
bool ParseDuration(const std::string& t, double unit, double& us) {
    if (t.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // strtod must read a number prefix, else the text is no duration.
    if (end == t.c_str()) return false;
    const std::string rest(end);
    // The suffix picks the scale: none multiplies by the protocol unit, u keeps microseconds, m
    // multiplies by 1000. With unit=564, "16" gives 9024, "-8" gives -4512, and "-13.8m" gives
    // -13800.
    if (rest.empty()) {
        us = v * unit;
    } else if (rest == "u") {
        us = v;
    } else if (rest == "m") {
        us = v * 1000;
    } else {
        return false;
    }
    // Zero and non-finite results fail, so every accepted duration carries a sign: positive for a
    // mark, negative for a gap.
    return std::isfinite(us) && us != 0;
}

class DefinitionParser {
public:
    explicit DefinitionParser(std::vector<ProtocolDef>& out) : out_(out) {}

    // Returns false with error set to "line N: " followed by the message the failing step left in
    // error_.
    bool Line(const std::string& raw, int lineNo, std::string& error) {
        std::string line = raw.substr(0, raw.find('#'));
        const auto tokens = Tokens(line);
        if (tokens.empty()) return true;
        line_ = lineNo;
        // tokens is non-empty here, so raw has a first character; indentation is judged on the raw
        // line, not on the one cut at '#'.
        const bool indented = std::isspace(static_cast<unsigned char>(raw[0]));
        bool ok = indented ? Body(tokens) : Header(tokens);
        if (!ok) error = "line " + std::to_string(lineNo) + ": " + error_;
        return ok;
    }

    // Completes the last protocol, which no following header has closed; its errors carry the
    // protocol's name instead of a line number.
    bool Finish(std::string& error) {
        if (!out_.empty() && !Complete(out_.back())) {
            error = out_.back().name + ": " + error_;
            return false;
        }
        return true;
    }

private:
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool Header(const std::vector<std::string>& t) {
        // The previous protocol is validated before the new one is pushed, so its errors are
        // reported at the line of the next header.
        if (!out_.empty() && !Complete(out_.back())) return Fail(out_.back().name + ": " + error_);
        ProtocolDef d;
        d.name = t[0];
        for (std::size_t i = 1; i < t.size(); ++i) {
            const std::string& s = t[i];
            if (s == "msb" || s == "lsb") {
                d.msbFirst = s == "msb";
            } else if (s.size() > 1 && s.back() == 'k' && (std::isdigit(static_cast<unsigned char>(s[0])))) {
                d.carrierHz = uint32_t(std::lround(std::strtod(s.c_str(), nullptr) * 1000));
            } else if (s.rfind("unit=", 0) == 0) {
                d.unit = std::strtod(s.c_str() + 5, nullptr);
                // !(unit > 0) also rejects NaN and a unit strtod could not read, which comes back
                // as 0.
                if (!(d.unit > 0)) return Fail("bad unit '" + s + "'");
            } else if (s.rfind("alias=", 0) == 0) {
                for (auto& a : SplitComma(s.substr(6))) d.aliases.push_back(a);
            } else if (s.rfind("like=", 0) == 0) {
                for (auto& a : SplitComma(s.substr(5))) d.like.push_back(a);
            } else {
                return Fail("unknown header word '" + s + "'");
            }
        }
        out_.push_back(std::move(d));
        // Field names restart with each protocol, so expressions can name only this protocol's
        // fields.
        fieldNames_.clear();
        return true;
    }

    bool Body(const std::vector<std::string>& t) {
        if (out_.empty()) return Fail("a body line before any protocol");
        ProtocolDef& d = out_.back();
        const std::string& key = t[0];
        if (key == "bits") return Symbols(d, t, d.symbols);
        if (key == "bits2") return Symbols(d, t, d.symbols2);
        if (key == "same") return Same(d, t);
        if (key == "fields") return Fields(d, t);
        if (key == "frame") return Items(d, t, d.frame);
        if (key == "repeat") return Items(d, t, d.repeat);
        if (key == "ending") return Items(d, t, d.ending);
        return Fail("unknown line '" + key + "'");
    }

    // Each token other than | is one symbol, and its comma parts are the symbol's durations in
    // order; the symbol's index is the bit value it stands for.
    bool Symbols(ProtocolDef& d, const std::vector<std::string>& t, std::vector<std::vector<double>>& symbols) {
        symbols.clear();
        for (std::size_t i = 1; i < t.size(); ++i) {
            if (t[i] == "|") continue;
            std::vector<double> sym;
            for (const auto& part : SplitComma(t[i])) {
                if (part.empty()) continue;
                double us = 0;
                if (!ParseDuration(part, d.unit, us)) return Fail("bad duration '" + part + "'");
                sym.push_back(us);
            }
            if (sym.empty()) return Fail("an empty symbol");
            symbols.push_back(std::move(sym));
        }
        const std::size_t n = symbols.size();
        // The count must be a power of two from 2 to 16; n & (n - 1) is 0 only for powers of two.
        if (n < 2 || n > 16 || (n & (n - 1)) != 0) return Fail("2, 4, 8 or 16 symbols are needed");
        // bits2 is compared with the bits set, so a bits2 line must come after the bits line.
        if (&symbols == &d.symbols2 && n != d.symbols.size()) return Fail("bits2 needs as many symbols as bits");
        // Bits per symbol is log2 of the count: 2 symbols give 1 bit, 4 give 2, and 16 give 4.
        d.bitsPerSymbol = __builtin_ctz(unsigned(n));
        return true;
    }

    // All durations of all tokens form one symbol; a second same line replaces the first.
    bool Same(ProtocolDef& d, const std::vector<std::string>& t) {
        d.same.clear();
        for (std::size_t i = 1; i < t.size(); ++i) {
            for (const auto& part : SplitComma(t[i])) {
                if (part.empty()) continue;
                double us = 0;
                if (!ParseDuration(part, d.unit, us)) return Fail("bad duration '" + part + "'");
                d.same.push_back(us);
            }
        }
        if (d.same.empty()) return Fail("an empty 'same' symbol");
        return true;
    }

    // Unlike the other body lines, fields lines append, and the field count is checked only after
    // the whole line is taken.
    bool Fields(ProtocolDef& d, const std::vector<std::string>& t) {
        for (std::size_t i = 1; i < t.size(); ++i) {
            const std::string& s = t[i];
            const auto colon = s.find(':');
            if (colon == std::string::npos) return Fail("field '" + s + "' needs ':BITS'");
            FieldDef f;
            f.name = s.substr(0, colon);
            const auto eq = s.find('=', colon);
            // The width is read between the colon and '='; with no '=', the substring runs to the
            // end. D:8 gives 8 bits and max 255.
            f.bits = std::atoi(s.substr(colon + 1, eq - colon - 1).c_str());
            if (f.bits < 1 || f.bits > 64) return Fail("field '" + f.name + "' needs 1..64 bits");
            // A 64-bit field gets all ones directly, since shifting 1 by 64 is undefined.
            f.max = f.bits == 64 ? ~uint64_t(0) : (uint64_t(1) << f.bits) - 1;
            if (eq != std::string::npos) {
                std::string err;
                // The default is compiled before the field's own name is added, so S:8=~D may read
                // D, but no default may read its own field or a later one.
                if (!f.defaultValue.Compile(s.substr(eq + 1), fieldNames_, err)) return Fail(err);
                f.hasDefault = true;
            }
            fieldNames_.push_back(f.name);
            d.fields.push_back(std::move(f));
        }
        if (d.fields.size() > kMaxFields) return Fail("more than 16 fields");
        return true;
    }

    // A token containing ':' is a bits item. Any other token is a comma list of durations, where a
    // part starting with '^' is an extent: the frame's total length, which must be positive.
    bool Items(ProtocolDef& d, const std::vector<std::string>& t, Frame& frame) {
        frame.items.clear();
        for (std::size_t i = 1; i < t.size(); ++i) {
            const std::string& s = t[i];
            if (s.find(':') != std::string::npos) {
                if (!BitsItem(d, s, frame)) return false;
                continue;
            }
            for (const auto& part : SplitComma(s)) {
                if (part.empty()) continue;
                FrameItem it;
                if (part[0] == '^') {
                    it.kind = FrameItem::Kind::Extent;
                    if (!ParseDuration(part.substr(1), d.unit, it.us) || it.us < 0)
                        return Fail("bad extent '" + part + "'");
                } else if (!ParseDuration(part, d.unit, it.us)) {
                    return Fail("bad item '" + part + "'");
                }
                frame.items.push_back(it);
            }
        }
        if (frame.items.empty()) return Fail("an empty frame");
        // The frame must end with an extent or a negative duration.
        const FrameItem& last = frame.items.back();
        if (!(last.kind == FrameItem::Kind::Extent || (last.kind == FrameItem::Kind::Duration && last.us < 0)))
            return Fail("a frame ends with a gap");
        return true;
    }

    // EXPR:WIDTH[@OFFSET][m|l][xSCALE]
    bool BitsItem(ProtocolDef& d, const std::string& s, Frame& frame) {
        // Everything before the last colon is compiled as the expression. Example: ~F:1@6 gives
        // expression ~F, width 1 and offset 6; T:1x2 gives scale 2; D:1@23a2 gives offset 23 and
        // the second symbol set.
        const auto colon = s.rfind(':');
        FrameItem it;
        it.kind = FrameItem::Kind::Bits;
        it.msbFirst = d.msbFirst;
        std::string err;
        if (!it.expr.Compile(s.substr(0, colon), fieldNames_, err)) return Fail(err);
        const char* p = s.c_str() + colon + 1;
        char* end = nullptr;
        it.width = int(std::strtol(p, &end, 10));
        if (end == p || it.width < 1 || it.width > 64) return Fail("bad width in '" + s + "'");
        p = end;
        if (*p == '@') {
            it.offset = int(std::strtol(p + 1, &end, 10));
            if (end == p + 1 || it.offset < 0 || it.offset > 63) return Fail("bad offset in '" + s + "'");
            p = end;
        }
        // The suffixes are accepted only in this order: @offset, m or l, a2, xSCALE. Anything left
        // over fails below.
        if (*p == 'm' || *p == 'l') it.msbFirst = *p++ == 'm';
        if (*p == 'a' && p[1] == '2') {
            it.alphabet = 1;
            p += 2;
        }
        if (*p == 'x') {
            it.scale = std::strtod(p + 1, &end);
            if (end == p + 1 || !(it.scale > 0)) return Fail("bad scale in '" + s + "'");
            p = end;
        }
        if (*p) return Fail("unexpected '" + std::string(p) + "' in '" + s + "'");
        // Only a bare field name sets field here; ~F items are resolved later by AnalyseFrame.
        it.field = it.expr.BareField();
        frame.items.push_back(std::move(it));
        return true;
    }

    // Mask of the low width bits; a width of 64 or more gives all ones without an undefined shift.
    static uint64_t Mask(int width) { return width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1; }

    // Which bits items fill fields and which are checks known on the air; the pre-filter.
    bool AnalyseFrame(const ProtocolDef& d, Frame& frame) {
        // assigned[f] collects the bits of field f already sent earlier in this frame. Each call
        // starts afresh, so repeat and ending frames are judged on their own.
        std::vector<uint64_t> assigned(d.fields.size(), 0);
        auto complete = [&](int f) { return (assigned[f] & d.fields[f].max) == d.fields[f].max; };
        for (FrameItem& it : frame.items) {
            if (it.kind != FrameItem::Kind::Bits) continue;
            // ~F sends bits of F that nothing before sent: they are read as F's, inverted.
            if (it.field < 0 && it.expr.ComplementedField() >= 0) {
                const int f = it.expr.ComplementedField();
                const uint64_t bits = Mask(it.width) << it.offset;
                if ((assigned[f] & bits) == 0) {
                    it.field = f;
                    it.inverted = true;
                }
            }
            // The width must split into whole symbols: with four symbols of 2 bits each, every
            // width must be even.
            if (it.width % d.bitsPerSymbol != 0) return Fail("a width is no multiple of the symbol's bits");
            const uint64_t bits = Mask(it.width) << it.offset;
            if (it.offset + it.width > 64) return Fail("bits beyond 64");
            // A field item claims its bits when any of them is still unassigned. When all of them
            // were sent before, as with Sharp's second D:5, it falls through and becomes a check.
            if (it.field >= 0 && (assigned[it.field] & bits) != bits) {
                assigned[it.field] |= bits;
                continue;
            }
            // A non-field item is known when every field it reads is complete by now. A constant
            // such as 0xEE:8 reads no field and so is always known.
            it.field = -1;
            it.known = true;
            for (int f : it.expr.Reads())
                if (!complete(f)) it.known = false;
        }
        return true;
    }

    bool Complete(ProtocolDef& d) {
        if (d.symbols.empty()) return Fail("no 'bits' line");
        if (d.frame.Empty()) return Fail("no 'frame' line");
        if (!d.same.empty() && d.bitsPerSymbol != 1) return Fail("'same' needs one bit a symbol");
        // bits is non-empty here, so the 1e18 start is always replaced; shortest is the smallest
        // absolute duration over both symbol sets.
        d.shortest = 1e18;
        for (const auto* set : {&d.symbols, &d.symbols2}) {
            for (const auto& sym : *set) {
                // A symbol that starts with a gap, such as RC5's -1,1, sets splitLevels.
                if (sym.front() < 0) d.splitLevels = true;
                for (double us : sym) d.shortest = std::min(d.shortest, std::fabs(us));
            }
        }
        for (const Frame* f : {&d.frame, &d.repeat, &d.ending})
            for (const FrameItem& it : f->items)
                if (it.kind == FrameItem::Kind::Bits && it.alphabet == 1 && d.symbols2.empty())
                    return Fail("a2 needs a bits2 line");
        // Analysis runs only once all of the protocol's lines are in, since it needs the fields,
        // the bits per symbol and the frames' items.
        for (Frame* f : {&d.frame, &d.repeat, &d.ending})
            if (!f->Empty() && !AnalyseFrame(d, *f)) return false;
        const auto& it = d.frame.items;
        // When the frame opens with a fixed mark followed by a gap, they become the lead: NEC1's
        // 16,-8 at unit 564 gives 9024 us and 4512 us.
        if (it.size() >= 2 && it[0].kind == FrameItem::Kind::Duration && it[0].us > 0 &&
            it[1].kind == FrameItem::Kind::Duration && it[1].us < 0) {
            d.leadMark = it[0].us;
            d.leadSpace = -it[1].us;
        }
        return true;
    }

    std::vector<ProtocolDef>& out_;
    std::vector<std::string> fieldNames_;
    std::string error_;
    int line_ = 0;
};

}  // namespace

// Linear, case-insensitive search; returns -1 when no field matches and the first match when
// several do.
int ProtocolDef::FieldIndex(const std::string& fieldName) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (SameText(fields[i].name, fieldName)) return int(i);
    return -1;
}

bool ProtocolDef::Answers(const std::string& protocolName) const {
    if (SameText(name, protocolName)) return true;
    for (const auto& a : aliases)
        if (SameText(a, protocolName)) return true;
    return false;
}

// Lines are numbered from 1 and parsing stops at the first failure. out is never cleared here and
// keeps the protocols pushed before a failure.
bool ParseDefinitions(const char* text, std::vector<ProtocolDef>& out, std::string& error) {
    DefinitionParser parser(out);
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!parser.Line(line, n, error)) return false;
    }
    return parser.Finish(error);
}

}  // namespace vireo::protocols
