/*
 * Reads irdb-style CSV rows into IrdbCode values. Cells splits a line while honouring quotes. The
 * first non-blank line must name all five columns, and their positions then map every later row.
 * Number checks the numeric cells; a bad row becomes an error, and the other rows are still read.
 */
#include "interchange/irdb_csv.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vireo {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// One CSV line into its cells; quoted cells may hold commas and doubled quotes.
std::vector<std::string> Cells(std::string_view line) {
    // Starts with one empty cell, so a blank line yields one empty cell and "a,,b" yields three
    // cells with an empty middle one.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                out.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                out.back() += c;
            }
        } else if (c == '"' && Trim(out.back()).empty()) {
            out.back().clear();
            quoted = true;
        } else if (c == ',') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    // Trimming after the split also strips blanks just inside the quotes, so ` "Vol, up " ` ends
    // as `Vol, up`.
    for (std::string& cell : out) cell = std::string(Trim(cell));
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A whole number, -1 .. 2^32-1; false for anything else.
bool Number(std::string_view s, int64_t& out) {
    // Only the exact text "-1" may be negative; "+5" and "-2" are refused. At most ten digits keep
    // std::stoll in range before the 32-bit check.
    if (s == "-1") return out = -1, true;
    if (s.empty() || s.size() > 10 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    out = std::stoll(std::string(s));
    return out <= int64_t(UINT32_MAX);
}

constexpr std::array<std::string_view, 5> kColumns = {"functionname", "protocol", "device", "subdevice", "function"};

}  // namespace

bool LooksLikeIrdbCsv(std::string_view text) {
    const std::string_view first = Trim(text.substr(0, text.find('\n')));
    const std::vector<std::string> cells = Cells(first);
    return std::all_of(kColumns.begin(), kColumns.end(), [&](std::string_view col) {
        return std::any_of(cells.begin(), cells.end(), [&](const std::string& c) { return Lower(c) == col; });
    });
}

IrdbReadResult ReadIrdbCsv(std::string_view text) {
    IrdbReadResult out;
    std::array<int, kColumns.size()> at{};
    at.fill(-1);
    bool header = false;
    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        if (Trim(line).empty()) continue;
        const std::vector<std::string> cells = Cells(line);
        if (!header) {
            for (std::size_t c = 0; c < cells.size(); ++c)
                for (std::size_t k = 0; k < kColumns.size(); ++k)
                    if (Lower(cells[c]) == kColumns[k]) at[k] = int(c);
            // If a column name appears twice, its last position wins. A first non-blank line
            // lacking any of the five names ends the read with one error and no codes.
            header = std::none_of(at.begin(), at.end(), [](int i) { return i < 0; });
            if (!header) {
                out.errors.push_back(
                    {lineNo, "no header line naming functionname, protocol, device, subdevice, function"});
                return out;
            }
            continue;
        }
        // A row shorter than the header yields empty cells for its missing columns, which are then
        // refused as no protocol or no number.
        const auto cell = [&](std::size_t k) -> std::string_view {
            return std::size_t(at[k]) < cells.size() ? std::string_view(cells[std::size_t(at[k])]) : std::string_view{};
        };
        IrdbCode code;
        code.name = std::string(cell(0));
        code.protocol = std::string(cell(1));
        if (code.protocol.empty()) {
            out.errors.push_back({lineNo, "no protocol"});
            continue;
        }
        bool ok = true;
        for (auto [k, field] : {std::pair{2u, &code.device}, {3u, &code.subdevice}, {4u, &code.function}}) {
            // Only subdevice may be -1; device and function must lie in 0 .. 2^32-1. The first bad
            // field ends the row with a single error, e.g. `device "-1" is no number`.
            if (!Number(cell(k), *field) || (k != 3 && *field < 0)) {
                out.errors.push_back(
                    {lineNo, std::string(kColumns[k]) + " \"" + std::string(cell(k)) + "\" is no number"});
                ok = false;
                break;
            }
        }
        if (ok) out.codes.push_back(std::move(code));
    }
    return out;
}

}  // namespace vireo
