/*
 * Cuts one version's section out of a release-notes text. The text is split into lines with any
 * trailing CR removed. A heading is a line starting with "Vireo " directly above a non-empty line
 * made only of '='. The section runs from the matching heading up to the next heading of any
 * version.
 */
#include "app/release_notes.h"

#include <vector>

namespace vireo {

namespace {
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    // Using <= yields a final empty line for a text that ends in a newline, and one empty line for
    // an empty text: "a\n" gives "a" and "".
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

bool Underline(std::string_view line) { return !line.empty() && line.find_first_not_of('=') == std::string_view::npos; }

// "Vireo 5.0" followed by a line of "=": the heading of a version's section.
bool HeadingAt(const std::vector<std::string_view>& lines, std::size_t i) {
    return i + 1 < lines.size() && lines[i].starts_with("Vireo ") && Underline(lines[i + 1]);
}
}  // namespace

std::string ReleaseNotesFile(int language) {
    switch (language) {
        case 1: return "news-zh-TW.txt";
        case 2: return "news-en.txt";
        default: return "news-zh-CN.txt";
    }
}

std::string ReleaseNotesSection(std::string_view text, std::string_view version) {
    const std::vector<std::string_view> lines = Lines(text);
    const std::string heading = "Vireo " + std::string(version);
    std::string out;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (HeadingAt(lines, i)) {
            // Any heading reached while inside ends the section, so a second heading for the same
            // version is never appended.
            if (inside) break;
            inside = lines[i] == heading;
        }
        if (inside) {
            out += lines[i];
            out += '\n';
        }
    }
    while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') out.pop_back();
    return out;
}

}  // namespace vireo
