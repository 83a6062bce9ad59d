/*
 * Parses INI text into a list of sections, each a list of lines that keep their raw text and their
 * own line ending, so ToString writes every untouched line back byte for byte. Reads find the
 * first section and key whose names match without regard to ASCII case; writes replace an entry's
 * line in place or add lines. Section 0 has no header and holds the lines before the first header,
 * so sections_ is never empty. Load reads through ReadWholeFile bounded by kIniMaxBytes, and Save
 * writes through WriteFileAtomic.
 */
#include "store/ini_file.h"

#include <algorithm>
#include <cstring>

#include "store/file_io.h"
#include "store/number_text.h"

namespace vireo {

namespace {

// The same six characters passed to ParseInteger as blanks, so trimming and number parsing agree
// on what a blank is.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Only 'A'..'Z' are folded, so bytes of 0x80 and above (GBK or UTF-8 text) must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Only a matching pair is removed: 'a' gives a, but "a' and a lone quote are kept as they are.
std::string Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::string OneLine(std::string_view v) {
    std::string s(v);
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

}  // namespace

std::optional<int32_t> IniFile::ParseInteger(std::string_view text) {
    NumberSyntax syntax;
    syntax.hex = true;
    syntax.hexWrapsToInt32 = true;
    syntax.trailingBlanks = true;
    syntax.blanks = " \t\r\n\v\f";
    return ParseInt32(text, syntax);
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    // The byte order mark is dropped before parsing and remembered, so ToString puts it back.
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) {
        ini.bom_ = true;
        text.remove_prefix(3);
    }
    bool sawCrLf = false, sawLf = false;
    std::size_t pos = 0;
    // Each pass takes one line up to its '\n'. Text after the last '\n' becomes a final line whose
    // ending is only its trailing CRs, or empty.
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        // The carriage returns before the line feed (or ending the text) belong to the ending.
        std::size_t body = line.size();
        while (body > 0 && line[body - 1] == '\r') --body;
        std::string eol(line.substr(body));
        line = line.substr(0, body);
        // An ending longer than "\n" counts as CR LF, so "a\r\r\n" gives raw "a" and ending
        // "\r\r\n" and sets sawCrLf.
        if (nl != std::string_view::npos) {
            eol += '\n';
            (eol.size() > 1 ? sawCrLf : sawLf) = true;
        }
        std::string_view t = Trim(line);
        if (!t.empty() && t.front() == '[') {
            std::size_t close = t.find(']');
            Section s;
            // A header without ']' takes the rest of the line as its name, so "[abc" names section
            // abc. Text after ']' is kept only in the raw line.
            s.name = std::string(Trim(t.substr(1, close == std::string_view::npos ? t.size() - 1 : close - 1)));
            s.hasHeader = true;
            s.lines.push_back(Line{std::string(line), false, {}, {}, std::move(eol)});
            ini.sections_.push_back(std::move(s));
            continue;
        }
        Line l{std::string(line), false, {}, {}, std::move(eol)};
        std::size_t eq = t.find('=');
        // A trimmed line starting with ';' stays a comment even if it holds '='. Entries before
        // any header go to section 0, which FindSection skips.
        if (!t.empty() && t.front() != ';' && eq != std::string_view::npos) {
            l.isEntry = true;
            l.key = std::string(Trim(t.substr(0, eq)));
            l.value = Unquote(Trim(t.substr(eq + 1)));
        }
        // Safe to call back(): sections_ always holds at least section 0.
        ini.sections_.back().lines.push_back(std::move(l));
    }
    // "\r\n" only when every line-feed ending held a CR. "a\r\nb\n" is mixed and gives "\n".
    ini.eol_ = (sawCrLf && !sawLf) ? "\r\n" : "\n";
    return ini;
}

std::string IniFile::ToString() const {
    std::string out;
    if (bom_) out = "\xEF\xBB\xBF";
    // Only the file's very last line may stay without a line feed; an earlier one gets eol_ so it
    // no longer runs into the next line.
    const Line* last = nullptr;
    for (const Section& s : sections_)
        if (!s.lines.empty()) last = &s.lines.back();
    for (const Section& s : sections_)
        for (const Line& l : s.lines) {
            out += l.raw;
            // A line that ended the file without a line feed gets one once lines follow it.
            if (&l != last && l.eol.find('\n') == std::string::npos)
                out += eol_;
            else
                out += l.eol;
        }
    return out;
}

