// Small helpers shared by the store tests: a private temporary directory and whole-file access.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vireo::testing {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vireo-store-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

inline void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
    WriteAll(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline std::string ReadText(const std::string& path) {
    auto b = ReadAll(path);
    return std::string(b.begin(), b.end());
}

// A record as the original program wrote it, laid out byte by byte: a GBK name, the stamp in
// its odd field order, and reserved bytes holding whatever memory held.
inline std::vector<uint8_t> OriginalRecordBytes(const std::vector<uint8_t>& gbkName, uint8_t fill) {
    std::vector<uint8_t> b(4412, fill);
    b[0] = 1;    b[1] = 0;  // origin
    b[2] = 0;               // flag
    std::fill(b.begin() + 8, b.begin() + 38, 0);
    std::copy(gbkName.begin(), gbkName.end(), b.begin() + 8);
    b[38] = 0xEA; b[39] = 0x07; b[40] = 0; b[41] = 0;  // year 2026
    b[42] = 15;  // day
    b[43] = 3;   // month
    b[44] = 2;   // minute
    b[45] = 14;  // hour
    b[46] = 47;  // hundredths
    b[47] = 9;   // second
    b[312] = 3; b[313] = 0; b[314] = 0; b[315] = 0;  // count
    const uint8_t levels[] = {0x28, 0x23, 0, 0, 0x94, 0x11, 0, 0, 0x30, 0x02, 0, 0};  // 9000 4500 560
    std::copy(std::begin(levels), std::end(levels), b.begin() + 316);
    return b;
}

}  // namespace vireo::testing
