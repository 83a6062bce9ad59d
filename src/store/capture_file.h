// Capture files (".wir"): a 5-byte header followed by one capture record, 4417 bytes in all.
// The header is written as 57 00 04 00 00 and never checked when reading.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/capture_record.h"

namespace vireo {

inline constexpr std::size_t kCaptureFileHeaderSize = 5;
inline constexpr std::size_t kCaptureFileSize = kCaptureFileHeaderSize + kRecordSize;
inline constexpr std::array<uint8_t, kCaptureFileHeaderSize> kCaptureFileHeader{0x57, 0x00, 0x04, 0x00, 0x00};

// The record held by a capture file's bytes. A file shorter than 4417 bytes fills only the
// part of the record it covers (the rest stays zero); bytes after 4417 are ignored. `count` is
// bounded to 0..1024 and bit 31 of every level in use is cleared.
CaptureRecord CaptureFromFileBytes(std::span<const uint8_t> bytes);
std::vector<uint8_t> CaptureFileBytes(const CaptureRecord& rec);

// Reads a capture file; false (with a reason in *error naming the file) when it is missing, is
// not a regular file (a FIFO, device or folder is refused at once, never waited on) or cannot be
// read.
bool ReadCaptureFile(const std::string& path, CaptureRecord& out, std::string* error = nullptr);
// Creates or replaces the file with the header and the record, through a temporary file and a
// rename: a failed write leaves the old file (or none) and no partial file. False, with a
// reason, on failure.
bool WriteCaptureFile(const std::string& path, const CaptureRecord& rec, std::string* error = nullptr);

// The name a lane dropped on the file list is saved under, without directory and suffix:
// protocol name, a space, the custom code as 8 upper-case hexadecimal digits, a space, the key
// code as upper-case hexadecimal with at least 2 digits ("uPD6121G 000000FF 1A"). A '/' (which
// some protocol names hold, e.g. "MN6014A/W-C6D6") or a NUL byte in the protocol name would
// make a path of it and is written as '_', so the file always lands in the chosen directory.
std::string DropFileStem(const std::string& protocolName, int32_t customCode, int32_t keyCode);

// Saves by drop: creates dir/stem_n.wir for the first n = 0, 1, 2 ... that names no existing
// file (taken atomically, so two saves never share a name and no existing file or link is
// followed or replaced) and writes the capture into it; the name appears only with the whole
// capture in it. Returns the path written, or empty
// with a reason in *error.
std::string SaveByDrop(const std::string& dir, const std::string& protocolName, int32_t customCode, int32_t keyCode,
                       const CaptureRecord& rec, std::string* error = nullptr);

}  // namespace vireo
