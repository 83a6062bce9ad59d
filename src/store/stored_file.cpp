// Interim implementation (replaced by the full one): plain reads and atomic writes.
#include "store/stored_file.h"

#include <sys/stat.h>

#include "store/file_io.h"

namespace vireo {

FileStamp StampOf(const std::string& path) {
    FileStamp s;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

LoadedFile LoadStoredFile(const std::string& path, std::size_t maxBytes, std::size_t recordSize) {
    LoadedFile f;
    f.path = path;
    f.stamp = StampOf(path);
    if (!f.stamp.exists) return f;
    auto bytes = ReadWholeFile(path, maxBytes);
    if (!bytes || (recordSize && bytes->size() % recordSize)) {
        f.outcome = LoadOutcome::Refused;
        f.reason = "unreadable";
        return f;
    }
    f.outcome = LoadOutcome::Read;
    f.bytes = std::move(*bytes);
    return f;
}

SaveOutcome SaveStoredFile(LoadedFile& loaded, std::span<const uint8_t> bytes, std::time_t) {
    SaveOutcome out;
    out.ok = WriteFileAtomic(loaded.path, bytes, &out.error);
    out.writtenPath = loaded.path;
    if (out.ok) loaded.stamp = StampOf(loaded.path);
    return out;
}

int RemoveStaleTemporaries(const std::string&) { return 0; }

}  // namespace vireo
