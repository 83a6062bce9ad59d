// A small INI reader and writer with the semantics of the classic profile functions, which
// files such as ir.ini were written with: sections and keys match without regard to ASCII case,
// values are raw bytes (no code-page conversion), and writing a key keeps every other section,
// key and comment line of the file as it was. Files are replaced atomically on save.
//
// Syntax: "[Section]" lines open a section; "key=value" lines inside a section are entries;
// lines starting with ';' and lines without '=' are kept but never match. Keys and values are
// read with surrounding blanks removed, and a value enclosed in a matching pair of double or
// single quotes loses the quotes, as the profile functions do. The first of duplicate sections
// or keys wins. Lines end in LF, CR LF, or LF after several CRs; every line keeps its own ending
// byte for byte when the file is rewritten (also a last line ending in a bare CR or in nothing),
// and new lines take the file's usual ending.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireo {

// The largest settings file read; a larger one is refused (it is not something this program
// wrote, and reading it whole would only waste memory).
inline constexpr std::size_t kIniMaxBytes = 1024 * 1024;

class IniFile {
public:
    IniFile() = default;

    static IniFile Parse(std::string_view text);
    std::string ToString() const;

    // Replaces the content with the file's; a missing or unreadable file, one that is not a
    // regular file (never waited on) or one larger than kIniMaxBytes gives an empty content and
    // false (readers then see every default).
    bool Load(const std::string& path);
    // Writes through a temporary file and a rename; false (with a reason in *error) on failure.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The value as a whole integer (decimal with an optional sign, or hexadecimal written
    // "$1F" or "0x1F"); a missing key or any other text, also one out of 32-bit range, gives
    // the default.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // True when the value is a non-zero integer; a value that is not an integer gives the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Sets the key, creating the section (at the end of the file) and the key (at the end of its
    // section) when missing. Line breaks inside a value would split the entry; they are written
    // as spaces. A section or key name that could not be read back as written is refused (false,
    // nothing changed): empty, with blanks at either end, holding a line break, CR or NUL, a
    // section holding ']', a key holding '=' or starting with ';' or '['.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int32_t value);
    bool WriteBool(std::string_view section, std::string_view key, bool value);
    static bool IsValidSectionName(std::string_view section);
    static bool IsValidKeyName(std::string_view key);

    bool HasSection(std::string_view section) const;
    // Section names and the keys of a section in file order (first spelling of duplicates).
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // Parses a whole value as an integer with the rules of ReadInteger.
    static std::optional<int32_t> ParseInteger(std::string_view text);

private:
    struct Line {
        std::string raw;  // the line as it stands in the file, without its line ending
        bool isEntry = false;
        std::string key;  // trimmed, for entries
        std::string value;  // trimmed and unquoted, for entries
        std::string eol;  // the line's own ending as read ("\n", "\r\n", "\r\r\n", "\r", "")
    };
    struct Section {
        std::string name;  // empty with hasHeader false for the lines before the first section
        bool hasHeader = false;
        std::vector<Line> lines;
    };

    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);

    std::vector<Section> sections_{Section{}};  // [0]: the lines before the first section
    std::string eol_ = "\n";  // the ending of new lines: the file's usual one
    bool bom_ = false;
};

}  // namespace vireo
