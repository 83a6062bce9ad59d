// The history and favourites lists: captures kept back to back as in their files "history" and
// "lib" (4412-byte records, no header, no count). The main window owns one list of each and
// shows them in its list boxes; every record is kept byte for byte, reserved bytes included,
// so a list written back is what was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/capture_record.h"

namespace vireo {

inline constexpr std::size_t kHistoryLimit = 500;

// The largest lists read at start. A "history" file holds at most kHistoryLimit records, as this
// program never writes more; a larger one is refused, not cut. Favourites ("lib") grow without a
// rule, but a bound keeps a stray huge file from filling memory.
inline constexpr std::size_t kHistoryMaxRecords = kHistoryLimit;
inline constexpr std::size_t kFavouritesMaxRecords = 100000;
inline constexpr std::size_t kHistoryMaxBytes = kHistoryMaxRecords * kRecordSize;
inline constexpr std::size_t kFavouritesMaxBytes = kFavouritesMaxRecords * kRecordSize;

class RecordList {
public:
    std::size_t Count() const { return records_.size(); }
    bool Empty() const { return records_.empty(); }
    const CaptureRecord& At(std::size_t i) const { return records_.at(i); }
    const std::vector<CaptureRecord>& Records() const { return records_; }

    void Append(const CaptureRecord& rec) { records_.push_back(rec); }
    // Deletes record i, moving the later ones down; an index outside the list does nothing
    // and gives false.
    bool Delete(std::ptrdiff_t i);
    // Puts a record in at place i, moving that one and the later ones up; a place beyond the
    // end appends. Returns the place it took.
    std::size_t Insert(std::size_t i, const CaptureRecord& rec);
    void Clear() { records_.clear(); }

    // Renames record i with text typed by the user (UTF-8): encoded to GBK and stored as the
    // record's name, at most 29 bytes, never splitting a character. False for a bad index.
    bool Rename(std::ptrdiff_t i, std::string_view utf8);
    // The same with GBK bytes as they are.
    bool RenameBytes(std::ptrdiff_t i, std::string_view gbk);

    // Replaces the content with the records of a byte buffer; a partial record at its end is
    // dropped (appending after it would misalign every later record). Returns the number of
    // bytes dropped.
    std::size_t FromBytes(std::span<const uint8_t> bytes);
    std::vector<uint8_t> ToBytes() const;

    // Reads the file (never blocking; see ReadWholeFile); a missing or unreadable file, one that
    // is not a regular file or one of more than maxRecords records gives an empty list and
    // false. A partial record at the end is dropped as in FromBytes. The program itself loads
    // its lists with LoadStoredFile and FromBytes, which refuse a partial record instead.
    bool Load(const std::string& path, std::size_t maxRecords = kFavouritesMaxRecords);
    // Writes the whole list (also when empty) through a temporary file and a rename, so a crash
    // while writing never leaves a truncated list. False, with a reason in *error, on failure.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    // Moves records [1, n) down by one place and puts `rec` into the last place; used by
    // AppendHistory once the list is full.
    void ShiftInLast(const CaptureRecord& rec);

private:
    std::vector<CaptureRecord> records_;
};

// Appends a sampler capture to the history. Below 500 records it is appended; otherwise the
// oldest record is dropped and the new one takes the last place, so the count stays as it was
// (also a file written elsewhere with more than 500 records keeps its size).
void AppendHistory(RecordList& history, const CaptureRecord& rec);
// Appends to the favourites, without limit.
void AppendFavourite(RecordList& favourites, const CaptureRecord& rec);

// Item texts of the list boxes (UTF-8). History item i: "%03d: %02d-%02d %02d:%02d:%02d:%02d"
// of i, month, day, hour, minute, second, hundredths ("007: 03-15 14:02:09:47").
// Favourites item i: i in decimal, ": ", the name decoded from GBK.
std::string HistoryItemText(std::size_t i, const CaptureRecord& rec);
std::string FavouriteItemText(std::size_t i, const CaptureRecord& rec);
// The record's stamp as the history shows it: "03-15 14:02:09:47".
std::string TakenText(const CaptureRecord& rec);

}  // namespace vireo