bool IniFile::Load(const std::string& path) {
    auto bytes = ReadWholeFile(path, kIniMaxBytes);
    // On failure the content is reset, so no values from an earlier load remain.
    if (!bytes) {
        *this = IniFile{};
        return false;
    }
    *this = Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return true;
}

bool IniFile::Save(const std::string& path, std::string* error) const {
    std::string text = ToString();
    return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

// The first matching header wins, and headerless section 0 never matches, not even for an empty
// name.
const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    for (const Section& s : sections_)
        if (s.hasHeader && SameName(s.name, name)) return &s;
    return nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
    return const_cast<Section*>(static_cast<const IniFile*>(this)->FindSection(name));
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    // Both names are trimmed, so " Main " finds [Main].
    const Section* s = FindSection(Trim(section));
    if (!s) return std::nullopt;
    key = Trim(key);
    for (const Line& l : s->lines)
        if (l.isEntry && SameName(l.key, key)) return l.value;
    return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    auto v = Get(section, key);
    return v ? *v : std::string(defaultValue);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
    auto v = Get(section, key);
    if (!v) return defaultValue;
    // A value that is not an integer falls back to the default, just like a missing key.
    return ParseInteger(*v).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // "2" reads as true, "0" as false, and "yes" as the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

namespace {

bool IsValidName(std::string_view name, char forbidden) {
    // Parse trims names, so a name with blanks at either end would not read back as written.
    if (name.empty() || IsBlank(name.front()) || IsBlank(name.back())) return false;
    for (char c : name)
        if (c == '\n' || c == '\r' || c == '\0' || c == forbidden) return false;
    return true;
}

}  // namespace

bool IniFile::IsValidSectionName(std::string_view section) { return IsValidName(section, ']'); }

bool IniFile::IsValidKeyName(std::string_view key) {
    // A line starting with ';' is a comment and one starting with '[' a section header.
    return IsValidName(key, '=') && key.front() != ';' && key.front() != '[';
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsValidSectionName(section) || !IsValidKeyName(key)) return false;
    std::string v = OneLine(value);
    // The stored value is what Parse would get from the raw line, so writing 'x' stores x.
    Line entry{std::string(key) + "=" + v, true, std::string(key), Unquote(Trim(v)), eol_};

    Section* s = FindSection(section);
    if (!s) {
        // Keep one blank line between sections, as the profile functions' output has none but
        // hand-edited files usually do; either reads the same.
        Section& last = sections_.back();
        // A blank separator line goes at the end of the previous section, unless that section is
        // empty or already ends blank.
        if (!last.lines.empty() && !Trim(last.lines.back().raw).empty())
            last.lines.push_back(Line{{}, false, {}, {}, eol_});
        Section ns;
        ns.name = std::string(section);
        ns.hasHeader = true;
        ns.lines.push_back(Line{"[" + ns.name + "]", false, {}, {}, eol_});
        ns.lines.push_back(std::move(entry));
        sections_.push_back(std::move(ns));
        return true;
    }
    for (Line& l : s->lines)
        if (l.isEntry && SameName(l.key, key)) {
            entry.eol = std::move(l.eol);  // the line keeps its own ending
            l = std::move(entry);
            return true;
        }
    // After the section's last non-blank line, so a blank separator line stays at its end.
    auto it = s->lines.end();
    while (it != s->lines.begin() && Trim(std::prev(it)->raw).empty()) --it;
    // For lines [header, a=1, blank], the entry goes between a=1 and the blank line.
    s->lines.insert(it, std::move(entry));
    return true;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(Trim(section)) != nullptr; }

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> out;
    for (const Section& s : sections_)
        if (s.hasHeader && FindSection(s.name) == &s) out.push_back(s.name);
    return out;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> out;
    const Section* s = FindSection(Trim(section));
    if (!s) return out;
    for (const Line& l : s->lines) {
        if (!l.isEntry) continue;
        // Duplicate keys keep the spelling of their first occurrence, which is the one Get reads.
        bool dup = std::any_of(out.begin(), out.end(), [&](const std::string& k) { return SameName(k, l.key); });
        if (!dup) out.push_back(l.key);
    }
    return out;
}

}  // namespace vireo
