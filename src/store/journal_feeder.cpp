#include "store/journal_feeder.h"

#include <algorithm>

#include "store/stored_file.h"

namespace vireo {

namespace {

uint64_t ListHash(const RecordList& list) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const CaptureRecord& r : list.Records()) h = (h ^ RecordHash(r)) * 0x100000001b3ull;
    return h;
}

}  // namespace

uint64_t RecordHash(const CaptureRecord& rec) { return ContentHash(RecordBytes(rec)); }

void JournalFeeder::Reset(const RecordList& history, const RecordList& favourites) {
    history_.clear();
    for (const CaptureRecord& r : history.Records()) history_.push_back(RecordHash(r));
    favourites_ = ListHash(favourites);
    favouritesCount_ = favourites.Count();
}

int JournalFeeder::Observe(const RecordList& history, const RecordList& favourites) {
    int written = 0;
    const auto& recs = history.Records();
    const bool same =
        recs.size() == history_.size() &&
        (recs.empty() || (RecordHash(recs.back()) == history_.back() && RecordHash(recs.front()) == history_.front()));
    if (!same) {
        std::vector<uint64_t> now;
        now.reserve(recs.size());
        for (const CaptureRecord& r : recs) now.push_back(RecordHash(r));
        // The old list from place k on is the start of the new one: what follows it is new.
        std::size_t keep = 0;
        bool found = false;
        for (std::size_t k = 0; k <= history_.size() && !found; ++k) {
            const std::size_t n = history_.size() - k;
            if (n <= now.size() && std::equal(history_.begin() + std::ptrdiff_t(k), history_.end(), now.begin())) {
                keep = n;
                found = n > 0 || history_.empty();
            }
        }
        if (!found && !history_.empty()) {
            journal_.HistoryCleared();
            ++written;
            keep = 0;
        }
        for (std::size_t i = keep; i < recs.size(); ++i) {
            journal_.HistoryAppended(recs[i]);
            ++written;
        }
        history_ = std::move(now);
    }
    const uint64_t fav = ListHash(favourites);
    if (fav != favourites_ || favourites.Count() != favouritesCount_) {
        journal_.FavouritesChanged(favourites);
        ++written;
        favourites_ = fav;
        favouritesCount_ = favourites.Count();
    }
    return written;
}

}  // namespace vireo
