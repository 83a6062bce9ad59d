/*
 * Reads and writes lines of durations in microseconds. ReadDurations splits the text at newlines
 * and gives each line that holds values to ParseLine, which checks each token's number, sign
 * position and size. A line that passes also has its lead-out dropped and its length checked. A
 * refused line adds an error with its line number and no signal, and reading goes on with the next
 * line. WriteDurations joins values unsigned.
 */
#include "interchange/duration_list.h"

namespace vireo {

namespace {

bool Separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ',' || c == '\f' || c == '\v'; }

// One line's values; "" or why the line is refused.
std::string ParseLine(std::string_view line, std::vector<int32_t>& levels) {
    std::size_t i = 0, index = 0;
    while (i < line.size()) {
        if (Separator(line[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && !Separator(line[j])) ++j;
        const std::string_view t = line.substr(i, j - i);
        i = j;
        ++index;
        const std::string what = "value " + std::to_string(index) + " '" + std::string(t) + "'";
        // The sign is stripped before parsing; a second sign such as "+-5" is refused.
        const bool signedValue = t[0] == '+' || t[0] == '-';
        int64_t v = 0;
        if (!levelrules::ParseDecimal(signedValue ? t.substr(1) : t, v) ||
            (signedValue && t.size() > 1 && (t[1] == '+' || t[1] == '-')))
            return what + " is not a whole number of microseconds";
        // An odd count so far means this value is a gap.
        const bool gapHere = levels.size() % 2 == 1;
        if (signedValue && (t[0] == '-') != gapHere) {
            if (levels.empty()) return "the signal starts with a gap (" + what + ")";
            return what + (gapHere ? " is a burst where a gap belongs" : " is a gap where a burst belongs");
        }
        const std::string why = levelrules::DurationProblem(v);
        if (!why.empty()) return what + " is " + why;
        // The check comes before the push, so one value past kMaxSignalLevels is still taken;
        // LengthProblem judges the length after the lead-out is dropped.
        if (levels.size() > kMaxSignalLevels) return "more than 1024 levels";
        levels.push_back(int32_t(v));
    }
    return "";
}

}  // namespace

IrReadResult ReadDurations(std::string_view text) {
    IrReadResult result;
    std::size_t pos = 0;
    for (int lineNo = 1; pos < text.size(); ++lineNo) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        // After the last line pos passes the end, so a trailing newline adds no empty line.
        pos = end + 1;
        std::size_t first = 0;
        while (first < line.size() && Separator(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;
        IrSignal sig;
        sig.line = lineNo;
        std::string why = ParseLine(line, sig.levels);
        if (why.empty()) {
            levelrules::DropLeadOut(sig.levels);
            why = levelrules::LengthProblem(sig.levels);
        }
        if (!why.empty()) {
            result.errors.push_back({lineNo, why});
            continue;
        }
        result.items.push_back(std::move(sig));
    }
    return result;
}

std::string WriteDurations(std::span<const int32_t> levels) {
    std::string out;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i) out += ' ';
        out += std::to_string(levelrules::Writable(levels[i]));
    }
    return out;
}

}  // namespace vireo
