/*
 * Builds a bit table from rows of '0'/'1' text and renders it. CompareBits turns a comma-separated
 * width list into field starts, finds the columns where rows disagree, and sizes `names` to match
 * `differing`. NameAirFields then fills those names through AirFieldName, so it has to run after
 * CompareBits. ComparisonText and ComparisonCsv only read the finished table.
 */
#include "analysis/bit_comparison.h"

#include <algorithm>
#include <cctype>

namespace vireo {

namespace {

// Keeps only pieces of one to three digits, so stoi cannot overflow, and drops zeros: "8,x,16,0"
// gives {8,16}. Because the loop runs while pos <= size, the piece after the last comma is read
// too.
std::vector<int> Widths(std::string_view split) {
    std::vector<int> w;
    std::size_t pos = 0;
    while (pos <= split.size()) {
        const std::size_t comma = std::min(split.find(',', pos), split.size());
        const std::string_view piece = split.substr(pos, comma - pos);
        if (!piece.empty() && piece.size() < 4 &&
            std::all_of(piece.begin(), piece.end(), [](char c) { return std::isdigit((unsigned char)c); })) {
            const int v = std::stoi(std::string(piece));
            if (v > 0) w.push_back(v);
        }
        pos = comma + 1;
    }
    return w;
}

// Returns the last field whose start is at or below the column, relying on fieldStarts ascending:
// with starts {0,8,16}, column 10 gives field 1.
int FieldOf(const BitComparison& t, int column) {
    int f = 0;
    while (f + 1 < int(t.fieldStarts.size()) && t.fieldStarts[std::size_t(f) + 1] <= column) ++f;
    return f;
}

// Quotes a cell only when it holds a comma, quote or newline, and doubles any quote inside: a"b
// becomes "a""b".
std::string CsvCell(std::string_view text) {
    if (text.find_first_of(",\"\n") == std::string_view::npos) return std::string(text);
    std::string s = "\"";
    for (char c : text) s += c == '"' ? std::string("\"\"") : std::string(1, c);
    return s + "\"";
}

}  // namespace

BitComparison CompareBits(std::vector<std::string> labels, std::vector<std::string> rows, std::string_view split) {
    BitComparison t;
    // Rows without a label get an empty one, and extra labels are dropped, so labels[r] is valid
    // for every row.
    labels.resize(rows.size());
    t.labels = std::move(labels);
    t.rows = std::move(rows);
    for (const auto& r : t.rows) t.columns = std::max(t.columns, int(r.size()));
    std::vector<int> widths = Widths(split);
    if (widths.empty()) widths.assign(1, 8);
    int at = 0;
    // The i == 0 clause gives at least one field start even when there are no columns. With widths
    // {4,8} and 20 columns, the starts are 0, 4 and 12.
    for (std::size_t i = 0; at < t.columns || i == 0; ++i) {
        t.fieldStarts.push_back(at);
        // Past the split's own fields, the last width repeats so long rows keep their boundaries.
        at += widths[std::min(i, widths.size() - 1)];
    }
    for (int c = 0; c < t.columns; ++c) {
        bool differs = false;
        for (const auto& r : t.rows)
            differs = differs || std::size_t(c) >= r.size() || r[std::size_t(c)] != t.rows.front()[std::size_t(c)];
        // A single row never differs. A row too short for column c counts as differing. Columns
        // are pushed in ascending order, which the binary_search calls in the renderers need.
        if (differs && t.rows.size() > 1) t.differing.push_back(c);
    }
    t.names.assign(t.differing.size(), std::string());
    return t;
}

std::string_view AirFieldName(int airRow, int bit, int totalBits) {
    if (bit < 0) return "";
    const int byte = bit / 8, b = bit % 8;
    if (airRow == 1) {
        // Two 48-bit frames carry the timers in the first and the settings in the second.
        int fByte = byte;
        // At 96 bits or more, bytes 0 to 5 are the timer frame and the settings frame starts at
        // byte 6: bit 56 is byte 7, fByte 1, b 0.
        if (totalBits >= 96) {
            if (byte == 1 || (byte == 3 && b < 4)) return "预开时间";
            if (byte == 5 || (byte == 3 && b >= 4)) return "睡眠时间";
            if (byte < 6) return "";
            fByte = byte - 6;
        }
        if (fByte == 3) return b == 3 ? "开关状态" : b < 3 ? "模式" : "温度";
        if (fByte == 1) {
            switch (b) {
                case 0: return "睡眠标志";
                case 1: return "预开标志";
                case 3:
                case 4: return "风摆";
                case 5: return "风速/经济运行/强力";
                case 6: return "风速";
                case 7: return "经济运行/强力";
                default: return "";
            }
        }
        if (fByte == 5) return "客户码";
        return "";
    }
    if (airRow == 2) {
        if (byte == 5 && b == 2) return "开关状态";
        if (byte == 6 && b < 4) return "模式";
        if (byte == 7) return b < 4 ? "温度" : "温感";
        if (byte == 8 && b < 3) return "风速";
        // Bits below 3 were taken on the line above, so this covers bits 3 to 5.
        if (byte == 8 && b < 6) return "风向";
        return "";
    }
    return "";
}

// The longest row length serves as the frame length. Any airRow other than 1 or 2 sets every name
// to "".
void NameAirFields(BitComparison& t, int airRow) {
    for (std::size_t i = 0; i < t.differing.size(); ++i)
        t.names[i] = std::string(AirFieldName(airRow, t.differing[i], t.columns));
}

std::string ComparisonText(const BitComparison& t) {
    // The minimum of 7 is the length of "differs", so the marker line lines up with the rows.
    std::size_t labelWidth = 7;
    for (const auto& l : t.labels) labelWidth = std::max(labelWidth, l.size());
    auto pad = [&](std::string s) {
        s.resize(labelWidth + 2, ' ');
        return s;
    };
    auto lineOf = [&](auto&& cell) {
        std::string s;
        for (int c = 0; c < t.columns; ++c) {
            // Adds a blank before every field start except column 0. Short rows show '.' where a
            // bit is missing.
            if (c && std::find(t.fieldStarts.begin(), t.fieldStarts.end(), c) != t.fieldStarts.end()) s += ' ';
            s += cell(c);
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    std::string out;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        out += pad(t.labels[r]) +
               lineOf([&](int c) { return std::size_t(c) < t.rows[r].size() ? t.rows[r][std::size_t(c)] : '.'; }) +
               "\n";
    out += pad("differs") +
           lineOf([&](int c) { return std::binary_search(t.differing.begin(), t.differing.end(), c) ? '^' : ' '; }) +
           "\n";
    if (t.differing.empty()) return out + "no bit differs\n";
    for (std::size_t i = 0; i < t.differing.size(); ++i) {
        const int c = t.differing[i];
        // Field numbers are printed from 1, and the bit within a field counts from its start:
        // column 10 with starts {0,8} prints field 2 bit 2.
        const int f = FieldOf(t, c);
        out += "bit " + std::to_string(c) + ": field " + std::to_string(f + 1) + " bit " +
               std::to_string(c - t.fieldStarts[std::size_t(f)]);
        if (!t.names[i].empty()) out += " (" + t.names[i] + ")";
        out += "\n";
    }
    return out;
}

std::string ComparisonCsv(const BitComparison& t) {
    std::string out = "row";
    for (int c = 0; c < t.columns; ++c) out += ",b" + std::to_string(c);
    out += "\n";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        out += CsvCell(t.labels[r]);
        for (int c = 0; c < t.columns; ++c)
            out += "," + (std::size_t(c) < t.rows[r].size() ? std::string(1, t.rows[r][std::size_t(c)]) : "");
        out += "\n";
    }
    out += "differs";
    for (int c = 0; c < t.columns; ++c)
        out += std::binary_search(t.differing.begin(), t.differing.end(), c) ? ",1" : ",0";
    out += "\nfield";
    for (int c = 0; c < t.columns; ++c) out += "," + std::to_string(FieldOf(t, c) + 1);
    return out + "\n";
}

}  // namespace vireo
