// This run's changes to the history and the favourites, on disk as they happen. The lists are
// written back whole only at close; a crash, a kill or a power cut before that would lose every
// capture of the run. So each change is also appended to a journal of our own next to the lists
// ("journal-<pid>", locked for the life of the process):
//
// - a capture put into the history: the record itself;
// - the history cleared;
// - any change to the favourites: the whole list as it now is (the favourites change only by
//   hand, and a whole list replays the same however often it is replayed).
//
// Every entry is written at once (a killed process loses nothing the kernel has) and the file
// is synced at most every second (a power cut loses at most the last second). A clean close
// that saved every list removes the journal. The next start replays the journals that dead
// runs left, in the order they were written, onto the lists it read: a history record that is
// already there is not added twice, so a journal whose run did save its lists before dying
// replays harmlessly. The list files keep their format; the journal is never read by anything
// else.
//
// Entry: kind (1 byte), payload length (32-bit little-endian), payload, CRC-32 of the three
// before it. A torn last entry (the process died while writing it) ends the replay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/capture_record.h"
#include "store/record_list.h"

namespace vireo {

inline constexpr const char* kJournalPrefix = "journal-";
inline constexpr int64_t kJournalSyncIntervalMs = 1000;

enum class JournalEntryKind : uint8_t {
    HistoryAppend = 1,  // one 4412-byte record
    HistoryClear = 2,  // no payload
    FavouritesList = 3,  // the whole favourites list, records back to back
};

struct JournalEntry {
    JournalEntryKind kind = JournalEntryKind::HistoryAppend;
    std::vector<uint8_t> payload;
};

// What the replay of dead runs' journals found and did.
struct JournalReplay {
    std::vector<std::string> paths;  // the journals replayed (held locked until Finish)
    std::vector<JournalEntry> entries;  // every whole entry, in order, for the new journal
    std::size_t historyAdded = 0;
    std::size_t historySkipped = 0;  // already in the history
    bool historyCleared = false;
    bool favouritesReplaced = false;
    std::size_t tornBytes = 0;  // bytes after the last whole entry (a write cut short)
    bool changed() const { return historyAdded > 0 || historyCleared || favouritesReplaced; }

    JournalReplay() = default;
    JournalReplay(const JournalReplay&) = delete;
    JournalReplay& operator=(const JournalReplay&) = delete;
    JournalReplay(JournalReplay&& other) noexcept;
    JournalReplay& operator=(JournalReplay&& other) noexcept;
    ~JournalReplay();
    // Removes the replayed journals (once their entries are safe in the new journal, or the
    // lists are saved) and lets go of them.
    void Finish();

private:
    friend JournalReplay ReplayJournals(const std::string&, RecordList&, RecordList&);
    std::vector<int> locked_;
};

// Whether `folder` holds any journal at all (of a live run or not): a cheap look before the
// lists are read for a replay.
bool AnyJournal(const std::string& folder);

// Replays onto the lists every journal in `folder` whose process is gone (its lock is free).
JournalReplay ReplayJournals(const std::string& folder, RecordList& history, RecordList& favourites);

class CaptureJournal {
public:
    CaptureJournal() = default;
    CaptureJournal(const CaptureJournal&) = delete;
    CaptureJournal& operator=(const CaptureJournal&) = delete;
    ~CaptureJournal();  // closes, keeping the file (only Close(true) removes it)

    // Creates and locks this process's journal in `folder`. False, with *error, when it cannot
    // be made; the program then runs without one (and says so).
    bool Open(const std::string& folder, std::string* error = nullptr);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // The changes, appended at once. False (and LastError) when the write failed; the journal
    // then stays in use, and later entries are still tried.
    bool HistoryAppended(const CaptureRecord& rec);
    bool HistoryCleared();
    bool FavouritesChanged(const RecordList& favourites);
    // Entries carried over from dead runs (see JournalReplay), synced at once.
    bool Adopt(const std::vector<JournalEntry>& entries);

    // Syncs when something was written since the last sync and that was at least a second ago
    // (nowMs: a monotonic clock); call it from a timer. Sync() does it now.
    void SyncIfDue(int64_t nowMs);
    bool Sync();
    bool HasUnsynced() const { return unsynced_; }

    // Ends the journal: removes it when `remove` (every list was saved), else leaves it for the
    // next start's replay.
    void Close(bool remove);

    const std::string& LastError() const { return error_; }

private:
    bool Write(JournalEntryKind kind, const uint8_t* payload, std::size_t size);

    int fd_ = -1;
    std::string path_;
    bool unsynced_ = false;
    int64_t lastSyncMs_ = INT64_MIN / 2;
    std::string error_;
};

// The monotonic clock SyncIfDue expects, in milliseconds.
int64_t JournalClockMs();

// Reads the entries of one journal's bytes: the whole ones, in order; *tornBytes (may be null)
// receives how many bytes after them make no whole entry.
std::vector<JournalEntry> ParseJournal(const std::vector<uint8_t>& bytes, std::size_t* tornBytes = nullptr);

}  // namespace vireo
