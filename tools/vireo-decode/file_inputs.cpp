/*
 * Turns file bytes into captures for a sink. Text files are split into lines and each line is
 * parsed by hand into signed 32-bit levels. Capture files and record lists go to the store's
 * parsers, and each record is pushed as it stands. Malformed lines and trailing partial records
 * are reported on stderr, and reading carries on past them.
 */
#include "file_inputs.h"

#include <cstdio>
#include <span>
#include <vector>

#include "store/capture_file.h"
#include "store/record_list.h"
#include "store/shown_text.h"

namespace vireo::cli {

namespace {

std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// '\r' counts as a separator, so a CRLF line end leaves no stray token.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

// Parses one line's values. False with a reason for a token that is not a 32-bit integer.
bool ParseLevels(std::string_view line, std::vector<int32_t>& levels, std::string& why) {
    levels.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i])) ++i;
        if (i >= line.size()) break;
        std::size_t j = i;
        while (j < line.size() && !IsSeparator(line[j])) ++j;
        const std::string_view token = line.substr(i, j - i);
        std::size_t k = 0;
        bool negative = false;
        // The token is never empty here, since the scan above stopped on a non-separator. A sign
        // is consumed and only '-' makes the value negative; a lone sign leaves k at the end and
        // is refused just below.
        if (token[0] == '-' || token[0] == '+') negative = token[k++] == '-';
        if (k == token.size()) {
            why = "'" + std::string(token) + "' is not a number";
            return false;
        }
        int64_t v = 0;
        for (; k < token.size(); ++k) {
            const char c = token[k];
            if (c < '0' || c > '9') {
                why = "'" + std::string(token) + "' is not a whole number of microseconds";
                return false;
            }
            v = v * 10 + (c - '0');
            // Accumulation stops once past INT32_MAX + 1, so a long digit run cannot overflow
            // int64_t; the range check below then refuses it.
            if (v > int64_t(INT32_MAX) + 1) break;
        }
        if (negative) v = -v;
        // INT32_MAX + 1 is let through the loop for the negative case: "-2147483648" becomes
        // INT32_MIN, while "2147483648" is refused.
        if (v > INT32_MAX || v < INT32_MIN) {
            why = "'" + std::string(token) + "' does not fit 32 bits";
            return false;
        }
        levels.push_back(int32_t(v));
        i = j;
    }
    return true;
}

}  // namespace

int ReadTextCaptures(std::string_view bytes, const std::string& source, CaptureSink& sink) {
    int malformed = 0;
    std::vector<int32_t> levels;
    std::size_t pos = 0;
    // lineNo counts every line, skipped ones included, so reports name the file's own line
    // numbers. After the last line pos passes the end and the loop stops.
    for (int lineNo = 1; pos < bytes.size(); ++lineNo) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        std::size_t first = 0;
        while (first < line.size() && IsSeparator(line[first]) && line[first] != ',') ++first;
        if (first == line.size() || line[first] == '#') continue;
        std::string why;
        if (!ParseLevels(line, levels, why)) {
            std::fprintf(stderr, "vireo-decode: %s:%d: %s; line skipped\n", ShownText(source).c_str(), lineNo,
                         ShownText(why).c_str());
            ++malformed;
            continue;
        }
        // A line of separators only, such as ",,", gives no levels and is dropped without counting
        // as malformed.
        if (levels.empty()) continue;  // only separators
        sink.OnCapture(CaptureItem{source, NewCapture(levels)});  // keeps the first 1024
    }
    return malformed;
}

bool ReadCaptureFileInput(std::string_view bytes, const std::string& source, CaptureSink& sink, std::string& error) {
    // A file no longer than the header holds no record bytes; one byte more is accepted and fills
    // only what it covers.
    if (bytes.size() <= kCaptureFileHeaderSize) {
        error = "holds no capture (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    sink.OnCapture(CaptureItem{source, CaptureFromFileBytes(Bytes(bytes)), true});
    return true;
}

void ReadRecordListInput(std::string_view bytes, const std::string& source, CaptureSink& sink) {
    RecordList list;
    // FromBytes returns how many trailing bytes were left over after the whole records.
    const std::size_t dropped = list.FromBytes(Bytes(bytes));
    if (dropped != 0)
        std::fprintf(stderr, "vireo-decode: %s: the last %zu bytes make no whole record; ignored\n",
                     ShownText(source).c_str(), dropped);
    for (const CaptureRecord& rec : list.Records()) sink.OnCapture(CaptureItem{source, rec, true});
}

}  // namespace vireo::cli
