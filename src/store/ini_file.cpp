#include "store/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "store/file_io.h"

namespace vireo {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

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
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (negative) v = -v;
    if (base == 16 && !negative && v > INT32_MAX && v <= UINT32_MAX) v = int32_t(uint32_t(v));
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) {
        ini.bom_ = true;
        text.remove_prefix(3);
    }
    bool sawCrLf = false, sawLf = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (nl != std::string_view::npos) {
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
                sawCrLf = true;
            } else {
                sawLf = true;
            }
        }
        std::string_view t = Trim(line);
        if (!t.empty() && t.front() == '[') {
            std::size_t close = t.find(']');
            Section s;
            s.name = std::string(Trim(t.substr(1, close == std::string_view::npos ? t.size() - 1 : close - 1)));
            s.hasHeader = true;
            s.lines.push_back(Line{std::string(line), false, {}, {}});
            ini.sections_.push_back(std::move(s));
            continue;
        }
        Line l{std::string(line), false, {}, {}};
        std::size_t eq = t.find('=');
        if (!t.empty() && t.front() != ';' && eq != std::string_view::npos) {
            l.isEntry = true;
            l.key = std::string(Trim(t.substr(0, eq)));
            l.value = Unquote(Trim(t.substr(eq + 1)));
        }
        ini.sections_.back().lines.push_back(std::move(l));
    }
    ini.eol_ = (sawCrLf && !sawLf) ? "\r\n" : "\n";
    return ini;
}

std::string IniFile::ToString() const {
    std::string out;
    if (bom_) out = "\xEF\xBB\xBF";
    for (const Section& s : sections_)
        for (const Line& l : s.lines) {
            out += l.raw;
            out += eol_;
        }
    return out;
}

bool IniFile::Load(const std::string& path) {
    auto bytes = ReadWholeFile(path);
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

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    for (const Section& s : sections_)
        if (s.hasHeader && SameName(s.name, name)) return &s;
    return nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
    return const_cast<Section*>(static_cast<const IniFile*>(this)->FindSection(name));
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(Trim(section));
    if (!s) return std::nullopt;
    key = Trim(key);
    for (const Line& l : s->lines)
        if (l.isEntry && SameName(l.key, key)) return l.value;
    return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto v = Get(section, key);
    return v ? *v : std::string(defaultValue);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
    auto v = Get(section, key);
    if (!v) return defaultValue;
    return ParseInteger(*v).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    std::string v = OneLine(value);
    Line entry{std::string(key) + "=" + v, true, std::string(key), Unquote(Trim(v))};

    Section* s = FindSection(section);
    if (!s) {
        // Keep one blank line between sections, as the profile functions' output has none but
        // hand-edited files usually do; either reads the same.
        Section& last = sections_.back();
        if (!last.lines.empty() && !Trim(last.lines.back().raw).empty())
            last.lines.push_back(Line{});
        Section ns;
        ns.name = std::string(section);
        ns.hasHeader = true;
        ns.lines.push_back(Line{"[" + ns.name + "]", false, {}, {}});
        ns.lines.push_back(std::move(entry));
        sections_.push_back(std::move(ns));
        return;
    }
    for (Line& l : s->lines)
        if (l.isEntry && SameName(l.key, key)) {
            l = std::move(entry);
            return;
        }
    // After the section's last non-blank line, so a blank separator line stays at its end.
    auto it = s->lines.end();
    while (it != s->lines.begin() && Trim(std::prev(it)->raw).empty()) --it;
    s->lines.insert(it, std::move(entry));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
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
        bool dup = std::any_of(out.begin(), out.end(), [&](const std::string& k) { return SameName(k, l.key); });
        if (!dup) out.push_back(l.key);
    }
    return out;
}

}  // namespace vireo
