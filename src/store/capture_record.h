// One capture: up to 1024 alternating level durations in microseconds, with a name and the
// local time it was taken. The same 4412-byte record is used in the lanes, the lists and every
// file, so files written by older versions of the program open unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vireo {

inline constexpr std::size_t kMaxLevels = 1024;
inline constexpr std::size_t kRecordSize = 4412;
inline constexpr std::size_t kNameSize = 30;

struct CaptureRecord {
    uint16_t origin = 0;  // 1 for every capture the program creates; carried, never read
    uint8_t flag = 0;  // 0 for every capture the program creates; carried, never read
    std::array<uint8_t, 5> reserved1{};
    std::array<char, kNameSize> name{};  // NUL-terminated, code page 936 (GBK) bytes as stored
    int32_t year = 0;
    int8_t day = 0;
    int8_t month = 0;
    uint8_t minute = 0;
    uint8_t hour = 0;
    uint8_t hundredths = 0;
    uint8_t second = 0;
    std::array<uint8_t, 264> reserved2{};
    int32_t count = 0;  // entries of levels in use; 0..1024 for a well-formed record
    std::array<int32_t, kMaxLevels> levels{};  // even index: low level (burst), odd: high level (gap)

    // The name up to its NUL (or all 30 bytes when there is none), as raw GBK bytes.
    std::string NameBytes() const;
    // Stores raw bytes as the name: at most 29 bytes, a double-byte character is never split,
    // and the rest of the field is zeroed, so byte 29 is always NUL.
    void SetNameBytes(std::string_view gbk);
    // count clamped to 0..1024: the number of levels that may be read safely.
    std::size_t LevelCount() const;
};

// Field-by-field conversion at the documented offsets (little-endian).
// Reading needs kRecordSize bytes; fewer give false and leave out untouched.
bool ReadRecord(std::span<const uint8_t> bytes, CaptureRecord& out);
void WriteRecord(const CaptureRecord& rec, std::span<uint8_t, kRecordSize> bytes);
std::array<uint8_t, kRecordSize> RecordBytes(const CaptureRecord& rec);

// A new capture as the program creates it: origin 1, flag 0, name "Unknow", stamped with the
// current local time, the first min(n, 1024) levels.
CaptureRecord NewCapture(std::span<const int32_t> levels);

// Stamps the record with the current local date and time (hundredths = milliseconds / 10).
void StampNow(CaptureRecord& rec);

// Little-endian helpers shared by every fixed-layout reader and writer.
inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t GetI32(const uint8_t* p) { return int32_t(GetU32(p)); }
inline void PutU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, uint32_t(v)); }

}  // namespace vireo
