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

// Mixed a word at a time from the fields themselves, levels in use only: the feeder hashes every
// history record after each capture, and hashing the 4,412 bytes of each record's file form byte
// by byte was a quarter of the program's CPU time during live capture.
uint64_t RecordHash(const CaptureRecord& rec) {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    const auto mix = [&h](uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
    };
    mix(uint64_t(rec.origin) | uint64_t(rec.flag) << 16 | uint64_t(uint32_t(rec.year)) << 32);
    mix(uint64_t(uint8_t(rec.day)) | uint64_t(uint8_t(rec.month)) << 8 | uint64_t(rec.minute) << 16 |
        uint64_t(rec.hour) << 24 | uint64_t(rec.hundredths) << 32 | uint64_t(rec.second) << 40);
    for (uint8_t b : rec.reserved1) mix(b);
    for (std::size_t i = 0; i < rec.name.size(); i += 8) {
        uint64_t word = 0;
        for (std::size_t k = i; k < i + 8 && k < rec.name.size(); ++k)
            word |= uint64_t(uint8_t(rec.name[k])) << (8 * (k - i));
        mix(word);
    }
    for (std::size_t i = 0; i < rec.reserved2.size(); i += 8) {
        uint64_t word = 0;
        for (std::size_t k = i; k < i + 8 && k < rec.reserved2.size(); ++k)
            word |= uint64_t(rec.reserved2[k]) << (8 * (k - i));
        mix(word);
    }
    mix(uint64_t(uint32_t(rec.count)));
    const std::size_t n = rec.LevelCount();
    for (std::size_t i = 0; i < n; ++i) mix(uint32_t(rec.levels[i]));
    return h;
}

void JournalFeeder::Reset(const RecordList& history, const RecordList& favourites) {
    history_.clear();
    for (const CaptureRecord& r : history.Records()) history_.push_back(RecordHash(r));
    favourites_ = ListHash(favourites);
    favouritesCount_ = favourites.Count();
}

int JournalFeeder::Observe(const RecordList& history, const RecordList& favourites, bool favouritesToo) {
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
    if (!favouritesToo) return written;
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
