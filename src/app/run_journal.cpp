/*
 * Ties the capture journal to the program's lists: RecoverJournals replays leftover journals onto
 * the saved history and favourites files, RunJournal opens this run's journal and feeds list
 * changes into it, and ListsSaved decides at close whether the journal may be removed.
 */
#include "app/run_journal.h"

#include "app/session.h"
#include "store/stored_file.h"

namespace vireo {

JournalRecovery RecoverJournals(const std::string& dataDir, std::time_t now) {
    JournalRecovery out;
    // With no journal present the list files are not even read, and the default recovery (saved
    // true, nothing added) is returned.
    if (!AnyJournal(dataDir)) return out;
    LoadedFile hist = LoadStoredFile(dataDir + "/history", kHistoryMaxBytes, kRecordSize);
    LoadedFile lib = LoadStoredFile(dataDir + "/lib", kFavouritesMaxBytes, kRecordSize);
    RecordList history, favourites;
    history.FromBytes(hist.bytes);
    favourites.FromBytes(lib.bytes);
    JournalReplay replay = ReplayJournals(dataDir, history, favourites);
    // When nothing was replayed nothing is saved, and the journals are not finished.
    if (replay.paths.empty()) return out;
    out.historyAdded = replay.historyAdded;
    out.favouritesRestored = replay.favouritesReplaced;
    // Saved by the rules of every save (a file start-up cannot read is kept, the lists go
    // beside it); the old journals go only once both lists are safe.
    const SaveOutcome h = SaveStoredFile(hist, history.ToBytes(), now);
    const SaveOutcome f = SaveStoredFile(lib, favourites.ToBytes(), now);
    out.saved = h.ok && f.ok;
    if (!h.ok) out.error = h.error;
    // When both saves fail, both errors are kept, joined by "; ".
    if (!f.ok) out.error += (out.error.empty() ? "" : "; ") + f.error;
    if (out.saved) replay.Finish();
    return out;
}

bool RunJournal::Start(const std::string& dataDir, const RecordList& history, const RecordList& favourites) {
    if (!journal_.Open(dataDir)) return false;
    // The feeder is reset to the lists as they stand when the journal opens.
    feeder_.Reset(history, favourites);
    return true;
}

void RunJournal::Observe(const RecordList& history, const RecordList& favourites, bool favouritesToo) {
    // Without an open journal nothing is observed or synced.
    if (!journal_.IsOpen()) return;
    feeder_.Observe(history, favourites, favouritesToo);
    journal_.SyncIfDue(JournalClockMs());
}

void RunJournal::Finish(bool listsSaved) { journal_.Close(listsSaved); }

bool ListsSaved(const Session& model) {
    const auto safe = [](const LoadedFile& f, const RecordList& list) {
        const std::vector<uint8_t> bytes = list.ToBytes();
        // A list counts as saved when its bytes match the size recorded for its file and, unless
        // it is empty, the recorded content hash.
        return f.startSize == bytes.size() && (bytes.empty() || f.startHash == ContentHash(bytes));
    };
    const Library& lists = model.GetLibrary();
    return safe(lists.Stored(StoredKind::History), lists.History()) &&
           safe(lists.Stored(StoredKind::Favourites), lists.Favourites());
}

}  // namespace vireo
