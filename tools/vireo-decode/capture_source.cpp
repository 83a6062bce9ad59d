/*
 * Opens and reads vireo-decode's input paths with POSIX calls, taking "-" as standard input only
 * in OpenInput and ReadInputBytes. Directories are refused before opening, and reads go in 64 KiB
 * chunks until end of file. Errors come back as short text in the caller's string.
 */
#include "capture_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vireo::cli {

namespace {

// Appends everything left on the descriptor; false on a read error.
bool ReadAll(int fd, std::string& bytes) {
    char chunk[64 * 1024];
    for (;;) {
        // A read cut by a signal (EINTR) is retried; any other error returns false, keeping what
        // was read so far.
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            bytes.append(chunk, std::size_t(got));
        } else if (got == 0) {
            return true;
        } else if (errno != EINTR) {
            return false;
        }
    }
}

}  // namespace

int OpenInput(const std::string& path, std::string& error) {
    if (path == "-") return 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    // Checked before open, because opening a directory read-only succeeds and only the later read
    // would fail.
    if (S_ISDIR(st.st_mode)) {
        error = "is a directory";
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) error = std::strerror(errno ? errno : EACCES);
    return fd;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    // A file named "-" is read as a file here; only ReadInputBytes takes "-" for standard input.
    const int fd = OpenInput(path == "-" ? "./-" : path, error);
    if (fd < 0) return false;
    struct stat st {};
    // Reserves a regular file's size once; pipes and devices are read without it.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bytes.reserve(std::size_t(st.st_size));
    const bool ok = ReadAll(fd, bytes);
    ::close(fd);
    if (!ok) error = "read error";
    return ok;
}

bool ReadInputBytes(const std::string& path, std::string& bytes, std::string& error) {
    if (path != "-") return ReadWholeFile(path, bytes, error);
    if (!ReadAll(0, bytes)) {
        error = "read error";
        return false;
    }
    return true;
}

}  // namespace vireo::cli
