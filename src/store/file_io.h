// Whole-file reading and the crash-safe replacement of a file. Every file the program writes
// (settings, lists, user schemes, capture files) goes through WriteFileAtomic or
// WriteNewFileAtomic, so a crash, a kill or a full disk while writing leaves the previous file
// intact instead of a truncated one. Every file the program reads is opened without blocking
// and read only when it is a regular file: a FIFO, device or folder put in its place is refused
// at once instead of hanging the program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vireo {

enum class ReadStatus {
    Ok,
    Missing,  // no such file (or a dangling link)
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,  // larger than the caller's bound
    Failed,  // could not be opened or read (permissions, I/O error)
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string reason;  // UTF-8, for every status but Ok ("not a regular file", ...)
    std::vector<uint8_t> bytes;
    // The identity of the file read (from the open descriptor), valid unless Missing/Failed.
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
};

// Reads the whole file: opened with O_NONBLOCK and O_NOCTTY, its type checked on the open
// descriptor, and at most maxBytes read (a larger file is TooLarge, without reading it).
// The bytes are read into `buffer` (its contents are dropped, its memory is reused: reading
// one list after another touches no fresh pages).
ReadResult ReadFileChecked(const std::string& path, std::size_t maxBytes = SIZE_MAX, std::vector<uint8_t> buffer = {});

// Asks the kernel for the pages of [data, data + size) in one call before they are written,
// which costs far less than a page fault for each (megabyte lists at start-up). Only whole
// pages inside the range are touched; a kernel without the request ignores it.
void PrefaultForWriting(void* data, std::size_t size);

// Opens path for reading without blocking and only when it is a regular file. Returns the
// descriptor, or -1 with a reason in *reason ("no such file", "not a regular file", ...).
int OpenRegularForReading(const std::string& path, std::string* reason = nullptr);

// The whole file, or nullopt when it is missing, cannot be read, is not a regular file or is
// longer than maxBytes (the caller's bound on outside input). Never blocks.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes = SIZE_MAX);

// Writes the bytes to a temporary file next to `path` (".<name>.tmp-<pid>-XXXXXX"), flushes it
// to disk, renames it over `path` and flushes the folder. On failure the old file is untouched,
// the temporary file is removed, and the reason is stored in *error when given. The new file
// keeps the permissions of the one it replaces; a symbolic link is replaced at its target.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);

// Writes the bytes under a new name: nameFor(0), nameFor(1), ... (all in one folder) until one
// that does not exist is taken, at most `tries` names. The content is written and flushed to a
// temporary file first and then linked to the free name, so the name appears only with its
// whole content and an existing file or link is never replaced or followed. The temporary file
// is named as WriteFileAtomic names one for `tempFor`, but in tempFor's own folder even when
// tempFor is a symbolic link (so RemoveStaleTemporaries(tempFor) finds what a killed save left). Returns the path written, or empty with a reason in *error (no
// temporary file is left behind).
std::string WriteNewFileAtomic(const std::string& tempFor, const std::function<std::string(long)>& nameFor, long tries,
                               std::span<const uint8_t> bytes, std::string* error = nullptr);

// The path a write to `path` really replaces: symbolic links followed to their target.
std::string ResolveWriteTarget(const std::string& path);

// The name prefix of WriteFileAtomic's temporary files for `path` (resolved), folder included:
// "<folder>/.<name>.tmp-".
std::string TemporaryPrefix(const std::string& path);
// The same for `path` itself, links not followed.
std::string TemporaryPrefixHere(const std::string& path);

}  // namespace vireo
