/*
 * Turns each input file into lists of level durations and appends them to the caller's vector.
 * LoadInput chooses one loader by the input's kind. Capture files and record lists are decoded by
 * the store's record code and then trimmed by LevelsOf, while text lines are parsed here. A loader
 * fails, with the reason in error, when its file cannot be read or when it adds nothing.
 */
#include "sim_inputs.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "store/capture_file.h"
#include "store/capture_record.h"
#include "store/number_text.h"

namespace vireo::sim {

namespace {

// Reads the whole file in binary. An empty file succeeds with no bytes, and each caller decides
// whether that is enough.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

// The levels of a record as the program would use them: count bounded to 0..1024, and bit 31
// of each level cleared as capture files are read.
Levels LevelsOf(const CaptureRecord& rec) {
    Levels levels(rec.levels.begin(), rec.levels.begin() + rec.LevelCount());
    // For example, 0x80000064 becomes 0x64, which is 100.
    for (auto& v : levels) v &= 0x7FFFFFFF;
    return levels;
}

bool LoadCaptureFile(const std::string& path, std::vector<Levels>& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    constexpr size_t kLevelsOffset = 316;  // in the record; a file that ends before it holds no level
    // The test uses <=, so a file that ends exactly at that offset is refused too.
    if (bytes.size() <= kCaptureFileHeaderSize + kLevelsOffset) {
        error = path + ": too short for a capture file";
        return false;
    }
    // A short file fills only the part of the record it covers, as the program reads it.
    Levels levels = LevelsOf(CaptureFromFileBytes(bytes));
    if (levels.empty()) {
        error = path + ": the capture has no levels";
        return false;
    }
    out.push_back(std::move(levels));
    return true;
}

bool LoadRecordList(const std::string& path, std::vector<Levels>& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    // Each whole record is decoded from its own slice of the file. Records without levels are
    // skipped, and the list fails only when none of them has levels.
    size_t n = bytes.size() / kRecordSize;  // a partial record at the end is ignored
    size_t before = out.size();
    for (size_t i = 0; i < n; ++i) {
        CaptureRecord r;
        ReadRecord(std::span<const uint8_t>(bytes.data() + i * kRecordSize, kRecordSize), r);
        Levels levels = LevelsOf(r);
        if (!levels.empty()) out.push_back(std::move(levels));
    }
    if (out.size() == before) {
        error = path + ": no capture in the record list";
        return false;
    }
    return true;
}

bool LoadTextLines(const std::string& path, std::vector<Levels>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::string line;
    size_t lineNo = 0, before = out.size();
    while (std::getline(in, line)) {
        ++lineNo;
        size_t p = line.find_first_not_of(" \t\r");
        // Lines that are blank, or whose first non-blank character is '#', are skipped.
        if (p == std::string::npos || line[p] == '#') continue;
        Levels levels;
        const char* s = line.c_str();
        while (*s) {
            // Blanks and commas both separate numbers, and a run of them counts as one, so "10,
            // 20,,30" gives 10, 20 and 30.
            if (std::isspace(static_cast<unsigned char>(*s)) || *s == ',') {
                ++s;
                continue;
            }
            const char* end = s;
            while (*end && !std::isspace(static_cast<unsigned char>(*end)) && *end != ',') ++end;
            const std::optional<int32_t> v = ParseInt32(std::string_view(s, std::size_t(end - s)));
            // A token that is not a 32-bit integer, or is negative, fails the whole file, and the
            // lines appended before it stay in out.
            if (!v || *v < 0) {
                error = path + ":" + std::to_string(lineNo) + ": not a duration in microseconds";
                return false;
            }
            // Numbers past kMaxLevels are still checked but are not kept.
            if (levels.size() < kMaxLevels) levels.push_back(*v);
            s = end;
        }
        if (!levels.empty()) out.push_back(std::move(levels));
    }
    if (out.size() == before) {
        error = path + ": no capture lines";
        return false;
    }
    return true;
}

}  // namespace

bool LoadInput(const SimInput& input, std::vector<Levels>& out, std::string& error) {
    switch (input.kind) {
        case SimInput::Kind::CaptureFile: return LoadCaptureFile(input.path, out, error);
        case SimInput::Kind::RecordList: return LoadRecordList(input.path, out, error);
        case SimInput::Kind::TextLines: return LoadTextLines(input.path, out, error);
    }
    // This is reached only for a kind outside the three enumerators.
    return false;
}

}  // namespace vireo::sim
