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

bool WriteAll(int fd, const uint8_t* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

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
    // Only the first 4417 bytes matter; read no more than that, whatever the file's size.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot open", path, errno);
        return false;
    }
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
    std::vector<uint8_t> bytes = CaptureFileBytes(rec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, "cannot create", path, errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) SetError(error, "cannot write", path, err);
    return ok;
}

std::string DropFileStem(const std::string& protocolName, int32_t customCode, int32_t keyCode) {
    std::string name = protocolName;
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    char codes[32];
    std::snprintf(codes, sizeof codes, " %08X %02X", static_cast<uint32_t>(customCode),
                  static_cast<uint32_t>(keyCode));
    return name + codes;
}

std::string SaveByDrop(const std::string& dir, const std::string& protocolName, int32_t customCode,
                       int32_t keyCode, const CaptureRecord& rec, std::string* error) {
    std::string d = dir.empty() ? std::string(".") : dir;
    if (d.back() != '/') d += '/';
    std::string base = d + DropFileStem(protocolName, customCode, keyCode);
    std::vector<uint8_t> bytes = CaptureFileBytes(rec);
    // A generous bound so a directory that refuses every name cannot keep us looping forever.
    for (long n = 0; n < 1000000; ++n) {
        std::string candidate = base + "_" + std::to_string(n) + ".wir";
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            SetError(error, "cannot create", candidate, errno);
            return {};
        }
        bool ok = WriteAll(fd, bytes.data(), bytes.size());
        int err = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        if (!ok) {
            SetError(error, "cannot write", candidate, err);
            return {};
        }
        return candidate;
    }
    if (error) *error = "no free file name for " + base;
    return {};
}

}  // namespace vireo
