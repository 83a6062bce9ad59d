/*
 * Reads one corpus line, a JSON object, into a CorpusCapture with a small scanner instead of a
 * JSON library. Scanner walks a string_view with one cursor and skips whitespace before each
 * token. ParseCorpusLine reads keys in order: "protocol_hint" as a string, "levels" as a list of
 * integers, and every other value through SkipValue. A line is accepted only when the object
 * closes, only whitespace follows, and both keys were seen. A repeated key is read again: its
 * label replaces the earlier one and its levels are appended.
 */
#include "corpus_line.h"

#include <cctype>
#include <cstdlib>

namespace vireo::accuracy {

namespace {

// 0x0FFFFFFF is 268435455, which is 2^28 - 1, the bound named in the level error text.
constexpr int64_t kMaxLevel = 0x0FFFFFFF;

class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}
    // Every reader calls Blank first, so tokens may be separated by any whitespace, including the
    // '\r' of CRLF lines.
    void Blank() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool Eat(char c) {
        Blank();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    char Peek() {
        Blank();
        return i_ < s_.size() ? s_[i_] : '\0';
    }
    bool AtEnd() {
        Blank();
        return i_ >= s_.size();
    }
    // A string; escapes other than \uXXXX are decoded, \uXXXX is kept as written.
    bool String(std::string& out) {
        out.clear();
        if (!Eat('"')) return false;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the string unterminated, and the read
            // fails.
            if (i_ >= s_.size()) return false;
            const char e = s_[i_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': out += "\\u"; break;
                default: out += e; break;
            }
        }
        // Running out of input before the closing quote fails the read.
        return false;
    }
    // An optional minus sign is accepted. The 12-character limit, sign included, keeps strtoll far
    // from int64 overflow. A lone "-" reads as 0, which ParseCorpusLine then refuses as below 1.
    bool Integer(int64_t& v) {
        Blank();
        const std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        if (i_ == start || (i_ - start > 12)) return false;
        // A fraction or exponent refuses the number instead of truncating it, so "12.5" fails
        // rather than reading 12.
        if (i_ < s_.size() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E')) return false;
        v = std::strtoll(std::string(s_.substr(start, i_ - start)).c_str(), nullptr, 10);
        return true;
    }
    // Skips any value (nested objects and arrays included).
    bool SkipValue() {
        // Containers recurse member by member, and a close right after the opener accepts an empty
        // one. A trailing comma, as in [1,], fails because the scalar branch then sees ']' and
        // reads an empty token.
        const char c = Peek();
        if (c == '"') {
            std::string ignored;
            return String(ignored);
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++i_;
            if (Eat(close)) return true;
            for (;;) {
                if (close == '}') {
                    std::string key;
                    if (!String(key) || !Eat(':')) return false;
                }
                if (!SkipValue()) return false;
                if (Eat(close)) return true;
                if (!Eat(',')) return false;
            }
        }
        // number, true, false, null
        const std::size_t start = i_;
        // A scalar is any non-empty run up to a comma, a closing bracket or whitespace. Its
        // spelling is not checked.
        while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']' &&
               !std::isspace(static_cast<unsigned char>(s_[i_])))
            ++i_;
        return i_ > start;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

bool ParseCorpusLine(std::string_view line, CorpusCapture& out, std::string& error) {
    // The output is reset first, so nothing from an earlier call on the same CorpusCapture carries
    // over.
    out = {};
    Scanner sc(line);
    bool haveLabel = false, haveLevels = false;
    if (!sc.Eat('{')) {
        error = "not a JSON object";
        return false;
    }
    // An empty object skips the loop and is then refused for lacking "levels".
    if (!sc.Eat('}')) {
        for (;;) {
            std::string key;
            if (!sc.String(key) || !sc.Eat(':')) {
                error = "malformed key";
                return false;
            }
            if (key == "protocol_hint") {
                if (!sc.String(out.label)) {
                    error = "\"protocol_hint\" is not a string";
                    return false;
                }
                haveLabel = true;
            } else if (key == "levels") {
                if (!sc.Eat('[')) {
                    error = "\"levels\" is not a list";
                    return false;
                }
                if (!sc.Eat(']')) {
                    for (;;) {
                        int64_t v = 0;
                        // Levels are numbered from 1 by counting those already stored, so [5, 0]
                        // reports level 2.
                        if (!sc.Integer(v) || v < 1 || v > kMaxLevel) {
                            error = "level " + std::to_string(out.levels.size() + 1) +
                                    " is not a whole number of microseconds from 1 to 268435455";
                            return false;
                        }
                        out.levels.push_back(int32_t(v));
                        if (sc.Eat(']')) break;
                        if (!sc.Eat(',')) {
                            error = "malformed \"levels\" list";
                            return false;
                        }
                    }
                }
                haveLevels = true;
            } else if (!sc.SkipValue()) {
                error = "malformed value of \"" + key + "\"";
                return false;
            }
            if (sc.Eat('}')) break;
            if (!sc.Eat(',')) {
                error = "malformed object";
                return false;
            }
        }
    }
    if (!sc.AtEnd()) {
        error = "text after the object";
        return false;
    }
    if (!haveLevels || !haveLabel) {
        // When both keys are missing, only "levels" is named.
        error = !haveLevels ? "no \"levels\"" : "no \"protocol_hint\"";
        return false;
    }
    return true;
}

}  // namespace vireo::accuracy
