/*
 * Keeps a list of CaptureRecords in a vector and converts it to and from back-to-back
 * kRecordSize-byte blocks through ReadRecord and WriteRecord. Load reads the file with
 * ReadWholeFile under a byte bound and hands the bytes to FromBytes; Save serializes with ToBytes
 * and writes through WriteFileAtomic. AppendHistory caps the history by shifting out its oldest
 * record, and the item-text functions format a record for the list boxes.
 */
#include "store/record_list.h"

#include <algorithm>
#include <cstdio>

#include "store/file_io.h"
#include "store/gbk_text.h"

namespace vireo {

bool RecordList::Delete(std::ptrdiff_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= records_.size()) return false;
    records_.erase(records_.begin() + i);
    return true;
}

std::size_t RecordList::Insert(std::size_t i, const CaptureRecord& rec) {
    i = std::min(i, records_.size());
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(i), rec);
    return i;
}

bool RecordList::Rename(std::ptrdiff_t i, std::string_view utf8) { return RenameBytes(i, Utf8ToGbk(utf8)); }

bool RecordList::RenameBytes(std::ptrdiff_t i, std::string_view gbk) {
    if (i < 0 || static_cast<std::size_t>(i) >= records_.size()) return false;
    records_[i].SetNameBytes(gbk);
    return true;
}

std::size_t RecordList::FromBytes(std::span<const uint8_t> bytes) {
    // With 4412-byte records, 10000 bytes give n = 2, and FromBytes returns 10000 - 8824 = 1176
    // dropped bytes.
    std::size_t n = bytes.size() / kRecordSize;
    std::vector<CaptureRecord> recs;
    recs.reserve(n);
    PrefaultForWriting(recs.data(), n * sizeof(CaptureRecord));
    recs.resize(n);
    for (std::size_t i = 0; i < n; ++i) ReadRecord(bytes.subspan(i * kRecordSize, kRecordSize), recs[i]);
    // records_ is replaced only once every record has been read into the new vector.
    records_ = std::move(recs);
    return bytes.size() - n * kRecordSize;
}

std::vector<uint8_t> RecordList::ToBytes() const {
    std::vector<uint8_t> out(records_.size() * kRecordSize);
    for (std::size_t i = 0; i < records_.size(); ++i)
        WriteRecord(records_[i], std::span<uint8_t, kRecordSize>(out.data() + i * kRecordSize, kRecordSize));
    return out;
}

bool RecordList::Load(const std::string& path, std::size_t maxRecords) {
    // A partial record at the end does not count against the bound.
    const std::size_t maxBytes =
        maxRecords >= SIZE_MAX / kRecordSize - 1 ? SIZE_MAX : maxRecords * kRecordSize + (kRecordSize - 1);
    // For maxRecords 500 the bound is 500 * 4412 + 4411 = 2210411 bytes; the SIZE_MAX branch keeps
    // the multiplication from wrapping.
    auto bytes = ReadWholeFile(path, maxBytes);
    // A failed read leaves the list empty rather than holding what was there before.
    if (!bytes) {
        records_.clear();
        return false;
    }
    FromBytes(*bytes);
    return true;
}

bool RecordList::Save(const std::string& path, std::string* error) const {
    std::vector<uint8_t> bytes = ToBytes();
    return WriteFileAtomic(path, bytes, error);
}

void RecordList::ShiftInLast(const CaptureRecord& rec) {
    if (records_.empty()) {
        records_.push_back(rec);
        return;
    }
    records_.erase(records_.begin());
    records_.push_back(rec);
}

void AppendHistory(RecordList& history, const CaptureRecord& rec) {
    if (history.Count() < kHistoryLimit)
        history.Append(rec);
    else
        history.ShiftInLast(rec);
}

void AppendFavourite(RecordList& favourites, const CaptureRecord& rec) { favourites.Append(rec); }

std::string TakenText(const CaptureRecord& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d-%02d %02d:%02d:%02d:%02d", int(r.month), int(r.day), int(r.hour),
                  int(r.minute), int(r.second), int(r.hundredths));
    return buf;
}

std::string HistoryItemText(std::size_t i, const CaptureRecord& rec) {
    char buf[32];
    // Indexes of 1000 and more print wider than three digits; the 32-byte buffer holds any int.
    std::snprintf(buf, sizeof buf, "%03d: ", int(i));
    return buf + TakenText(rec);
}

std::string FavouriteItemText(std::size_t i, const CaptureRecord& rec) {
    return std::to_string(i) + ": " + GbkToUtf8(rec.NameBytes());
}

}  // namespace vireo
