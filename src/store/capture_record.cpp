/*
 * Converts a CaptureRecord to and from its fixed 4412-byte little-endian layout, and builds new
 * captures. ReadRecord and WriteRecord walk the same offset table field by field, so moving one
 * offset moves both directions together. RecordBytes wraps WriteRecord in a fresh array.
 * NewCapture sets the defaults, calls StampNow for the time fields, then copies the levels.
 */
#include "store/capture_record.h"

#include <algorithm>
#include <chrono>
#include <bit>
#include <cstring>
#include <ctime>

#include "store/gbk_text.h"

namespace vireo {

namespace {
// Offsets of the on-disk layout.
constexpr std::size_t kOrigin = 0, kFlag = 2, kReserved1 = 3, kName = 8, kYear = 38, kDay = 42, kMonth = 43,
                      kMinute = 44, kHour = 45, kHundredths = 46, kSecond = 47, kReserved2 = 48, kCount = 312,
                      kLevels = 316;
// 316 + 4 * 1024 = 4412, so the levels end exactly at the record's last byte.
static_assert(kLevels + 4 * kMaxLevels == kRecordSize);
}  // namespace

std::string CaptureRecord::NameBytes() const {
    // With no NUL, find returns end() and all 30 bytes are kept.
    auto end = std::find(name.begin(), name.end(), '\0');
    return std::string(name.begin(), end);
}

void CaptureRecord::SetNameBytes(std::string_view gbk) {
    const std::size_t n = GbkCutLength(gbk, kNameSize - 1);
    // Zeroing the whole field first clears the tail of any longer earlier name.
    name.fill('\0');
    std::memcpy(name.data(), gbk.data(), n);
}

std::size_t CaptureRecord::LevelCount() const {
    // count comes straight from disk, so -5 gives 0 and 5000 gives 1024.
    return static_cast<std::size_t>(std::clamp<int32_t>(count, 0, int32_t(kMaxLevels)));
}

bool ReadRecord(std::span<const uint8_t> bytes, CaptureRecord& out) {
    // A short span is rejected before any field is touched.
    if (bytes.size() < kRecordSize) return false;
    const uint8_t* p = bytes.data();
    // Every field is written, straight into `out`: a list of 500 records is read without a
    // copy of each.
    CaptureRecord& r = out;
    r.origin = GetU16(p + kOrigin);
    r.flag = p[kFlag];
    std::memcpy(r.reserved1.data(), p + kReserved1, r.reserved1.size());
    std::memcpy(r.name.data(), p + kName, kNameSize);
    r.year = GetI32(p + kYear);
    // Day and month are signed bytes on disk, so the cast keeps values above 127 negative.
    r.day = static_cast<int8_t>(p[kDay]);
    r.month = static_cast<int8_t>(p[kMonth]);
    r.minute = p[kMinute];
    r.hour = p[kHour];
    r.hundredths = p[kHundredths];
    r.second = p[kSecond];
    std::memcpy(r.reserved2.data(), p + kReserved2, r.reserved2.size());
    r.count = GetI32(p + kCount);
    // The levels are the bulk of a record: on a little-endian machine they are the stored bytes.
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(r.levels.data(), p + kLevels, 4 * kMaxLevels);
    else
        for (std::size_t i = 0; i < kMaxLevels; ++i) r.levels[i] = GetI32(p + kLevels + 4 * i);
    return true;
}

void WriteRecord(const CaptureRecord& r, std::span<uint8_t, kRecordSize> bytes) {
    uint8_t* p = bytes.data();
    PutU16(p + kOrigin, r.origin);
    p[kFlag] = r.flag;
    std::memcpy(p + kReserved1, r.reserved1.data(), r.reserved1.size());
    std::memcpy(p + kName, r.name.data(), kNameSize);
    PutI32(p + kYear, r.year);
    p[kDay] = static_cast<uint8_t>(r.day);
    p[kMonth] = static_cast<uint8_t>(r.month);
    p[kMinute] = r.minute;
    p[kHour] = r.hour;
    p[kHundredths] = r.hundredths;
    p[kSecond] = r.second;
    std::memcpy(p + kReserved2, r.reserved2.data(), r.reserved2.size());
    PutI32(p + kCount, r.count);
    // Each level is always written byte by byte, whatever the machine's byte order.
    for (std::size_t i = 0; i < kMaxLevels; ++i) PutI32(p + kLevels + 4 * i, r.levels[i]);
}

std::array<uint8_t, kRecordSize> RecordBytes(const CaptureRecord& rec) {
    // The offsets cover every byte from 0 to 4411, so WriteRecord overwrites all of this zero
    // fill.
    std::array<uint8_t, kRecordSize> out{};
    WriteRecord(rec, out);
    return out;
}

void StampNow(CaptureRecord& rec) {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    // Only the sub-second part is kept; the whole seconds come from tm.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted.
    rec.year = tm.tm_year + 1900;
    rec.day = static_cast<int8_t>(tm.tm_mday);
    rec.month = static_cast<int8_t>(tm.tm_mon + 1);
    rec.minute = static_cast<uint8_t>(tm.tm_min);
    rec.hour = static_cast<uint8_t>(tm.tm_hour);
    // For example, 987 ms gives 98 hundredths.
    rec.hundredths = static_cast<uint8_t>(ms / 10);
    rec.second = static_cast<uint8_t>(tm.tm_sec);
}

CaptureRecord NewCapture(std::span<const int32_t> levels) {
    CaptureRecord rec;
    rec.origin = 1;
    rec.flag = 0;
    rec.SetNameBytes("Unknow");
    StampNow(rec);
    // For 1500 levels, count becomes 1024 and the rest are dropped. For fewer, the unused entries
    // stay zero from the default initialiser.
    std::size_t c = std::min(levels.size(), kMaxLevels);
    rec.count = static_cast<int32_t>(c);
    std::copy_n(levels.begin(), c, rec.levels.begin());
    return rec;
}

}  // namespace vireo
