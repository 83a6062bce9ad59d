#include "store/capture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/file_io.h"

namespace vireo {

namespace {

void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
    if (error) *error = what + " " + path + ": " + std::strerror(err);
}

}  // namespace

CaptureRecord CaptureFromFileBytes(std::span<const uint8_t> bytes) {
    std::array<uint8_t, kRecordSize> raw{};
    if (bytes.size() > kCaptureFileHeaderSize) {
        std::size_t n = std::min(bytes.size() - kCaptureFileHeaderSize, kRecordSize);
        std::copy_n(bytes.begin() + kCaptureFileHeaderSize, n, raw.begin());
    }
    CaptureRecord rec;
    ReadRecord(raw, rec);
    rec.count = static_cast<int32_t>(rec.LevelCount());
    for (int32_t i = 0; i < rec.count; ++i) rec.levels[i] &= 0x7FFFFFFF;
    return rec;
}

std::vector<uint8_t> CaptureFileBytes(const CaptureRecord& rec) {
    std::vector<uint8_t> out(kCaptureFileSize);
    std::copy(kCaptureFileHeader.begin(), kCaptureFileHeader.end(), out.begin());
    WriteRecord(rec, std::span<uint8_t, kRecordSize>(out.data() + kCaptureFileHeaderSize, kRecordSize));
    return out;
}

bool ReadCaptureFile(const std::string& path, CaptureRecord& out, std::string* error) {
    // Never blocks: a FIFO or device named like a capture file is refused at once.
    std::string reason;
    int fd = OpenRegularForReading(path, &reason);
    if (fd < 0) {
        if (error) *error = path + ": " + reason;
        return false;
    }
    // Only the first 4417 bytes matter; read no more than that, whatever the file's size.
    std::array<uint8_t, kCaptureFileSize> buf{};
    std::size_t got = 0;
    while (got < buf.size()) {
        ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            SetError(error, "cannot read", path, err);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out = CaptureFromFileBytes(std::span(buf.data(), got));
    return true;
}

bool WriteCaptureFile(const std::string& path, const CaptureRecord& rec, std::string* error) {
    return WriteFileAtomic(path, CaptureFileBytes(rec), error);
}

std::string DropFileStem(const std::string& protocolName, int32_t customCode, int32_t keyCode) {
    std::string name = protocolName;
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    char codes[32];
    std::snprintf(codes, sizeof codes, " %08X %02X", static_cast<uint32_t>(customCode), static_cast<uint32_t>(keyCode));
    return name + codes;
}

std::string SaveByDrop(const std::string& dir, const std::string& protocolName, int32_t customCode, int32_t keyCode,
                       const CaptureRecord& rec, std::string* error) {
    std::string d = dir.empty() ? std::string(".") : dir;
    if (d.back() != '/') d += '/';
    std::string base = d + DropFileStem(protocolName, customCode, keyCode);
    // The name appears only with the whole capture in it, and an existing file is never
    // replaced: the first free "_n" wins. A generous bound so a folder that refuses every name
    // cannot keep us looping forever.
    auto nameFor = [&](long n) { return base + "_" + std::to_string(n) + ".wir"; };
    return WriteNewFileAtomic(base + ".wir", nameFor, 1000000, CaptureFileBytes(rec), error);
}

}  // namespace vireo
