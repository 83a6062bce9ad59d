// The journal of this run, as the program uses it (capture_journal.h holds the journal itself):
//
// - at start, before the lists are read, the journals that runs which never closed left behind
//   are replayed onto the list files, which are then saved, so the captures of a run that was
//   killed or crashed are back in the history and the favourites;
// - while the program runs, Observe (on a short timer) journals what changed in the lists;
// - at close, once the lists are saved, the journal is removed; when a list could not be
//   saved it stays, and the next start replays it.
#pragma once

#include <ctime>
#include <string>

#include "store/capture_journal.h"
#include "store/journal_feeder.h"
#include "store/record_list.h"

namespace vireo {

class Session;

// What the replay at start did, for the message the user gets ("" when nothing was replayed).
struct JournalRecovery {
    std::size_t historyAdded = 0;
    bool favouritesRestored = false;
    bool saved = true;  // false: the replayed lists could not all be written (journals kept)
    std::string error;
};

// Replays dead runs' journals in dataDir onto its "history" and "lib" and saves them.
JournalRecovery RecoverJournals(const std::string& dataDir, std::time_t now);

class RunJournal {
public:
    RunJournal() : feeder_(journal_) {}

    // Opens this run's journal over the lists as they were read. False (with Error()) when
    // it cannot be made; the run goes on without one.
    bool Start(const std::string& dataDir, const RecordList& history, const RecordList& favourites);
    // Journals what changed; syncs at most every second.
    // Without `favouritesToo` only the history is looked at.
    void Observe(const RecordList& history, const RecordList& favourites, bool favouritesToo = true);
    // After the lists were saved (or not): removes the journal when `listsSaved`.
    void Finish(bool listsSaved);
    bool IsOpen() const { return journal_.IsOpen(); }
    const std::string& Error() const { return journal_.LastError(); }
    const std::string& Path() const { return journal_.Path(); }

private:
    CaptureJournal journal_;
    JournalFeeder feeder_;
};

// Whether the close saved the history and the favourites as they are (written or unchanged,
// beside a kept file included): then the journal is no longer needed.
bool ListsSaved(const Session& model);

}  // namespace vireo
