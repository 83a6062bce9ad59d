// Feeds the capture journal from the lists themselves: shown the history and the favourites as
// they are now, it appends to the journal what changed since it last looked. The history only
// grows at its end (dropping its oldest record once full) or is cleared, so new records are
// found by matching the old tail; any other change of the favourites writes the whole list.
// Looking is cheap when nothing changed (a count and two record hashes for the history, one
// hash of the favourites' bytes), so it can run after every change notice or on a short timer.
#pragma once

#include <cstdint>
#include <vector>

#include "store/capture_journal.h"
#include "store/record_list.h"

namespace vireo {

class JournalFeeder {
public:
    explicit JournalFeeder(CaptureJournal& journal) : journal_(journal) {}

    // Takes the lists as the starting point: nothing is journalled for what they hold now.
    void Reset(const RecordList& history, const RecordList& favourites);
    // Journals the changes since the last look (or Reset). Returns how many entries it wrote.
    // Without `favouritesToo` only the history is looked at (a capture was placed).
    int Observe(const RecordList& history, const RecordList& favourites, bool favouritesToo = true);

private:
    CaptureJournal& journal_;
    std::vector<uint64_t> history_;  // hashes of the history's records at the last look
    uint64_t favourites_ = 0;  // hash of the favourites' bytes at the last look
    std::size_t favouritesCount_ = 0;
};

// The hash of one record's bytes.
uint64_t RecordHash(const CaptureRecord& rec);

}  // namespace vireo
