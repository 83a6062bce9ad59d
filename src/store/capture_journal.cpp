/*
 * Keeps an append-only journal for each running process and replays the journals of dead runs.
 * CaptureJournal creates a file under a fresh name and holds an exclusive flock on it for its
 * life. It writes the magic, then appends framed entries (kind, length, payload, CRC-32) and syncs
 * them on demand or from a timer. At start ReplayJournals locks every journal whose lock is free,
 * orders them by modification time, parses each with ParseJournal and applies the entries to the
 * history and favourites lists. The JournalReplay it returns keeps those files locked until Finish
 * unlinks them, so their entries should first be adopted into the new journal or the lists saved.
 */
#include "store/capture_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace vireo {

namespace {

constexpr char kMagic[8] = {'V', 'I', 'R', 'E', 'O', 'J', '1', '\n'};
// With kEntryTail this makes the framing 9 bytes per entry, so an entry with no payload, such as a
// history clear, is exactly 9 bytes on disk.
constexpr std::size_t kEntryHead = 5;  // kind and length
constexpr std::size_t kEntryTail = 4;  // CRC-32
// A journal larger than this is not read whole (a favourites list at its bound is 441 MB).
constexpr std::size_t kMaxJournalBytes = 1u << 30;

// CRC-32 of p[0..n) from a 256-entry table built once, on first use. Inverting crc on entry and on
// exit lets a result be passed back as `crc` to continue over more bytes; with the default 0 it is
// the plain CRC-32 of the range.
uint32_t Crc32(const uint8_t* p, std::size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Writes all n bytes, going on after short writes and retrying when a signal interrupts the call.
// On any other failure it stores errno in err and returns false, and some of the bytes may already
// be written.
bool WriteAllBytes(int fd, const uint8_t* p, std::size_t n, int& err) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

// Uses pread from offset 0, so the descriptor's position does not matter. A read error or an early
// end stops the loop and the vector shrinks to what was read, so a file that shrank meanwhile
// still gives its leading bytes. False only when the file cannot be stat'ed, is not regular or is
// larger than kMaxJournalBytes.
bool ReadAllBytes(int fd, std::vector<uint8_t>& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > kMaxJournalBytes) return false;
    out.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t r = ::pread(fd, out.data() + got, out.size() - got, off_t(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += std::size_t(r);
    }
    out.resize(got);
    return true;
}

// Only names longer than the prefix whose rest is digits and '-' match: "journal-1234" and
// "journal-1234-2" do, "journal-" and "journal-12.tmp" do not.
bool IsOurName(std::string_view name) {
    const std::string_view prefix = kJournalPrefix;
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

std::string ErrorText(const std::string& what, int err) { return what + ": " + std::strerror(err); }

}  // namespace

// A steady clock, so setting the wall clock does not disturb the sync interval; its values mean
// something only as differences.
int64_t JournalClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<JournalEntry> ParseJournal(const std::vector<uint8_t>& bytes, std::size_t* tornBytes) {
    std::vector<JournalEntry> entries;
    // Parsing starts past the magic. Bytes that do not begin with it, including anything shorter
    // than 8 bytes, give no entries and count wholly as torn.
    std::size_t pos = sizeof kMagic;
    if (bytes.size() < pos || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        if (tornBytes) *tornBytes = bytes.size();
        return entries;
    }
    // Each round needs at least the 9 framing bytes. The length test subtracts from what remains
    // so that a huge length cannot overflow pos + length; with 20 bytes left the largest accepted
    // length is 11 (5 + 11 + 4 = 20).
    while (bytes.size() - pos >= kEntryHead + kEntryTail) {
        const uint8_t* p = bytes.data() + pos;
        const uint32_t length = GetU32(p + 1);
        if (length > bytes.size() - pos - kEntryHead - kEntryTail) break;
        // The first entry whose checksum fails ends the parse, even if whole entries follow it,
        // and everything from it on counts as torn. The kind byte is not checked, so entries of
        // unknown kinds are returned too.
        if (Crc32(p, kEntryHead + length) != GetU32(p + kEntryHead + length)) break;
        JournalEntry e;
        e.kind = JournalEntryKind(p[0]);
        e.payload.assign(p + kEntryHead, p + kEntryHead + length);
        entries.push_back(std::move(e));
        pos += kEntryHead + length + kEntryTail;
    }
    if (tornBytes) *tornBytes = bytes.size() - pos;
    return entries;
}

// ---------------------------------------------------------------- replay

JournalReplay::JournalReplay(JournalReplay&& other) noexcept { *this = std::move(other); }

// Closes the descriptors this object still holds before taking the other's, so no lock is left
// open. The move constructor depends on this: a newly built object has an empty locked_, so the
// loop does nothing. The moved-from object keeps no paths and no descriptors, so its destructor
// and Finish leave the files now held here alone.
JournalReplay& JournalReplay::operator=(JournalReplay&& other) noexcept {
    if (this != &other) {
        for (int fd : locked_) ::close(fd);
        paths = std::move(other.paths);
        entries = std::move(other.entries);
        historyAdded = other.historyAdded;
        historySkipped = other.historySkipped;
        historyCleared = other.historyCleared;
        favouritesReplaced = other.favouritesReplaced;
        tornBytes = other.tornBytes;
        locked_ = std::move(other.locked_);
        other.locked_.clear();
        other.paths.clear();
    }
    return *this;
}

JournalReplay::~JournalReplay() {
    for (int fd : locked_) ::close(fd);
}

void JournalReplay::Finish() {
    // Unlinked while still locked, so no other instance can start replaying them meanwhile.
    for (const std::string& p : paths) ::unlink(p.c_str());
    // Closing the descriptors releases the locks. Afterwards the destructor has nothing to close,
    // and a second Finish does nothing.
    for (int fd : locked_) ::close(fd);
    locked_.clear();
    paths.clear();
}

// Any directory entry with a journal name counts, without opening or locking it. A folder that
// cannot be opened gives false.
bool AnyJournal(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return false;
    bool any = false;
    while (dirent* e = ::readdir(d))
        if (IsOurName(e->d_name)) {
            any = true;
            break;
        }
    ::closedir(d);
    return any;
}

JournalReplay ReplayJournals(const std::string& folder, RecordList& history, RecordList& favourites) {
    JournalReplay replay;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return replay;
    struct Found {
        std::string path;
        int fd;
        int64_t modifiedNs;
    };
    std::vector<Found> found;
    while (dirent* e = ::readdir(d)) {
        if (!IsOurName(e->d_name)) continue;
        const std::string path = folder + "/" + e->d_name;
        // O_NOFOLLOW refuses a symbolic link under a journal name, and O_NONBLOCK keeps the open
        // from waiting on a FIFO. The fstat that follows drops anything that is not a regular
        // file.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A live run holds its journal's lock: that one is not ours to replay.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        // The modification time in nanoseconds, the time of the journal's last write.
        found.push_back({path, fd, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    ::closedir(d);
    // Oldest journal first, so the changes of later runs are applied over those of earlier ones;
    // equal times fall back to the path, which keeps the order fixed.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.modifiedNs != b.modifiedNs ? a.modifiedNs < b.modifiedNs : a.path < b.path;
    });
    for (const Found& f : found) {
        // The journal is recorded and kept locked before its contents are read, whether or not
        // they prove readable.
        replay.paths.push_back(f.path);
        replay.locked_.push_back(f.fd);
        std::vector<uint8_t> bytes;
        if (!ReadAllBytes(f.fd, bytes)) continue;
        std::size_t torn = 0;
        std::vector<JournalEntry> entries = ParseJournal(bytes, &torn);
        replay.tornBytes += torn;
        for (JournalEntry& e : entries) {
            switch (e.kind) {
                case JournalEntryKind::HistoryAppend: {
                    CaptureRecord rec;
                    // A payload of the wrong size, or one ReadRecord refuses, is skipped; the
                    // continue also leaves it out of replay.entries.
                    if (e.payload.size() != kRecordSize || !ReadRecord(e.payload, rec)) continue;
                    const auto same = [&](const CaptureRecord& r) {
                        const auto b = RecordBytes(r);
                        return std::equal(b.begin(), b.end(), e.payload.begin());
                    };
                    // A record whose bytes equal those of one already in the history counts as
                    // skipped, but the break still carries it into replay.entries. The check
                    // compares against every history record.
                    if (std::any_of(history.Records().begin(), history.Records().end(), same)) {
                        ++replay.historySkipped;
                        break;
                    }
                    AppendHistory(history, rec);
                    ++replay.historyAdded;
                    break;
                }
                case JournalEntryKind::HistoryClear:
                    history.Clear();
                    replay.historyCleared = true;
                    break;
                case JournalEntryKind::FavouritesList:
                    // Only a whole number of records is accepted. An empty payload is such a
                    // number, so it empties the favourites. Each accepted list replaces the one
                    // before it, so the last in replay order wins.
                    if (e.payload.size() % kRecordSize != 0) continue;
                    favourites.FromBytes(e.payload);
                    replay.favouritesReplaced = true;
                    break;
                // Unknown kinds are neither applied nor carried into replay.entries.
                default: continue;  // a kind of a later version: skipped
            }
            replay.entries.push_back(std::move(e));
        }
    }
    return replay;
}

// ---------------------------------------------------------------- the journal of this run

CaptureJournal::~CaptureJournal() { Close(false); }

// Tries journal-<pid> first, then journal-<pid>-2 up to -999. O_EXCL makes each try fail with
// EEXIST rather than reuse a file, and any other creation error ends Open at once.
bool CaptureJournal::Open(const std::string& folder, std::string* error) {
    // A second call on an open journal keeps the file it already has.
    if (IsOpen()) return true;
    const std::string base = folder + "/" + kJournalPrefix + std::to_string(::getpid());
    // A dead run of the same process id may have left one: a new name is taken, never reused.
    for (int n = 1; n < 1000 && fd_ < 0; ++n) {
        const std::string path = n == 1 ? base : base + "-" + std::to_string(n);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error_ = ErrorText("cannot create " + path, errno);
            if (error) *error = error_;
            return false;
        }
        int err = 0;
        // The lock is what makes ReplayJournals leave this file alone. The magic is synced before
        // any entry is written. On any failure the new file is removed again, and err falls back
        // to errno when the write did not set it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
            !WriteAllBytes(fd, reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic, err) || ::fsync(fd) != 0) {
            err = err ? err : errno;
            ::close(fd);
            ::unlink(path.c_str());
            error_ = ErrorText("cannot start " + path, err);
            if (error) *error = error_;
            return false;
        }
        // Setting fd_ ends the loop through its condition.
        fd_ = fd;
        path_ = path;
        // The new name itself must survive a power cut.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened or synced does not fail Open.
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    if (fd_ < 0) {
        error_ = "no free journal name like " + base;
        if (error) *error = error_;
        return false;
    }
    // The sync interval counts from now.
    lastSyncMs_ = JournalClockMs();
    return true;
}

// Frames the entry in one buffer and appends it with one WriteAllBytes call, so O_APPEND puts it
// after every earlier entry. A history clear, for example, is 9 bytes: kind 2, length 0, then the
// CRC of those five bytes.
bool CaptureJournal::Write(JournalEntryKind kind, const uint8_t* payload, std::size_t size) {
    if (fd_ < 0) return false;
    std::vector<uint8_t> entry(kEntryHead + size + kEntryTail);
    entry[0] = uint8_t(kind);
    PutU32(entry.data() + 1, uint32_t(size));
    if (size) std::memcpy(entry.data() + kEntryHead, payload, size);
    PutU32(entry.data() + kEntryHead + size, Crc32(entry.data(), kEntryHead + size));
    struct stat st {};
    // The size before the append is the point to cut back to. It is -1 when fstat fails, and then
    // no cut is made.
    const off_t before = ::fstat(fd_, &st) == 0 ? st.st_size : -1;
    int err = 0;
    if (!WriteAllBytes(fd_, entry.data(), entry.size(), err)) {
        // A torn entry would hide every later one from the replay: cut it off again.
        if (before >= 0) (void)::ftruncate(fd_, before);
        error_ = ErrorText("cannot write to " + path_, err);
        return false;
    }
    // The entry is only in the kernel until the next Sync.
    unsynced_ = true;
    return true;
}

bool CaptureJournal::HistoryAppended(const CaptureRecord& rec) {
    const auto bytes = RecordBytes(rec);
    return Write(JournalEntryKind::HistoryAppend, bytes.data(), bytes.size());
}

bool CaptureJournal::HistoryCleared() { return Write(JournalEntryKind::HistoryClear, nullptr, 0); }

bool CaptureJournal::FavouritesChanged(const RecordList& favourites) {
    const std::vector<uint8_t> bytes = favourites.ToBytes();
    return Write(JournalEntryKind::FavouritesList, bytes.data(), bytes.size());
}

bool CaptureJournal::Adopt(const std::vector<JournalEntry>& entries) {
    bool ok = true;
    // Write comes before && ok, so every entry is still tried after a failure. The result is false
    // if any write or the final sync failed.
    for (const JournalEntry& e : entries) ok = Write(e.kind, e.payload.data(), e.payload.size()) && ok;
    return Sync() && ok;
}

void CaptureJournal::SyncIfDue(int64_t nowMs) {
    // nowMs must come from JournalClockMs for the difference to be milliseconds since the last
    // sync.
    if (unsynced_ && nowMs - lastSyncMs_ >= kJournalSyncIntervalMs) Sync();
}

bool CaptureJournal::Sync() {
    if (fd_ < 0) return false;
    // The interval restarts on every call, even when there is nothing to sync or the sync fails.
    // unsynced_ stays set on failure, so SyncIfDue tries again a second later.
    lastSyncMs_ = JournalClockMs();
    if (!unsynced_) return true;
    if (::fdatasync(fd_) != 0) {
        error_ = ErrorText("cannot sync " + path_, errno);
        return false;
    }
    unsynced_ = false;
    return true;
}

// Unlinking before close keeps the lock held until the name is gone. A kept journal is synced
// first, so its last entries reach the disk. Once closed, later calls return at once.
void CaptureJournal::Close(bool remove) {
    if (fd_ < 0) return;
    if (remove)
        ::unlink(path_.c_str());
    else
        Sync();
    ::close(fd_);
    fd_ = -1;
}

}  // namespace vireo
