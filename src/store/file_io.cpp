#include "store/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vireo {

namespace {

std::string Folder(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int64_t Nanoseconds(const struct timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

// Makes the rename (or link) of a file in the folder durable; a folder that cannot be flushed
// (some file systems refuse fsync on it) is not an error, as the file itself is on disk.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes, int& err) {
    const uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary file named by `prefix` (see TemporaryPrefix), holding the bytes with the mode
// `mode` and flushed to disk; its path is put in tmp. False (with the reason in *error, nothing
// left behind) on failure.
bool WriteTemporary(const std::string& target, const std::string& prefix, std::span<const uint8_t> bytes, mode_t mode,
                    std::string& tmp, std::string* error) {
    auto fail = [&](const char* what, int err) {
        if (error) *error = std::string(what) + " " + target + ": " + std::strerror(err);
        return false;
    };
    tmp = prefix + std::to_string(::getpid()) + "-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file for", errno);
    ::fchmod(fd, mode);
    int err = 0;
    if (!WriteAll(fd, bytes, err)) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot write", err);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot flush", err);
    }
    if (::close(fd) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot close", err);
    }
    return true;
}

mode_t NewFileMode() {
    // 0666 less the umask, as a plain create would give (mkstemp itself uses 0600).
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string ResolveWriteTarget(const std::string& requested) {
    std::string path = requested;
    for (int hops = 0; hops < 16; ++hops) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
        char target[4096];
        ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n <= 0) break;
        std::string t(target, static_cast<std::size_t>(n));
        if (t[0] != '/') {
            std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) t = path.substr(0, slash + 1) + t;
        }
        path = t;
    }
    return path;
}

std::string TemporaryPrefix(const std::string& path) { return TemporaryPrefixHere(ResolveWriteTarget(path)); }

std::string TemporaryPrefixHere(const std::string& path) {
    // A name near the folder's limit of 255 bytes would leave no room for the suffix.
    std::string base = BaseName(path).substr(0, 200);
    return Folder(path) + "/." + base + ".tmp-";
}

int OpenRegularForReading(const std::string& path, std::string* reason) {
    // O_NONBLOCK: opening a FIFO without a writer (or a serial device) returns at once instead
    // of waiting; the type is then checked on what was really opened, not on a name that could
    // change in between.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        if (reason) *reason = err == ENOENT ? "no such file" : std::string("cannot be opened: ") + std::strerror(err);
        errno = err;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (reason) *reason = "not a regular file";
        errno = EINVAL;
        return -1;
    }
    return fd;
}

void PrefaultForWriting(void* data, std::size_t size) {
#ifdef __linux__
    constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE (Linux 5.14), absent from older headers
    const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + size) & ~(page - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, kPopulateWrite);
#else
    (void)data;
    (void)size;
#endif
}

ReadResult ReadFileChecked(const std::string& path, std::size_t maxBytes, std::vector<uint8_t> buffer) {
    ReadResult r;
    buffer.clear();
    r.bytes = std::move(buffer);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        r.status = err == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        r.reason = err == ENOENT ? "no such file" : std::string("cannot be opened: ") + std::strerror(err);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.status = ReadStatus::Failed;
        r.reason = std::string("cannot be examined: ") + std::strerror(errno);
        ::close(fd);
        return r;
    }
    r.device = uint64_t(st.st_dev);
    r.inode = uint64_t(st.st_ino);
    r.size = int64_t(st.st_size);
    r.modifiedNs = Nanoseconds(st.st_mtim);
    if (!S_ISREG(st.st_mode)) {  // no folders, devices or pipes: they could be endless or block
        r.status = ReadStatus::NotRegular;
        r.reason = S_ISDIR(st.st_mode) ? "not a regular file (a folder)" : "not a regular file";
        ::close(fd);
        return r;
    }
    auto tooLarge = [&] {
        r.status = ReadStatus::TooLarge;
        r.reason = "too large (more than " + std::to_string(maxBytes) + " bytes)";
        r.bytes.clear();
        ::close(fd);
        return r;
    };
    if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
    // Read straight into the result, the whole file in one call when it does not change
    // meanwhile; the one byte of room past its size notices a file that has grown.
    const std::size_t room = maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1;  // enough to see "too large"
    std::size_t have = 0;
    const std::size_t want = std::min(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), room - 1) + 1;
    if (r.bytes.capacity() < want) {
        r.bytes.reserve(want);
        PrefaultForWriting(r.bytes.data(), want);
    }
    r.bytes.resize(want);
    for (;;) {
        if (have == r.bytes.size()) {
            // The file has grown since fstat; the bound holds for what is read.
            if (have > maxBytes) return tooLarge();
            r.bytes.resize(have + std::min(std::max<std::size_t>(have, 65536), room - have));
        }
        ssize_t n = ::read(fd, r.bytes.data() + have, r.bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = ReadStatus::Failed;
            r.reason = std::string("cannot be read: ") + std::strerror(errno);
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) return tooLarge();
    r.bytes.resize(have);
    ::close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    ReadResult r = ReadFileChecked(path, maxBytes);
    if (r.status != ReadStatus::Ok) return std::nullopt;
    return std::move(r.bytes);
}

bool WriteFileAtomic(const std::string& requested, std::span<const uint8_t> bytes, std::string* error) {
    // A file that is a symbolic link is replaced at its target, so the link stays a link.
    const std::string path = ResolveWriteTarget(requested);
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    std::string tmp;
    if (!WriteTemporary(path, TemporaryPrefix(path), bytes, mode, tmp, error)) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        if (error) *error = "cannot replace " + path + ": " + std::strerror(err);
        return false;
    }
    SyncFolder(Folder(path));
    return true;
}

std::string WriteNewFileAtomic(const std::string& tempFor, const std::function<std::string(long)>& nameFor, long tries,
                               std::span<const uint8_t> bytes, std::string* error) {
    // The new names are in tempFor's own folder, which is not its target's when tempFor is a
    // link (to another file system, maybe): the temporary goes where the names are.
    std::string tmp;
    if (!WriteTemporary(tempFor, TemporaryPrefixHere(tempFor), bytes, NewFileMode(), tmp, error)) return {};
    std::string last;
    for (long n = 0; n < tries; ++n) {
        std::string candidate = nameFor(n);
        last = candidate;
        // link() never replaces an existing name; where the file system has no hard links,
        // a rename that refuses to replace does the same.
        int rc = ::link(tmp.c_str(), candidate.c_str());
        if (rc != 0 && (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EXDEV))
            rc = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
        if (rc == 0) {
            ::unlink(tmp.c_str());  // gone already when renamed
            SyncFolder(Folder(candidate));
            return candidate;
        }
        if (errno == EEXIST) continue;
        int err = errno;
        ::unlink(tmp.c_str());
        if (error) *error = "cannot create " + candidate + ": " + std::strerror(err);
        return {};
    }
    ::unlink(tmp.c_str());
    if (error) *error = "no free file name like " + last;
    return {};
}

}  // namespace vireo
