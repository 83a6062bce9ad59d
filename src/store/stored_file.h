// A stored file the program reads at start and writes back at close (the lists "history",
// "lib", "userdef" and the settings file ir.ini), treated as the user's work:
//
// - what start-up could not read (not a regular file, unreadable, too large, a size that is
//   not a whole number of records) is never replaced at close: this run's content is saved
//   beside it under a new name and the user is told where;
// - a file that another process changed (or replaced) on disk since this process read it is
//   not overwritten either: again this run's content goes beside it;
// - opening never blocks (a FIFO or device in place of the file is refused at once);
// - every write goes through a temporary file, fsync, rename and an fsync of the folder, so a
//   crash at any moment leaves the old or the new content, never a mix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

namespace vireo {

// The hash a LoadedFile keeps of its content (64-bit FNV-1a).
uint64_t ContentHash(std::span<const uint8_t> bytes);

// The identity and last change of a file as seen when it was read; compared at close.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;  // st_mtim in nanoseconds
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path now (exists = false when there is none). Links are followed.
FileStamp StampOf(const std::string& path);

enum class LoadOutcome {
    Missing,  // no file: the content starts empty and the file is simply created at close
    Read,  // read whole; bytes holds it
    Refused,  // there is something, but it could not be used; reason says why
};

struct LoadedFile {
    std::string path;
    LoadOutcome outcome = LoadOutcome::Missing;
    std::string reason;  // for Refused: a short UTF-8 reason ("not a regular file", ...)
    FileStamp stamp;  // of the file that was read (or seen, for Refused)
    std::vector<uint8_t> bytes;  // the content when Read
    // What this run began with (the bytes read; nothing when Missing or Refused), kept as a
    // hash: a save of the same content writes nothing.
    uint64_t startHash = 0;
    std::size_t startSize = 0;
    // Set by SaveStoredFile once this run's content went beside the file: later saves of the
    // same run replace that file (unless it, too, changed on disk) instead of making another.
    std::string besidePath;
    FileStamp besideStamp;
};

// Reads the whole file without ever blocking: opened with O_NONBLOCK, its type checked on the
// open descriptor (only regular files are read). A file larger than maxBytes is Refused, and so
// is one whose size is not a multiple of recordSize (when recordSize > 0). The bytes are read
// into `buffer`'s memory (see ReadFileChecked).
LoadedFile LoadStoredFile(const std::string& path, std::size_t maxBytes, std::size_t recordSize = 0,
                          std::vector<uint8_t> buffer = {});

enum class SaveWhere {
    Replaced,  // written to the file's own path
    BesideUnread,  // the file at path was Refused at start: kept, content written beside it
    BesideChanged,  // the file changed on disk since it was read: kept, content written beside it
    Unchanged,  // the content is what the run began with: nothing written, nothing touched
};

struct SaveOutcome {
    bool ok = false;
    SaveWhere where = SaveWhere::Replaced;
    std::string writtenPath;  // where the content went (when ok)
    std::string error;  // why it failed (when !ok), UTF-8
};

// Writes bytes for a file loaded with LoadStoredFile, following the rules above. A new name
// beside the file is path + ".unread-YYYYMMDD-HHMMSS" or path + ".changed-YYYYMMDD-HHMMSS" (local
// time `now`), with "-2", "-3" ... appended when that name exists; it is created exclusively.
// On success loaded.stamp is updated to the written file, so a second save in the same run is
// not mistaken for a change by someone else. Content equal to what the run began with is not
// written at all (Unchanged): an instance that changed nothing leaves every file as it found it,
// also one that another instance has saved meanwhile, and never creates an empty list file.
// A later save after a real write compares with what was written last.
SaveOutcome SaveStoredFile(LoadedFile& loaded, std::span<const uint8_t> bytes, std::time_t now);

// Removes temporary files that a save killed half-way left next to path (the pattern that
// WriteFileAtomic uses); returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace vireo
