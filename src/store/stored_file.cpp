#include "store/stored_file.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/file_io.h"

namespace vireo {

namespace {

std::string StampText(std::time_t now) {
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Writes beside the kept file under a new name; updates loaded's beside fields on success.
SaveOutcome SaveBeside(LoadedFile& loaded, std::span<const uint8_t> bytes, std::time_t now, SaveWhere where) {
    SaveOutcome out;
    out.where = where;
    // A later save of the same run goes to the file the first one made, while that is as it
    // was left; a file nobody else touched holds only this run's content.
    if (!loaded.besidePath.empty() && StampOf(loaded.besidePath) == loaded.besideStamp) {
        if (!WriteFileAtomic(loaded.besidePath, bytes, &out.error)) return out;
        out.ok = true;
        out.writtenPath = loaded.besidePath;
        loaded.besideStamp = StampOf(loaded.besidePath);
        return out;
    }
    const std::string base =
        loaded.path + (where == SaveWhere::BesideUnread ? ".unread-" : ".changed-") + StampText(now);
    auto nameFor = [&](long n) { return n == 0 ? base : base + "-" + std::to_string(n + 1); };
    std::string written = WriteNewFileAtomic(loaded.path, nameFor, 10000, bytes, &out.error);
    if (written.empty()) return out;
    out.ok = true;
    out.writtenPath = written;
    loaded.besidePath = written;
    loaded.besideStamp = StampOf(written);
    return out;
}

}  // namespace

uint64_t ContentHash(std::span<const uint8_t> bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
    return h;
}

FileStamp StampOf(const std::string& path) {
    FileStamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = uint64_t(st.st_dev);
    s.inode = uint64_t(st.st_ino);
    s.size = int64_t(st.st_size);
    s.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

LoadedFile LoadStoredFile(const std::string& path, std::size_t maxBytes, std::size_t recordSize,
                          std::vector<uint8_t> buffer) {
    LoadedFile f;
    f.path = path;
    ReadResult r = ReadFileChecked(path, maxBytes, std::move(buffer));
    if (r.status == ReadStatus::Missing) {
        // A dangling link or a name that appeared meanwhile is still "something there".
        f.stamp = StampOf(path);
        f.outcome = LoadOutcome::Missing;
        return f;
    }
    if (r.status == ReadStatus::Failed) {
        f.outcome = LoadOutcome::Refused;
        f.reason = r.reason;
        f.stamp = StampOf(path);
        return f;
    }
    f.stamp.exists = true;
    f.stamp.device = r.device;
    f.stamp.inode = r.inode;
    f.stamp.size = r.size;
    f.stamp.modifiedNs = r.modifiedNs;
    if (r.status != ReadStatus::Ok) {
        f.outcome = LoadOutcome::Refused;
        f.reason = r.reason;
        return f;
    }
    if (recordSize > 0 && r.bytes.size() % recordSize != 0) {
        f.outcome = LoadOutcome::Refused;
        f.reason = "wrong size (" + std::to_string(r.bytes.size()) + " bytes is not a whole number of " +
                   std::to_string(recordSize) + "-byte records)";
        return f;
    }
    f.outcome = LoadOutcome::Read;
    f.bytes = std::move(r.bytes);
    f.startHash = ContentHash(f.bytes);
    f.startSize = f.bytes.size();
    return f;
}

namespace {

SaveOutcome SaveChanged(LoadedFile& loaded, std::span<const uint8_t> bytes, std::time_t now) {
    if (loaded.outcome == LoadOutcome::Refused) return SaveBeside(loaded, bytes, now, SaveWhere::BesideUnread);
    const FileStamp current = StampOf(loaded.path);
    // Something appeared where there was nothing, or the file read is not the one there now
    // (another instance saved, an editor rewrote it): keep theirs. A file deleted meanwhile
    // holds nothing to lose and is simply written again.
    const bool changed = current.exists && current != loaded.stamp;
    if (changed) return SaveBeside(loaded, bytes, now, SaveWhere::BesideChanged);
    SaveOutcome out;
    out.where = SaveWhere::Replaced;
    if (!WriteFileAtomic(loaded.path, bytes, &out.error)) return out;
    out.ok = true;
    out.writtenPath = loaded.path;
    loaded.stamp = StampOf(loaded.path);
    return out;
}

int RemoveStaleWithPrefix(const std::string& prefix) {
    const std::size_t slash = prefix.rfind('/');
    const std::string folder = prefix.substr(0, slash);
    const std::string namePrefix = prefix.substr(slash + 1);
    DIR* d = ::opendir(folder.c_str());
    if (!d) return 0;
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name.substr(0, namePrefix.size()) != namePrefix) continue;
        // "<pid>-XXXXXX" after the prefix, exactly as WriteFileAtomic makes it.
        std::string_view rest = name.substr(namePrefix.size());
        std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 6 || dash > 9) continue;
        long pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9')
                digits = false;
            else
                pid = pid * 10 + (c - '0');
        }
        if (!digits) continue;
        // Another running instance may be saving right now: its file is not stale.
        if (pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;
        const std::string full = folder + "/" + std::string(name);
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

}  // namespace

SaveOutcome SaveStoredFile(LoadedFile& loaded, std::span<const uint8_t> bytes, std::time_t now) {
    const uint64_t hash = ContentHash(bytes);
    if (bytes.size() == loaded.startSize && hash == (loaded.startSize == 0 ? ContentHash({}) : loaded.startHash)) {
        SaveOutcome out;
        out.ok = true;
        out.where = SaveWhere::Unchanged;
        return out;
    }
    SaveOutcome out = SaveChanged(loaded, bytes, now);
    if (out.ok) {
        // From here on the run's own last write is what a later save compares with.
        loaded.startHash = hash;
        loaded.startSize = bytes.size();
    }
    return out;
}

int RemoveStaleTemporaries(const std::string& path) {
    // Replacing writes leave theirs beside the link's target, saves beside a kept file beside
    // the link itself.
    const std::string target = TemporaryPrefix(path), here = TemporaryPrefixHere(path);
    return RemoveStaleWithPrefix(target) + (here != target ? RemoveStaleWithPrefix(here) : 0);
}

}  // namespace vireo
